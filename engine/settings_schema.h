// Every program-wide value below the root key: the key it lives in, its name,
// its type and what a missing one reads as. Whatever reads or writes one of
// these goes through an entry here; per-window records have their own table
// (engine/window_setting.h) and the plugin list its own owner (plugins/plugin_list.h).
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>

#include "framework/raii.h"
#include "hook/lumo_contract.h"

namespace settings {

enum class Key { Setting, Mouse, Plugins };
enum class Type { Dword, Text };  // REG_DWORD, REG_SZ with its terminating zero

struct Entry {
    Key key;
    const char* name;
    Type type;
    // What a Dword reads as when its key or value is missing or too long; 0 for
    // values the program only writes, and for texts.
    DWORD def;
};

// The table: (entry, key, name, type, default). Each row makes a named entry
// and its place in kAll, so no entry can be left out of the list.
#define LUMO_SETTINGS(X)                                                         \
    /* Setting: the stamp of each start. */                                     \
    X(kIsRunning, Setting, "IsRunning", Dword, 0)                               \
    X(kLatistSettingVer, Setting, "LatistSettingVer", Dword, 0)                 \
    X(kBuildId, Setting, "BuildID", Dword, 0)                                   \
    X(kVersion, Setting, "Version", Dword, 0)                                   \
    X(kMessage, Setting, LUMO_MESSAGE_VALUE, Dword, 0)                          \
    X(kProgramFile, Setting, "FileName", Text, 0)                               \
    /* Setting: the settings sheet's first page, and who else reads it. A */    \
    /* dialog box never recorded reads AutoLayerDialogFirst by a rule of its */ \
    /* own (NewDialogLastLayered in engine/window_setting.cpp). */              \
    X(kAutoLayerDialogFirst, Setting, "AutoLayerDialogFirst", Dword, 1)         \
    X(kAutoDisLayerEnd, Setting, "AutoDisLayerEnd", Dword, 0)                   \
    X(kShowNotification, Setting, "ShowNotification", Dword, 1)                 \
    X(kHideDisabledMenuItem, Setting, "HideDisabledMenuItem", Dword, 1)         \
    X(kDefaultLayeredRate, Setting, "DefaultLayeredRate", Dword, 70)            \
    /* Setting: the update check; UpdateUrl is never written by the program. */ \
    X(kAutoUpdateCheckEx, Setting, "AutoUpdateCheckEx", Dword, 1)               \
    X(kLastNotification, Setting, "LastNotification", Dword, 10000)             \
    X(kUpdateUrl, Setting, "UpdateUrl", Text, 0)                                \
    /* Mouse: the wheel-click rules, the settings sheet's second page. */       \
    X(kUseMouse, Mouse, "UseMouse", Dword, 1)                                   \
    X(kUseMouseDefault, Mouse, "UseMouseDefault", Dword, 1)                     \
    X(kUseMouseAlt, Mouse, "UseMouseAlt", Dword, 0)                             \
    X(kUseMouseCtrl, Mouse, "UseMouseCtrl", Dword, 1)                           \
    X(kUseMouseShift, Mouse, "UseMouseShift", Dword, 1)                         \
    /* Plugins: the layout of the list; 0 (missing) is the old one of bare */   \
    /* file names. */                                                           \
    X(kPluginListVersion, Plugins, "SettingVersion", Dword, 0)

#define LUMO_SETTINGS_ENTRY(id, key, name, type, def) inline constexpr Entry id{Key::key, name, Type::type, def};
LUMO_SETTINGS(LUMO_SETTINGS_ENTRY)
#undef LUMO_SETTINGS_ENTRY

// Every entry above, in the order above.
#define LUMO_SETTINGS_ADDRESS(id, key, name, type, def) &id,
inline constexpr const Entry* kAll[] = {LUMO_SETTINGS(LUMO_SETTINGS_ADDRESS)};
#undef LUMO_SETTINGS_ADDRESS
inline constexpr std::size_t kAllCount = sizeof(kAll) / sizeof(kAll[0]);

// A Dword's default as the int a page or the engine holds it in.
constexpr int DefaultInt(const Entry& entry) { return static_cast<int>(entry.def); }

// What the start-up stamp writes of this build.
inline constexpr DWORD kLatistSettingVerValue = 1;
inline constexpr DWORD kPluginListVersionValue = 100;

const char* KeyPath(Key key);
// Null when the key does not exist.
fw::RegKey OpenKey(Key key);
// Created when missing; null when it cannot be.
fw::RegKey CreateKey(Key key);

// A Dword entry from `key` (which may be null) as framework/registry.h reads
// one: any value of at most 4 bytes gives its raw bytes, anything else the default.
DWORD Read(HKEY key, const Entry& entry);
// The same from the entry's own key, opened without creating it.
DWORD Read(const Entry& entry);
// The same with `fallback` in place of the entry's default, for a reader whose
// rule for a missing value is not the one the table gives.
DWORD ReadOr(const Entry& entry, DWORD fallback);
// A Text entry from `key` (which may be null): a REG_SZ of at most maxLength
// bytes and its zero, or maxLength bytes stored without one, read up to its
// first zero (an empty one is a value too). A missing, longer or otherwise
// typed value, or an entry that is not a Text, gives `fallback`.
std::string ReadText(HKEY key, const Entry& entry, std::size_t maxLength, const char* fallback = "");
// Failed writes, and writes to a null key, are ignored.
void Write(HKEY key, const Entry& entry, DWORD value);
void WriteText(HKEY key, const Entry& entry, const char* text);

}  // namespace settings
