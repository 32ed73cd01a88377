// What the user's window command does (tray item, wheel click, toggle tool,
// batch panel), and a plugin's own request through the host callback.
#include "engine/command_rules.h"
#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_identity.h"

int CEngine::RunCommand(const WindowCommand& command) {
    const HWND hwnd = command.hwnd;
    // A window closed while its menu item or panel row was on screen: nothing to act on.
    if (!IsWindow(hwnd)) return 1;
    WindowIdentity id(hwnd);
    if (CanBeLayered(hwnd, id.Class()) == 0 || DrawsItself(hwnd)) return 1;
    id.Title();  // the record is the one of the window as it was when chosen

    if (!RunPluginPass(PluginPass::MouseClick, hwnd, &id)) return 1;

    // Loaded once, after the plugins have had their say, for whatever acts on it.
    const CWindowSetting record = LoadWindowSetting(id);
    switch (command.action) {
    case CommandAction::Toggle:
        MarkHandled(hwnd);
        SetStatus(hwnd, IsLayered(hwnd) == 0 ? 1 : 0, record, 1);
        break;
    case CommandAction::RatePopup:
        if (m_ui) m_ui->OpenRatePopup(hwnd, record);
        break;
    case CommandAction::SettingsDialog:
        if (m_ui) m_ui->OpenWindowSettings(hwnd, record, IsLayered(hwnd) == 1 ? GetLayeredRate(hwnd) : m_nDefaultLayeredRate);
        break;
    }
    return 1;
}

int CEngine::SetStatusForPlugin(HWND hwnd, int target) {
    if (IsEligibleWindow(hwnd, 0) != 1) return 1;
    MarkHandled(hwnd);
    WindowIdentity id = KnownIdentity(hwnd);
    SetStatus(hwnd, target, LoadWindowSetting(id), 0);
    return 1;
}
