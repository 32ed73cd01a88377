// Layout at the display's DPI. Each test runs at the sandbox's DPI: 96 in the
// plain unit run, 120, 144 and 192 in the dpi.* runs (tests/CMakeLists.txt),
// which also say in LUMO_TEST_DPI which DPI they asked for.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>

#include "dialogs/window_setting_dlg.h"
#include "framework/common_controls.h"
#include "framework/small_icon.h"
#include "menus/cool_menu.h"
#include "res/resource.h"

namespace {

int AskedDpi() {
    const char* asked = std::getenv("LUMO_TEST_DPI");
    return asked ? std::atoi(asked) : 96;
}

int ProcessDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

TEST(AtDpi, TheSandboxGivesTheAskedDpi) {
    EXPECT_EQ(AskedDpi(), ProcessDpi());
    EXPECT_EQ(MulDiv(16, ProcessDpi(), 96), GetSystemMetrics(SM_CXSMICON));
}

// The width of the image that LoadImage would pick for `size` from icon
// resource `id`: an icon without that size is stretched from another one.
int BestImageWidth(UINT id, int size) {
    HMODULE exe = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(exe, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    if (!group) return -1;
    auto* dir = static_cast<BYTE*>(LockResource(LoadResource(exe, group)));
    int image = LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC icon = FindResourceA(exe, MAKEINTRESOURCEA(image), reinterpret_cast<LPCSTR>(RT_ICON));
    if (!icon) return -1;
    auto* header = static_cast<BITMAPINFOHEADER*>(LockResource(LoadResource(exe, icon)));
    return header->biWidth;
}

TEST(AtDpi, EveryIconHasAnImageAtTheSmallIconSize) {
    const SIZE size = fw::SmallIconSize();
    const UINT ids[] = {IDI_APP, IDI_ABOUT, IDI_PLUGIN, IDI_MENU_INFO, IDI_MENU_TASKBAR, IDI_MENU_SETTINGS,
                        IDI_MENU_WEB, IDI_MENU_MAIL, IDI_MENU_HELP, IDI_MENU_QUESTIONNAIRE, IDI_MENU_UPDATE,
                        IDI_MENU_EXIT, IDI_MENU_BATCH};
    for (UINT id : ids) {
        EXPECT_EQ(size.cx, BestImageWidth(id, size.cx)) << "icon " << id;
        fw::Icon icon = fw::LoadSmallIcon(id);
        ICONINFO info{};
        ASSERT_TRUE(icon && GetIconInfo(icon.get(), &info)) << id;
        BITMAP bm{};
        GetObjectA(info.hbmColor, sizeof(bm), &bm);
        EXPECT_EQ(size.cx, bm.bmWidth) << "icon " << id;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST(MenuButtons, KeepTheirProportionsAtEverySmallIconSize) {
    struct { int icon; SIZE image, button; } cases[] = {
        {16, {16, 15}, {20, 19}},  // the sizes the menus were drawn with
        {20, {20, 19}, {25, 23}},
        {24, {24, 23}, {30, 28}},
        {32, {32, 30}, {40, 38}},
    };
    for (auto c : cases) {
        MenuButtonSizes s = MenuButtonSizesFor(c.icon, c.icon);
        EXPECT_EQ(c.image.cx, s.image.cx) << c.icon;
        EXPECT_EQ(c.image.cy, s.image.cy) << c.icon;
        EXPECT_EQ(c.button.cx, s.button.cx) << c.icon;
        EXPECT_EQ(c.button.cy, s.button.cy) << c.icon;
    }
}

// Black ink in a rectangle of a 32-bit DIB section: its bounding box.
RECT InkBox(const DWORD* pixels, int stride, const RECT& in, COLORREF ink) {
    RECT box{in.right, in.bottom, in.left, in.top};
    const DWORD want = (GetRValue(ink) << 16) | (GetGValue(ink) << 8) | GetBValue(ink);
    for (int y = in.top; y < in.bottom; ++y)
        for (int x = in.left; x < in.right; ++x)
            if ((pixels[y * stride + x] & 0xFFFFFF) == want) {
                if (x < box.left) box.left = x;
                if (x >= box.right) box.right = x + 1;
                if (y < box.top) box.top = y;
                if (y >= box.bottom) box.bottom = y + 1;
            }
    return box;
}

// One popup with an item that shows an icon and one that shows a check mark,
// measured and drawn as the menu would at this DPI.
TEST(AtDpi, MenuItemsFitTheirIconsAndCheckMarks) {
    CCoolMenuManager m;
    fw::Icon exit = fw::LoadSmallIcon(IDI_MENU_EXIT);
    m.RegisterIcon(1, exit.get());
    const SIZE small = fw::SmallIconSize();
    int w = 0, h = 0;
    ImageList_GetIconSize(m.m_ilIcons.get(), &w, &h);
    EXPECT_EQ(small.cx, w);
    EXPECT_EQ(MenuButtonSizesNow().image.cy, h);

    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "終了(&X)");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 2, "チェック");
    m.PrepareMenu(menu, FALSE, TRUE);
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    for (UINT pos = 0; pos < 2; ++pos) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_DATA | MIIM_ID;
        ASSERT_TRUE(GetMenuItemInfoA(menu, pos, TRUE, &mii));
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, mii.wID, 0, 0, mii.dwItemData};
        ASSERT_TRUE(m.MeasureMenuItem(&mis));
        EXPECT_GE(static_cast<int>(mis.itemHeight), cyMenu) << pos;
        EXPECT_GE(static_cast<int>(mis.itemHeight), m.m_sizeButton.cy) << "the button box fits, item " << pos;

        // Drawn into a DIB: the icon or the check mark fills the button box as at 96 DPI.
        const int width = 300, height = static_cast<int>(mis.itemHeight);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, dib);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
        DRAWITEMSTRUCT dis{ODT_MENU, 0, mii.wID, ODA_DRAWENTIRE, pos == 1 ? UINT(ODS_CHECKED) : 0u,
                           reinterpret_cast<HWND>(menu), dc, all, mii.dwItemData};
        ASSERT_TRUE(m.DrawMenuItem(&dis));
        GdiFlush();
        const RECT button{0, 0, m.m_sizeButton.cx, height};
        if (pos == 0) {
            // The exit icon's white symbol, from the icon drawn at its own size.
            RECT ink = InkBox(static_cast<DWORD*>(bits), width, button, RGB(255, 255, 255));
            EXPECT_GE(ink.right - ink.left, small.cx / 3) << "icon";
        } else {
            RECT ink = InkBox(static_cast<DWORD*>(bits), width, button, GetSysColor(COLOR_MENUTEXT));
            EXPECT_GE(ink.right - ink.left, GetSystemMetrics(SM_CXMENUCHECK) / 2) << "check mark";
        }
        SelectObject(dc, old);
        DeleteObject(dib);
        DeleteDC(dc);
    }
    m.OnMenuSelectHook(0, 0xFFFF, nullptr);
    DestroyMenu(menu);
}

// The compact form keeps the first OK and ends above the second one.
TEST(AtDpi, CompactWindowSettingCutScalesWithTheTemplate) {
    fw::InitCommonControlsOnce();
    CWindowSettingDlg dlg;
    ASSERT_TRUE(dlg.Create(nullptr, nullptr, CWindowSetting(), 70));
    HWND hwnd = dlg.Hwnd();
    RECT full{0, 0, 201, 143};
    MapDialogRect(hwnd, &full);
    RECT client{}, ok{}, second{};
    GetClientRect(hwnd, &client);
    GetWindowRect(GetDlgItem(hwnd, IDOK), &ok);
    GetWindowRect(GetDlgItem(hwnd, IDCANCEL), &second);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&ok), 2);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&second), 2);
    const int cut = WindowSettingCompactCut(hwnd);
    EXPECT_EQ(full.bottom - cut, client.bottom);
    EXPECT_NEAR(73.0 * ProcessDpi() / 96, cut, 0.05 * cut) << "the 96-DPI cut, scaled";
    EXPECT_LT(ok.bottom, client.bottom);
    EXPECT_LE(client.bottom, second.top);
    DestroyWindow(hwnd);
}

}  // namespace
