#include "app/main_dlg.h"
#include "app/about_dlg.h"
#include "framework/app.h"
#include "hook/hook_api.h"
#include "res/resource.h"

CMainDlg::CMainDlg() : fw::CDialog(IDD_MAIN) {
    m_hIcon = LoadIconA(fw::GetInstance(), MAKEINTRESOURCEA(IDI_APP));
}

BOOL CMainDlg::OnInitDialog() {
    m_bClosing = FALSE;
    for (BOOL& flag : m_bSpecialLayered) flag = FALSE;
    LoadSettings();
    return TRUE;
}

bool CMainDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == 0x0010) {
            CAboutDlg about;
            about.DoModal(m_hWnd);
            result = 0;
            return true;
        }
        return false;
    case WM_TIMER:
        OnTimer(wParam);
        return false;  // default processing follows every tick
    case WM_TRAYNOTIFY:
        result = OnTrayNotify(wParam, lParam);
        return true;
    case WM_HOOKNOTIFY:
        result = OnHookNotify(wParam, lParam);
        return true;
    case WM_QUERYDRAGICON:
        result = reinterpret_cast<LRESULT>(m_hIcon);
        return true;
    case WM_DESTROY:
        ClearRunningFlag();
        PostQuitMessage(0);
        return false;
    default:
        return false;
    }
}

BOOL CMainDlg::TrayIconMessage(HWND, DWORD, UINT, HICON, const char*) { return TRUE; }
int CMainDlg::StartHook() { return 0; }
int CMainDlg::StopHook() { return 1; }
LRESULT CMainDlg::OnHookNotify(WPARAM, LPARAM) { return 1; }
void CMainDlg::OnTimer(UINT_PTR) {}
void CMainDlg::HandleWheelClick() {}
