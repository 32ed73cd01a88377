#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/narrow_file_name.h"
#include "tests/support/lumo_test.h"

namespace {

std::string Narrow(const std::u16string& name) { return NarrowFileName(name, AnsiExactChars(), LeadBytesOf()); }

// What the ANSI calls give for a name: today's key of a name that fits.
std::string AnsiOf(const std::u16string& name) {
    const std::wstring wide(name.begin(), name.end());
    char out[1024] = {};
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), out, sizeof(out), nullptr, nullptr);
    return std::string(out, n > 0 ? n : 0);
}

// Under code page 932: what it holds is written as the ANSI calls write it,
// everything else escaped unit by unit, so names the lossy conversion made
// one ("가나" and "다라" both "??", "café" and "cafè" both "cafe") stay apart.
TEST(NarrowFileName, EscapesWhatTheCodePageCannotHoldExactly) {
    struct { const char* row; std::u16string name; std::string narrow; } cases[] = {
        {"ASCII", u"editor.exe", "editor.exe"},
        {"Japanese, trail bytes 5C", u"ソフト.exe", "ソフト.exe"},
        {"NEC and IBM rows", u"①ⅰ～∥￢.exe", "①ⅰ～∥￢.exe"},
        {"half-width kana", u"ｿﾌﾄ.exe", "ｿﾌﾄ.exe"},
        {"empty", u"", ""},
        {"Korean", u"가나.exe", "*AC00*B098.exe"},
        {"Korean, other", u"다라.exe", "*B2E4*B77C.exe"},
        {"precomposed acute", u"café.exe", "caf*00E9.exe"},
        {"precomposed grave", u"cafè.exe", "caf*00E8.exe"},
        {"combining acute", u"cafe\u0301.exe", "cafe*0301.exe"},
        {"Japanese and Korean", u"ソフト가.exe", "ソフト*AC00.exe"},
        {"wave dash, not the full-width tilde", u"〜.exe", "*301C.exe"},
        {"yen sign, which best fit makes a backslash", u"¥.exe", "*00A5.exe"},
        {"surrogate pair outside the code page", u"\U0001F600.exe", "*D83D*DE00.exe"},
        {"surrogate pair of a kanji beyond it", u"\U0002000B.exe", "*D840*DC0B.exe"},
        {"lone high surrogate", std::u16string(u"a") + char16_t(0xD83D) + u"b", "a*D83Db"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDE00)), "*DE00"},
        {"the marker itself", u"a*b.exe", "a*002Ab.exe"},
        {"an escape's text", u"*AC00.exe", "*002AAC00.exe"},
        {"backslash", u"a\\b", "a*005Cb"},
        {"zero unit", std::u16string(u"a") + char16_t(0) + u"b", "a*0000b"},
    };
    std::set<std::string> seen;
    for (const auto& c : cases) {
        const std::string narrow = Narrow(c.name);
        EXPECT_EQ(c.narrow, narrow) << c.row;
        EXPECT_TRUE(seen.insert(narrow).second) << c.row << ": shared with another row";
        if (c.narrow.find('*') == std::string::npos) {
            EXPECT_EQ(AnsiOf(c.name), narrow) << c.row << ": the bytes the ANSI calls give";
        }
    }
    // What the lossy conversion makes of two rows each.
    const std::u16string korean[] = {u"가나.exe", u"다라.exe"}, accented[] = {u"café.exe", u"cafè.exe"};
    EXPECT_EQ(AnsiOf(korean[0]), AnsiOf(korean[1]));
    EXPECT_EQ(AnsiOf(accented[0]), AnsiOf(accented[1]));
}

}  // namespace
