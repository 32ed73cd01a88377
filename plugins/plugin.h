// One plugin slot of the main window, the host callback handed to every
// plugin call, and the two inspections the plugin list page uses.
#pragma once
#include <windows.h>
#include "plugins/sdk/lumo_plugin.h"

class CMainDlg;

// The one HostCallback: request codes as in plugins/sdk/lumo_plugin.h.
int WINAPI PluginHostCallback(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5);

class CPlugin {
public:
    CPlugin() { Reset(); }
    ~CPlugin() = default;  // slots are never released at exit
    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    // Every member zero; does not release a held library (Unload does).
    void Reset();
    // 1 when the library passed every check and is kept; 0 leaves no library held.
    int Load(const char* path);
    void Unload();
    void ClearEntries();

    // Each returns 1 without a call while the slot is empty or lacks the entry.
    int CallBeforeScan(int* pContinue);
    int CallAfterScan();
    int CallBeforeScanWindow(WindowStatus* status, int* pApply, int* pContinue);
    int CallAfterScanWindow(WindowStatus* status, int* pApply);
    int CallBeforeSetStatus(WindowStatus* current, WindowStatus* requested, int* pApply, int* pContinue);
    int CallAfterSetStatus(WindowStatus* status, int* pApply);
    int CallMouseClick(WindowStatus* status, int* pApply, int* pContinue);

    BOOL m_bLoaded;
    PluginInfo m_info;
    HostCallback m_pfnCallback;
    int m_nSlot;
    int m_nVersion;
    PluginContext m_context;
    CMainDlg* m_pHost;
    HMODULE m_hModule;
    PFN_BeforeScan m_pfnBeforeScan;
    PFN_AfterScan m_pfnAfterScan;
    PFN_BeforeSetStatus m_pfnBeforeSetStatus;
    PFN_AfterSetStatus m_pfnAfterSetStatus;
    PFN_BeforeScanWindow m_pfnBeforeScanWindow;
    PFN_AfterScanWindow m_pfnAfterScanWindow;
    PFN_MouseClick m_pfnMouseClick;

private:
    PluginContext* FreshContext();
};

// Fills *info from the library without keeping it; InitPlugin is not required.
int ProbePlugin(PluginInfo* info, const char* path);
// Runs the library's ShowSettingDialog (slot 0) and waits for it; 0 when it has none.
int ShowPluginSettings(const char* path, HWND parent, CMainDlg* host, HostCallback callback);
