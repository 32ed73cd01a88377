#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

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

// The label of a check box or radio button starts past its box.
int LabelIndent(HWND control) {
    LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    bool boxed = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
                 type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    return boxed ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0;
}

// Why a control's text does not fit whole in the space its template gives it, or "" when it does.
std::string TextOverflow(HWND control) {
    char cls[32] = {}, text[512] = {};
    GetClassNameA(control, cls, sizeof(cls));
    if (GetWindowTextA(control, text, sizeof(text)) <= 0) return "";
    LONG style = GetWindowLongA(control, GWL_STYLE);
    RECT room = {};
    GetClientRect(control, &room);
    UINT flags = DT_CALCRECT | DT_EXPANDTABS;
    if (lstrcmpiA(cls, "Static") == 0) {
        LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) return "";
        if (kind != SS_LEFTNOWORDWRAP) flags |= DT_WORDBREAK;
        if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    } else if (lstrcmpiA(cls, "Button") == 0) {
        LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) {
            room.right -= 2 * 8;  // the caption sits inside the frame's corners
            flags |= DT_SINGLELINE;
        } else {
            room.left += LabelIndent(control);
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) InflateRect(&room, -3, -3);
            flags |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        }
    } else {
        return "";
    }
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT need = {0, 0, room.right - room.left, 0};
    DrawTextA(dc, text, -1, &need, flags);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (need.right > room.right - room.left || need.bottom > room.bottom - room.top) {
        return std::string(text) + ": needs " + std::to_string(need.right) + "x" + std::to_string(need.bottom) +
               ", has " + std::to_string(room.right - room.left) + "x" + std::to_string(room.bottom - room.top);
    }
    return "";
}

BOOL CALLBACK CollectOverflow(HWND control, LPARAM out) {
    std::string why = TextOverflow(control);
    if (!why.empty()) reinterpret_cast<std::vector<std::string>*>(out)->push_back(why);
    return TRUE;
}

// Every text of every template is drawn whole in its control with the fonts the dialogs get: a text that
// wraps into a line its control has no room for, or runs past its end, shows cut.
TEST(DialogTemplates, EveryTextFitsItsControl) {
    fw::InitCommonControlsOnce();
    HWND host = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr, PlainProc, 0);
    ASSERT_NE(nullptr, host);
    struct { UINT id; bool child; } cases[] = {
        {IDD_ABOUTBOX, false},  {IDD_MAIN, false},       {IDD_WINDOW_SETTING, false}, {IDD_PROP_MOUSE, true},
        {IDD_PROP_MAIN, true},  {IDD_RATE_POPUP, false}, {IDD_BATCH_PANEL, false},    {IDD_PROP_PLUGIN, true},
    };
    for (auto c : cases) {
        HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), c.child ? host : nullptr,
                                      PlainProc, 0);
        ASSERT_NE(nullptr, dlg) << c.id;
        std::vector<std::string> cut;
        EnumChildWindows(dlg, CollectOverflow, reinterpret_cast<LPARAM>(&cut));
        for (const auto& why : cut) ADD_FAILURE() << "template " << c.id << ": " << why;
        DestroyWindow(dlg);
    }
    DestroyWindow(host);
}

}  // namespace
