/*
 * Sends the main window its hook notifications and its scan tick while the engine is closing, and
 * checks that a helper window stays as it is. The same tick with closing switched off proves that
 * the messages would otherwise have an effect.
 */
#include <gtest/gtest.h>
#include "app/main_dlg.h"
#include "hook/hook_api.h"
#include "tests/support/lumo_test.h"
#include "tests/support/main_window.h"

namespace {

// Once shutdown has begun, neither a queued notification nor a tick changes a window.
TEST(Closing, NothingChangesAfterShutdownBegan) {
    // This record is what makes the scan tick layer the target, so the tick has something to do.
    lt::RegWriteDword(lt::RecordKey("WindowList", "ClosingTarget"), "AutoLayeredMode", 1);
    lt::HelperWindow target = lt::StartHelper("closing target", "--class ClosingTarget");
    ASSERT_NE(nullptr, target.hwnd);
    lt::BareMainDlg dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    CEngine& engine = dlg.Engine();
    WPARAM wp = reinterpret_cast<WPARAM>(target.hwnd);

    engine.SetClosing(TRUE);
    for (LPARAM code : {HOOKNOTIFY_CREATED, HOOKNOTIFY_ACTIVATE, HOOKNOTIFY_TOGGLE_REQUEST})
        SendMessageA(dlg.Hwnd(), WM_HOOKNOTIFY, wp, code);
    SendMessageA(dlg.Hwnd(), WM_TIMER, TIMER_SCAN, 0);
    EXPECT_FALSE(lt::Layered(target.hwnd));

    engine.SetClosing(FALSE);
    SendMessageA(dlg.Hwnd(), WM_TIMER, TIMER_SCAN, 0);
    ASSERT_TRUE(lt::Layered(target.hwnd)) << "the same tick before shutdown";

    engine.SetClosing(TRUE);
    // The window is layered now, so a toggle that got through would show as lost layering or a
    // saved state.
    SendMessageA(dlg.Hwnd(), WM_HOOKNOTIFY, wp, HOOKNOTIFY_TOGGLE_REQUEST);
    EXPECT_TRUE(lt::Layered(target.hwnd));
    DWORD saved = 0;
    EXPECT_FALSE(lt::RegReadDword(lt::RecordKey("WindowList", "ClosingTarget"), "IsLastLayered", &saved));
}

}  // namespace
