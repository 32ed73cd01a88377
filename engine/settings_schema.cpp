#include "engine/settings_schema.h"

#include <cstring>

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

std::string ReadText(HKEY key, const Entry& entry, std::size_t maxLength, const char* fallback) {
    if (!key || entry.type != Type::Text) return fallback;
    // Room for one byte more than the longest text with its zero: a longer
    // value does not fit, and one stored without its zero shows by its length.
    std::string value(maxLength + 2, '\0');
    DWORD type = REG_NONE;
    if (!fw::ReadRegText(key, entry.name, &value[0], static_cast<DWORD>(value.size()), &type) || type != REG_SZ)
        return fallback;
    value.resize(std::strlen(value.c_str()));
    return value.size() <= maxLength ? value : fallback;
}

void Write(HKEY key, const Entry& entry, DWORD value) { fw::WriteRegDword(key, entry.name, value); }

void WriteText(HKEY key, const Entry& entry, const char* text) { fw::WriteRegString(key, entry.name, text); }

}  // namespace settings
