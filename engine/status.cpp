// Placeholder until the status records and plugin passes land.
#include "app/main_dlg.h"

void CMainDlg::GetStatus(WindowStatus* status, HWND hwnd) { *status = WindowStatus{hwnd, 0, 100, 0, 0}; }
void CMainDlg::ApplyStatus(const WindowStatus*) {}
void CMainDlg::PassBeforeScan(int*) {}
void CMainDlg::PassAfterScan() {}
void CMainDlg::PassBeforeScanWindow(WindowStatus*, int*, int*) {}
void CMainDlg::PassAfterScanWindow(WindowStatus*, int*) {}
void CMainDlg::PassBeforeSetStatus(WindowStatus*, WindowStatus*, int*, int*) {}
void CMainDlg::PassAfterSetStatus(WindowStatus*, int*) {}
void CMainDlg::PassMouseClick(WindowStatus*, int*, int*) {}
