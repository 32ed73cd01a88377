#include "menus/tray_menu.h"

#include <shellapi.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/about_dlg.h"
#include "app/main_dlg.h"
#include "app/settings.h"
#include "engine/command_rules.h"
#include "engine/layered.h"
#include "framework/app.h"
#include "framework/raii.h"
#include "menus/cool_menu.h"
#include "menus/maker.h"
#include "res/resource.h"
#include "framework/registry.h"

namespace {

const char kExitQuestion[] = "全てのウィンドウの半透明化を解除しますか？";
const char kQuestionnaireQuestion[] = "アンケート項目をクリップボードにコピーしますか？";
const char kQuestionnaireSubject[] = "?subject=ルーモアンケート回答";
const size_t kClipboardMax = 1024;

std::string LoadText(UINT id) {
    char buf[2048] = {};
    LoadStringA(fw::GetInstance(), id, buf, sizeof(buf));
    return buf;
}

// The program's own 16 x 16 picture; the manager keeps a copy.
fw::Icon LoadMenuIcon(UINT id) {
    return fw::Icon(static_cast<HICON>(LoadImageA(fw::GetInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0)));
}

void Open(HWND owner, const std::string& target, int show) {
    ShellExecuteA(owner, "open", target.c_str(), nullptr, nullptr, show);
}

void TaskbarCommand(CMainDlg& dlg) {
    const ModifierKeys keys = ReadModifierKeys();
    if (keys.shift) {
        // The per-window settings dialog for the taskbar opens here once that dialog exists.
        if (dlg.m_dlgWindowSetting.Hwnd()) dlg.m_dlgWindowSetting.DestroyWindow();
        return;
    }
    if (keys.ctrl) return;
    const int kind = ID_TRAY_TASKBAR - ID_TRAY_SPECIAL_FIRST;
    BOOL& flag = dlg.m_bSpecialLayered[kind];
    flag = flag ? FALSE : TRUE;
    CWindowSetting setting = LoadSpecialWindowSetting(kind);
    setting.IsLastLayered = flag;
    setting.SaveLastLayered();
}

void ExitCommand(CMainDlg& dlg) {
    HWND hwnd = dlg.Hwnd();
    KillTimer(hwnd, TIMER_SCAN);
    fw::RegKey key = fw::OpenUserKey(LUMO_ROOT_KEY "\\Setting");
    bool restore;
    if (key && ReadRegDword(key.get(), "AutoDisLayerEnd", 0) == 1) {
        restore = true;
    } else {
        restore = fw::AppMessageBox(hwnd, kExitQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (restore) EnumWindows(&CMainDlg::RestoreWindowProc, reinterpret_cast<LPARAM>(&dlg));
    key.reset();
    dlg.m_bClosing = TRUE;
    RedrawWindow(GetDesktopWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    dlg.DestroyWindow();
}

void HelpCommand(HWND owner) {
    char path[256] = {};
    GetModuleFileNameA(nullptr, path, 255);
    char drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {};
    _splitpath(path, drive, dir, nullptr, nullptr);
    char help[_MAX_DRIVE + _MAX_DIR + 16];
    std::snprintf(help, sizeof(help), "%s%slumo.chm", drive, dir);
    Open(owner, help, SW_SHOWMAXIMIZED);
}

void QuestionnaireCommand(CMainDlg& dlg) {
    HWND hwnd = dlg.Hwnd();
    if (fw::AppMessageBox(hwnd, kQuestionnaireQuestion, MB_YESNO) == IDYES) dlg.CopyTextToClipboard(QuestionnaireText());
    Open(hwnd, std::string(LUMO_CONTACT_MAILTO) + kQuestionnaireSubject, SW_HIDE);
}

void RunTrayCommand(CMainDlg& dlg, UINT id) {
    HWND hwnd = dlg.Hwnd();
    if (id >= 1 && id <= dlg.m_arrMenuWindows.size()) {
        dlg.WindowCommand(dlg.m_arrMenuWindows[id - 1], 0);
        return;
    }
    switch (id) {
    case ID_TRAY_TASKBAR:
        TaskbarCommand(dlg);
        break;
    case ID_TRAY_ABOUT:
        SetForegroundWindow(hwnd);
        ShowAboutBox(hwnd);
        break;
    case ID_TRAY_EXIT:
        ExitCommand(dlg);
        break;
    case ID_TRAY_HELP:
        SetForegroundWindow(hwnd);
        HelpCommand(hwnd);
        break;
    case ID_TRAY_QUESTIONNAIRE:
        SetForegroundWindow(hwnd);
        QuestionnaireCommand(dlg);
        break;
    case ID_TRAY_WEB:
        SetForegroundWindow(hwnd);
        Open(hwnd, LUMO_HOME_PAGE, SW_HIDE);
        break;
    case ID_TRAY_MAIL:
        SetForegroundWindow(hwnd);
        Open(hwnd, LUMO_CONTACT_MAILTO, SW_HIDE);
        break;
    case ID_TRAY_BATCH_PANEL:    // the batch change panel comes with its own dialog
    case ID_TRAY_SETTINGS:       // the settings sheet likewise
    case ID_TRAY_UPDATE_CHECK:   // the update check likewise
    case ID_TRAY_ANNOUNCEMENTS:
    default:                     // 0 (dismissed), the separator
        break;
    }
}

// The answer of one icon query; false when the window did not answer in time.
bool AskIcon(HWND hwnd, WPARAM which, HICON* icon) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, TRAY_ICON_TIMEOUT_MS, &answer)) return false;
    *icon = reinterpret_cast<HICON>(answer);
    return true;
}

}  // namespace

std::string MenuTitleText(const std::string& title, UINT codePage) {
    if (title.size() <= TRAY_TITLE_MAX_BYTES) return title;
    const size_t limit = TRAY_TITLE_MAX_BYTES - 1;
    size_t keep = 0;
    while (keep < limit) {
        size_t step = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(title[keep])) ? 2 : 1;
        if (keep + step > limit) break;
        keep += step;
    }
    return title.substr(0, keep) + "...";
}

std::string QuestionnaireText() { return LoadText(IDS_QUESTIONNAIRE) + LUMO_VERSION_TEXT; }

HICON QueryWindowIcon(HWND hwnd) {
    HICON icon = nullptr;
    if (!AskIcon(hwnd, ICON_SMALL, &icon)) return nullptr;
    if (icon) return icon;
    if (!AskIcon(hwnd, ICON_SMALL2, &icon)) return nullptr;
    if (icon) return icon;
    if ((icon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICONSM)))) return icon;
    if (!AskIcon(hwnd, ICON_BIG, &icon)) return nullptr;
    if (icon) return icon;
    return reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON));
}

bool AppendCommandItems(HMENU main, HMENU other, CCoolMenuManager& manager, BOOL taskbarLayered) {
    AppendMenuA(main, MF_STRING | (taskbarLayered == TRUE ? MF_CHECKED : MF_UNCHECKED), ID_TRAY_TASKBAR,
                LoadText(IDS_SPECIAL_TASKBAR).c_str());
    manager.RegisterIcon(ID_TRAY_TASKBAR, LoadMenuIcon(IDI_MENU_TASKBAR).get());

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
    auto registerIcons = [&](const auto& table) {
        for (const Item& item : table) {
            if (item.id == 0) manager.RegisterIcon(reinterpret_cast<UINT_PTR>(other), nullptr);
            else if (item.icon) manager.RegisterIcon(item.id, LoadMenuIcon(item.icon).get());
        }
    };
    registerIcons(kOther);
    registerIcons(kMain);
    return attached;
}

LRESULT CMainDlg::OnTrayNotify(WPARAM, LPARAM lParam) {
    SetForegroundWindow(m_hWnd);
    if (LOWORD(lParam) != WM_RBUTTONDOWN) return 0;

    POINT pt{};
    GetCursorPos(&pt);
    // The menus of a showing live only inside this handler; the submenu goes with the main menu.
    fw::Menu mainMenu(CreatePopupMenu());
    fw::Menu otherMenu(CreatePopupMenu());
    m_menuMain = mainMenu.get();
    m_menuOther = otherMenu.get();
    if (!mainMenu || !otherMenu) {
        m_menuMain = m_menuOther = nullptr;
        return 0;
    }
    m_arrMenuWindows.clear();
    EnumWindows(&CMainDlg::AddWindowMenuItem, reinterpret_cast<LPARAM>(this));
    m_nMenuWindowCount = static_cast<int>(m_arrMenuWindows.size());
    if (AppendCommandItems(m_menuMain, m_menuOther, m_menuManager, m_bSpecialLayered[1])) otherMenu.release();

    SetForegroundWindow(m_hWnd);
    UINT id = static_cast<UINT>(TrackPopupMenu(m_menuMain, TPM_RETURNCMD, pt.x, pt.y, 0, m_hWnd, nullptr));
    mainMenu.reset();
    otherMenu.reset();
    m_menuMain = m_menuOther = nullptr;

    RunTrayCommand(*this, id);
    if (m_hWnd && IsWindow(m_hWnd)) PostMessageA(m_hWnd, WM_NULL, 0, 0);
    return 0;
}

BOOL CALLBACK CMainDlg::AddWindowMenuItem(HWND hwnd, LPARAM context) {
    auto* self = reinterpret_cast<CMainDlg*>(context);
    ListEntry entry = FilterListedWindow(self->Own(), hwnd, self->m_bHideDisabledMenuItem);
    if (!entry.listed || self->m_arrMenuWindows.size() >= TRAY_MAX_WINDOW_ITEMS) return TRUE;

    char title[256] = {};
    GetWindowTextA(hwnd, title, sizeof(title));
    HICON icon = QueryWindowIcon(hwnd);
    self->m_arrMenuWindows.push_back(hwnd);
    UINT id = static_cast<UINT>(self->m_arrMenuWindows.size());
    self->m_menuManager.RegisterIcon(id, icon);
    UINT flags = MF_STRING;
    if (IsLayered(hwnd)) flags |= MF_CHECKED;
    if (!entry.enabled) flags |= MF_GRAYED;
    AppendMenuA(self->m_menuMain, flags, id, MenuTitleText(title).c_str());
    return TRUE;
}

int CMainDlg::CopyTextToClipboard(std::string text) {
    size_t n = text.size() < kClipboardMax ? text.size() : kClipboardMax;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n + 1);
    if (!block) return -1;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, text.data(), n);
        GlobalUnlock(block);
    }
    if (!OpenClipboard(m_hWnd)) {
        GlobalFree(block);
        return -2;
    }
    EmptyClipboard();
    // The clipboard owns the block once it has taken it.
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    CloseClipboard();
    return 0;
}
