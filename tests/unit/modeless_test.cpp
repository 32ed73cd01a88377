#include <gtest/gtest.h>
#include <windows.h>

#include "framework/app.h"
#include "framework/common_controls.h"
#include "framework/dialog.h"
#include "res/resource.h"

namespace {

class TestApp : public fw::CWinApp {
    BOOL InitInstance() override { return FALSE; }
};

// Tab in a modeless dialog moves the focus only when the message loop knows the dialog.
bool TabMovesFocus(fw::CWinApp& app, HWND dlg) {
    SetActiveWindow(dlg);
    HWND first = GetDlgItem(dlg, IDC_MODE_KEEP_LAST);
    SetFocus(first);
    if (GetFocus() != first) return false;
    MSG msg = {first, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    return app.IsModelessMessage(&msg) && GetFocus() != first;
}

// The dialogs are created anew at every opening: the loop's sixteen slots must
// come back, whether the window goes first or dies with its object.
TEST(ModelessDialogs, SlotsComeBackWhenDialogsGo) {
    fw::InitCommonControlsOnce();
    TestApp app;
    fw::CDialog kept(IDD_RATE_POPUP);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(kept.Create(nullptr));
        kept.DestroyWindow();
        EXPECT_EQ(nullptr, kept.Hwnd());
        fw::CDialog gone(IDD_RATE_POPUP);
        ASSERT_TRUE(gone.Create(nullptr));
    }
    EXPECT_EQ(0, app.ModelessCount());

    fw::CDialog dlg(IDD_WINDOW_SETTING);
    ASSERT_TRUE(dlg.Create(nullptr));
    EXPECT_EQ(1, app.ModelessCount());
    EXPECT_TRUE(TabMovesFocus(app, dlg.Hwnd())) << "keyboard navigation after many openings";
}

}  // namespace
