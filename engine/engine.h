// The translucency policy and its run-time state: the one status-change path,
// the automatic state a window gets when it is first met, the 30 ms scan, the
// window command and the restore at exit. Plugins and the user interface are
// reached through the interfaces the engine declares.
#pragma once
#include <windows.h>

#include "engine/classify.h"
#include "engine/command_rules.h"
#include "engine/engine_ui.h"
#include "engine/layered.h"
#include "engine/plugin_passes.h"
#include "engine/record_cache.h"
#include "engine/settings_schema.h"
#include "engine/window_setting.h"
#include "engine/window_state.h"
#include "sdk/lumo_plugin.h"

class WindowIdentity;

#define SPECIAL_KIND_COUNT 6
#define SPECIAL_KIND_TASKBAR 1

class CEngine {
public:
    // Bounds SetStatus re-entered from its own plugin passes.
    static constexpr int kMaxSetStatusDepth = LUMO_MAX_STATUS_NESTING;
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

    CEngine() = default;
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    // Either may be null: no plugins, no own windows.
    void SetPlugins(IPluginPasses* plugins) { m_plugins = plugins; }
    void SetUi(IEngineUi* ui) { m_ui = ui; }

    // Every operation returns 1 and reports nothing.
    int SetStatus(HWND hwnd, int layered, CWindowSetting setting, int save);
    // eventMode 0 is the scan's call, made right after its eligibility test.
    int ApplyAutoState(HWND hwnd, int eventMode);
    // eligibleKnown: the caller has just found the window eligible.
    int ApplyAutoStateOnce(HWND hwnd, int target, CWindowSetting& setting, bool eligibleKnown = false);
    // The user's command on a window, as decided where the request entered;
    // the answer says what the caller is to open.
    CommandAnswer RunCommand(const WindowCommand& command);
    // A plugin's request through the host callback: the window is handled from now on.
    int SetStatusForPlugin(HWND hwnd, int target);

    // One tick of timer 1: BeforeScan, every top-level window (or as many as
    // kTickYieldAfterMs allows while something waits for the thread), AfterScan.
    void ScanTick();
    BOOL ScanWindow(HWND hwnd);
    // Every eligible window and the taskbar made opaque, before the program ends.
    void RestoreAll();
    BOOL RestoreWindow(HWND hwnd);
    // The restore of a dying run: only the windows this run made translucent,
    // from the state table alone, with no allocation, no record and no plugin.
    void RestoreMadeLayered();
    // For the restore of a dying run, said on any thread: no status change
    // starts from now on, and one in progress on the engine's thread is waited
    // for up to boundMs (not when the fault is on that thread: it cannot end).
    void StopChanges(DWORD boundMs, DWORD faultingThread);

    void GetStatus(WindowStatus* status, HWND hwnd);
    // The same, with the identity the caller has already read.
    void GetStatus(WindowStatus* status, WindowIdentity& id);
    void ApplyStatus(const WindowStatus* status);

    int IsEligibleWindow(HWND hwnd, int relaxed) const;
    // The same, reading the title and class through `id`, which keeps them.
    int IsEligibleWindow(WindowIdentity& id, int relaxed) const;
    OwnWindows Own() const;

    // Which hooks run (HookCoverageBits), which decides whose hidden windows the
    // scan reads at every tick (engine/show_signals.h).
    void SetHookCoverage(unsigned coverage) { m_nHookCoverage = coverage; }
    // An activation notice: a window found hidden is read again at the next tick.
    void NoteShown(HWND hwnd) {
        if (CWindowState* state = m_mapWindowState.Find(hwnd)) state->m_bHiddenAtRead = false;
    }
    // A creation or activation notice: the window gets its automatic state
    // before it paints, if eligible without being shown yet, and its first
    // tick marks it handled (NoteShown: one found hidden is read then, not at its turn).
    void ShownByNotice(HWND hwnd) {
        NoteShown(hwnd);
        if (IsEligibleWindow(hwnd, 1) == 1) ApplyAutoState(hwnd, 1);
    }

    // A destroyed window's entry goes at once; timer 2 sweeps the rest.
    void ForgetWindow(HWND hwnd) { m_mapWindowState.Remove(hwnd); }
    void SweepStaleEntries() { m_mapWindowState.RemoveStale(); }
    const CWindowState* FindState(HWND hwnd) const { return m_mapWindowState.Find(hwnd); }

    // The six special kinds' wanted states, read from their records at start.
    void LoadSpecialFlags();
    BOOL SpecialLayered(int kind) const;
    // Flips the taskbar's wanted state and stores it as its IsLastLayered.
    void ToggleTaskbar();

    int DefaultLayeredRate() const { return m_nDefaultLayeredRate; }
    void SetDefaultLayeredRate(int rate) { m_nDefaultLayeredRate = rate; }
    BOOL Closing() const { return m_bClosing; }
    void SetClosing(BOOL closing) { m_bClosing = closing; }
    int SetStatusDepth() const { return m_nSetStatusDepth; }
    // A plugin pass is running further up this thread's stack.
    bool InPluginPass() const { return m_nPassesOnStack > 0; }

private:
    void RunPass(PluginPass pass, WindowStatus* status, WindowStatus* requested, int* pApply, int* pContinue);
    // How every pass but BeforeSetStatus runs. A window pass (hwnd set) hands
    // the window's status, built only when a plugin takes the pass, and applies
    // it when a plugin set apply to 1. id: the window's identity when the
    // caller has read it; otherwise it is read now. False when a plugin set
    // continue to 0; the After passes take no continue.
    bool RunPluginPass(PluginPass pass, HWND hwnd = nullptr, WindowIdentity* id = nullptr);
    void KeepSpecialWindow(HWND hwnd, int kind);
    // IsPerPixelLayered, but not for a window this engine is making
    // translucent right now: between the style and the attributes its own
    // change looks the same, and a toggle arriving meanwhile must still act.
    bool DrawsItself(HWND hwnd) const;
    CWindowSetting TickRecord(WindowIdentity& id);
    // The window's identity with the class and program its state entry has
    // learned already (read here for a window without an entry).
    WindowIdentity KnownIdentity(HWND hwnd) const;
    void MarkHandled(HWND hwnd, BOOL handled = TRUE);
    bool Runs(PluginPass pass) const { return m_plugins && m_plugins->Handles(pass); }
    static bool RetryDue(const CWindowState& state);
    void NoteAttempt(HWND hwnd);
    static BOOL CALLBACK ScanWindowProc(HWND hwnd, LPARAM self);
    static BOOL CALLBACK RestoreWindowProc(HWND hwnd, LPARAM self);

    IPluginPasses* m_plugins = nullptr;
    IEngineUi* m_ui = nullptr;
    CWindowStateMap m_mapWindowState;
    // The records the current tick has read, shared by its new windows; null between ticks.
    RecordCache* m_pTickRecords = nullptr;
    DWORD m_dwTickRecordsAt = 0;
    DWORD m_dwTickStart = 0;
    unsigned m_nTickWindows = 0;
    bool TickShouldYield();
    BOOL m_bSpecialLayered[SPECIAL_KIND_COUNT] = {};
    int m_nDefaultLayeredRate = settings::DefaultInt(settings::kDefaultLayeredRate);
    BOOL m_bClosing = FALSE;
    volatile LONG m_lStopped = 0;
    volatile LONG m_lChanging = 0;  // status changes in progress on the engine's thread
    const DWORD m_dwThread = GetCurrentThreadId();
    AnswerMemo m_answers;  // see SetLayered
    int m_nSetStatusDepth = 0;
    unsigned m_nStatusWrites = 0;  // counts the state entries written by SetStatus
    // Passes on the stack: per kind, the status-change depth the innermost one
    // began at (-1: none of that kind), and how many there are in all.
    int m_passAtDepth[static_cast<int>(PluginPass::Count)] = {-1, -1, -1, -1, -1, -1, -1};
    int m_nPassesOnStack = 0;
    bool m_bInTick = false;
    unsigned m_nHookCoverage = 0;
    unsigned m_nTick = 0;  // counts the ticks, for the turns of hidden windows
};
