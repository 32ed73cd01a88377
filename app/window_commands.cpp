#include "app/window_commands.h"

#include "app/held_keys.h"
#include "app/wheel_rules.h"
#include "engine/window_identity.h"

namespace {

void MakeTopmost(HWND hwnd) { SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); }

}  // namespace

void WindowCommands::ToggleRequest(HWND hwnd) {
    WindowIdentity id(hwnd);
    if (m_engine.IsEligibleWindow(id, 0) != 1) return;
    WindowCommand command = MakeWindowCommand(hwnd, ORIGIN_BY_KEYS, HeldModifierKeys());
    command.identity = &id;
    command.eligible = true;
    Run(command);
}

void WindowCommands::WheelPress() {
    // Taken whatever the rules say: it belongs to this press alone.
    HWND hwnd = GetTickCount() - m_wheelWindowAt <= kWheelWindowMaxAgeMs ? m_wheelWindow : nullptr;
    m_wheelWindow = nullptr;
    const std::optional<CommandAction> action = DecideWheelClick(ReadMouseRules(), HeldModifierKeys());
    if (!action) return;
    if (!hwnd) {
        POINT pt;
        if (!GetCursorPos(&pt)) return;
        hwnd = WindowFromPoint(pt);
    }
    // The rule is for top-level windows: a press on a control's scroll bar is no title bar click.
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) return;
    WindowIdentity id(hwnd);
    if (m_engine.IsEligibleWindow(id, 0) != 1) return;
    WindowCommand command{hwnd, *action, &id, true};
    Run(command);
}

// Both dialogs are made anew for each window, over whatever else is on screen.
void WindowCommands::Open(const CommandAnswer& answer) {
    switch (answer.what) {
    case CommandAnswer::OpenRatePopup:
        if (m_ratePopup.Hwnd()) m_ratePopup.DestroyWindow();
        if (m_ratePopup.Create(nullptr, &m_engine, answer.hwnd, answer.record)) MakeTopmost(m_ratePopup.Hwnd());
        break;
    case CommandAnswer::OpenSettingsDialog:
        if (m_settingsDialog.Hwnd()) m_settingsDialog.DestroyWindow();
        if (m_settingsDialog.Create(nullptr, answer.hwnd, answer.record, answer.rate)) MakeTopmost(m_settingsDialog.Hwnd());
        break;
    case CommandAnswer::Nothing:
    case CommandAnswer::Toggled:
        break;
    }
}

// Not topmost, unlike the dialog a window command opens.
void WindowCommands::OpenTaskbarSettings() {
    if (m_settingsDialog.Hwnd()) m_settingsDialog.DestroyWindow();
    m_settingsDialog.Create(nullptr, nullptr, LoadSpecialWindowSetting(SPECIAL_KIND_TASKBAR), m_engine.DefaultLayeredRate());
}
