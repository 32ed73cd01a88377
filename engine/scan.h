// The 30 ms scan and the automatic state a window gets when it is first met:
// the tick's state (the records its new windows share, when to yield, the
// turns of hidden windows) and the pauses before a failed window is tried again.
#pragma once
#include <windows.h>

#include "engine/engine_context.h"
#include "engine/window_setting.h"

class PassProtocol;
class RecordCache;
class SpecialWindows;
class StatusChange;
class WindowIdentity;

class Scan {
public:
    // The pauses before the scan tries a failed window again.
    static constexpr DWORD kRetryFirstMs = 60;
    static constexpr DWORD kRetryMaxMs = 1000;
    // How long a tick's first pass over new windows may serve a record it read
    // (a long first pass waits on the windows' programs meanwhile).
    static constexpr DWORD kTickRecordsMaxAgeMs = 500;
    // A tick that has run this long ends early when input or a posted message
    // waits for the thread (a first pass over thousands of new windows takes
    // seconds): the next tick goes on where it stopped, passing the windows
    // already handled by at no cost.
    static constexpr DWORD kTickYieldAfterMs = 100;

    Scan(EngineContext& context, StatusChange& status, PassProtocol& passes, SpecialWindows& special)
        : m_ctx(context), m_status(status), m_passes(passes), m_special(special) {}
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // One tick of timer 1: BeforeScan, every top-level window (or as many as
    // kTickYieldAfterMs allows while something waits for the thread), AfterScan.
    void Tick();
    BOOL ScanWindow(HWND hwnd);
    // eventMode 0 is the scan's call, made right after its eligibility test;
    // 1 a notice's. Returns 1.
    int ApplyAutoState(HWND hwnd, int eventMode);

    // Which hooks run (HookCoverageBits), which decides whose hidden windows the
    // scan reads at every tick (engine/show_signals.h).
    void SetHookCoverage(unsigned coverage) { m_nHookCoverage = coverage; }
    // An activation notice: a window found hidden is read again at the next tick.
    void NoteShown(HWND hwnd) {
        if (CWindowState* state = m_ctx.states.Find(hwnd)) state->m_bHiddenAtRead = false;
    }
    // A creation or activation notice: the window gets its automatic state
    // before it paints, if eligible without being shown yet, and its first
    // tick marks it handled (NoteShown: one found hidden is read then, not at its turn).
    void ShownByNotice(HWND hwnd);

private:
    // eligibleKnown: the caller has just found the window eligible.
    void ApplyAutoStateOnce(HWND hwnd, int target, CWindowSetting& setting, bool eligibleKnown);
    CWindowSetting TickRecord(WindowIdentity& id);
    bool TickShouldYield();
    static bool RetryDue(const CWindowState& state);
    void NoteAttempt(HWND hwnd);
    static BOOL CALLBACK ScanWindowProc(HWND hwnd, LPARAM self);

    EngineContext& m_ctx;
    StatusChange& m_status;
    PassProtocol& m_passes;
    SpecialWindows& m_special;
    // The records the current tick has read, shared by its new windows; null between ticks.
    RecordCache* m_pTickRecords = nullptr;
    DWORD m_dwTickRecordsAt = 0;
    unsigned m_nTickRecordsPasses = 0;  // PassProtocol::PassesRun when they were last good
    DWORD m_dwTickStart = 0;
    unsigned m_nTickWindows = 0;
    bool m_bInTick = false;
    unsigned m_nHookCoverage = 0;
    unsigned m_nTick = 0;  // counts the ticks, for the turns of hidden windows
};
