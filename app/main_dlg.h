// The hidden main window: owner of the tray icon, the timers, the menus, the
// modeless dialogs, the plugin slots and the hook library. Every outside event
// reaches the program as a message to this window.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "engine/classify.h"
#include "engine/window_setting.h"
#include "engine/window_state.h"
#include "framework/dialog.h"
#include "framework/raii.h"
#include "menus/cool_menu.h"
#include "plugins/plugin.h"
#include "plugins/sdk/lumo_plugin.h"

#define WM_TRAYNOTIFY (WM_USER + 5)
#define TRAY_ICON_ID 166
#define SPECIAL_KIND_COUNT 6
#define PLUGIN_SLOT_COUNT 10

// The main window's timers: the scan, the sweep of stale state entries, the update check.
enum TimerId : UINT_PTR { TIMER_SCAN = 1, TIMER_SWEEP = 2, TIMER_UPDATE = 3 };

class CMainDlg : public fw::CDialog {
public:
    CMainDlg();

    // --- start-up and dispatch (main_dlg.cpp) ---
    BOOL TrayIconMessage(HWND hwnd, DWORD message, UINT id, HICON icon, const char* tip);
    int StartHook();
    int StopHook();
    LRESULT OnHookNotify(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void HandleWheelClick();
    void OnDestroy();
    bool OnPaint();

    // --- global settings (settings.cpp) ---
    void LoadSettings();
    void ClearRunningFlag();

    // --- classification (classify.cpp) ---
    int IsEligibleWindow(HWND hwnd, int relaxed) const;
    OwnWindows Own() const;

    // --- the engine (scan.cpp) ---
    int SetStatus(HWND hwnd, int layered, CWindowSetting setting, int save);
    int ApplyAutoState(HWND hwnd, int eventMode);
    int ApplyAutoStateOnce(HWND hwnd, int target, CWindowSetting& setting);
    BOOL ScanWindow(HWND hwnd);
    int WindowCommand(HWND hwnd, int origin);
    BOOL RestoreWindow(HWND hwnd);
    static BOOL CALLBACK ScanWindowProc(HWND hwnd, LPARAM self);
    static BOOL CALLBACK RestoreWindowProc(HWND hwnd, LPARAM self);
    void KeepSpecialWindow(HWND hwnd);

    // --- plugin records and passes (status.cpp, plugins/) ---
    void GetStatus(WindowStatus* status, HWND hwnd);
    // The same, with the class name and title the caller has already read.
    void GetStatus(WindowStatus* status, HWND hwnd, const char* className, const char* title);
    void ApplyStatus(const WindowStatus* status);
    int LoadPlugins();
    int UnloadPlugins();
    int SetStatusForPlugin(HWND hwnd, int target);
    // Each pass calls slots 1..10 in order; the flags are shared by all slots.
    void PassBeforeScan(int* pContinue);
    void PassAfterScan();
    void PassBeforeScanWindow(WindowStatus* status, int* pApply, int* pContinue);
    void PassAfterScanWindow(WindowStatus* status, int* pApply);
    void PassBeforeSetStatus(WindowStatus* current, WindowStatus* requested, int* pApply, int* pContinue);
    void PassAfterSetStatus(WindowStatus* status, int* pApply);
    void PassMouseClick(WindowStatus* status, int* pApply, int* pContinue);
    // SetStatus nesting through its own passes (NestingGuard, plugins/nesting.h).
    static constexpr int kMaxSetStatusDepth = LUMO_MAX_STATUS_NESTING;
    int m_nSetStatusDepth = 0;
    unsigned m_nStatusWrites = 0;  // counts the state entries written by SetStatus

    // --- tray menu (menus/tray_menu.cpp) ---
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK AddWindowMenuItem(HWND hwnd, LPARAM context);
    int CopyTextToClipboard(std::string text);

    // Members, in the order the rest of the program expects.
    std::vector<HWND> m_arrMenuWindows;
    int m_nMenuWindowCount = 0;
    HMENU m_menuMain = nullptr;
    HMENU m_menuOther = nullptr;
    CCoolMenuManager m_menuManager;
    int m_nDefaultLayeredRate = 70;
    fw::CDialog m_dlgWindowSetting{132};   // replaced by the per-window settings dialog
    CWindowStateMap m_mapWindowState;
    fw::CDialog m_dlgBatchPanel{154};      // replaced by the batch change panel
    HWND m_hSheet = nullptr;               // the settings sheet while it is open
    fw::CDialog m_dlgRatePopup{137};       // replaced by the slider popup
    BOOL m_bHideDisabledMenuItem = TRUE;
    BOOL m_bAutoUpdateDone = FALSE;
    BOOL m_bUpdateCheckBusy = FALSE;
    std::string m_strPluginFolder;
    CPlugin m_plugins[PLUGIN_SLOT_COUNT];
    HICON m_hIcon = nullptr;
    fw::Module m_hHookLib;
    BOOL m_bSpecialLayered[SPECIAL_KIND_COUNT] = {};
    BOOL m_bClosing = FALSE;
    UINT m_uTaskbarCreatedMsg = 0;         // the shell's broadcast after its notification area is re-created

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override {}
    void OnCancel() override {}
};
