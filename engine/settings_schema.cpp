/*
 * Carries program-wide values between the registry and their schema entries: an entry's key gives
 * the path through KeyPath, its name selects the value, and its default stands in for a missing
 * number.
 */
#include "engine/settings_schema.h"

#include "framework/registry.h"

namespace settings {

// Two entries name the same value, AutoLayerDialogFirst, with different defaults, so a walk over
// this list meets it twice.
const Entry* const kAll[] = {
    &kIsRunning, &kLatistSettingVer, &kBuildId, &kVersion, &kMessage, &kProgramFile,
    &kAutoLayerDialogFirst, &kAutoLayerDialogFirstForNewRecord, &kAutoDisLayerEnd, &kShowNotification,
    &kHideDisabledMenuItem, &kDefaultLayeredRate,
    &kAutoUpdateCheckEx, &kLastNotification, &kUpdateUrl,
    &kUseMouse, &kUseMouseDefault, &kUseMouseAlt, &kUseMouseCtrl, &kUseMouseShift,
    &kPluginListVersion,
};
const std::size_t kAllCount = sizeof(kAll) / sizeof(kAll[0]);

const char* KeyPath(Key key) {
    switch (key) {
    case Key::Setting: return LUMO_SETTING_KEY;
    case Key::Mouse: return LUMO_MOUSE_KEY;
    case Key::Plugins: return LUMO_PLUGINS_KEY;
    }
    return LUMO_SETTING_KEY;
}

fw::RegKey OpenKey(Key key) { return fw::OpenUserKey(KeyPath(key)); }

fw::RegKey CreateKey(Key key) { return fw::CreateUserKey(KeyPath(key)); }

DWORD Read(HKEY key, const Entry& entry) { return ReadRegDword(key, entry.name, entry.def); }

DWORD Read(const Entry& entry) {
    fw::RegKey key = OpenKey(entry.key);
    // A key that does not exist arrives here as null, and the read gives entry.def.
    return Read(key.get(), entry);
}

void Write(HKEY key, const Entry& entry, DWORD value) { fw::WriteRegDword(key, entry.name, value); }

void WriteText(HKEY key, const Entry& entry, const char* text) { fw::WriteRegString(key, entry.name, text); }

}  // namespace settings
