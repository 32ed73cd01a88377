// The hidden main window: it wires the engine, the plugin host, the menus,
// the dialogs, the tray icon and the hook library together and dispatches
// every outside event, which reaches the program as a message to it.
#pragma once
#include <windows.h>
#include <vector>

#include "app/hook_thread.h"
#include "app/main_timers.h"
#include "app/run_end.h"
#include "app/settings_sheet.h"
#include "app/window_commands.h"
#include "dialogs/batch_panel.h"
#include "engine/engine.h"
#include "framework/dialog.h"
#include "framework/raii.h"
#include "framework/tray_icon.h"
#include "menus/tray_menu.h"
#include "net/update_check.h"
#include "plugins/host.h"

#define WM_TRAYNOTIFY (WM_USER + 5)
#define TRAY_ICON_ID 166

class CMainDlg : public fw::CDialog, private IEngineUi, private net::IUpdateHost {
public:
    CMainDlg();

    CEngine& Engine() { return m_engine; }
    CPluginHost& Plugins() { return m_pluginHost; }
    // Every end of the run, the last word's included.
    RunEnd& Ending() { return m_runEnd; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    // IEngineUi
    void FillOwnWindows(OwnWindows& own) const override;

    // net::IUpdateHost: the hooks of both bitnesses are down while a request holds this thread.
    HWND UpdateOwner() override { return m_hWnd; }
    void BeginBlockingRequest() override { m_hooks.HooksDown(); }
    void EndBlockingRequest() override;
    fw::RegKey OpenSettingKey() override;
    void OpenHomePage() override;

    void StartHooks();
    void LoadSettings();
    LRESULT OnHookNotify(WPARAM wParam, LPARAM lParam);
    void OnHookThreadReport(WPARAM report);
    void OnTimer(UINT_PTR id);
    bool OnPaint();

    // The tray menu and its commands (app/tray_commands.cpp).
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void RunTrayCommand(UINT id, const std::vector<HWND>& windows, ModifierKeys keys);
    void TaskbarCommand(ModifierKeys keys);
    void QuestionnaireCommand();

    void ShowSettings();

    CEngine m_engine;
    CPluginHost m_pluginHost;
    CTrayMenu m_trayMenu;
    WindowCommands m_commands{m_engine};
    CBatchPanelDlg m_dlgBatchPanel;
    CSettingsSheet m_settingsSheet;
    HICON m_hIcon = nullptr;
    // The tray's and the caption's, drawn for the small-icon size; declared before the tray icon that shows it.
    fw::Icon m_smallIcon;
    HICON SmallIcon() const { return m_smallIcon ? m_smallIcon.get() : m_hIcon; }
    fw::TrayIcon m_trayIcon;
    HookThread m_hooks;
    net::UpdateChecker m_updates{*this};
    RunEnd m_runEnd{*this, m_engine, m_hooks, m_trayIcon};
};
