#include "engine/window_command.h"

#include <optional>

#include "engine/layered.h"
#include "engine/pass_protocol.h"
#include "engine/status_change.h"
#include "engine/window_identity.h"

CommandAnswer WindowCommandRunner::Run(const WindowCommand& command) {
    const HWND hwnd = command.hwnd;
    CommandAnswer answer;
    answer.hwnd = hwnd;
    // A window closed while its menu item or panel row was on screen: nothing to act on.
    if (!command.eligible && !IsWindow(hwnd)) return answer;
    std::optional<WindowIdentity> read;
    WindowIdentity& id = command.identity ? *command.identity : read.emplace(hwnd);
    if (CanBeLayered(hwnd, id.Class()) == 0 || m_status.DrawsItself(hwnd)) return answer;
    id.Title();  // the record is the one of the window as it was when chosen

    if (!m_passes.RunPluginPass(PluginPass::MouseClick, hwnd, &id)) return answer;

    // Loaded once, after the plugins have had their say, for whatever acts on it.
    answer.record = LoadWindowSetting(id);
    switch (command.action) {
    case CommandAction::Toggle:
        m_ctx.MarkHandled(hwnd);
        m_status.SetStatus(hwnd, IsLayered(hwnd) == 0 ? 1 : 0, answer.record, 1);
        answer.what = CommandAnswer::Toggled;
        break;
    case CommandAction::RatePopup:
        answer.what = CommandAnswer::OpenRatePopup;
        break;
    case CommandAction::SettingsDialog:
        answer.rate = IsLayered(hwnd) == 1 ? GetLayeredRate(hwnd) : m_ctx.defaultRate;
        answer.what = CommandAnswer::OpenSettingsDialog;
        break;
    }
    return answer;
}

int WindowCommandRunner::SetStatusForPlugin(HWND hwnd, int target) {
    if (m_ctx.IsEligibleWindow(hwnd, 0) != 1) return 1;
    m_ctx.MarkHandled(hwnd);
    WindowIdentity id = m_ctx.KnownIdentity(hwnd);
    m_status.SetStatus(hwnd, target, LoadWindowSetting(id), 0);
    return 1;
}
