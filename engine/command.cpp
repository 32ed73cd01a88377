// What the user's window command does (tray item, wheel click, toggle tool,
// batch panel), and a plugin's own request through the host callback.
#include <optional>

#include "engine/command_rules.h"
#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_identity.h"

CommandAnswer CEngine::RunCommand(const WindowCommand& command) {
    const HWND hwnd = command.hwnd;
    CommandAnswer answer;
    answer.hwnd = hwnd;
    // A window closed while its menu item or panel row was on screen: nothing to act on.
    if (!command.eligible && !IsWindow(hwnd)) return answer;
    std::optional<WindowIdentity> read;
    WindowIdentity& id = command.identity ? *command.identity : read.emplace(hwnd);
    if (CanBeLayered(hwnd, id.Class()) == 0 || DrawsItself(hwnd)) return answer;
    id.Title();  // the record is the one of the window as it was when chosen

    if (!RunPluginPass(PluginPass::MouseClick, hwnd, &id)) return answer;

    // Loaded once, after the plugins have had their say, for whatever acts on it.
    answer.record = LoadWindowSetting(id);
    switch (command.action) {
    case CommandAction::Toggle:
        MarkHandled(hwnd);
        SetStatus(hwnd, IsLayered(hwnd) == 0 ? 1 : 0, answer.record, 1);
        answer.what = CommandAnswer::Toggled;
        break;
    case CommandAction::RatePopup:
        answer.what = CommandAnswer::OpenRatePopup;
        break;
    case CommandAction::SettingsDialog:
        answer.rate = IsLayered(hwnd) == 1 ? GetLayeredRate(hwnd) : m_nDefaultLayeredRate;
        answer.what = CommandAnswer::OpenSettingsDialog;
        break;
    }
    return answer;
}

int CEngine::SetStatusForPlugin(HWND hwnd, int target) {
    if (IsEligibleWindow(hwnd, 0) != 1) return 1;
    MarkHandled(hwnd);
    WindowIdentity id = KnownIdentity(hwnd);
    SetStatus(hwnd, target, LoadWindowSetting(id), 0);
    return 1;
}
