// WM_HOOKNOTIFY as the hook library and the toggle tool send it.
#include <gtest/gtest.h>
#include <string>
#include "hook/hook_api.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class HookNotify : public lt::LumoFixture {
protected:
    void SetUp() override {
        // Translucent at every start, so only a remembered toggle keeps it opaque.
        lt::RegWriteDword(Record(), "AutoLayeredMode", 1);
        target = lt::StartHelper("notify target", "--class NotifyTarget");
        ASSERT_NE(nullptr, target.hwnd);
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        // The tests count on this state: the first toggle request must make the window opaque.
        ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd); }, 5000));
    }
    static std::string Record() { return lt::RecordKey("WindowList", "NotifyTarget"); }
    // SendMessage returns only after the main window has answered, so callers can check the result
    // without waiting.
    LRESULT Notify(WPARAM wParam, LPARAM code) { return SendMessageA(lumo.main, WM_HOOKNOTIFY, wParam, code); }
    WPARAM Target() const { return reinterpret_cast<WPARAM>(target.hwnd); }
    DWORD SavedLastLayered() {
        // Neither 0 nor 1, so a record without the value matches neither expectation.
        DWORD v = 0xFFFF;
        lt::RegReadDword(Record(), "IsLastLayered", &v);
        return v;
    }

    // A press notice was posted: the target toggles from `before`, or stays so a while.
    void ExpectPressToggled(bool toggles, bool before, const std::string& what) {
        if (toggles) {
            EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd) != before; }, 10000)) << what;
            return;
        }
        lt::PumpFor(300);
        EXPECT_EQ(before, lt::Layered(target.hwnd)) << what;
    }

    lt::HelperWindow target;
};

TEST_F(HookNotify, ToggleRequestIsRememberedForTheRun) {
    Notify(Target(), HOOKNOTIFY_TOGGLE_REQUEST);
    EXPECT_FALSE(lt::Layered(target.hwnd));
    EXPECT_EQ(0u, SavedLastLayered());

    // Leaves the scan time to make the window translucent again, if it were going to.
    lt::PumpFor(300);
    Notify(Target(), HOOKNOTIFY_ACTIVATE);
    Notify(Target(), HOOKNOTIFY_CREATED);
    lt::PumpFor(200);
    EXPECT_FALSE(lt::Layered(target.hwnd)) << "neither the scan nor a notification undoes the toggle";

    Notify(Target(), HOOKNOTIFY_TOGGLE_REQUEST);
    // 178 of 255 is about 70 percent.
    EXPECT_EQ(178, lt::Alpha(target.hwnd)) << "the default rate";
    EXPECT_EQ(1u, SavedLastLayered());
}

TEST_F(HookNotify, DestroyedNotificationDropsTheEntry) {
    // Made opaque first, so that translucency seen later can only come from the automatic state
    // being applied anew.
    Notify(Target(), HOOKNOTIFY_TOGGLE_REQUEST);
    ASSERT_FALSE(lt::Layered(target.hwnd));
    EXPECT_EQ(0, Notify(Target(), HOOKNOTIFY_DESTROYED));
    // The window still exists: met again as new, it gets its automatic state.
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd); }, 10000));
}

// No hook library needed: the press is reported as the mouse hook would report it.
TEST_F(HookNotify, WheelPressOnTitleBar) {
    RECT rc;
    ASSERT_TRUE(GetWindowRect(target.hwnd, &rc));
    POINT caption{(rc.left + rc.right) / 2, rc.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    struct Row {
        LPARAM code;
        bool toggles;
    } rows[] = {{HOOKNOTIFY_MOUSE_NOREMOVE, false}, {HOOKNOTIFY_RESERVED, false}, {HOOKNOTIFY_MOUSE_ACTION, true}};
    for (const Row& row : rows) {
        bool before = lt::Layered(target.hwnd);
        ASSERT_TRUE(SetCursorPos(caption.x, caption.y));
        PostMessageA(lumo.main, WM_HOOKNOTIFY, WM_NCMBUTTONDOWN, row.code);
        ExpectPressToggled(row.toggles, before, "code " + std::to_string(row.code));
    }
}

// The library names the press's window first: the press acts on it wherever
// the cursor is, and only that press does.
TEST_F(HookNotify, WheelPressOnTheWindowTheLibraryNamed) {
    RECT rc;
    ASSERT_TRUE(GetWindowRect(target.hwnd, &rc));
    ASSERT_TRUE(SetCursorPos(rc.right + 40, rc.bottom + 40));  // over no window of its own
    const bool before = lt::Layered(target.hwnd);
    Notify(Target(), HOOKNOTIFY_MOUSE_WINDOW);
    PostMessageA(lumo.main, WM_HOOKNOTIFY, WM_NCMBUTTONDOWN, HOOKNOTIFY_MOUSE_ACTION);
    ExpectPressToggled(true, before, "the press on the named window");
    PostMessageA(lumo.main, WM_HOOKNOTIFY, WM_NCMBUTTONDOWN, HOOKNOTIFY_MOUSE_ACTION);
    ExpectPressToggled(false, !before, "the next press, not named: the cursor's");

    // A named window whose press notice never came serves no later press.
    Notify(Target(), HOOKNOTIFY_MOUSE_WINDOW);
    lt::PumpFor(1300);
    PostMessageA(lumo.main, WM_HOOKNOTIFY, WM_NCMBUTTONDOWN, HOOKNOTIFY_MOUSE_ACTION);
    ExpectPressToggled(false, !before, "a press long after the window was named: the cursor's");
}

}  // namespace
