// Keys below HKEY_CURRENT_USER, always with full access; failed writes are ignored.
#pragma once
#include <windows.h>
#include "framework/raii.h"

namespace fw {

// Null when the key does not exist.
RegKey OpenUserKey(const char* path);
// Created when missing; null when it cannot be. *created: whether this call made it.
RegKey CreateUserKey(const char* path, bool* created = nullptr);

void WriteRegDword(HKEY key, const char* name, DWORD value);
// REG_SZ with its terminating zero.
void WriteRegString(HKEY key, const char* name, const char* text);
// A string value (REG_SZ or REG_EXPAND_SZ) that fits `capacity` bytes with its zero;
// false for anything else. *storedType: the type of a value that was read.
bool ReadRegText(HKEY key, const char* name, char* out, DWORD capacity, DWORD* storedType = nullptr);

// A value stored exactly as a REG_DWORD, as lumo.exe writes the ones other
// programs read (inline: lumotoggle.exe shares headers only).
inline bool ReadExactRegDword(HKEY key, const char* name, DWORD* out) {
    DWORD type = REG_NONE, value = 0, size = sizeof(value);
    if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return false;
    *out = value;
    return true;
}

}  // namespace fw

// The value's raw bytes when they fit in 4 bytes (whatever its type),
// otherwise `def`; also `def` when the key or the value is missing.
DWORD ReadRegDword(HKEY key, const char* name, DWORD def);
