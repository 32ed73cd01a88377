#include "engine/settings_schema.h"

#include "framework/registry.h"

namespace settings {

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

DWORD Read(const Entry& entry) { return ReadOr(entry, entry.def); }

DWORD ReadOr(const Entry& entry, DWORD fallback) {
    fw::RegKey key = OpenKey(entry.key);
    return ReadRegDword(key.get(), entry.name, fallback);
}

void Write(HKEY key, const Entry& entry, DWORD value) { fw::WriteRegDword(key, entry.name, value); }

void WriteText(HKEY key, const Entry& entry, const char* text) { fw::WriteRegString(key, entry.name, text); }

}  // namespace settings
