// Placeholder until window classification lands.
#include "engine/classify.h"
#include "app/main_dlg.h"

int IsEligibleWindow(const OwnWindows&, HWND, int) { return 0; }
int CanBeLayered(HWND, const char*, const char*) { return 1; }
int GetSpecialWindowKind(HWND) { return -1; }
int IsVisibleTaskbar(HWND) { return 0; }
bool IsExcludedClass(const char*) { return false; }
ListEntry FilterListedWindow(const OwnWindows&, HWND, BOOL) { return {}; }

OwnWindows CMainDlg::Own() const {
    OwnWindows own;
    own.closing = m_bClosing;
    own.main = m_hWnd;
    own.own[0] = m_hSheet;
    own.own[1] = m_dlgRatePopup.Hwnd();
    own.own[2] = m_dlgWindowSetting.Hwnd();
    own.own[3] = m_dlgBatchPanel.Hwnd();
    return own;
}

int CMainDlg::IsEligibleWindow(HWND hwnd, int relaxed) const { return ::IsEligibleWindow(Own(), hwnd, relaxed); }
