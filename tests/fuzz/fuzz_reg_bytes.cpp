// A registry value's bytes as text and as a number: input = type byte,
// capacity byte, then the value's data.
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/reg_bytes.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t type = data[0] & 7;
    const size_t capacity = data[1];
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const size_t n = size - 2;

    // Exactly `capacity` bytes, so a write past the end is caught.
    std::vector<char> out(capacity ? capacity : 1, 'x');
    const bool ok = TextFromRegBytes(type, bytes, n, out.data(), capacity);
    if (ok) {
        FUZZ_CHECK(type == kRegSz || type == kRegExpandSz);
        FUZZ_CHECK(n + 1 <= capacity && out[n] == '\0');
        FUZZ_CHECK(std::memcmp(out.data(), bytes, n) == 0);
    } else if (capacity) {
        FUZZ_CHECK(out[0] == '\0');
    }
    // In place, as the Windows wrapper calls it.
    if (capacity && n < capacity) {
        std::vector<char> same(capacity, 'y');
        std::memcpy(same.data(), bytes, n);
        FUZZ_CHECK(TextFromRegBytes(type, same.data(), n, same.data(), capacity) == ok);
    }

    uint32_t value = 0xDEADBEEF;
    const bool fits = DwordFromRegBytes(data + 2, n, &value);
    FUZZ_CHECK(fits == (n <= 4));
    if (fits) {
        uint32_t expected = 0;
        for (size_t i = 0; i < n; ++i) expected |= static_cast<uint32_t>(data[2 + i]) << (8 * i);
        FUZZ_CHECK(value == expected);
    }
    return 0;
}
