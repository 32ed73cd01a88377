// The user's window command as the main window takes it in. Where a request
// enters (a wheel press, the toggle tool, a tray item, a panel row) the keys
// the user holds are read once and the command made; the engine answers, and
// the slider popup or the settings dialog it names opens here.
#pragma once
#include <windows.h>

#include "dialogs/rate_popup_dlg.h"
#include "dialogs/window_setting_dlg.h"
#include "engine/command_rules.h"
#include "engine/engine.h"

class WindowCommands {
public:
    explicit WindowCommands(CEngine& engine) : m_engine(engine) {}
    WindowCommands(const WindowCommands&) = delete;
    WindowCommands& operator=(const WindowCommands&) = delete;

    // A tray menu item's window; `keys`: held when the user chose it.
    void TrayItem(HWND hwnd, ModifierKeys keys) { Run(MakeWindowCommand(hwnd, ORIGIN_BY_KEYS, keys)); }
    // A batch panel row double-clicked: its settings dialog.
    void PanelRow(HWND hwnd) { Run(MakeWindowCommand(hwnd, ORIGIN_SETTINGS_DIALOG, ModifierKeys())); }
    // The toggle tool's request for the window it found.
    void ToggleRequest(HWND hwnd);
    // The window the hook library saw under the wheel press it reports next.
    void NoteWheelWindow(HWND hwnd) {
        m_wheelWindow = hwnd;
        m_wheelWindowAt = GetTickCount();
    }
    // A wheel press on a window's frame, removed from its queue, as the mouse
    // rules and the keys held decide: on the window noted for it, or else
    // (a notice that came alone) the window under the cursor.
    void WheelPress();

    // The taskbar's record in the settings dialog, not topmost.
    void OpenTaskbarSettings();

    HWND RatePopup() const { return m_ratePopup.Hwnd(); }
    HWND SettingsDialog() const { return m_settingsDialog.Hwnd(); }

private:
    void Run(const WindowCommand& command) { Open(m_engine.RunCommand(command)); }
    void Open(const CommandAnswer& answer);

    CEngine& m_engine;
    CRatePopupDlg m_ratePopup;
    CWindowSettingDlg m_settingsDialog;
    HWND m_wheelWindow = nullptr;
    // Its press follows at once; one whose press notice was lost (the send
    // gave up on a busy thread) must not serve a later press that comes alone.
    static constexpr DWORD kWheelWindowMaxAgeMs = 1000;
    DWORD m_wheelWindowAt = 0;
};
