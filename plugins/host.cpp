// Placeholder until the plugin host lands.
#include "app/main_dlg.h"

int CMainDlg::LoadPlugins() { return 1; }
int CMainDlg::UnloadPlugins() { return 1; }
int CMainDlg::SetStatusForPlugin(HWND, int) { return 1; }
