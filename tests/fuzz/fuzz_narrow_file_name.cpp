// A file name in narrow text: input = UTF-16 units (two bytes each, low byte
// first) of two names, split at the first unit FFFF. A model of code page 932
// stands for the system's: ASCII and half-width kana in one byte, a block of
// characters (BMP and beyond it) in a lead and a trail byte (0x5C among the
// trails), and a few characters whose "exact" bytes no key could hold.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "framework/lead_bytes.h"
#include "framework/narrow_file_name.h"
#include "fuzz_check.h"

namespace {

const size_t kTrails = 188;  // 0x40-0x7E, 0x80-0xFC
const size_t kLeads = 60;    // 0x81-0x9F, 0xE0-0xFC
const char16_t kBmpFirst = 0x4E00;
const size_t kBmpCount = 10000;
const char32_t kAstralFirst = 0x20000;
const size_t kAstralCount = kLeads * kTrails - kBmpCount;

unsigned char LeadAt(size_t i) { return static_cast<unsigned char>(i < 31 ? 0x81 + i : 0xE0 + (i - 31)); }
unsigned char TrailAt(size_t i) { return static_cast<unsigned char>(i < 63 ? 0x40 + i : 0x80 + (i - 63)); }
bool IsTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
size_t LeadIndex(unsigned char b) { return b <= 0x9F ? b - 0x81 : 31 + (b - 0xE0); }
size_t TrailIndex(unsigned char b) { return b <= 0x7E ? b - 0x40 : 63 + (b - 0x80); }

char32_t CodePoint(const char16_t* u, size_t count) {
    return count == 2 ? 0x10000 + ((char32_t(u[0]) - 0xD800) << 10) + (char32_t(u[1]) - 0xDC00) : u[0];
}

class ModelCp932 : public ExactChars {
public:
    size_t Bytes(const char16_t* units, size_t count, char (&out)[kMaxCharBytes]) const override {
        const char32_t c = CodePoint(units, count);
        if (count == 1 && c < 0x80) return Put(out, {static_cast<char>(c)});  // '\', '*' and zero too
        if (c >= 0xFF61 && c <= 0xFF9F) return Put(out, {static_cast<char>(c - 0xFF61 + 0xA1)});
        switch (c) {  // bytes the code page might call exact that no key could hold
        case 0x00C0: return Put(out, {'\x81'});                  // a lead byte alone
        case 0x00C1: return Put(out, {'a', 'b'});                // two characters
        case 0x00C2: return Put(out, {'\x88', '\x9F', 'x'});     // three bytes
        case 0x00C3: return Put(out, {'\x81', '\0'});            // a zero trail
        case 0x00C4: return 5;                                   // more than the room
        default: break;
        }
        size_t k;
        if (count == 1 && c >= kBmpFirst && c < kBmpFirst + kBmpCount) k = c - kBmpFirst;
        else if (count == 2 && c >= kAstralFirst && c < kAstralFirst + kAstralCount) k = kBmpCount + (c - kAstralFirst);
        else return 0;
        return Put(out, {static_cast<char>(LeadAt(k / kTrails)), static_cast<char>(TrailAt(k % kTrails))});
    }

private:
    static size_t Put(char (&out)[kMaxCharBytes], std::initializer_list<char> bytes) {
        size_t n = 0;
        for (char b : bytes) out[n++] = b;
        return n;
    }
};

// The units a model character of the narrow text stands for.
std::u16string Decode(const std::string& text, const LeadBytes& lead) {
    std::u16string units;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (text[i] == kNarrowEscape) {
            FUZZ_CHECK(i + kNarrowEscapeBytes <= text.size());
            char16_t u = 0;
            for (size_t k = 1; k < kNarrowEscapeBytes; ++k) {
                const char h = text[i + k];
                FUZZ_CHECK((h >= '0' && h <= '9') || (h >= 'A' && h <= 'F'));
                u = static_cast<char16_t>(u * 16 + (h <= '9' ? h - '0' : h - 'A' + 10));
            }
            units += u;
            i += kNarrowEscapeBytes;
        } else if (lead(b)) {
            FUZZ_CHECK(i + 1 < text.size());
            const size_t k = LeadIndex(b) * kTrails + TrailIndex(static_cast<unsigned char>(text[i + 1]));
            if (k < kBmpCount) {
                units += static_cast<char16_t>(kBmpFirst + k);
            } else {
                const char32_t c = kAstralFirst + (k - kBmpCount) - 0x10000;
                units += static_cast<char16_t>(0xD800 + (c >> 10));
                units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
            }
            i += 2;
        } else {
            units += b < 0x80 ? char16_t(b) : static_cast<char16_t>(b - 0xA1 + 0xFF61);
            ++i;
        }
    }
    return units;
}

// Whether the model holds the name as it is, and its bytes then.
bool Fits(const std::u16string& name, const ExactChars& cp, std::string* bytes) {
    for (size_t i = 0; i < name.size();) {
        const bool pair = name[i] >= 0xD800 && name[i] <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
                          name[i + 1] <= 0xDFFF;
        const size_t count = pair ? 2 : 1;
        const char16_t u = name[i];
        if (u == 0 || u == '\\' || u == kNarrowEscape || (u >= 0x00C0 && u <= 0x00C4)) return false;
        char out[kMaxCharBytes];
        const size_t n = cp.Bytes(name.data() + i, count, out);
        if (n == 0) return false;
        bytes->append(out, n);
        i += count;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string names[2];
    int at = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t u = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (u == 0xFFFF && at == 0) at = 1;
        else names[at] += u;
    }
    const ModelCp932 cp;
    const LeadBytes lead = Cp932LeadBytes();
    std::string narrow[2];
    for (int n = 0; n < 2; ++n) {
        const std::u16string& name = names[n];
        const std::string& text = narrow[n] = NarrowFileName(name, cp, lead);
        FUZZ_CHECK(text.size() <= name.size() * kNarrowEscapeBytes);
        // Code page 932 text: whole characters, and no '\' or zero outside a trail byte.
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            if (lead(b)) {
                FUZZ_CHECK(i + 1 < text.size() && IsTrail(static_cast<unsigned char>(text[++i])));
            } else {
                FUZZ_CHECK(b != 0 && b != '\\' && b != 0x80 && b != 0xA0 && b < 0xFD);
            }
        }
        FUZZ_CHECK(Decode(text, lead) == name);  // nothing lost: no two names meet
        std::string bytes;
        if (Fits(name, cp, &bytes)) FUZZ_CHECK(text == bytes);
    }
    FUZZ_CHECK((names[0] == names[1]) == (narrow[0] == narrow[1]));
    return 0;
}
