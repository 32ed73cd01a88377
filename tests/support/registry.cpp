#include "tests/support/registry.h"

#include <shlwapi.h>

namespace lt {

const char* const kRoot = "Software\\Torvane\\Lumo4";

std::string Key(const std::string& sub) { return sub.empty() ? std::string(kRoot) : std::string(kRoot) + "\\" + sub; }

std::string RecordKey(const char* category, const std::string& name) {
    std::string k = Key(category);
    if (!name.empty()) k += "\\" + name;
    return k;
}

void RegWriteRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(h);
}

void RegWriteDword(const std::string& key, const char* name, DWORD value) {
    RegWriteRaw(key, name, REG_DWORD, &value, sizeof(value));
}

void RegWriteString(const std::string& key, const char* name, const std::string& value) {
    RegWriteRaw(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool RegReadDword(const std::string& key, const char* name, DWORD* value) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = sizeof(DWORD);
    LONG r = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(h);
    return r == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(DWORD);
}

bool RegReadString(const std::string& key, const char* name, std::string* value) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    char buf[2048] = {};
    DWORD type = 0, size = sizeof(buf) - 1;
    LONG r = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS || type != REG_SZ) return false;
    *value = buf;
    return true;
}

DWORD RegValueType(const std::string& key, const char* name, DWORD* size) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return REG_NONE;
    DWORD type = REG_NONE, sz = 0;
    LONG r = RegQueryValueExA(h, name, nullptr, &type, nullptr, &sz);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS) return REG_NONE;
    if (size) *size = sz;
    return type;
}

bool RegKeyExists(const std::string& key) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

std::vector<std::string> RegValueNames(const std::string& key) {
    std::vector<std::string> names;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD len = sizeof(name);
        if (RegEnumValueA(h, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, len);
    }
    RegCloseKey(h);
    return names;
}

void RegDeleteTree(const std::string& key) { SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str()); }

void RegDeleteValue(const std::string& key, const char* name) {
    SHDeleteValueA(HKEY_CURRENT_USER, key.c_str(), name);
}

std::string TestPluginKey(const std::string& plugin) { return "Software\\LumoTest\\Plugin\\" + plugin; }

DWORD TestPluginValue(const std::string& plugin, const std::string& name) {
    DWORD v = 0;
    RegReadDword(TestPluginKey(plugin), name.c_str(), &v);
    return v;
}

void ListPlugins(const std::vector<std::string>& paths) {
    for (size_t i = 0; i < paths.size(); ++i)
        RegWriteString(Key("Plugins"), ("FileName" + std::to_string(i + 1)).c_str(), paths[i]);
    RegWriteDword(Key("Plugins"), "SettingVersion", 100);
}

}  // namespace lt
