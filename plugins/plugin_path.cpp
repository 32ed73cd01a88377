#include "plugins/plugin_path.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsAbsolutePath(const std::string& path) {
    if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return true;
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

std::string ResolvePluginPath(const std::string& pluginFolder, const std::string& path) {
    if (path.empty()) return std::string();
    if (IsAbsolutePath(path)) return path;
    if (pluginFolder.empty()) return std::string();
    // "\x.dll" and "C:x.dll" would name the current drive or its current folder.
    size_t start = 0;
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') start = 2;
    while (start < path.size() && IsSeparator(path[start])) ++start;
    if (start == path.size()) return std::string();
    // Always a separator: the folder's last byte may be a double-byte character's trail.
    return pluginFolder + "\\" + path.substr(start);
}

bool IsBareFileName(const std::string& name, const LeadBytes& lead) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (lead(static_cast<unsigned char>(name[i])) && i + 1 < name.size()) ++i;
        else if (IsSeparator(name[i]) || name[i] == ':') return false;
    }
    return true;
}

std::string ConvertedPluginEntry(const std::string& pluginFolder, const std::string& entry, const LeadBytes& lead) {
    if (pluginFolder.empty() || !IsBareFileName(entry, lead)) return std::string();
    std::string full = pluginFolder + "\\" + entry;
    if (full.size() > PLUGIN_PATH_MAX_BYTES) return std::string();
    return full;
}
