// The hooks through lumo.exe: new windows of other programs and wheel presses
// on their title bars, with real input and real cross-process hooks.
#include <gtest/gtest.h>
#include <string>
#include "hook/hook_api.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class HookEvents : public lt::LumoFixture {};

// Whether hwnd is still the active window of its own thread (switching the
// foreground elsewhere deactivates it a little later).
bool ActiveInItsThread(HWND hwnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) && info.hwndActive == hwnd;
}

// Event mode: the activation notification makes the window translucent before it
// paints, and each later activation applies the record again. With
// DisableBeforeShow, or once the hooks are gone, only the scan acts, once.
// (The scan may also beat the first paint, so that is checked only where it must be layered.)
class HookEventsOfBoth : public lt::HelperBitsFixture {};

TEST_P(HookEventsOfBoth, AutoLayeredWindowByActivation) {
    ASSERT_NO_FATAL_FAILURE(GiveHooksToHelperBits());
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow other = lt::StartHelper("Other", "--class LumoOther --count-input --pos 700 600 300 200");
    ASSERT_NE(nullptr, other.hwnd);
    struct Row {
        const char* name;
        DWORD disableBeforeShow;
        bool stopHooks;
        bool byEvents;
    } rows[] = {
        {"event mode", 0, false, true},
        {"DisableBeforeShow 1", 1, false, false},
        {"after HookEnd", 0, true, false},  // last: the hooks stay off
    };
    int n = 0;
    for (const Row& row : rows) {
        std::string cls = "LumoFirstPaint" + std::to_string(++n);
        std::string rec = lt::RecordKey("WindowList", cls);
        lt::RegWriteDword(rec, "AutoLayeredMode", 1);
        lt::RegWriteDword(rec, "IsUseUniqueTransparentRate", 1);
        lt::RegWriteDword(rec, "UniqueLayeredRate", 40);
        lt::RegWriteDword(rec, "DisableBeforeShow", row.disableBeforeShow);
        if (row.stopHooks) {
            // The library's handles are shared by its copies: a helper of the same
            // bitness ending the hooks in its copy ends lumo's (or its host's).
            // (The very file the program's folder holds: another copy has a section of its own.)
            const char* lib = Bits() == 64 ? LUMO_HOOK64_DLL_NAME : LUMO_HOOK_DLL_NAME;
            const size_t slash = options.exe.find_last_of('\\');
            const std::string folder = slash == std::string::npos ? lt::BinDir() : options.exe.substr(0, slash + 1);
            lt::Process ender;
            ASSERT_TRUE(ender.Start(lt::HelperExe(Bits()), "--hook-end \"" + folder + lib + "\""));
            ASSERT_EQ(0u, ender.Wait(10000)) << row.name << ": HookEnd";
        }

        lt::HelperWindow h = Helper(cls, "--class " + cls + " --report --count-input");
        ASSERT_NE(nullptr, h.hwnd) << row.name;
        const std::string paint = "Software\\LumoTest\\FirstPaint\\" + cls;
        DWORD painted = 0, ex = 0, paintAlpha = 0;
        ASSERT_TRUE(lt::WaitUntil([&] { return lt::RegReadDword(paint, "Painted", &painted); }, 5000)) << row.name;
        const bool byEvents = row.byEvents;
        if (byEvents) {
            lt::RegReadDword(paint, "ExStyle", &ex);
            lt::RegReadDword(paint, "Alpha", &paintAlpha);
            EXPECT_TRUE(ex & WS_EX_LAYERED) << row.name << ": layered at the first paint";
            EXPECT_EQ(102u, paintAlpha) << row.name << ": rate 40 at the first paint";
        }
        EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(h.hwnd) == 102; }, 10000)) << row.name << ": the scan";

        // The scan is done with it now; only a notification can apply the new rate.
        lt::RegWriteDword(rec, "UniqueLayeredRate", 60);
        ASSERT_TRUE(lt::Activate(other.hwnd, "Other")) << row.name;  // as a user switching away and back
        ASSERT_TRUE(lt::WaitUntil([&] { return !ActiveInItsThread(h.hwnd); }, 10000)) << row.name;
        ASSERT_TRUE(lt::Activate(h.hwnd, cls)) << row.name;
        EXPECT_EQ(byEvents ? 153 : 102, lt::Alpha(h.hwnd)) << row.name << ": after an activation";
        h.Close();
    }
}

LT_OVER_HELPER_BITS(HookEventsOfBoth);

// A real middle click (SendInput) on another program's window. Each row has its
// own window class, so no row's saved state reaches another. The helper counts
// the press after the hook has sent it, so lumo has acted by then.
class WheelPressOfBoth : public lt::HelperBitsFixture {};

TEST_P(WheelPressOfBoth, TogglesByTheTitleBarOnly) {
    ASSERT_NO_FATAL_FAILURE(GiveHooksToHelperBits());
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    const DWORD kDefaults = 0xFFFFFFFF;  // no Mouse key
    struct Row {
        const char* name;
        bool titleBar;
        unsigned keys;
        DWORD useMouse;
        bool toggles;
    } rows[] = {
        {"title bar", true, lt::kNoKey, kDefaults, true},
        {"client area", false, lt::kNoKey, kDefaults, false},
        // These open the slider popup and the settings dialog instead (tests/e2e/rate_popup_test.cpp, window_setting_dlg_test.cpp).
        {"Ctrl: slider popup", true, lt::kCtrl, kDefaults, false},
        {"Shift: settings dialog", true, lt::kShift, kDefaults, false},
        {"Alt with the defaults", true, lt::kAlt, kDefaults, false},
        {"UseMouse 0", true, lt::kNoKey, 0, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        lt::RegDeleteTree(lt::Key("Mouse"));
        if (row.useMouse != kDefaults) lt::RegWriteDword(lt::Key("Mouse"), "UseMouse", row.useMouse);
        std::string cls = "LumoWheel" + std::to_string(++n);
        lt::HelperWindow h = Helper(cls, "--class " + cls + " --count-input --pos 200 150 500 350");
        ASSERT_NE(nullptr, h.hwnd) << row.name;
        lt::PumpFor(300);  // the scan has met it: opaque and handled
        ASSERT_FALSE(lt::Layered(h.hwnd)) << row.name;

        POINT pt = row.titleBar ? lt::TitleBarPoint(h.hwnd) : lt::ClientPoint(h.hwnd);
        const char* seen = row.titleBar ? "NcWheel" : "Wheel";
        ASSERT_TRUE(lt::MiddleClick(h.hwnd, pt, row.keys, [&] { return lt::HelperInputCount(cls, seen) == 1; }))
            << row.name << ": the press did not reach the window";
        EXPECT_EQ(row.toggles, lt::Layered(h.hwnd)) << row.name;
        h.Close();
    }
    EXPECT_TRUE(lumo.proc.Running());
}

// Two presses within the double-click time: the second arrives as a double
// click and toggles back, as a user clicking twice to undo expects.
TEST_P(WheelPressOfBoth, QuickSecondPressTogglesAgain) {
    ASSERT_NO_FATAL_FAILURE(GiveHooksToHelperBits());
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    const char kCls[] = "LumoWheelTwice";
    lt::HelperWindow h = Helper(kCls, std::string("--class ") + kCls + " --count-input --count-style --pos 200 150 500 350");
    ASSERT_NE(nullptr, h.hwnd);
    lt::PumpFor(300);
    ASSERT_FALSE(lt::Layered(h.hwnd));
    ASSERT_TRUE(lt::MiddleClick(h.hwnd, lt::TitleBarPoint(h.hwnd), lt::kNoKey, [&] {
        return lt::HelperInputCount(kCls, "NcWheel") == 1 && lt::HelperInputCount(kCls, "NcWheelDouble") == 1;
    }, 2)) << "the two presses did not reach the window as a press and a double click";
    DWORD changes = 0;
    lt::RegReadDword(std::string("Software\\LumoTest\\Styles\\") + kCls, "ExStyleChanges", &changes);
    EXPECT_EQ(2u, changes) << "made translucent and opaque again";
    EXPECT_FALSE(lt::Layered(h.hwnd));
    DWORD saved = 1;
    EXPECT_TRUE(lt::RegReadDword(lt::RecordKey("WindowList", kCls), "IsLastLayered", &saved));
    EXPECT_EQ(0u, saved);
}

LT_OVER_HELPER_BITS(WheelPressOfBoth);

// The wheel rule is for title bars of top-level windows: a press on a
// control's own non-client area (its scroll bar) leaves the control alone.
TEST_F(HookEvents, WheelPressOnAControlsScrollBarDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow h = lt::StartHelper("LumoChildWheel", "--child-pane --count-input --pos 200 150 500 350");
    ASSERT_NE(nullptr, h.hwnd);
    HWND pane = FindWindowExA(h.hwnd, nullptr, "LumoChildPane", nullptr);
    ASSERT_NE(nullptr, pane);
    lt::PumpFor(300);
    RECT rc;
    GetWindowRect(pane, &rc);
    POINT pt{rc.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 2, (rc.top + rc.bottom) / 2};
    ASSERT_TRUE(lt::MiddleClick(pane, pt, lt::kNoKey,
                                [&] { return lt::HelperInputCount("LumoChildWheel", "ChildNcWheel") == 1; }))
        << "the press did not reach the scroll bar";
    lt::PumpFor(300);
    EXPECT_FALSE(lt::Layered(pane));
    EXPECT_FALSE(lt::Layered(h.hwnd));
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", "LumoChildPane"))) << "no record for the control";
    EXPECT_TRUE(lumo.proc.Running());
}

}  // namespace
