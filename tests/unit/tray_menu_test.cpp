/*
 * Checks the tray menu's texts, layout and pictures against real Win32 menus, the clipboard and an
 * image list. The title and questionnaire tests call the text functions directly. The layout tests
 * build popup menus with AppendCommandItems and AppendWindowItems, read the items back, and ask a
 * CCoolMenuManager for the picture it holds for a command. The last two tests keep one manager
 * through several showings with fresh menus, because the pictures outlive the menus.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include <string>
#include <vector>

#include "framework/clipboard.h"
#include "menus/cool_menu.h"
#include "menus/tray_menu.h"
#include "tests/support/lumo_test.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(TrayMenuTitle, CutsAtFiftyBytesOnACharacterBoundary) {
    const std::string a = "a", kana = "あ", hyo = "表";  // 表 has the trail byte 0x5C
    // The byte counts below hold only if the literals are compiled as code page 932, where a kana
    // takes two bytes; in UTF-8 it would take three.
    ASSERT_EQ(2u, kana.size());
    ASSERT_EQ('\x5C', hyo[1]);
    // Up to 50 bytes stay whole; a longer title keeps at most 49 bytes and gets three dots. After
    // 48 'a' a kana would fill bytes 49 and 50, so it goes as a whole and 48 bytes remain; after
    // 47 'a' it ends at byte 49 and stays. Of 26 double-byte characters 24 are kept, which is 48
    // bytes.
    struct { const char* name; std::string title, expected; } cases[] = {
        {"empty", "", ""},
        {"50 bytes whole", Repeat(a, 50), Repeat(a, 50)},
        {"51 bytes: 49 and dots", Repeat(a, 51), Repeat(a, 49) + "..."},
        {"double-byte across the cut", Repeat(a, 48) + kana + "b", Repeat(a, 48) + "..."},
        {"double-byte ending at the cut", Repeat(a, 47) + kana + "bb", Repeat(a, 47) + kana + "..."},
        {"25 double-byte characters whole", Repeat(hyo, 25), Repeat(hyo, 25)},
        {"26 double-byte characters", Repeat(hyo, 26), Repeat(hyo, 24) + "..."},
        {"255 bytes", Repeat(a, 255), Repeat(a, 49) + "..."},
    };
    for (auto& c : cases) EXPECT_EQ(c.expected, MenuTitleText(c.title, 932)) << c.name;
}

TEST(TrayMenuQuestionnaire, TextIsExact) {
    const char* lines[] = {
        "アンケートの項目",
        "1.用途(～時に使っている、～の役に立つ)を有るだけ:", "", "",
        "2.使用している透明度:", "", "",
        "3.使用しているCPU ＆ 体感速度(快適,違和感がある等):", "", "",
        "4.改善すべきと思われる点(無ければなしで結構です):", "", "",
        "5.同種の他ソフトと比べてどうか(同種のソフトを使ったことがなければなしで結構です):", "", "",
        "6.使用しているバージョン:",
        "Version ",
    };
    std::string expected;
    // The break goes in front of each line but the first, so the text ends right after "Version "
    // and the number can be appended to it.
    for (const char* line : lines) expected += std::string(expected.empty() ? "" : "\r\n") + line;
    expected += "4.33";
    std::string text = QuestionnaireText();
    EXPECT_EQ(expected, text);
    // The 14 bytes are CR, LF and the 12 of "Version 4.33".
    EXPECT_EQ("\r\nVersion 4.33", text.substr(text.size() - 14));
}

TEST(TrayMenuClipboard, CopiesAtMost1024Bytes) {
    // A kept of 0 means the whole text is expected back; the long text has 1500 bytes and loses
    // 476 of them.
    struct { const char* name; std::string text; size_t kept; } cases[] = {
        {"short", "ルーモ\r\nVersion 4.33", 0},
        {"long", Repeat("0123456789", 150), 1024},
    };
    for (auto& c : cases) {
        ASSERT_EQ(0, fw::CopyTextToClipboard(nullptr, c.text, 1024)) << c.name;
        ASSERT_TRUE(OpenClipboard(nullptr));
        HANDLE h = GetClipboardData(CF_TEXT);
        // The memory belongs to the clipboard, so the text is copied into a string before the
        // clipboard is closed.
        std::string got = h ? static_cast<const char*>(GlobalLock(h)) : "";
        if (h) GlobalUnlock(h);
        CloseClipboard();
        EXPECT_EQ(c.kept ? c.text.substr(0, c.kept) : c.text, got) << c.name;
    }
}

struct MenuItem {
    UINT id;
    std::string text;
};

std::vector<MenuItem> Items(HMENU menu) {
    std::vector<MenuItem> out;
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        char text[256] = {};
        GetMenuStringA(menu, pos, text, sizeof(text), MF_BYPOSITION);
        // GetMenuItemID answers -1 for an item that opens a submenu, which is why the layout test
        // expects that value for one entry.
        out.push_back({GetMenuItemID(menu, pos), text});
    }
    return out;
}

TEST(TrayMenuLayout, CommandItemsInOrder) {
    CCoolMenuManager manager;
    HMENU main = CreatePopupMenu(), other = CreatePopupMenu();
    ASSERT_TRUE(AppendCommandItems(main, other, manager, TRUE));
    std::vector<MenuItem> expectedMain = {
        {100011, "タスクバー"}, {100005, "まとめて変更パネル(&M)"}, {100001, ""}, {100004, "設定(&C)"},
        {static_cast<UINT>(-1), "その他"}, {100002, "バージョン情報(&A)"}, {100003, "終了(&X)"}};
    std::vector<MenuItem> expectedOther = {
        {100021, "ヘルプ"}, {100025, "新バージョンのチェック"}, {100026, "インターネットお知らせ"},
        {100022, "アンケートの送付"}, {100023, "TorvaneWeb"}, {100024, "作者へメール"}};
    auto items = Items(main);
    ASSERT_EQ(expectedMain.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(expectedMain[i].id, items[i].id) << "main item " << i;
        EXPECT_EQ(expectedMain[i].text, items[i].text) << "main item " << i;
    }
    // Positions count from zero and include the separator, so the submenu entry is the fifth item.
    EXPECT_EQ(other, GetSubMenu(main, 4));
    EXPECT_TRUE(GetMenuState(main, 0, MF_BYPOSITION) & MF_CHECKED) << "taskbar flag set";
    EXPECT_TRUE(GetMenuState(main, 2, MF_BYPOSITION) & MF_SEPARATOR);
    items = Items(other);
    ASSERT_EQ(expectedOther.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(expectedOther[i].id, items[i].id) << "other item " << i;
        EXPECT_EQ(expectedOther[i].text, items[i].text) << "other item " << i;
    }
    // Every command has its picture; the submenu and the separator have none.
    for (UINT id : {100011u, 100005u, 100004u, 100002u, 100003u, 100021u, 100025u, 100026u, 100022u, 100023u, 100024u})
        EXPECT_GE(manager.ImageOf(id), 0) << "id " << id;
    EXPECT_EQ(0u, manager.m_mapCmdToImage.count(reinterpret_cast<UINT_PTR>(other))) << "nothing under the submenu";
    EXPECT_EQ(-1, manager.ImageOf(100001));
    // This destroys the other menu too, since it is attached as a submenu; a second DestroyMenu
    // for it would be wrong.
    DestroyMenu(main);

    main = CreatePopupMenu();
    other = CreatePopupMenu();
    AppendCommandItems(main, other, manager, FALSE);
    EXPECT_FALSE(GetMenuState(main, 0, MF_BYPOSITION) & MF_CHECKED) << "taskbar flag clear";
    DestroyMenu(main);
}

// Window titles are shown as they are: an '&' in a title marks no mnemonic.
TEST(TrayMenuLayout, WindowItemsShowTitlesAsTheyAre) {
    lt::HelperWindow w = lt::StartHelper("Q&A 表&");
    ASSERT_NE(nullptr, w.hwnd);
    CCoolMenuManager manager;
    std::vector<HWND> windows;
    HMENU menu = CreatePopupMenu();
    AppendWindowItems(menu, manager, OwnWindows(), FALSE, windows);
    std::string text;
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i] == w.hwnd) {
            char buf[256] = {};
            // The window at index i of the list has the command id i + 1. If the helper's window
            // is not listed, text stays empty and the comparison fails.
            GetMenuStringA(menu, static_cast<UINT>(i + 1), buf, sizeof(buf), MF_BYCOMMAND);
            text = buf;
        }
    DestroyMenu(menu);
    EXPECT_EQ("Q&&A 表&&", text) << "menus show \"&&\" as one '&'";
}

// Each showing registers its window items and commands again; the list must not grow.
TEST(TrayMenuLayout, ImageListDoesNotGrowOverShowings) {
    lt::HelperWindow w1 = lt::StartHelper("アイコン窓1"), w2 = lt::StartHelper("アイコン窓2");
    ASSERT_NE(nullptr, w1.hwnd);
    ASSERT_NE(nullptr, w2.hwnd);
    // One manager serves all four showings; with a new one for each, growth could not be seen.
    CCoolMenuManager manager;
    std::vector<int> counts;
    std::vector<size_t> maps;
    std::vector<HWND> windows;
    for (int showing = 0; showing < 4; ++showing) {
        HMENU main = CreatePopupMenu();
        HMENU other = CreatePopupMenu();
        AppendWindowItems(main, manager, OwnWindows(), FALSE, windows);
        AppendCommandItems(main, other, manager, FALSE);
        counts.push_back(manager.ImageCount());
        maps.push_back(manager.m_mapCmdToImage.size());
        DestroyMenu(main);
    }
    for (size_t m : maps) EXPECT_EQ(maps[0], m) << "the map of images does not grow either";
    // Both helper windows must have been listed, or equal counts would say nothing about window
    // pictures.
    EXPECT_GE(windows.size(), 2u);
    for (int c : counts) EXPECT_EQ(counts[0], c);
}

// The program's own icons are loaded once: each load and release of an icon
// leaves memory behind in Wine, which added up over the showings.
TEST(TrayMenuLayout, CommandIconsAreLoadedOnce) {
    CCoolMenuManager manager;
    auto showing = [&] {
        HMENU main = CreatePopupMenu(), other = CreatePopupMenu();
        AppendCommandItems(main, other, manager, FALSE);
        DestroyMenu(main);
    };
    // The first showing fills the slots; the later ones must find them filled.
    showing();
    const int image = manager.ImageOf(ID_TRAY_EXIT);
    ASSERT_GE(image, 0);
    // Mark the slot: loading the icon again would overwrite it.
    BYTE andBits[16 * 16 / 8] = {}, xorBits[16 * 16 / 8];
    // AND bits of 0 with XOR bits of 1 give an opaque white square, 32 bytes for each mask of 16
    // by 16 pixels.
    memset(xorBits, 0xFF, sizeof(xorBits));
    HICON white = CreateIcon(nullptr, 16, 16, 1, 1, andBits, xorBits);
    // The image list copies the icon into the slot, so the handle can be destroyed right after.
    ASSERT_NE(-1, ImageList_ReplaceIcon(manager.m_ilIcons.get(), image, white));
    DestroyIcon(white);
    auto pixel = [&] {
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        // The bitmap is made from the screen's DC because a new memory DC holds a monochrome
        // bitmap and would give a monochrome one.
        HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT rc{0, 0, 16, 16};
        // A fixed background keeps two readings comparable, as a new bitmap's contents are not to
        // be relied on.
        FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ImageList_Draw(manager.m_ilIcons.get(), image, mem, 0, 0, ILD_NORMAL);
        std::vector<COLORREF> row;
        for (int x = 0; x < 16; ++x) row.push_back(GetPixel(mem, x, 7));
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        return row;
    };
    // The later reading is compared with this one and not with plain white, so the screen's colour
    // depth does not matter.
    const std::vector<COLORREF> marked = pixel();
    for (int i = 0; i < 3; ++i) showing();
    EXPECT_EQ(image, manager.ImageOf(ID_TRAY_EXIT));
    EXPECT_EQ(marked, pixel()) << "the icon was loaded into its slot again";
}

}  // namespace
