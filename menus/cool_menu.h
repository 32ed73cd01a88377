// Owner-drawn popup menus: an icon or a 3-D check box beside every item.
//
// CCoolMenuManager subclasses the window that owns the menus. Just before a
// popup menu opens (WM_INITMENUPOPUP) its items become owner-drawn and carry a
// CMenuItemRecord with the original text; when the menu closes (WM_MENUSELECT
// with flags 0xFFFF and no menu) every prepared menu is turned back into
// ordinary items and the records are freed. Icons are registered per command
// identifier; a submenu item is keyed by its submenu handle.
#pragma once
#include <windows.h>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/raii.h"
#include "framework/subclass_wnd.h"
#include "menus/menu_text.h"

#define MENU_RECORD_SIGNATURE 0x3064696Du

struct CMenuItemRecord {
    DWORD signature = MENU_RECORD_SIGNATURE;
    std::string text;
    UINT type = 0;   // the item's type flags with MFT_OWNERDRAW added
    int image = -1;  // index in m_ilIcons, or -1
};

// --- decisions, kept apart so tests can call them ---

// The icon column at a small-icon size: at 16x16 the 16x15 images in 20x19
// buttons the menus were designed with, and the same proportions at every DPI.
struct MenuButtonSizes {
    SIZE image{0, 0};
    SIZE button{0, 0};
};
MenuButtonSizes MenuButtonSizesFor(int cxSmIcon, int cySmIcon);
// At the system DPI, and at `dpi`.
MenuButtonSizes MenuButtonSizesNow();
MenuButtonSizes MenuButtonSizesAt(int dpi);
// The system's check bitmap is drawn only where it is as wide as the check-mark metric.
bool DrawsOwnCheckMark(SIZE systemBitmap, int cxMenuCheck);

// Separator: half the menu-bar height, no width.
SIZE MeasureSeparator(int cyMenu);
// Text item: at least the menu-bar height; the system adds the check-mark width itself.
SIZE MeasureTextItem(SIZE text, int buttonWidth, int cyMenu, int cxMenuCheck);

// 0: no item takes the character. One match: MNC_EXECUTE on it. Several:
// MNC_SELECT on the next match after the highlighted item, wrapping.
LRESULT ChooseMenuChar(char typed, const std::vector<MenuCharItem>& items);

class CCoolMenuManager : public fw::CSubclassWnd {
public:
    CCoolMenuManager() = default;
    ~CCoolMenuManager() override;

    BOOL AttachToWindow(HWND hwnd);
    // The DPI the next showing is measured and drawn at, the DPI of the monitor
    // it opens on (the system DPI until told); called between showings, when no
    // item points at an image. Another DPI than the last showing's drops the
    // image list and the font: the icons are registered again, at the new size.
    void UseDpi(int dpi);
    int Dpi() const;
    // Null icon: the identifier shows no icon. An identifier registered again
    // takes over its earlier image slot, so the list grows only per identifier;
    // registered again with the icon its slot already holds, the list is left as
    // it is (every copy into the list leaves some memory behind in Wine).
    BOOL RegisterIcon(UINT_PTR id, HICON icon);

    virtual void ReleaseResources();
    virtual void RefreshMetrics();
    virtual void OnInitMenuPopupHook(HMENU menu, UINT index, BOOL sysMenu);
    virtual BOOL MeasureMenuItem(MEASUREITEMSTRUCT* mis);
    virtual BOOL DrawMenuItem(const DRAWITEMSTRUCT* dis);
    virtual LRESULT OnMenuCharHook(UINT ch, UINT flags, HMENU menu);
    virtual void OnMenuSelectHook(UINT item, UINT flags, HMENU menu);

    void PrepareMenu(HMENU menu, BOOL sysMenu, BOOL convert);
    HFONT GetMenuFont();
    int ImageCount() const;
    // The image an identifier shows, -1 for none.
    int ImageOf(UINT_PTR id) const;

    fw::ImageList m_ilIcons;
    std::map<UINT_PTR, int> m_mapCmdToImage;
    std::list<HMENU> m_listPreparedMenus;
    SIZE m_sizeImage{0, 0};
    SIZE m_sizeButton{0, 0};
    fw::Font m_fontMenu;
    // Measures the items' texts: a menu of hundreds of items is measured all
    // at once, and a screen DC fetched for each of them cost a third of a
    // millisecond an item.
    fw::MemDC m_measureDc;
    // The metrics items are measured and drawn with, read once a showing: the
    // system is asked for each item otherwise, at a server call a question.
    struct Metrics {
        bool read = false;
        SIZE button{0, 0};
        int cyMenu = 0, cxMenuCheck = 0, cyMenuCheck = 0;
    } m_metrics;
    const Metrics& MetricsNow();

protected:
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    CMenuItemRecord* RecordOf(ULONG_PTR data) const;
    void DrawItemText(HDC dc, const RECT& rc, const std::string& text, COLORREF color);
    BOOL DrawCheckBox(HDC dc, const RECT& box, BOOL selected, HBITMAP bitmap);
    void DrawDisabledIcon(HDC dc, int image, int x, int y);
    fw::Bitmap CheckMarkBitmap(HDC dc);
    static void FillSolid(HDC dc, const RECT& rc, COLORREF color);

    int m_dpi = 0;  // 0: the system DPI
    // Image slot an identifier owns, kept while it is registered without an icon,
    // and the icon last copied into it.
    std::map<UINT_PTR, int> m_mapCmdToSlot;
    std::map<UINT_PTR, HICON> m_mapCmdToSlotIcon;
    // The records the items point at, owned here: item data is trusted only
    // when it is one of these, and none outlives the manager.
    std::map<const CMenuItemRecord*, std::unique_ptr<CMenuItemRecord>> m_records;
};
