// What the user's window command does (tray item, wheel click, toggle tool,
// batch panel), and a plugin's own request through the host callback.
#include "engine/command_rules.h"
#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_identity.h"

int CEngine::WindowCommand(HWND hwnd, int origin) {
    // A window closed while its menu item or panel row was on screen: nothing to act on.
    if (!IsWindow(hwnd)) return 1;
    WindowIdentity id(hwnd);
    if (CanBeLayered(hwnd, id.Class(), id.Title()) == 0) return 1;

    if (!RunPluginPass(PluginPass::MouseClick, hwnd, &id)) return 1;

    switch (ChooseCommandAction(origin, ReadModifierKeys())) {
    case CommandAction::Toggle: {
        CWindowSetting setting = LoadWindowSetting(id);
        MarkHandled(hwnd);
        SetStatus(hwnd, IsLayered(hwnd) == 0 ? 1 : 0, setting, 1);
        break;
    }
    case CommandAction::RatePopup:
        if (m_ui) m_ui->OpenRatePopup(hwnd, id.Class(), id.Title());
        break;
    case CommandAction::SettingsDialog:
        if (m_ui) {
            const int rate = IsLayered(hwnd) == 1 ? GetLayeredRate(hwnd) : m_nDefaultLayeredRate;
            m_ui->OpenWindowSettings(hwnd, id.Class(), id.Title(), rate);
        }
        break;
    }
    return 1;
}

int CEngine::SetStatusForPlugin(HWND hwnd, int target) {
    if (IsEligibleWindow(hwnd, 0) != 1) return 1;
    MarkHandled(hwnd);
    SetStatus(hwnd, target, LoadWindowSetting(hwnd), 0);
    return 1;
}
