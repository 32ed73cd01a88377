/*
 * Turns raw registry bytes into text or a number, refusing what does not fit.
 */
#include "framework/reg_bytes.h"

#include <cstring>

bool TextFromRegBytes(uint32_t type, const char* data, size_t size, char* out, size_t capacity) {
    if (!out || capacity == 0) return false;
    if ((type != kRegSz && type != kRegExpandSz) || size > capacity - 1 || (size && !data)) {
        out[0] = '\0';
        return false;
    }
    // memmove, since source and destination may be the same buffer.
    if (size) std::memmove(out, data, size);
    out[size] = '\0';
    return true;
}

bool DwordFromRegBytes(const unsigned char* data, size_t size, uint32_t* out) {
    if (!out || size > 4 || (size && !data)) return false;
    uint32_t value = 0;
    // Bytes 34 12 (hex) give 0x34 | 0x12 << 8 = 0x1234; no bytes give 0.
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(data[i]) << (8 * i);
    *out = value;
    return true;
}
