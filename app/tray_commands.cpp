// The tray icon's menu and what its commands do.
#include <windows.h>
#include <shellapi.h>

#include "app/about_dlg.h"
#include "app/held_keys.h"
#include "app/main_dlg.h"
#include "framework/app.h"
#include "framework/clipboard.h"
#include "framework/library.h"
#include "res/maker.h"
#include "menus/tray_menu.h"

namespace {

const char kQuestionnaireQuestion[] = "アンケート項目をクリップボードにコピーしますか？";
const char kQuestionnaireSubject[] = "?subject=ルーモアンケート回答";
const size_t kClipboardMax = 1024;

void Open(HWND owner, const std::string& target, int show) {
    ShellExecuteA(owner, "open", target.c_str(), nullptr, nullptr, show);
}

void HelpCommand(HWND owner) { Open(owner, fw::ProgramFolder() + "lumo.chm", SW_SHOWMAXIMIZED); }

}  // namespace

LRESULT CMainDlg::OnTrayNotify(WPARAM, LPARAM lParam) {
    SetForegroundWindow(m_hWnd);
    if (LOWORD(lParam) != WM_RBUTTONDOWN) return 0;

    std::vector<HWND> windows;
    const std::optional<UINT> id =
        m_trayMenu.Show(m_hWnd, m_engine.Own(), m_engine.SpecialLayered(SPECIAL_KIND_TASKBAR), windows);
    if (!id) return 0;

    RunTrayCommand(*id, windows, HeldModifierKeys());
    if (m_hWnd && IsWindow(m_hWnd)) PostMessageA(m_hWnd, WM_NULL, 0, 0);
    return 0;
}

// `keys`: held when the user chose the item.
void CMainDlg::RunTrayCommand(UINT id, const std::vector<HWND>& windows, ModifierKeys keys) {
    if (id >= 1 && id <= windows.size()) {
        m_commands.TrayItem(windows[id - 1], keys);
        return;
    }
    switch (id) {
    case ID_TRAY_TASKBAR:
        TaskbarCommand(keys);
        break;
    case ID_TRAY_ABOUT:
        SetForegroundWindow(m_hWnd);
        ShowAboutBox(m_hWnd);
        break;
    case ID_TRAY_EXIT:
        m_runEnd.ExitCommand();
        break;
    case ID_TRAY_HELP:
        SetForegroundWindow(m_hWnd);
        HelpCommand(m_hWnd);
        break;
    case ID_TRAY_QUESTIONNAIRE:
        SetForegroundWindow(m_hWnd);
        QuestionnaireCommand();
        break;
    case ID_TRAY_WEB:
        SetForegroundWindow(m_hWnd);
        Open(m_hWnd, LUMO_HOME_PAGE, SW_HIDE);
        break;
    case ID_TRAY_MAIL:
        SetForegroundWindow(m_hWnd);
        Open(m_hWnd, LUMO_CONTACT_MAILTO, SW_HIDE);
        break;
    case ID_TRAY_BATCH_PANEL:
        // Made anew at each opening, so the list is a fresh snapshot.
        if (m_dlgBatchPanel.Hwnd()) m_dlgBatchPanel.DestroyWindow();
        m_dlgBatchPanel.Create(m_engine, m_hWnd);
        break;
    case ID_TRAY_SETTINGS:
        ShowSettings();
        break;
    case ID_TRAY_UPDATE_CHECK:
        SetForegroundWindow(m_hWnd);
        m_updates.CheckNow();
        break;
    case ID_TRAY_ANNOUNCEMENTS:
        SetForegroundWindow(m_hWnd);
        m_updates.CheckAnnouncements();
        break;
    default:                     // 0 (dismissed), the separator
        break;
    }
}

void CMainDlg::TaskbarCommand(ModifierKeys keys) {
    if (keys.shift) {
        m_commands.OpenTaskbarSettings();
        return;
    }
    if (keys.ctrl) return;
    m_engine.ToggleTaskbar();
}

void CMainDlg::QuestionnaireCommand() {
    if (fw::AppMessageBox(m_hWnd, kQuestionnaireQuestion, MB_YESNO) == IDYES)
        fw::CopyTextToClipboard(m_hWnd, QuestionnaireText(), kClipboardMax);
    Open(m_hWnd, std::string(LUMO_CONTACT_MAILTO) + kQuestionnaireSubject, SW_HIDE);
}
