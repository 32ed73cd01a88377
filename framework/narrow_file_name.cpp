#include "framework/narrow_file_name.h"

namespace {

bool HighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool LowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Bytes the key rule (RecordPath) and the registry's ANSI calls read back as
// this one character: a lone byte that is nothing special, or a lead byte
// and its trail (which may be 0x5C).
bool Usable(const char* b, size_t n, const LeadBytes& lead) {
    const unsigned char first = static_cast<unsigned char>(b[0]);
    if (n == 1) return first != 0 && !lead(first) && b[0] != '\\' && b[0] != kNarrowEscape;
    return n == 2 && lead(first) && b[1] != 0;
}

void Escape(std::string& out, char16_t unit) {
    static const char kHex[] = "0123456789ABCDEF";
    out += kNarrowEscape;
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

}  // namespace

std::string NarrowFileName(const std::u16string& name, const ExactChars& codePage, const LeadBytes& lead) {
    std::string out;
    out.reserve(name.size() * 2);
    for (size_t i = 0; i < name.size();) {
        const size_t count = HighSurrogate(name[i]) && i + 1 < name.size() && LowSurrogate(name[i + 1]) ? 2 : 1;
        char bytes[kMaxCharBytes] = {};
        const size_t n = codePage.Bytes(name.data() + i, count, bytes);
        if (n > 0 && n <= kMaxCharBytes && Usable(bytes, n, lead)) {
            out.append(bytes, n);
        } else {
            for (size_t k = 0; k < count; ++k) Escape(out, name[i + k]);
        }
        i += count;
    }
    return out;
}
