// Placeholder until the tray menu lands.
#include "app/main_dlg.h"

LRESULT CMainDlg::OnTrayNotify(WPARAM, LPARAM) { return 0; }
BOOL CALLBACK CMainDlg::AddWindowMenuItem(HWND, LPARAM) { return TRUE; }
int CMainDlg::CopyTextToClipboard(std::string) { return 0; }
