#include "menus/tray_menu.h"

#include "engine/layered.h"
#include "engine/nesting.h"
#include "engine/record_cache.h"
#include "engine/window_identity.h"
#include "framework/app.h"
#include "framework/dpi.h"
#include "framework/raii.h"
#include "framework/small_icon.h"
#include "framework/window_icon.h"
#include "menus/cool_menu.h"
#include "res/maker.h"
#include "menus/menu_text.h"
#include "res/resource.h"
#include "res/version.h"

namespace {

std::string LoadText(UINT id) {
    char buf[2048] = {};
    LoadStringA(fw::GetInstance(), id, buf, sizeof(buf));
    return buf;
}

// The program's own picture at the showing's DPI; the manager keeps a copy.
fw::Icon LoadMenuIcon(UINT id, int dpi) { return fw::LoadSmallIcon(id, dpi); }

}  // namespace

std::string MenuTitleText(const std::string& title, UINT codePage) { return CutMenuTitle(title, LeadBytesOf(codePage)); }

std::string QuestionnaireText() { return LoadText(IDS_QUESTIONNAIRE) + LUMO_VERSION_TEXT; }

HICON QueryWindowIcon(HWND hwnd) {
    using fw::IconSource;
    static const IconSource kOrder[] = {IconSource::SmallMessage, IconSource::Small2Message, IconSource::ClassSmall,
                                        IconSource::BigMessage, IconSource::ClassBig};
    return fw::FirstWindowIcon(hwnd, kOrder, TRAY_ICON_TIMEOUT_MS);
}

bool AppendCommandItems(HMENU main, HMENU other, CCoolMenuManager& manager, BOOL taskbarLayered) {
    // The program's own pictures never change: they are loaded once a DPI, as
    // each load and release of an icon leaves some memory behind in Wine.
    auto registerOnce = [&](UINT id, UINT icon) {
        if (manager.ImageOf(id) < 0) manager.RegisterIcon(id, LoadMenuIcon(icon, manager.Dpi()).get());
    };
    AppendMenuA(main, MF_STRING | (taskbarLayered == TRUE ? MF_CHECKED : MF_UNCHECKED), ID_TRAY_TASKBAR,
                LoadText(IDS_SPECIAL_TASKBAR).c_str());
    registerOnce(ID_TRAY_TASKBAR, IDI_MENU_TASKBAR);

    struct Item {
        UINT id;
        const char* text;
        UINT icon;
    };
    static const Item kOther[] = {
        {ID_TRAY_HELP, "ヘルプ", IDI_MENU_HELP},
        {ID_TRAY_UPDATE_CHECK, "新バージョンのチェック", IDI_MENU_UPDATE},
        {ID_TRAY_ANNOUNCEMENTS, "インターネットお知らせ", IDI_MENU_INFO},
        {ID_TRAY_QUESTIONNAIRE, "アンケートの送付", IDI_MENU_QUESTIONNAIRE},
        {ID_TRAY_WEB, "TorvaneWeb", IDI_MENU_WEB},
        {ID_TRAY_MAIL, "作者へメール", IDI_MENU_MAIL},
    };
    // id 0 marks the submenu's place; the separator has no icon.
    static const Item kMain[] = {
        {ID_TRAY_BATCH_PANEL, "まとめて変更パネル(&M)", IDI_MENU_BATCH},
        {ID_TRAY_SEPARATOR, nullptr, 0},
        {ID_TRAY_SETTINGS, "設定(&C)", IDI_MENU_SETTINGS},
        {0, "その他", 0},
        {ID_TRAY_ABOUT, "バージョン情報(&A)", IDI_MENU_INFO},
        {ID_TRAY_EXIT, "終了(&X)", IDI_MENU_EXIT},
    };
    for (const Item& item : kOther) AppendMenuA(other, MF_STRING, item.id, item.text);

    bool attached = false;
    for (const Item& item : kMain) {
        if (item.id == 0) {
            attached = AppendMenuA(main, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(other), item.text) != 0;
        } else if (!item.text) {
            AppendMenuA(main, MF_SEPARATOR, item.id, nullptr);
        } else {
            AppendMenuA(main, MF_STRING, item.id, item.text);
        }
    }
    // The submenu shows no icon, so nothing is registered under its handle, which is new at every showing.
    auto registerIcons = [&](const auto& table) {
        for (const Item& item : table)
            if (item.id != 0 && item.icon) registerOnce(item.id, item.icon);
    };
    registerIcons(kOther);
    registerIcons(kMain);
    return attached;
}

namespace {

struct WindowItemsContext {
    HMENU menu;
    CCoolMenuManager& manager;
    const OwnWindows& own;
    BOOL hideDisabled;
    std::vector<HWND>& windows;
    RecordCache records;
};

BOOL CALLBACK AddWindowItem(HWND hwnd, LPARAM param) {
    auto& c = *reinterpret_cast<WindowItemsContext*>(param);
    WindowIdentity window(hwnd);
    ListEntry entry = FilterListedWindow(c.own, window, c.hideDisabled, &c.records);
    if (!entry.listed || c.windows.size() >= TRAY_MAX_WINDOW_ITEMS) return TRUE;
    const char* title = window.Title();
    HICON icon = QueryWindowIcon(hwnd);
    c.windows.push_back(hwnd);
    UINT id = static_cast<UINT>(c.windows.size());
    c.manager.RegisterIcon(id, icon);
    UINT flags = MF_STRING;
    // Checked when Lumo's kind of translucency is on it: a window that draws itself is not.
    if (IsLayered(hwnd) && !IsPerPixelLayered(hwnd)) flags |= MF_CHECKED;
    if (!entry.enabled) flags |= MF_GRAYED;
    // Shown as it is: a title's '&' must neither vanish nor choose the item.
    AppendMenuA(c.menu, flags, id, EscapeMenuText(MenuTitleText(title), LeadBytesOf()).c_str());
    return TRUE;
}

}  // namespace

void AppendWindowItems(HMENU menu, CCoolMenuManager& manager, const OwnWindows& own, BOOL hideDisabledMenuItem,
                       std::vector<HWND>& windows) {
    // Windows that share a record are many, and a record is read once a showing.
    WindowItemsContext context{menu, manager, own, hideDisabledMenuItem, windows, {}};
    windows.clear();
    EnumWindows(AddWindowItem, reinterpret_cast<LPARAM>(&context));
}

UINT ShowTrayMenu(HWND owner, CCoolMenuManager& manager, const TrayMenuFacts& facts, std::vector<HWND>& windows) {
    POINT pt{};
    GetCursorPos(&pt);
    // Laid out for the monitor the menu opens on.
    manager.UseDpi(fw::DpiAtPoint(pt));
    // The menus of a showing live only here; the submenu goes with the main menu.
    fw::Menu mainMenu(CreatePopupMenu());
    fw::Menu otherMenu(CreatePopupMenu());
    if (!mainMenu || !otherMenu) return 0;
    AppendWindowItems(mainMenu.get(), manager, facts.own, facts.hideDisabledMenuItem, windows);
    if (AppendCommandItems(mainMenu.get(), otherMenu.get(), manager, facts.taskbarLayered)) otherMenu.release();

    SetForegroundWindow(owner);
    return static_cast<UINT>(TrackPopupMenu(mainMenu.get(), TPM_RETURNCMD, pt.x, pt.y, 0, owner, nullptr));
}

std::optional<UINT> CTrayMenu::Show(HWND owner, const OwnWindows& own, BOOL taskbarLayered, std::vector<HWND>& windows) {
    TrayMenuFacts facts;
    facts.own = own;
    facts.hideDisabledMenuItem = m_hideDisabled;
    facts.taskbarLayered = taskbarLayered;
    NestingGuard shown(m_depth, 1);
    if (!shown.Entered()) return std::nullopt;
    return ShowTrayMenu(owner, m_manager, facts, windows);
}
