// The one status-change path: whoever asks (the automatic state, the user's
// command, a plugin), a window's translucency changes through SetStatus, with
// the plugins' BeforeSetStatus and AfterSetStatus around it; and the
// WindowStatus record exchanged with plugins.
#pragma once
#include <windows.h>

#include "engine/engine_context.h"
#include "engine/layered.h"
#include "engine/window_setting.h"
#include "sdk/lumo_plugin.h"

class PassProtocol;
class WindowIdentity;

class StatusChange {
public:
    // Bounds SetStatus re-entered from its own plugin passes.
    static constexpr int kMaxDepth = LUMO_MAX_STATUS_NESTING;

    StatusChange(EngineContext& context, PassProtocol& passes) : m_ctx(context), m_passes(passes) {}
    StatusChange(const StatusChange&) = delete;
    StatusChange& operator=(const StatusChange&) = delete;

    // Returns 1 and reports nothing.
    int SetStatus(HWND hwnd, int layered, CWindowSetting setting, int save);
    void GetStatus(WindowStatus* status, HWND hwnd);
    // The same, with the identity the caller has already read.
    void GetStatus(WindowStatus* status, WindowIdentity& id);
    void ApplyStatus(const WindowStatus* status);

    // IsPerPixelLayered, but not for a window this engine is making
    // translucent right now: between the style and the attributes its own
    // change looks the same, and a toggle arriving meanwhile must still act.
    bool DrawsItself(HWND hwnd) const;

    // For the restore of a dying run, said on any thread: no status change
    // starts from now on, and one in progress on the engine's thread is waited
    // for up to boundMs (not when the fault is on that thread: it cannot end).
    void StopChanges(DWORD boundMs, DWORD faultingThread);

    int Depth() const { return m_nDepth; }
    bool ChangeInProgress() const { return m_lChanging != 0; }
    // Where a pass begins: its depth and the changes then in progress.
    struct Level {
        int depth;
        LONG changing;
    };
    Level Now() const { return Level{m_nDepth, m_lChanging}; }
    // A plugin's fault ends at the plugin boundary, and with it any frames of
    // ours its callback had entered, their guards not run: the pass that
    // called it sets the depth and the changes in progress back to its own,
    // or the next dying run would wait out its bound on a change long gone.
    void ResetTo(Level level) {
        m_nDepth = level.depth;
        if (m_lChanging != level.changing) InterlockedExchange(&m_lChanging, level.changing);
    }

private:
    EngineContext& m_ctx;
    PassProtocol& m_passes;
    volatile LONG m_lStopped = 0;
    volatile LONG m_lChanging = 0;  // status changes in progress on the engine's thread
    const DWORD m_dwThread = GetCurrentThreadId();
    AnswerMemo m_answers;  // see SetLayered
    int m_nDepth = 0;
    unsigned m_nWrites = 0;  // counts the state entries written by SetStatus
};
