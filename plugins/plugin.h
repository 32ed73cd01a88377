// One plugin slot of the main window.
#pragma once
#include <windows.h>
#include "plugins/sdk/lumo_plugin.h"

class CMainDlg;

int WINAPI PluginHostCallback(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5);

class CPlugin {
public:
    CPlugin() { Reset(); }
    ~CPlugin() = default;
    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    void Reset();
    int Load(const char* path);
    void Unload();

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
};

int ProbePlugin(PluginInfo* info, const char* path);
int ShowPluginSettings(const char* path, HWND parent, CMainDlg* host, HostCallback callback);
