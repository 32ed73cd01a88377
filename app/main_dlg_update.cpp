// What the update check of net/ asks of the main window.
#include "app/main_dlg.h"

#include <shellapi.h>

#include "engine/settings_schema.h"
#include "menus/maker.h"

fw::RegKey CMainDlg::OpenSettingKey() { return settings::OpenKey(settings::Key::Setting); }

// Only the built-in address: nothing of a reply is ever opened.
void CMainDlg::OpenHomePage() { ShellExecuteA(m_hWnd, "open", LUMO_HOME_PAGE, nullptr, nullptr, SW_HIDE); }
