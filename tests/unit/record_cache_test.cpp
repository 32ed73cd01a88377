// A record served from a pass's cache is the one a fresh read would give:
// programs of a family keep their own records, and a write by this program
// during the pass is seen by the windows that follow.
#include <gtest/gtest.h>

#include "engine/record_cache.h"
#include "engine/window_identity.h"
#include "tests/support/lumo_test.h"

namespace {

HWND MakeWindow(const char* cls, const char* title) {
    return CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

bool Register(const char* name) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

TEST(RecordCache, ProgramsOfAFamilyKeepTheirOwnRecords) {
    const char cls[] = "Chrome_WidgetWin_1";
    ASSERT_TRUE(Register(cls));
    lt::RegWriteDword(lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\browser.exe"), "AutoLayeredMode", 1);
    lt::RegWriteDword(lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\editor.exe"), "AutoLayeredMode", 2);
    HWND a = MakeWindow(cls, "page"), b = MakeWindow(cls, "page");
    RecordCache cache;
    WindowIdentity browser(a, cls, "browser.exe"), editor(b, cls, "editor.exe");
    EXPECT_EQ(1, cache.Load(browser).AutoLayeredMode);
    EXPECT_EQ(2, cache.Load(editor).AutoLayeredMode);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(RecordCache, AWriteDuringThePassIsSeenByTheWindowsThatFollow) {
    const char cls[] = "LumoCachedRecord";
    ASSERT_TRUE(Register(cls));
    lt::RegWriteDword(lt::RecordKey("WindowList", cls), "IsLastLayered", 0);
    HWND a = MakeWindow(cls, "same"), b = MakeWindow(cls, "same");
    RecordCache cache;
    WindowIdentity first(a, cls, ""), second(b, cls, "");
    CWindowSetting setting = cache.Load(first);
    EXPECT_EQ(0, setting.IsLastLayered);
    setting.IsLastLayered = 1;
    setting.SaveLastLayered();
    EXPECT_EQ(1, cache.Load(second).IsLastLayered);
    DestroyWindow(a);
    DestroyWindow(b);
}

}  // namespace
