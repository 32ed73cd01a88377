#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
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
        {IDD_WINDOW_SETTING, "MS UI Gothic", 201, 143, false, true, false, IDC_OWN_RATE},
        {IDD_PROP_MOUSE, "ＭＳ Ｐゴシック", 209, 145, true, false, false, IDC_USE_MOUSE_CTRL},
        {IDD_PROP_MAIN, "ＭＳ Ｐゴシック", 216, 157, true, false, false, IDC_RATE_EDIT},
        {IDD_RATE_POPUP, "ＭＳ Ｐゴシック", 130, 17, false, true, false, IDC_RATE_SLIDER},
        {IDD_BATCH_PANEL, "ＭＳ Ｐゴシック", 133, 195, false, true, true, IDC_BATCH_LIST},
        {IDD_PROP_PLUGIN, "ＭＳ Ｐゴシック", 216, 159, true, false, false, IDC_PLUGIN_LIST},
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

bool HasBox(LONG style) {
    const LONG type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Where a check box or radio button starts its label at this DPI, as the button lays it out: the ideal
// width of a one-letter box in the same font less the letter's width. (The box and the gap grow with the
// DPI faster than the menu's check mark metric does.)
int LabelIndent(HWND control, HDC dc) {
    HWND probe = CreateWindowExA(0, "Button", "あ", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 200, 40, GetParent(control),
                                 nullptr, nullptr, nullptr);
    SendMessageA(probe, WM_SETFONT, SendMessageA(control, WM_GETFONT, 0, 0), FALSE);
    SIZE ideal{}, letter{};
    SendMessageA(probe, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    DestroyWindow(probe);
    GetTextExtentPoint32A(dc, "あ", 2, &letter);
    return ideal.cx - letter.cx;
}

// The room a control gives its text and how DrawText lays the text out in it; false for a control
// whose text is not drawn as text (an icon, a list).
bool TextRoom(HWND control, HDC dc, RECT* room, UINT* flags, bool* wrappedLabel) {
    char cls[32] = {};
    GetClassNameA(control, cls, sizeof(cls));
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    GetClientRect(control, room);
    *flags = DT_CALCRECT | DT_EXPANDTABS;
    *wrappedLabel = false;
    if (lstrcmpiA(cls, "Static") == 0) {
        const LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) return false;
        if (kind != SS_LEFTNOWORDWRAP) *flags |= DT_WORDBREAK;
        if (style & SS_NOPREFIX) *flags |= DT_NOPREFIX;
        return true;
    }
    if (lstrcmpiA(cls, "Button") != 0) return false;
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        room->right -= 2 * 8;  // the caption sits inside the frame's corners
        *flags |= DT_SINGLELINE;
        return true;
    }
    if (HasBox(style)) room->left += LabelIndent(control, dc);
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) InflateRect(room, -3, -3);
    *wrappedLabel = (style & BS_MULTILINE) != 0;
    *flags |= *wrappedLabel ? DT_WORDBREAK : DT_SINGLELINE;
    return true;
}

// Why a control's text does not fit whole, with room to spare, in the space its template gives it, or ""
// when it does. The spare 3 % of the width cover a font a pixel wider here and there than the test bed's
// (the templates' units and the font round differently at each DPI); a button's label that wraps leaves a
// quarter line free, or its lines run into the next button's.
std::string TextOverflow(HWND control) {
    char text[512] = {};
    if (GetWindowTextA(control, text, sizeof(text)) <= 0) return "";
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT room = {};
    UINT flags = 0;
    bool wrappedLabel = false;
    std::string why;
    if (TextRoom(control, dc, &room, &flags, &wrappedLabel)) {
        const int width = room.right - room.left, height = room.bottom - room.top;
        const int spareWidth = (width * 3 + 99) / 100;
        RECT need = {0, 0, width - spareWidth, 0};
        DrawTextA(dc, text, -1, &need, flags);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        const int spareHeight = wrappedLabel && need.bottom > tm.tmHeight ? tm.tmHeight / 4 : 0;
        if (need.right + spareWidth > width || need.bottom + spareHeight > height) {
            why = std::string(text) + ": needs " + std::to_string(need.right) + "x" + std::to_string(need.bottom) +
                  " and " + std::to_string(spareWidth) + "x" + std::to_string(spareHeight) + " to spare, has " +
                  std::to_string(width) + "x" + std::to_string(height);
        }
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return why;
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
