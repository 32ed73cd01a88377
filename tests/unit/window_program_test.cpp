#include <gtest/gtest.h>

#include <string>

#include "framework/window_program.h"
#include "tests/support/lumo_test.h"

namespace {

// The file name alone, whatever folder the program runs from; "ソ" is 83 5C,
// so a folder rule that takes its trail byte for a backslash cuts it apart.
TEST(WindowProgram, FileNameOfTheWindowsExecutable) {
    for (const char* file : {"editor.exe", "ソフト.exe"}) {
        lt::HelperWindow w = lt::StartHelper(file, "", 10000, lt::HelperCopy(file));
        ASSERT_NE(nullptr, w.hwnd) << file;
        char name[MAX_PATH] = "x";
        EXPECT_TRUE(fw::WindowProgramName(w.hwnd, name, sizeof(name))) << file;
        EXPECT_STREQ(file, name);
        char small[5] = "x";
        EXPECT_FALSE(fw::WindowProgramName(w.hwnd, small, sizeof(small))) << "a name that does not fit";
        EXPECT_STREQ("", small);
    }
    char name[MAX_PATH] = "x";
    EXPECT_FALSE(fw::WindowProgramName(reinterpret_cast<HWND>(0x7FFF0), name, sizeof(name))) << "no window";
    EXPECT_STREQ("", name);
}

// Read in UTF-16: a name the code page lacks comes escaped, not as the '?'
// or near letters two programs would share, and a path within MAX_PATH
// characters is read though its ANSI form is longer. A process that grants
// no query right (another user's, an elevated one) is not read.
TEST(WindowProgram, NamesTheCodePageLacksAndProcessesThatCannotBeRead) {
    const std::wstring deep = L"deep\\" + std::wstring(100, L'あ') + L"\\" + std::wstring(100, L'あ');
    struct { const char* row; std::wstring file; std::wstring folder; bool sealed; const char* name; } cases[] = {
        {"Korean", L"가나.exe", L"programs", false, "*AC00*B098.exe"},
        {"accented", L"café.exe", L"programs", false, "caf*00E9.exe"},
        {"ANSI path beyond MAX_PATH bytes", L"editor.exe", deep, false, "editor.exe"},
        {"no query right", L"sealed.exe", L"programs", true, ""},
    };
    for (const auto& c : cases) {
        const std::wstring exe = lt::HelperCopy(c.file, c.folder);
        ASSERT_FALSE(exe.empty()) << c.row;
        lt::HelperWindow w = lt::StartHelperAt(exe, c.row, "", c.sealed);
        ASSERT_NE(nullptr, w.hwnd) << c.row;
        char name[fw::kProgramNameSize] = "x";
        EXPECT_EQ(*c.name != 0, fw::WindowProgramName(w.hwnd, name, sizeof(name))) << c.row;
        EXPECT_STREQ(c.name, name) << c.row;
    }
}

}  // namespace
