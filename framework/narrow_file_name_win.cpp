#include <windows.h>

#include "framework/narrow_file_name.h"

namespace {

// Converted without best fit ('é' would become 'e') and read back: only what
// comes back the same is exact. UTF-8 as the ANSI code page takes neither the
// flag nor the used-default question, and is exact for every valid character.
class AnsiChars : public ExactChars {
public:
    size_t Bytes(const char16_t* units, size_t count, char (&out)[kMaxCharBytes]) const override {
        if (count == 0 || count > 2) return 0;
        wchar_t wide[2] = {};
        for (size_t i = 0; i < count; ++i) wide[i] = static_cast<wchar_t>(units[i]);
        const bool utf8 = GetACP() == CP_UTF8;
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(count), out,
                                          static_cast<int>(kMaxCharBytes), nullptr, utf8 ? nullptr : &usedDefault);
        if (n <= 0 || usedDefault) return 0;
        wchar_t back[kMaxCharBytes] = {};
        const int m = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, out, n, back, kMaxCharBytes);
        if (m != static_cast<int>(count)) return 0;
        for (size_t i = 0; i < count; ++i)
            if (back[i] != wide[i]) return 0;
        return static_cast<size_t>(n);
    }
};

}  // namespace

const ExactChars& AnsiExactChars() {
    static const AnsiChars chars{};
    return chars;
}
