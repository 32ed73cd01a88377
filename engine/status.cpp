// The WindowStatus record exchanged with plugins, and the passes over the ten
// slots. Every caller owns its flags, so nested SetStatus calls from inside a
// pass never touch the flags of the pass that is running.
#include "app/main_dlg.h"
#include "engine/layered.h"
#include "engine/window_identity.h"

void CMainDlg::GetStatus(WindowStatus* status, HWND hwnd) {
    WindowIdentity id(hwnd);
    GetStatus(status, hwnd, id.Class(), id.Title());
}

void CMainDlg::GetStatus(WindowStatus* status, HWND hwnd, const char* className, const char* title) {
    status->hWnd = hwnd;
    status->bLayered = IsLayered(hwnd);
    const CWindowState* state = status->bLayered ? m_mapWindowState.Find(hwnd) : nullptr;
    if (state) {
        // What SetStatus last applied, not what the record asks for.
        status->bUseColorKey = state->m_bUseColorKey;
        status->crColorKey = state->m_crColorKey;
        status->nRate = GetLayeredRate(hwnd);
        return;
    }
    // The record matters only when nothing applied is known: a translucent
    // window the engine has handled, the common case at every scan tick, needs
    // no registry read.
    CWindowSetting setting;
    setting.Load(className, title);
    status->bUseColorKey = setting.IsUseColorKey;
    status->crColorKey = setting.ColorKey;
    if (status->bLayered)
        status->nRate = GetLayeredRate(hwnd);
    else
        status->nRate = setting.IsUseUniqueTransparentRate == 1 ? setting.UniqueLayeredRate : m_nDefaultLayeredRate;
}

void CMainDlg::ApplyStatus(const WindowStatus* status) {
    HWND hwnd = status->hWnd;
    WindowIdentity id(hwnd);
    CWindowSetting setting;
    setting.Load(id.Class(), id.Title());
    setting.IsUseColorKey = status->bUseColorKey;
    setting.ColorKey = status->crColorKey;
    setting.UniqueLayeredRate = status->nRate;
    setting.IsUseUniqueTransparentRate = 1;
    SetStatus(hwnd, status->bLayered, setting, 0);
}

void CMainDlg::PassBeforeScan(int* pContinue) {
    for (CPlugin& plugin : m_plugins) plugin.CallBeforeScan(pContinue);
}

void CMainDlg::PassAfterScan() {
    for (CPlugin& plugin : m_plugins) plugin.CallAfterScan();
}

void CMainDlg::PassBeforeScanWindow(WindowStatus* status, int* pApply, int* pContinue) {
    for (CPlugin& plugin : m_plugins) plugin.CallBeforeScanWindow(status, pApply, pContinue);
}

void CMainDlg::PassAfterScanWindow(WindowStatus* status, int* pApply) {
    for (CPlugin& plugin : m_plugins) plugin.CallAfterScanWindow(status, pApply);
}

void CMainDlg::PassBeforeSetStatus(WindowStatus* current, WindowStatus* requested, int* pApply, int* pContinue) {
    for (CPlugin& plugin : m_plugins) plugin.CallBeforeSetStatus(current, requested, pApply, pContinue);
}

void CMainDlg::PassAfterSetStatus(WindowStatus* status, int* pApply) {
    for (CPlugin& plugin : m_plugins) plugin.CallAfterSetStatus(status, pApply);
}

void CMainDlg::PassMouseClick(WindowStatus* status, int* pApply, int* pContinue) {
    for (CPlugin& plugin : m_plugins) plugin.CallMouseClick(status, pApply, pContinue);
}
