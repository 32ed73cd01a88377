// What the program makes of a registry value's bytes. Plain text only (no
// system types), so the native fuzz build checks the same code.
#pragma once
#include <cstddef>
#include <cstdint>

// Value types as the system numbers them.
enum RegValueType : uint32_t { kRegNone = 0, kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3, kRegDword = 4 };

// A string value (REG_SZ or REG_EXPAND_SZ) of at most capacity - 1 bytes as
// text in `out`, terminated there whether the data was or not; false for
// anything else, with `out` empty. `data` may be `out` itself.
bool TextFromRegBytes(uint32_t type, const char* data, size_t size, char* out, size_t capacity);

// Up to 4 raw bytes, little-endian and zero-extended, whatever the type; false
// for more.
bool DwordFromRegBytes(const unsigned char* data, size_t size, uint32_t* out);
