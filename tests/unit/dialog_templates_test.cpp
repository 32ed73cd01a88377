#include <gtest/gtest.h>
#include <windows.h>
#include <string>

#include "framework/common_controls.h"
#include "res/resource.h"
#include "tests/support/lumo_test.h"

namespace {

INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// Every dialog the program shows from its own templates: it loads, with its font, size and frame.
TEST(DialogTemplates, LoadWithTheirFontsSizesAndFrames) {
    fw::InitCommonControlsOnce();
    HWND host = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr, PlainProc, 0);
    ASSERT_NE(nullptr, host);
    struct { UINT id; const char* font; int w, h; bool child, tool, sysMenu; int control; } cases[] = {
        {IDD_WINDOW_SETTING, "MS UI Gothic", 187, 143, false, true, false, IDC_OWN_RATE},
        {IDD_PROP_MOUSE, "ＭＳ Ｐゴシック", 209, 145, true, false, false, IDC_USE_MOUSE_CTRL},
        {IDD_PROP_MAIN, "ＭＳ Ｐゴシック", 207, 157, true, false, false, IDC_RATE_EDIT},
        {IDD_RATE_POPUP, "ＭＳ Ｐゴシック", 130, 17, false, true, false, IDC_RATE_SLIDER},
        {IDD_BATCH_PANEL, "ＭＳ Ｐゴシック", 133, 195, false, true, true, IDC_BATCH_LIST},
        {IDD_PROP_PLUGIN, "ＭＳ Ｐゴシック", 211, 159, true, false, false, IDC_PLUGIN_LIST},
    };
    for (auto c : cases) {
        HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), c.child ? host : nullptr,
                                      PlainProc, 0);
        ASSERT_NE(nullptr, dlg) << c.id;
        LOGFONTA lf = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
        EXPECT_EQ(std::string(c.font), lf.lfFaceName) << c.id;
        RECT expected = {0, 0, c.w, c.h};
        MapDialogRect(dlg, &expected);
        RECT client = {};
        GetClientRect(dlg, &client);
        EXPECT_EQ(expected.right, client.right) << c.id;
        EXPECT_EQ(expected.bottom, client.bottom) << c.id;
        LONG style = GetWindowLongA(dlg, GWL_STYLE), ex = GetWindowLongA(dlg, GWL_EXSTYLE);
        EXPECT_EQ(c.child, (style & WS_CHILD) != 0) << c.id;
        EXPECT_EQ(c.tool, (ex & WS_EX_TOOLWINDOW) != 0) << c.id;
        EXPECT_EQ(c.sysMenu, (style & WS_SYSMENU) != 0) << c.id;
        EXPECT_NE(nullptr, GetDlgItem(dlg, c.control)) << c.id;
        DestroyWindow(dlg);
    }
    DestroyWindow(host);
}

}  // namespace
