#include <gtest/gtest.h>
#include "app/main_dlg.h"
#include "hook/hook_api.h"
#include "tests/support/lumo_test.h"

namespace {

// The main window without its start-up sequence (no tray icon, hook or timers).
class BareMainDlg : public CMainDlg {
protected:
    BOOL OnInitDialog() override { return TRUE; }
};

// Once shutdown has begun, neither a queued notification nor a tick changes a window.
TEST(Closing, NothingChangesAfterShutdownBegan) {
    lt::RegWriteDword(lt::RecordKey("WindowList", "ClosingTarget"), "AutoLayeredMode", 1);
    lt::HelperWindow target = lt::StartHelper("closing target", "--class ClosingTarget");
    ASSERT_NE(nullptr, target.hwnd);
    BareMainDlg dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    WPARAM wp = reinterpret_cast<WPARAM>(target.hwnd);

    dlg.m_bClosing = TRUE;
    for (LPARAM code : {HOOKNOTIFY_CREATED, HOOKNOTIFY_ACTIVATE, HOOKNOTIFY_TOGGLE_REQUEST})
        SendMessageA(dlg.Hwnd(), WM_HOOKNOTIFY, wp, code);
    dlg.OnTimer(1);
    EXPECT_FALSE(lt::Layered(target.hwnd));

    dlg.m_bClosing = FALSE;
    dlg.OnTimer(1);
    ASSERT_TRUE(lt::Layered(target.hwnd)) << "the same tick before shutdown";

    dlg.m_bClosing = TRUE;
    SendMessageA(dlg.Hwnd(), WM_HOOKNOTIFY, wp, HOOKNOTIFY_TOGGLE_REQUEST);
    EXPECT_TRUE(lt::Layered(target.hwnd));
    DWORD saved = 0;
    EXPECT_FALSE(lt::RegReadDword(lt::RecordKey("WindowList", "ClosingTarget"), "IsLastLayered", &saved));
}

}  // namespace
