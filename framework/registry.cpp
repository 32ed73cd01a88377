#include "framework/registry.h"

#include <cstring>

#include "framework/reg_bytes.h"

static_assert(kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegBinary == REG_BINARY && kRegDword == REG_DWORD,
              "the system's value types");

namespace fw {

RegKey OpenUserKey(const char* path) {
    RegKey key;
    // After a failure nothing was opened, so release() empties the owner without a RegCloseKey.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, key.put()) != ERROR_SUCCESS) key.release();
    return key;
}

RegKey CreateUserKey(const char* path, bool* created) {
    RegKey key;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        key.put(), &disposition) != ERROR_SUCCESS)
        key.release();
    if (created) *created = key && disposition == REG_CREATED_NEW_KEY;
    return key;
}

void WriteRegDword(HKEY key, const char* name, DWORD value) {
    if (key) RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void WriteRegString(HKEY key, const char* name, const char* text) {
    if (key && text)
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
}

bool ReadRegText(HKEY key, const char* name, char* out, DWORD capacity, DWORD* storedType) {
    if (storedType) *storedType = REG_NONE;
    if (capacity == 0) return false;
    out[0] = '\0';
    if (!key) return false;
    DWORD type = REG_NONE, size = capacity - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size) != ERROR_SUCCESS) {
        out[0] = '\0';
        return false;
    }
    if (storedType) *storedType = type;
    return TextFromRegBytes(type, out, size, out, capacity);
}

}  // namespace fw

DWORD ReadRegDword(HKEY key, const char* name, DWORD def) {
    if (!key) return def;
    BYTE bytes[4] = {};
    DWORD size = sizeof(bytes);
    uint32_t value = 0;
    // A value over 4 bytes fails in the query itself; shorter ones arrive with their real size.
    if (RegQueryValueExA(key, name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS ||
        !DwordFromRegBytes(bytes, size, &value))
        return def;
    return value;
}
