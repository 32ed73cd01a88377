/*
 * Checks which window classes FamilyOf groups under a common name. Some classes are their own
 * family, others lose a part that differs from run to run, and the rest have no family. All tests
 * go through Family, which also checks that the listed flag agrees with the name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/class_family.h"

namespace {

const char kGuid1[] = "1f0e6a2c-3b4d-4e5f-8a9b-0c1d2e3f4a5b";
const char kGuid2[] = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";

// The family of a class name, "" for a class of none.
std::string Family(const std::string& cls) {
    const ClassFamily f = FamilyOf(cls.c_str());
    // listed must be set exactly when the name is not empty.
    EXPECT_EQ(f.listed, f.name[0] != '\0') << cls;
    return f.name;
}

TEST(ClassFamily, SharedClassesAreTheirOwnFamily) {
    for (const char* cls : {"Chrome_WidgetWin_0", "Chrome_WidgetWin_1", "SunAwtFrame", "SunAwtDialog", "Qt5QWindowIcon",
                            "Qt5152QWindowIcon", "Qt662QWindowIcon", "Qt6QWindowIcon", "GLFW30", "SDL_app", "TkTopLevel"})
        EXPECT_EQ(cls, Family(cls));
}

TEST(ClassFamily, PerRunPartIsDropped) {
    // The same prefix with two different GUIDs must give one family. For the WindowsForms rows
    // everything after ".app" goes, while the number before it stays: 8 and 208 are separate
    // families.
    struct { std::string cls; const char* family; } rows[] = {
        {std::string("HwndWrapper[Notes.exe;;") + kGuid1 + "]", "HwndWrapper[Notes.exe;;]"},
        {std::string("HwndWrapper[Notes.exe;;") + kGuid2 + "]", "HwndWrapper[Notes.exe;;]"},
        {std::string("HwndWrapper[DefaultDomain;Main;") + kGuid1 + "]", "HwndWrapper[DefaultDomain;Main;]"},
        {"WindowsForms10.Window.8.app.0.141b42a_r6_ad1", "WindowsForms10.Window.8.app"},
        {"WindowsForms10.Window.8.app.0.2bf8098_r11_ad1", "WindowsForms10.Window.8.app"},
        {"WindowsForms10.Window.208.app.0.33c0d9d", "WindowsForms10.Window.208.app"},
        {std::string("Avalonia-") + kGuid1, "Avalonia"},
        {std::string("Avalonia-") + kGuid2, "Avalonia"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.family, Family(r.cls)) << r.cls;
}

TEST(ClassFamily, OtherClassesHaveNone) {
    // 12 characters and 240 semicolons make 252, still a possible class name, with a separator to
    // try at each of the 240 places.
    const std::string nearMiss = "HwndWrapper[" + std::string(240, ';');  // no closing bracket: every split fails
    for (const std::string& cls :
         {std::string(""), std::string("Notepad"), std::string("#32770"), std::string("Afx:400000:8"),
          std::string("ApplicationFrameWindow"), std::string("Chrome_WidgetWin_2"), std::string("chrome_widgetwin_1"),
          std::string("Chrome_WidgetWin_1 "), std::string("SunAwtCanvas"), std::string("Qt5xQWindowIcon"),
          std::string("Qt7QWindowIcon"), std::string("QWindowIcon"), std::string("HwndWrapper[Notes.exe]"),
          std::string("HwndWrapper[a;;b]c"), std::string("WindowsForms10.Window.8"), std::string("Avalonia"),
          std::string("AvaloniaWindow"), nearMiss, "Chrome_WidgetWin_1" + std::string(240, 'x')})
        EXPECT_EQ("", Family(cls)) << cls.substr(0, 40);
    // 7 and 249 characters make 256, one more than a class name can have.
    EXPECT_EQ("", Family("SDL_app" + std::string(256 - 7, 'x'))) << "longer than any class name";
}

}  // namespace
