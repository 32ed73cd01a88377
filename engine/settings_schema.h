// Every program-wide value below the root key: the key it lives in, its name,
// its type and what a missing one reads as. Whatever reads or writes one of
// these goes through an entry here; per-window records have their own table
// (engine/window_setting.h) and the plugin list its own owner (plugins/plugin_list.h).
#pragma once
#include <windows.h>
#include <cstddef>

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

// Setting: the stamp of each start.
inline constexpr Entry kIsRunning{Key::Setting, "IsRunning", Type::Dword, 0};
inline constexpr Entry kLatistSettingVer{Key::Setting, "LatistSettingVer", Type::Dword, 0};
inline constexpr Entry kBuildId{Key::Setting, "BuildID", Type::Dword, 0};
inline constexpr Entry kVersion{Key::Setting, "Version", Type::Dword, 0};
inline constexpr Entry kMessage{Key::Setting, LUMO_MESSAGE_VALUE, Type::Dword, 0};
inline constexpr Entry kProgramFile{Key::Setting, "FileName", Type::Text, 0};
// Setting: the settings sheet's first page, and who else reads it.
inline constexpr Entry kAutoLayerDialogFirst{Key::Setting, "AutoLayerDialogFirst", Type::Dword, 1};
// The same value as a dialog box never recorded reads it: a missing one leaves it opaque.
inline constexpr Entry kAutoLayerDialogFirstForNewRecord{Key::Setting, "AutoLayerDialogFirst", Type::Dword, 0};
inline constexpr Entry kAutoDisLayerEnd{Key::Setting, "AutoDisLayerEnd", Type::Dword, 0};
inline constexpr Entry kShowNotification{Key::Setting, "ShowNotification", Type::Dword, 1};
inline constexpr Entry kHideDisabledMenuItem{Key::Setting, "HideDisabledMenuItem", Type::Dword, 1};
inline constexpr Entry kDefaultLayeredRate{Key::Setting, "DefaultLayeredRate", Type::Dword, 70};
// Setting: the update check; UpdateUrl is never written by the program.
inline constexpr Entry kAutoUpdateCheckEx{Key::Setting, "AutoUpdateCheckEx", Type::Dword, 1};
inline constexpr Entry kLastNotification{Key::Setting, "LastNotification", Type::Dword, 10000};
inline constexpr Entry kUpdateUrl{Key::Setting, "UpdateUrl", Type::Text, 0};
// Mouse: the wheel-click rules, the settings sheet's second page.
inline constexpr Entry kUseMouse{Key::Mouse, "UseMouse", Type::Dword, 1};
inline constexpr Entry kUseMouseDefault{Key::Mouse, "UseMouseDefault", Type::Dword, 1};
inline constexpr Entry kUseMouseAlt{Key::Mouse, "UseMouseAlt", Type::Dword, 0};
inline constexpr Entry kUseMouseCtrl{Key::Mouse, "UseMouseCtrl", Type::Dword, 1};
inline constexpr Entry kUseMouseShift{Key::Mouse, "UseMouseShift", Type::Dword, 1};
// Plugins: the layout of the list; 0 (missing) is the old one of bare file names.
inline constexpr Entry kPluginListVersion{Key::Plugins, "SettingVersion", Type::Dword, 0};

// What the start-up stamp writes of this build.
inline constexpr DWORD kLatistSettingVerValue = 1;
inline constexpr DWORD kPluginListVersionValue = 100;

// Every entry above, in the order above.
extern const Entry* const kAll[];
extern const std::size_t kAllCount;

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
// Failed writes, and writes to a null key, are ignored.
void Write(HKEY key, const Entry& entry, DWORD value);
void WriteText(HKEY key, const Entry& entry, const char* text);

}  // namespace settings
