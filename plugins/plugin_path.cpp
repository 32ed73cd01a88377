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
