// The hidden main window: owner of the tray icon, the timers, the menus, the
// modeless dialogs, the plugin host, the hook library and the engine. Every
// outside event reaches the program as a message to this window.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "dialogs/batch_panel.h"
#include "dialogs/prop_main.h"
#include "dialogs/prop_mouse.h"
#include "dialogs/prop_plugin.h"
#include "dialogs/rate_popup_dlg.h"
#include "dialogs/window_setting_dlg.h"
#include "engine/engine.h"
#include "framework/dialog.h"
#include "framework/property_sheet.h"
#include "framework/raii.h"
#include "menus/cool_menu.h"
#include "net/update_check.h"
#include "plugins/host.h"

#define WM_TRAYNOTIFY (WM_USER + 5)
#define TRAY_ICON_ID 166

// The main window's timers: the scan, the sweep of stale state entries, the update check.
enum TimerId : UINT_PTR { TIMER_SCAN = 1, TIMER_SWEEP = 2, TIMER_UPDATE = 3 };

class CMainDlg : public fw::CDialog, private IEngineUi, private net::IUpdateHost {
public:
    CMainDlg();

    CEngine& Engine() { return m_engine; }
    CPluginHost& Plugins() { return m_pluginHost; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    // IEngineUi
    void FillOwnWindows(OwnWindows& own) const override;
    void OpenRatePopup(HWND target, const CWindowSetting& record) override;
    void OpenWindowSettings(HWND target, const CWindowSetting& record, int rate) override;

    // net::IUpdateHost (app/main_dlg_update.cpp)
    HWND UpdateOwner() override { return m_hWnd; }
    fw::RegKey OpenSettingKey() override;
    void OpenHomePage() override;
    BOOL& UpdateCheckBusy() override { return m_bUpdateCheckBusy; }
    BOOL AutoUpdateDone() override { return m_bAutoUpdateDone; }

    BOOL TrayIconMessage(DWORD message, HICON icon, const char* tip);
    int StartHook() override;
    int StopHook() override;
    void LoadSettings();
    LRESULT OnHookNotify(WPARAM wParam, LPARAM lParam);
    void HandleWheelClick();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    bool OnPaint();

    // The tray menu and its commands (app/tray_commands.cpp).
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void RunTrayCommand(UINT id, const std::vector<HWND>& windows, ModifierKeys keys);
    void TaskbarCommand(ModifierKeys keys);
    void ExitCommand();
    void QuestionnaireCommand();

    // The settings sheet (app/settings_sheet.cpp).
    int ShowSettings();

    CEngine m_engine;
    CPluginHost m_pluginHost;
    CCoolMenuManager m_menuManager;
    CWindowSettingDlg m_dlgWindowSetting;
    CBatchPanelDlg m_dlgBatchPanel;
    fw::CPropertySheet m_sheet;
    CPropMain m_pageMain;
    CPropMouse m_pageMouse;
    CPropPlugin m_pagePlugin;
    CRatePopupDlg m_dlgRatePopup;
    BOOL m_bHideDisabledMenuItem = TRUE;
    BOOL m_bAutoUpdateDone = FALSE;
    BOOL m_bUpdateCheckBusy = FALSE;
    std::string m_strPluginFolder;
    HICON m_hIcon = nullptr;
    fw::Module m_hHookLib;
    UINT m_uTaskbarCreatedMsg = 0;  // the shell's broadcast after its notification area is re-created
};
