// The translucency policy and its run-time state, as the other layers see it:
// a facade over the engine's parts, each in its own file pair:
//   engine_context.h   what every part reaches (window-state map, plugins, user interface, closing, default rate)
//   status_change.h    the one status-change path, GetStatus/ApplyStatus, the stop of a dying run
//   pass_protocol.h    running the plugin passes
//   scan.h             the 30 ms scan and the automatic state
//   special_windows.h  the special kinds' wanted states, the taskbar toggle
//   window_command.h   the user's window command and a plugin's request
//   restore.h          the restore at exit and of a dying run
// Plugins and the user interface are reached through the interfaces the engine declares.
#pragma once
#include <windows.h>

#include "engine/classify.h"
#include "engine/command_rules.h"
#include "engine/engine_context.h"
#include "engine/pass_protocol.h"
#include "engine/restore.h"
#include "engine/scan.h"
#include "engine/special_windows.h"
#include "engine/status_change.h"
#include "engine/window_command.h"
#include "engine/window_setting.h"
#include "engine/window_state.h"

class WindowIdentity;

class CEngine {
public:
    static constexpr int kMaxSetStatusDepth = StatusChange::kMaxDepth;

    CEngine() = default;
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    // Either may be null: no plugins, no own windows.
    void SetPlugins(IPluginPasses* plugins) { m_context.plugins = plugins; }
    void SetUi(IEngineUi* ui) { m_context.ui = ui; }

    // Every operation returns 1 and reports nothing.
    int SetStatus(HWND hwnd, int layered, CWindowSetting setting, int save) {
        return m_status.SetStatus(hwnd, layered, setting, save);
    }
    CommandAnswer RunCommand(const WindowCommand& command) { return m_command.Run(command); }
    int SetStatusForPlugin(HWND hwnd, int target) { return m_command.SetStatusForPlugin(hwnd, target); }

    void ScanTick() { m_scan.Tick(); }
    BOOL ScanWindow(HWND hwnd) { return m_scan.ScanWindow(hwnd); }
    void SetHookCoverage(unsigned coverage) { m_scan.SetHookCoverage(coverage); }
    void NoteShown(HWND hwnd) { m_scan.NoteShown(hwnd); }
    void ShownByNotice(HWND hwnd) { m_scan.ShownByNotice(hwnd); }

    void RestoreAll() { m_restore.All(); }
    void RestoreMadeLayered() { m_restore.MadeLayered(); }
    void StopChanges(DWORD boundMs, DWORD faultingThread) { m_status.StopChanges(boundMs, faultingThread); }

    int IsEligibleWindow(HWND hwnd, int relaxed) const { return m_context.IsEligibleWindow(hwnd, relaxed); }
    int IsEligibleWindow(WindowIdentity& id, int relaxed) const { return m_context.IsEligibleWindow(id, relaxed); }
    OwnWindows Own() const { return m_context.Own(); }

    // A destroyed window's entry goes at once; timer 2 sweeps the rest.
    void ForgetWindow(HWND hwnd) { m_context.states.Remove(hwnd); }
    void SweepStaleEntries() { m_context.states.RemoveStale(); }
    const CWindowState* FindState(HWND hwnd) const { return m_context.states.Find(hwnd); }

    void LoadSpecialFlags() { m_special.LoadFlags(); }
    BOOL SpecialLayered(int kind) const { return m_special.Layered(kind); }
    void ToggleTaskbar() { m_special.ToggleTaskbar(); }

    int DefaultLayeredRate() const { return m_context.defaultRate; }
    void SetDefaultLayeredRate(int rate) { m_context.defaultRate = rate; }
    BOOL Closing() const { return m_context.closing; }
    void SetClosing(BOOL closing) { m_context.closing = closing; }
    int SetStatusDepth() const { return m_status.Depth(); }
    bool ChangeInProgress() const { return m_status.ChangeInProgress(); }

private:
    // The parts reach each other by reference; the status change and the
    // pass protocol each other (a pass hands the status, SetStatus runs passes).
    EngineContext m_context;
    StatusChange m_status{m_context, m_passes};
    PassProtocol m_passes{m_context, m_status};
    SpecialWindows m_special{m_status};
    Scan m_scan{m_context, m_status, m_passes, m_special};
    WindowCommandRunner m_command{m_context, m_status, m_passes};
    ExitRestore m_restore{m_context, m_status};
};
