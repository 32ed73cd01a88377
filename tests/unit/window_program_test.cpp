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

}  // namespace
