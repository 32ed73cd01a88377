#define OEMRESOURCE
#include "menus/cool_menu.h"

#include <cstring>

#include "framework/dpi.h"

namespace {

// Texts are drawn as the system draws its own menus, in UTF-16 converted from
// the ANSI code page: an A call would convert by the font's character set, and a
// menu font with a Western set (as Wine reports it) would garble Japanese titles.
std::wstring Widen(const std::string& text) {
    if (text.empty()) return std::wstring();
    // The first call only counts. The length is passed explicitly, so no terminator is counted or
    // written, and a failed conversion gives an empty text.
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

// With DT_CALCRECT in the format nothing is drawn and the measured size comes back through rc.
void DrawTextAnsi(HDC dc, const std::string& text, RECT* rc, UINT format) {
    std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rc, format);
}

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

}  // namespace

// Integer division sets the rounding: a 20x20 small icon gives a 20x19 image (20 / 16 = 1) in a
// 25x23 button (60 / 16 = 3).
MenuButtonSizes MenuButtonSizesFor(int cxSmIcon, int cySmIcon) {
    MenuButtonSizes s;
    s.image = SIZE{cxSmIcon, cySmIcon - cySmIcon / 16};
    s.button = SIZE{cxSmIcon + cxSmIcon / 4, cySmIcon + 3 * cySmIcon / 16};
    return s;
}

MenuButtonSizes MenuButtonSizesNow() {
    return MenuButtonSizesFor(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
}

MenuButtonSizes MenuButtonSizesAt(int dpi) {
    return MenuButtonSizesFor(fw::MetricForDpi(SM_CXSMICON, dpi), fw::MetricForDpi(SM_CYSMICON, dpi));
}

bool DrawsOwnCheckMark(SIZE systemBitmap, int cxMenuCheck) { return systemBitmap.cx < cxMenuCheck; }

// The zero width keeps a separator from widening the menu; a cyMenu of 19 gives a height of 9.
SIZE MeasureSeparator(int cyMenu) { return SIZE{0, cyMenu / 2}; }

SIZE MeasureTextItem(SIZE text, int buttonWidth, int cyMenu, int cxMenuCheck) {
    // Room for a button column on both sides and 6 pixels of spacing. A text 100 wide with a 20
    // wide button and a 15 wide check mark gives 100 + 40 + 6 - 15 = 131.
    LONG width = text.cx + 2 * buttonWidth + 6 - cxMenuCheck;
    // Before the first icon is registered the button is 0 wide; a short text must
    // not turn into a huge unsigned width.
    if (width < 0) width = 0;
    return SIZE{width, text.cy > cyMenu ? text.cy : cyMenu};
}

LRESULT ChooseMenuChar(char typed, const std::vector<MenuCharItem>& items) {
    const MenuCharPick pick = PickMenuChar(typed, items, LeadBytesOf());
    if (pick.index < 0) return 0;
    // The item's position goes in the low word and the action in the high word, so a match at
    // position 0 is still a nonzero result, which OnMessage relies on.
    return MAKELRESULT(pick.index, pick.execute ? MNC_EXECUTE : MNC_SELECT);
}

// The qualified call names this class's version, the one a virtual call would also reach from this
// destructor.
CCoolMenuManager::~CCoolMenuManager() { CCoolMenuManager::ReleaseResources(); }

BOOL CCoolMenuManager::AttachToWindow(HWND hwnd) { return Subclass(hwnd); }

int CCoolMenuManager::Dpi() const { return m_dpi > 0 ? m_dpi : fw::SystemDpi(); }

void CCoolMenuManager::UseDpi(int dpi) {
    if (dpi <= 0) return;
    const bool changed = dpi != Dpi();
    m_dpi = dpi;
    if (!changed) return;
    CCoolMenuManager::ReleaseResources();
    m_metrics.read = false;
}

BOOL CCoolMenuManager::RegisterIcon(UINT_PTR id, HICON icon) {
    if (!m_ilIcons) {
        const MenuButtonSizes sizes = MenuButtonSizesAt(Dpi());
        m_sizeImage = sizes.image;
        m_sizeButton = sizes.button;
        m_ilIcons.reset(ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK, 0, 15));
    }
    if (!icon) {
        // No entry means no icon: a key that is new at every showing (a window
        // item's id past the last showing's count) must not grow the map.
        m_mapCmdToImage.erase(id);
        return TRUE;
    }
    auto slot = m_mapCmdToSlot.find(id);
    int index;
    if (slot != m_mapCmdToSlot.end()) {
        // An icon's picture never changes while its handle lives.
        auto held = m_mapCmdToSlotIcon.find(id);
        index = held != m_mapCmdToSlotIcon.end() && held->second == icon
                    ? slot->second
                    : ImageList_ReplaceIcon(m_ilIcons.get(), slot->second, icon);
    } else {
        index = ImageList_AddIcon(m_ilIcons.get(), icon);
        if (index >= 0) m_mapCmdToSlot[id] = index;
    }
    // An icon the list cannot take (e.g. a handle that is not usable here) shows as none.
    m_mapCmdToImage[id] = index >= 0 ? index : -1;
    if (index >= 0) m_mapCmdToSlotIcon[id] = icon;
    else m_mapCmdToSlotIcon.erase(id);
    return TRUE;
}

int CCoolMenuManager::ImageOf(UINT_PTR id) const {
    auto image = m_mapCmdToImage.find(id);
    return image == m_mapCmdToImage.end() ? -1 : image->second;
}

int CCoolMenuManager::ImageCount() const { return m_ilIcons ? ImageList_GetImageCount(m_ilIcons.get()) : 0; }

// The maps must be emptied together with the list, since their indexes mean nothing in a new one.
// Records of menus still prepared stay, which is why DrawMenuItem tests the list as well as the
// index. The list and the font are created again on demand.
void CCoolMenuManager::ReleaseResources() {
    m_ilIcons.reset();
    m_mapCmdToImage.clear();
    m_mapCmdToSlot.clear();
    m_mapCmdToSlotIcon.clear();
    m_sizeImage = SIZE{0, 0};
    m_sizeButton = SIZE{0, 0};
    m_measureDc.reset();
    m_fontMenu.reset();
}

// The font stays as first created; a settings change does not replace it.
void CCoolMenuManager::RefreshMetrics() {}

bool CCoolMenuManager::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        RefreshMetrics();
        return false;
    case WM_MEASUREITEM:
        // False means the item carries no record of this manager, and the message is left
        // unclaimed.
        if (!MeasureMenuItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return false;
        result = 1;
        return true;
    case WM_DRAWITEM:
        if (!DrawMenuItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
        result = 1;
        return true;
    case WM_INITMENUPOPUP:
        // The window's own preparation of the menu comes first.
        CallNext(msg, wParam, lParam);
        // PrepareMenu counts the items only now, so those the window added or changed in the call
        // above are converted too.
        OnInitMenuPopupHook(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        return true;
    case WM_MENUSELECT:
        OnMenuSelectHook(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return false;
    case WM_MENUCHAR:
        result = OnMenuCharHook(LOBYTE(LOWORD(wParam)), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        // Without a match the result is 0 and the message stays unclaimed.
        return result != 0;
    default:
        return false;
    }
}

// The item data serves only as a search key and is not dereferenced, so a foreign or outdated
// value is harmless here; the signature is read from the owned record the search found.
CMenuItemRecord* CCoolMenuManager::RecordOf(ULONG_PTR data) const {
    if (!data) return nullptr;
    auto it = m_records.find(reinterpret_cast<const CMenuItemRecord*>(data));
    if (it == m_records.end() || it->second->signature != MENU_RECORD_SIGNATURE) return nullptr;
    return it->second.get();
}

void CCoolMenuManager::OnInitMenuPopupHook(HMENU menu, UINT, BOOL sysMenu) {
    m_metrics.read = false;  // a new showing may come after a change of settings or DPI
    PrepareMenu(menu, sysMenu, TRUE);
}

const CCoolMenuManager::Metrics& CCoolMenuManager::MetricsNow() {
    if (!m_metrics.read) {
        const int dpi = Dpi();
        m_metrics.button = MenuButtonSizesAt(dpi).button;
        m_metrics.cyMenu = fw::MetricForDpi(SM_CYMENU, dpi);
        m_metrics.cxMenuCheck = fw::MetricForDpi(SM_CXMENUCHECK, dpi);
        m_metrics.cyMenuCheck = fw::MetricForDpi(SM_CYMENUCHECK, dpi);
        m_metrics.read = true;
    }
    return m_metrics;
}

// With convert set, plain items become owner-drawn; without it, they get back their type and text
// and lose their record. Submenus are not entered: each one gets its own WM_INITMENUPOPUP when it
// opens. A second conversion changes nothing, as items already owner-drawn are passed over. For an
// invalid menu the count is -1 and the loop does not run.
void CCoolMenuManager::PrepareMenu(HMENU menu, BOOL sysMenu, BOOL convert) {
    int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        // Holds up to 255 bytes and the terminator, so a longer text is cut. It is cleared for
        // each item, so one without a string yields an empty text.
        char text[256] = {};
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
        mii.dwTypeData = text;
        mii.cch = sizeof(text);
        if (!GetMenuItemInfoA(menu, pos, TRUE, &mii)) continue;
        CMenuItemRecord* rec = RecordOf(mii.dwItemData);
        if (mii.dwItemData && !rec) continue;             // someone else's item
        if (sysMenu && mii.wID >= 0xF000) continue;       // system commands stay as they are

        if (convert) {
            if (!(mii.fType & MFT_OWNERDRAW)) {
                mii.fType |= MFT_OWNERDRAW;
                // An item whose data still names a record, though its type was set back to plain,
                // keeps that record; only the text is refreshed.
                if (!rec) {
                    auto owned = std::make_unique<CMenuItemRecord>();
                    rec = owned.get();
                    rec->type = mii.fType;
                    UINT_PTR key = mii.hSubMenu ? reinterpret_cast<UINT_PTR>(mii.hSubMenu) : mii.wID;
                    // Looked up once per record: an identifier that gets its first icon later
                    // shows none until a new record is made.
                    rec->image = ImageOf(key);
                    // Moving the unique_ptr does not move the record, so rec stays valid as the
                    // map key and as the item data set next.
                    m_records.emplace(rec, std::move(owned));
                    mii.dwItemData = reinterpret_cast<ULONG_PTR>(rec);
                }
                rec->text = text;
                MENUITEMINFOA set{};
                set.cbSize = sizeof(set);
                set.fMask = MIIM_FTYPE | MIIM_DATA;
                set.fType = mii.fType;
                set.dwItemData = mii.dwItemData;
                SetMenuItemInfoA(menu, pos, TRUE, &set);
            }
            bool listed = false;
            // A popup can open several times before the menus close; it is listed once.
            for (HMENU m : m_listPreparedMenus) listed = listed || m == menu;
            if (!listed) m_listPreparedMenus.push_front(menu);
        } else {
            MENUITEMINFOA set{};
            set.cbSize = sizeof(set);
            // Declared outside the inner block because set.dwTypeData points into it until
            // SetMenuItemInfoA has run.
            std::string restored;
            if (mii.fType & MFT_OWNERDRAW) {
                set.fMask |= MIIM_FTYPE;
                set.fType = mii.fType & ~MFT_OWNERDRAW;
                // Separators and bitmap items have no string to put back.
                if (rec && !(set.fType & (MFT_SEPARATOR | MFT_BITMAP))) {
                    restored = rec->text.substr(0, 255);
                    set.fMask |= MIIM_STRING;
                    set.dwTypeData = &restored[0];
                }
            }
            // The data is cleared before the record is freed. A leftover pointer would make the
            // next showing take the item for someone else's and skip it.
            if (rec) {
                set.fMask |= MIIM_DATA;
                set.dwItemData = 0;
            }
            // An item that was never converted, such as a system command, leaves the mask at 0 and
            // is not written.
            if (set.fMask) SetMenuItemInfoA(menu, pos, TRUE, &set);
            if (rec) m_records.erase(rec);
        }
    }
}

void CCoolMenuManager::OnMenuSelectHook(UINT, UINT flags, HMENU menu) {
    // Any other selection message is a move within open menus, whose records are still needed.
    if (flags != 0xFFFF || menu) return;
    while (!m_listPreparedMenus.empty()) {
        HMENU m = m_listPreparedMenus.front();
        m_listPreparedMenus.pop_front();
        PrepareMenu(m, FALSE, FALSE);
    }
}

HFONT CCoolMenuManager::GetMenuFont() {
    if (!m_fontMenu) m_fontMenu = fw::MenuFontForDpi(Dpi());
    return m_fontMenu.get();
}

BOOL CCoolMenuManager::MeasureMenuItem(MEASUREITEMSTRUCT* mis) {
    if (!mis || mis->CtlType != ODT_MENU) return FALSE;
    const CMenuItemRecord* rec = RecordOf(mis->itemData);
    if (!rec) return FALSE;
    SIZE size;
    if (rec->type & MFT_SEPARATOR) {
        size = MeasureSeparator(MetricsNow().cyMenu);
    } else {
        if (!m_measureDc) m_measureDc.reset(CreateCompatibleDC(nullptr));
        RECT rc{0, 0, 0, 0};
        // Without a DC the text counts as 0x0, and the item still gets its minimum height.
        if (m_measureDc) {
            fw::SelectObjectGuard font(m_measureDc.get(), GetMenuFont());
            // The whole text is measured as one line, tab included, although DrawItemText draws
            // the two parts separately.
            DrawTextAnsi(m_measureDc.get(), rec->text, &rc, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
        }
        // The button box is as tall as the menu bar at 96 DPI, a little taller at some DPIs.
        const Metrics& metrics = MetricsNow();
        // The taller of the two becomes the minimum height: a button of 23 beside a cyMenu of 22
        // gives 23.
        const int cyButton = metrics.button.cy, cyMenu = metrics.cyMenu;
        size = MeasureTextItem(SIZE{Width(rc), Height(rc)}, m_sizeButton.cx, cyMenu > cyButton ? cyMenu : cyButton,
                               metrics.cxMenuCheck);
    }
    mis->itemWidth = static_cast<UINT>(size.cx);
    mis->itemHeight = static_cast<UINT>(size.cy);
    return TRUE;
}

void CCoolMenuManager::FillSolid(HDC dc, const RECT& rc, COLORREF color) {
    fw::Brush brush(CreateSolidBrush(color));
    // Declared after the brush and so destroyed before it: GDI does not delete a brush that is
    // still selected.
    fw::SelectObjectGuard sel(dc, brush.get());
    PatBlt(dc, rc.left, rc.top, Width(rc), Height(rc), PATCOPY);
}

// Paints in a fixed order: the icon or check box, then the background beside it, then the text.
// FALSE means that the item has no record here.
BOOL CCoolMenuManager::DrawMenuItem(const DRAWITEMSTRUCT* dis) {
    if (!dis || dis->CtlType != ODT_MENU) return FALSE;
    const CMenuItemRecord* rec = RecordOf(dis->itemData);
    if (!rec) return FALSE;
    HDC dc = dis->hDC;
    const RECT& r = dis->rcItem;

    if (rec->type & MFT_SEPARATOR) {
        // Only the top edge of this rectangle is drawn, which puts the line halfway down: an item
        // 10 high at top 40 gets it at 45.
        RECT line{r.left, r.top + Height(r) / 2, r.right, r.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return TRUE;
    }

    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool grayed = (dis->itemState & ODS_GRAYED) != 0;
    const bool checked = (dis->itemState & ODS_CHECKED) != 0;

    // The column is as wide before the first icon is registered as after.
    const SIZE button = MetricsNow().button;
    // Centred vertically: a 19 high button in a 24 high item starts (24 - 19) / 2 = 2 pixels down.
    RECT box{r.left, r.top + (Height(r) - button.cy) / 2, 0, 0};
    box.right = box.left + button.cx;
    box.bottom = box.top + button.cy;
    BOOL hasButton = FALSE;

    if (rec->image >= 0 && m_ilIcons) {
        hasButton = TRUE;
        int x = box.left + (button.cx - m_sizeImage.cx) / 2;
        int y = box.top + (button.cy - m_sizeImage.cy) / 2;
        // A grayed item with an icon gets the embossed picture alone, with no fill or edge, even
        // when it is checked.
        if (grayed) {
            DrawDisabledIcon(dc, rec->image, x, y);
        } else {
            FillSolid(dc, box, GetSysColor(checked && !selected ? COLOR_3DLIGHT : COLOR_MENU));
            if (checked) DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
            else if (selected) DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
            // ImageList_GetIcon creates a new icon for the caller, so it is held by an owner that
            // releases it.
            fw::Icon icon(ImageList_GetIcon(m_ilIcons.get(), rec->image, ILD_NORMAL));
            if (icon) DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.get()), 0, x, y, 0, 0, DST_ICON);
        }
    } else {
        MENUITEMINFOA marks{};
        marks.cbSize = sizeof(marks);
        marks.fMask = MIIM_CHECKMARKS;
        // If this fails both bitmaps stay null: a checked item then gets the default mark and an
        // unchecked one no box.
        GetMenuItemInfoA(reinterpret_cast<HMENU>(dis->hwndItem), dis->itemID, FALSE, &marks);
        if (checked) hasButton = DrawCheckBox(dc, box, selected, marks.hbmpChecked);
        else if (marks.hbmpUnchecked) hasButton = DrawCheckBox(dc, box, selected, marks.hbmpUnchecked);
    }

    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    // An unselected item is filled only when its selection has just changed, to wipe out the
    // highlight.
    if (selected || (dis->itemAction & ODA_SELECT)) {
        RECT fill = r;
        // The button is already painted, so the fill starts one pixel beyond it: at 21 for a
        // button 20 wide.
        if (hasButton) fill.left = r.left + button.cx + 1;
        FillSolid(dc, fill, back);
    }

    RECT text{r.left + button.cx + 3, r.top, r.right - button.cx, r.bottom};
    int oldMode = SetBkMode(dc, TRANSPARENT);
    fw::SelectObjectGuard font(dc, GetMenuFont());
    COLORREF color = GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // The light copy gives the engraved look. On a highlight it is drawn only if the gray text has
    // the same colour as the background and would vanish. It comes first, so that the real text
    // lies over it.
    if (grayed && (!selected || color == back)) {
        RECT shadow = text;
        OffsetRect(&shadow, 1, 1);
        DrawItemText(dc, shadow, rec->text, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    DrawItemText(dc, text, rec->text, color);
    SetBkMode(dc, oldMode);
    return TRUE;
}

void CCoolMenuManager::DrawItemText(HDC dc, const RECT& rc, const std::string& text, COLORREF color) {
    // A byte search is enough, as a tab is never the second byte of a character in Windows'
    // double-byte code pages. "Open\tCtrl+O" splits at 4: "Open" goes left, "Ctrl+O" right.
    // Without a tab the whole text is the left part.
    size_t tab = text.find('\t');
    std::string left = text.substr(0, tab);
    SetTextColor(dc, color);
    RECT r = rc;
    DrawTextAnsi(dc, left, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos && tab > 0) {
        std::string right = text.substr(tab + 1);
        r = rc;
        DrawTextAnsi(dc, right, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

BOOL CCoolMenuManager::DrawCheckBox(HDC dc, const RECT& box, BOOL selected, HBITMAP bitmap) {
    // Owns the default mark until the function ends; a bitmap passed in stays the caller's.
    fw::Bitmap system;
    if (!bitmap) {
        system = CheckMarkBitmap(dc);
        bitmap = system.get();
    }
    BITMAP bm{};
    GetObjectA(bitmap, sizeof(bm), &bm);
    const int w = bm.bmWidth, h = bm.bmHeight;
    // Both go negative for a bitmap larger than the box, which is then cropped around its centre:
    // 24x24 in a 20x19 box gives -2 and -2, so copying starts at (2, 2) in the bitmap.
    const int dx = (Width(box) - w) / 2, dy = (Height(box) - h) / 2;
    const bool smaller = w < Width(box);
    RECT target = smaller ? RECT{box.left + dx, box.top + dy, box.left + dx + w, box.top + dy + h} : box;
    POINT from = smaller ? POINT{0, 0} : POINT{-dx, -dy};

    fw::MemDC mem(CreateCompatibleDC(dc));
    {
        fw::SelectObjectGuard sel(mem.get(), bitmap);
        // A monochrome bitmap's white takes the background colour, its black the text colour.
        COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_MENU : COLOR_3DLIGHT));
        COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
        BitBlt(dc, target.left, target.top, Width(target), Height(target), mem.get(), from.x, from.y, SRCCOPY);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    }
    // Moves the edge one pixel outside a small bitmap so that it does not cover the mark.
    if (smaller) InflateRect(&target, 1, 1);
    DrawEdge(dc, &target, BDR_SUNKENOUTER, BF_RECT);
    return TRUE;
}

// The system's check bitmap has one size at every DPI; where it is smaller than
// the menus' own check mark, the mark is drawn at the metric's size instead.
fw::Bitmap CCoolMenuManager::CheckMarkBitmap(HDC dc) {
    fw::Bitmap check(LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECK)));
    BITMAP bm{};
    GetObjectA(check.get(), sizeof(bm), &bm);
    const int cx = MetricsNow().cxMenuCheck, cy = MetricsNow().cyMenuCheck;
    if (!DrawsOwnCheckMark(SIZE{bm.bmWidth, bm.bmHeight}, cx)) return check;
    fw::Bitmap drawn(CreateBitmap(cx, cy, 1, 1, nullptr));
    fw::MemDC mem(CreateCompatibleDC(dc));
    if (!drawn || !mem) return check;
    fw::SelectObjectGuard sel(mem.get(), drawn.get());
    RECT rc{0, 0, cx, cy};
    // Black on white, as the system's bitmap.
    DrawFrameControl(mem.get(), &rc, DFC_MENU, DFCS_MENUCHECK);
    return drawn;
}

// Builds a one-bit silhouette of the image and paints it twice through a brush: light at one pixel
// down and right, then the shadow colour over it.
void CCoolMenuManager::DrawDisabledIcon(HDC dc, int image, int x, int y) {
    int w = 0, h = 0;
    ImageList_GetIconSize(m_ilIcons.get(), &w, &h);
    fw::MemDC mem(CreateCompatibleDC(dc));
    fw::Bitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
    if (!mem || !mask) return;
    fw::SelectObjectGuard selMask(mem.get(), mask.get());
    PatBlt(mem.get(), 0, 0, w, h, WHITENESS);
    ImageList_Draw(m_ilIcons.get(), image, mem.get(), 0, 0, ILD_TRANSPARENT);

    // 0xB8074A paints the brush where the mask is black and keeps the target where it is white.
    const DWORD kBrushWhereBlack = 0xB8074A;
    // White turns the mask's set bits into all ones, which the raster operation needs to keep the
    // target's pixels.
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    fw::Brush light(CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    fw::Brush shadow(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
    HGDIOBJ oldBrush = SelectObject(dc, light.get());
    BitBlt(dc, x + 1, y + 1, w, h, mem.get(), 0, 0, kBrushWhereBlack);
    SelectObject(dc, shadow.get());
    BitBlt(dc, x, y, w, h, mem.get(), 0, 0, kBrushWhereBlack);
    // The old brush goes back before the two local brushes are destroyed.
    SelectObject(dc, oldBrush);
    SetBkColor(dc, oldBack);
}

LRESULT CCoolMenuManager::OnMenuCharHook(UINT ch, UINT, HMENU menu) {
    int count = GetMenuItemCount(menu);
    std::vector<MenuCharItem> items;
    // The count is -1 on failure, which would become an enormous size if passed on unchecked.
    items.reserve(count > 0 ? count : 0);
    for (int pos = 0; pos < count; ++pos) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
        const CMenuItemRecord* rec = nullptr;
        if (GetMenuItemInfoA(menu, pos, TRUE, &mii) && (mii.fType & MFT_OWNERDRAW)) rec = RecordOf(mii.dwItemData);
        // One entry per position, even for a failed query or a foreign item, because the chosen
        // index is returned as the menu position. The text pointers belong to the records, which
        // stay put during this call.
        items.push_back(MenuCharItem{rec ? rec->text.c_str() : nullptr, (mii.fState & MFS_HILITE) != 0});
    }
    return ChooseMenuChar(static_cast<char>(ch), items);
}
