#include "app/tray_app.h"
#include "app/last_word.h"
#include "app/main_dlg.h"
#include "app/plugin_hang.h"
#include "framework/common_controls.h"
#include "framework/dpi.h"
#include "res/resource.h"

BOOL CTrayApp::InitInstance() {
    // Before the first window, the first message box included: a window keeps the awareness it was made with.
    fw::SettleDpiAwareness();
    SetTitle(LUMO_MAIN_WINDOW_TITLE);

    m_hMutex = CreateMutexA(nullptr, TRUE, LUMO_MUTEX_NAME);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        fw::AppMessageBox(MSG_ALREADY_RUNNING, MB_OK);
        return FALSE;
    }

    HMODULE user32 = LoadLibraryA("user32");
    if (!GetProcAddress(user32, "SetLayeredWindowAttributes")) {
        fw::AppMessageBox(MSG_NO_LAYERED, MB_OK);
        if (user32) FreeLibrary(user32);
        return FALSE;
    }
    if (!GetProcAddress(user32, "GetLayeredWindowAttributes")) {
        fw::AppMessageBox(MSG_NO_GET_LAYERED, MB_OK);
        FreeLibrary(user32);
        return FALSE;
    }
    FreeLibrary(user32);

    fw::InitCommonControlsOnce();
    m_pMainDlg = new CMainDlg();
    InstallLastWord(&m_pMainDlg->Ending());
    InstallPluginHangHandler(&m_pMainDlg->Ending());
    if (!m_pMainDlg->Create(nullptr)) return FALSE;
    SetMainWindow(m_pMainDlg->Hwnd());
    return TRUE;
}
