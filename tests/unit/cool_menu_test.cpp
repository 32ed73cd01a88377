/*
 * Checks the owner-drawn popup menus from the sizes of single items to a whole showing. The free
 * functions for measuring and for mnemonics are tested with tables, without a menu. The icon tests
 * register icons under command ids and look into the manager's image list. The last test takes a
 * real menu through its life: OnInitMenuPopupHook converts it, items are measured and a key is
 * answered, and OnMenuSelectHook restores it at the close.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "menus/cool_menu.h"

namespace {

TEST(MenuMeasure, SeparatorAndTextItems) {
    // Half the menu height in whole numbers: 19 gives 9, and 1 gives 0.
    struct { int cyMenu, height; } separators[] = {{19, 9}, {20, 10}, {1, 0}};
    for (auto c : separators) {
        SIZE s = MeasureSeparator(c.cyMenu);
        EXPECT_EQ(0, s.cx) << "cyMenu " << c.cyMenu;
        EXPECT_EQ(c.height, s.cy) << "cyMenu " << c.cyMenu;
    }
    // The width is the text plus twice the button plus 6, less the check mark's width: 60 + 40 + 6
    // - 13 = 93, or 53 without an icon. A text of 2 would give 2 + 6 - 13 = -5 and is held at 0.
    // The height is the larger of text and menu, so 12 becomes 19 while 25 stays.
    struct { const char* name; SIZE text; int button, cyMenu, cxCheck; SIZE expected; } items[] = {
        {"short text gets the menu height", {60, 12}, 20, 19, 13, {60 + 40 + 6 - 13, 19}},
        {"tall text keeps its height", {60, 25}, 20, 19, 13, {93, 25}},
        {"no icon registered yet", {60, 12}, 0, 19, 13, {53, 19}},
        {"never a negative width", {2, 12}, 0, 19, 13, {0, 19}},
    };
    for (auto& c : items) {
        SIZE s = MeasureTextItem(c.text, c.button, c.cyMenu, c.cxCheck);
        EXPECT_EQ(c.expected.cx, s.cx) << c.name;
        EXPECT_EQ(c.expected.cy, s.cy) << c.name;
    }
}

TEST(MenuChar, ExecutesSelectsCyclesOrPasses) {
    // Two items answer to S and one to N, which gives both the single and the ambiguous match.
    const MenuCharItem save{"&Save", false}, send{"Se&nd", false}, sort{"&Sort", false};
    // Works on a copy, so save, send and sort stay unhighlighted for the other rows.
    auto hi = [](MenuCharItem i) { i.highlighted = true; return i; };
    const MenuCharItem plain{"Plain", false}, foreign{nullptr, false}, tail{"Tail&", false};
    // The low word of an answer is the item's position, the high word the action; 0 leaves the key
    // to the system. Positions count every item, so with a foreign and a plain one in front, Save
    // is 2. A doubled ampersand is skipped as a pair: in "A&&B&c" the mnemonic is c. The highlight
    // decides where the search for the next match begins, even if that item does not match itself:
    // from Send at 1 it goes on to Sort at 2.
    struct { const char* name; char typed; std::vector<MenuCharItem> items; LRESULT expected; } cases[] = {
        {"one match executes", 'n', {save, send, sort}, MAKELRESULT(1, MNC_EXECUTE)},
        {"case does not matter", 'N', {save, send, sort}, MAKELRESULT(1, MNC_EXECUTE)},
        {"several, nothing highlighted: first", 's', {save, send, sort}, MAKELRESULT(0, MNC_SELECT)},
        {"several: next after the highlighted", 'S', {hi(save), send, sort}, MAKELRESULT(2, MNC_SELECT)},
        {"several: wraps around", 's', {save, send, hi(sort)}, MAKELRESULT(0, MNC_SELECT)},
        {"highlight on a non-matching item", 's', {save, hi(send), sort}, MAKELRESULT(2, MNC_SELECT)},
        {"no match", 'q', {save, send, sort}, 0},
        {"only our items count", 's', {foreign, plain, save}, MAKELRESULT(2, MNC_EXECUTE)},
        {"ampersand at the end", 't', {tail}, 0},
        {"a doubled ampersand shows one and marks nothing", '&', {{"A&&B&c", false}}, 0},
        {"the mnemonic after a doubled ampersand", 'c', {{"A&&B&c", false}}, MAKELRESULT(0, MNC_EXECUTE)},
        {"a window title shown as it is", 'a', {{"Q&&A", false}, {"X", false}}, 0},
        {"the first single ampersand counts", 'b', {{"&a&b", false}}, 0},
        {"a trail byte is no ampersand", 'x', {{"\x81&x", false}}, 0},
        {"Japanese text with a mnemonic", 'x', {{"設定(&C)", false}, {"終了(&X)", false}}, MAKELRESULT(1, MNC_EXECUTE)},
    };
    for (auto& c : cases) EXPECT_EQ(c.expected, ChooseMenuChar(c.typed, c.items)) << c.name;
}

HICON MakeIcon(COLORREF color) {
    // Zero bits in the AND mask make every pixel opaque, so the icon is one solid square.
    BYTE andBits[16 * 16 / 8] = {};
    HDC screen = GetDC(nullptr);
    HBITMAP colorBmp = CreateCompatibleBitmap(screen, 16, 16);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, colorBmp);
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc{0, 0, 16, 16};
    FillRect(mem, &rc, brush);
    // The bitmap must be out of the DC before CreateIconIndirect can use it and before it can be
    // deleted.
    SelectObject(mem, old);
    DeleteObject(brush);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, andBits);
    ICONINFO ii{TRUE, 0, 0, mask, colorBmp};
    HICON icon = CreateIconIndirect(&ii);
    // The icon has its own copies of both bitmaps. The caller owns the icon and has to destroy it.
    DeleteObject(mask);
    DeleteObject(colorBmp);
    return icon;
}

// The colour in the middle of an image of the manager's list.
COLORREF ImageColor(const CCoolMenuManager& m, int image) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(mem, bmp);
    ImageList_Draw(m.m_ilIcons.get(), image, mem, 0, 0, ILD_NORMAL);
    // One pixel is enough, as the icons here are solid squares.
    COLORREF c = GetPixel(mem, 8, 8);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

// Each copy of an icon into the list leaves memory behind in Wine, so a window
// that shows the same icon at every showing must not be copied again.
TEST(CoolMenuIcons, TheSameIconAgainIsNotCopiedAgain) {
    CCoolMenuManager m;
    HICON red = MakeIcon(RGB(255, 0, 0)), blue = MakeIcon(RGB(0, 0, 255)), green = MakeIcon(RGB(0, 255, 0));
    m.RegisterIcon(1, red);
    ASSERT_EQ(RGB(255, 0, 0), ImageColor(m, 0));
    ImageList_ReplaceIcon(m.m_ilIcons.get(), 0, blue);  // marks the slot: a copy would undo it
    m.RegisterIcon(1, red);
    EXPECT_EQ(RGB(0, 0, 255), ImageColor(m, 0)) << "the same handle again";
    // A null icon takes the image away from the id, but the slot and the handle it was filled from
    // must be remembered, or the next call would copy red again and wipe out the blue mark.
    m.RegisterIcon(1, nullptr);
    m.RegisterIcon(1, red);
    EXPECT_EQ(0, m.ImageOf(1)) << "back after a showing without it";
    EXPECT_EQ(RGB(0, 0, 255), ImageColor(m, 0));
    // A different handle must overwrite the slot, which also removes the blue mark.
    m.RegisterIcon(1, green);
    EXPECT_EQ(RGB(0, 255, 0), ImageColor(m, 0)) << "another icon is copied";
    // Only the handle last copied counts: red was in this slot before, but green has replaced it
    // since.
    m.RegisterIcon(1, red);
    EXPECT_EQ(RGB(255, 0, 0), ImageColor(m, 0)) << "and the first one again after it";
    EXPECT_EQ(1, m.ImageCount());
    DestroyIcon(red);
    DestroyIcon(blue);
    DestroyIcon(green);
}

TEST(CoolMenuIcons, RegisteringAgainReusesTheImage) {
    CCoolMenuManager m;
    // Zero until an icon is registered, the state that the "no icon registered yet" row measures
    // with.
    EXPECT_EQ(0, m.m_sizeButton.cx);
    HICON red = MakeIcon(RGB(255, 0, 0)), blue = MakeIcon(RGB(0, 0, 255));
    m.RegisterIcon(1, red);
    m.RegisterIcon(2, blue);
    EXPECT_EQ(20, m.m_sizeButton.cx);
    EXPECT_EQ(19, m.m_sizeButton.cy);
    EXPECT_EQ(2, m.ImageCount());
    for (int showing = 0; showing < 5; ++showing) {
        // Even showings swap in blue and odd ones red, so the icon for id 1 changes every time and
        // must go into the same slot.
        m.RegisterIcon(1, showing % 2 ? red : blue);
        m.RegisterIcon(2, nullptr);
        m.RegisterIcon(2, red);
        // An id that never had an icon must not take up a slot.
        m.RegisterIcon(3, nullptr);
    }
    EXPECT_EQ(2, m.ImageCount());
    EXPECT_EQ(0, m.ImageOf(1));
    EXPECT_EQ(1, m.ImageOf(2));
    EXPECT_EQ(-1, m.ImageOf(3));
    m.RegisterIcon(2, nullptr);
    EXPECT_EQ(-1, m.ImageOf(2));
    // The caller keeps its icons.
    ICONINFO ii{};
    // Succeeds only while the icon still exists, so it shows that the manager did not destroy it.
    // The two bitmaps it hands out are new and belong to the caller.
    EXPECT_TRUE(GetIconInfo(red, &ii));
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(red);
    DestroyIcon(blue);
}

// A popup menu goes through one showing: converted, measured, a mnemonic typed, closed.
TEST(CoolMenuPrepare, ConvertsMeasuresAnswersAndRestores) {
    CCoolMenuManager m;
    HICON icon = MakeIcon(RGB(0, 128, 0));
    m.RegisterIcon(1, icon);
    // The image list holds its own copy, so the icon is not needed during the showing.
    DestroyIcon(icon);

    HMENU menu = CreatePopupMenu(), sub = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Open");
    AppendMenuA(menu, MF_SEPARATOR, 100001, nullptr);
    AppendMenuA(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "その他");
    AppendMenuA(menu, MF_STRING, 7, "Foreign");
    MENUITEMINFOA foreign{};
    foreign.cbSize = sizeof(foreign);
    foreign.fMask = MIIM_DATA;
    foreign.dwItemData = 12345;  // not a pointer: must never be read through
    SetMenuItemInfoA(menu, 3, TRUE, &foreign);

    // Reads type and data afresh from the menu by position, since the separator and the submenu
    // are awkward to address by id.
    auto item = [&](int pos) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_DATA;
        GetMenuItemInfoA(menu, pos, TRUE, &mii);
        return mii;
    };

    // Turns the manager's own items into owner-drawn ones whose item data points to a
    // CMenuItemRecord. The item that already carries someone else's data is left out.
    m.OnInitMenuPopupHook(menu, 0, FALSE);
    std::vector<ULONG_PTR> data;
    for (int pos = 0; pos < 3; ++pos) {
        MENUITEMINFOA mii = item(pos);
        EXPECT_TRUE(mii.fType & MFT_OWNERDRAW) << "item " << pos;
        ASSERT_NE(0u, mii.dwItemData) << "item " << pos;
        data.push_back(mii.dwItemData);
    }
    EXPECT_FALSE(item(3).fType & MFT_OWNERDRAW) << "someone else's item stays as it is";
    auto* open = reinterpret_cast<const CMenuItemRecord*>(data[0]);
    EXPECT_EQ("&Open", open->text);
    EXPECT_EQ(0, open->image);
    // Nothing was registered for the submenu item, so it has no image.
    EXPECT_EQ(-1, reinterpret_cast<const CMenuItemRecord*>(data[2])->image);

    // A second call for an open menu must keep the same records: other pointers would mean that
    // the items were converted again.
    m.OnInitMenuPopupHook(menu, 0, FALSE);
    EXPECT_EQ(1u, m.m_listPreparedMenus.size()) << "converting twice lists the menu once";
    for (int pos = 0; pos < 3; ++pos) EXPECT_EQ(data[pos], item(pos).dwItemData) << "item " << pos;

    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    // The separator, whose height is half the system's menu height, rounded down.
    mis.itemData = data[1];
    ASSERT_TRUE(m.MeasureMenuItem(&mis));
    EXPECT_EQ(0u, mis.itemWidth);
    EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CYMENU) / 2), mis.itemHeight);
    mis.itemData = data[0];
    ASSERT_TRUE(m.MeasureMenuItem(&mis));
    EXPECT_GE(mis.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)));
    EXPECT_GT(mis.itemWidth, 0u);
    // The manager has to recognise its records without following the pointer, because 12345 is no
    // address it could read.
    mis.itemData = 12345;
    EXPECT_FALSE(m.MeasureMenuItem(&mis)) << "foreign data is passed on";
    mis.itemData = data[0];
    // Valid data alone is not enough: the control type must say menu as well.
    mis.CtlType = ODT_BUTTON;
    EXPECT_FALSE(m.MeasureMenuItem(&mis)) << "not a menu item";

    EXPECT_EQ(MAKELRESULT(0, MNC_EXECUTE), m.OnMenuCharHook('o', MF_POPUP, menu));
    EXPECT_EQ(0, m.OnMenuCharHook('f', MF_POPUP, menu)) << "the foreign item is the system's to answer";

    m.OnMenuSelectHook(5, MF_HILITE, menu);
    EXPECT_TRUE(item(0).fType & MFT_OWNERDRAW) << "a selection is not the close";
    // Flags of 0xFFFF with a null menu are how WM_MENUSELECT reports that the menu has closed.
    // This is the point where the items are restored.
    m.OnMenuSelectHook(0, 0xFFFF, nullptr);
    EXPECT_TRUE(m.m_listPreparedMenus.empty());
    for (int pos = 0; pos < 3; ++pos) {
        MENUITEMINFOA mii = item(pos);
        EXPECT_FALSE(mii.fType & MFT_OWNERDRAW) << "item " << pos;
        EXPECT_EQ(0u, mii.dwItemData) << "item " << pos;
    }
    // Restoring must take away only the owner-draw flag: the separator stays a separator, the
    // foreign data is untouched, and the texts can be read from the menu again.
    EXPECT_TRUE(item(1).fType & MFT_SEPARATOR);
    EXPECT_EQ(12345u, item(3).dwItemData);
    char text[64] = {};
    GetMenuStringA(menu, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ("&Open", text);
    GetMenuStringA(menu, 2, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ("その他", text);
    // Destroys the attached submenu as well, so sub needs no call of its own.
    DestroyMenu(menu);
}

}  // namespace
