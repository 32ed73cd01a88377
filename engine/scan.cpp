// Placeholder until the scan lands.
#include "app/main_dlg.h"

int CMainDlg::SetStatus(HWND, int, CWindowSetting, int) { return 1; }
int CMainDlg::ApplyAutoState(HWND, int) { return 1; }
int CMainDlg::ApplyAutoStateOnce(HWND, int, CWindowSetting&) { return 1; }
BOOL CMainDlg::ScanWindow(HWND) { return TRUE; }
int CMainDlg::WindowCommand(HWND, int) { return 1; }
BOOL CMainDlg::RestoreWindow(HWND) { return TRUE; }
BOOL CALLBACK CMainDlg::ScanWindowProc(HWND hwnd, LPARAM self) { return reinterpret_cast<CMainDlg*>(self)->ScanWindow(hwnd); }
BOOL CALLBACK CMainDlg::RestoreWindowProc(HWND hwnd, LPARAM self) { return reinterpret_cast<CMainDlg*>(self)->RestoreWindow(hwnd); }
