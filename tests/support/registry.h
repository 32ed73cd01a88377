// The program's registry tree below HKCU, as the tests write and read it
// (paths relative to HKCU, e.g. lt::Key("Setting")).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace lt {

extern const char* const kRoot;  // "Software\\Torvane\\Lumo4"

std::string Key(const std::string& sub);
void RegWriteDword(const std::string& key, const char* name, DWORD value);
void RegWriteString(const std::string& key, const char* name, const std::string& value);
void RegWriteRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size);
bool RegReadDword(const std::string& key, const char* name, DWORD* value);
bool RegReadString(const std::string& key, const char* name, std::string* value);
// REG_NONE when missing; size in *size when given.
DWORD RegValueType(const std::string& key, const char* name, DWORD* size = nullptr);
bool RegKeyExists(const std::string& key);
std::vector<std::string> RegValueNames(const std::string& key);
void RegDeleteTree(const std::string& key);
void RegDeleteValue(const std::string& key, const char* name);

// A per-window record as the engine stores it: key path from the category rules.
std::string RecordKey(const char* category, const std::string& name);  // e.g. ("WindowList", "MyClass")

// The plugin list the program loads at its start: FileName1.. in order, and the
// list's version, so it is read as it stands.
void ListPlugins(const std::vector<std::string>& paths);
// The configuration key of a test plugin (tests/plugins) and one of its numbers (0 when missing).
std::string TestPluginKey(const std::string& plugin);
DWORD TestPluginValue(const std::string& plugin, const std::string& name);

}  // namespace lt
