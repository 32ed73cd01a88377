#include "engine/scan.h"

#include "engine/layered.h"
#include "engine/pass_protocol.h"
#include "engine/record_cache.h"
#include "engine/special_windows.h"
#include "engine/status_change.h"
#include "engine/window_identity.h"

namespace {

// Flags and stored states count as translucent only when exactly 1, so a
// hand-edited value cannot make the engine retry a window at every tick.
int AsState(int value) { return value == 1 ? 1 : 0; }

}  // namespace

void Scan::ApplyAutoStateOnce(HWND hwnd, int target, CWindowSetting& setting, bool eligibleKnown) {
    if (!eligibleKnown && m_ctx.IsEligibleWindow(hwnd, 0) != 1) return;
    if (IsLayered(hwnd) != target) m_status.SetStatus(hwnd, target, setting, 0);
    // A vetoed change or one that did not take leaves the window for the next tick.
    if (IsLayered(hwnd) == target) m_ctx.MarkHandled(hwnd);
}

int Scan::ApplyAutoState(HWND hwnd, int eventMode) {
    const CWindowState* state = m_ctx.states.GetOrCreate(hwnd);
    if (!state || (!eventMode && state->m_bHandled) || state->m_bSaved) return 1;
    // A window that draws itself keeps what its program gives it: making it
    // opaque at the first meeting or translucent by its record would break
    // its drawing. Asked before the record, which it does not need.
    if (m_status.DrawsItself(hwnd)) {
        if (!eventMode) m_ctx.MarkHandled(hwnd);
        return 1;
    }
    const BOOL handledBefore = state->m_bHandled;
    // The scan calls with eventMode 0 right after its own eligibility test.
    const bool eligible = !eventMode;

    WindowIdentity id(hwnd, state->m_szClass, state->m_szProgram);
    CWindowSetting setting = eventMode ? LoadWindowSetting(id) : TickRecord(id);
    if (eventMode && setting.DisableBeforeShow == 1) return 1;

    if (CanBeLayered(hwnd, id.Class()) == 0) {
        ApplyAutoStateOnce(hwnd, 0, setting, eligible);
        return 1;
    }

    switch (setting.AutoLayeredMode) {
    case 1:
        if (eventMode) m_status.SetStatus(hwnd, 1, setting, 0);
        else ApplyAutoStateOnce(hwnd, 1, setting, eligible);
        break;
    case 2:
        if (!eventMode) ApplyAutoStateOnce(hwnd, 0, setting, eligible);
        break;
    default:
        if (!eventMode) ApplyAutoStateOnce(hwnd, AsState(setting.IsLastLayered), setting, eligible);
        else if (setting.IsLastLayered == 1) m_status.SetStatus(hwnd, 1, setting, 0);
        break;
    }

    // Only the scan marks a window handled; a plugin request during an
    // early notification must not stick.
    if (eventMode) m_ctx.MarkHandled(hwnd, handledBefore);
    return 1;
}

// Many new windows of one program often share one record: a tick reads it
// once for them, unless it grew old while the tick waited on their programs.
void Scan::ShownByNotice(HWND hwnd) {
    NoteShown(hwnd);
    // Taken by a modal loop inside a pass (a plugin's box), its change would
    // run the same pass again in there, a box each: the next tick meets it.
    if (m_passes.InPluginPass()) return;
    if (m_ctx.IsEligibleWindow(hwnd, 1) == 1) ApplyAutoState(hwnd, 1);
}

CWindowSetting Scan::TickRecord(WindowIdentity& id) {
    if (!m_pTickRecords) return LoadWindowSetting(id);
    const DWORD now = GetTickCount();
    const bool old = now - m_dwTickRecordsAt > kTickRecordsMaxAgeMs;
    if (old) m_dwTickRecordsAt = now;
    // A plugin may write any record its own way: none read before a pass serves after it.
    if (old || m_passes.PassesRun() != m_nTickRecordsPasses) m_pTickRecords->Clear();
    m_nTickRecordsPasses = m_passes.PassesRun();
    return m_pTickRecords->Load(id);
}

void Scan::Tick() {
    // A tick taken by a modal loop inside a pass or a tick (a plugin's box)
    // would run every pass again in there, a box each: the outer one goes on.
    if (m_bInTick || m_passes.InPluginPass()) return;
    struct InTick {
        bool& flag;
        explicit InTick(bool& f) : flag(f) { flag = true; }
        ~InTick() { flag = false; }
    } inTick(m_bInTick);
    if (!m_passes.RunPluginPass(PluginPass::BeforeScan)) return;
    RecordCache records;  // takes memory only once a new window needs a record
    RecordCache* const outer = m_pTickRecords;
    m_pTickRecords = &records;
    m_nTickRecordsPasses = m_passes.PassesRun();
    m_dwTickRecordsAt = m_dwTickStart = GetTickCount();
    m_nTickWindows = 0;
    ++m_nTick;
    EnumWindows(&Scan::ScanWindowProc, reinterpret_cast<LPARAM>(this));
    m_pTickRecords = outer;
    m_passes.RunPluginPass(PluginPass::AfterScan);
}

BOOL Scan::ScanWindow(HWND hwnd) {
    if (m_ctx.closing) return TRUE;
    const CWindowState* known = m_ctx.states.GetOrCreate(hwnd);
    if (!known) return TRUE;
    const bool before = m_ctx.Runs(PluginPass::BeforeScanWindow);
    // Unless a plugin takes BeforeScanWindow nothing reads a handled window's
    // status, and of the tests below only a dialog box's can change it (a
    // layered file dialog goes back to opaque): the common case of a tick
    // costs no call at all.
    if (known->m_bHandled && !before && !known->IsDialogClass()) return TRUE;
    // An excluded class is never eligible, whatever the window's state: of
    // those only the taskbar is looked at, and only whether it is shown.
    if (known->m_class.excluded) {
        if (!known->m_bHandled && known->m_class.taskbar && IsWindowVisible(hwnd) == TRUE)
            m_special.Keep(hwnd, known->m_class.specialKind);
        return TRUE;
    }

    // A hidden window whose activations are reported waits for its turn or the
    // notice: between turns it costs nothing but the enumeration, as a handled one.
    // Not a dialog box: it is activated while still hidden, which no notice reports.
    if (known->m_bHiddenAtRead && !known->IsDialogClass() && !HiddenReadDue(m_nTick, hwnd) &&
        ActivationsReported(m_nHookCoverage, known->m_bits))
        return TRUE;

    WindowIdentity id(hwnd, known->m_szClass, known->m_szProgram);
    // The eligibility test always runs (it turns a layered file dialog opaque);
    // the file dialog test matters only for an eligible window still to be
    // handled or one a plugin looks at.
    const bool handled = known->m_bHandled;  // the test may pump sent messages, which can drop the entry
    bool hidden = false;
    int eligible = ::IsEligibleWindow(m_ctx.Own(), id, 0, &hidden);
    if (CWindowState* read = m_ctx.states.Find(hwnd)) read->m_bHiddenAtRead = hidden;
    int canBeLayered = eligible == 1 && (before || !handled) ? CanBeLayered(hwnd, id.Class()) : 1;
    const bool candidate = canBeLayered == 1 && eligible == 1;
    if (candidate && before) {
        if (!m_passes.RunPluginPass(PluginPass::BeforeScanWindow, hwnd, &id)) return TRUE;
        // Only the plugins can have changed the window since the first tests.
        eligible = ::IsEligibleWindow(m_ctx.Own(), hwnd, 0, id.Class());
        canBeLayered = eligible == 1 ? CanBeLayered(hwnd, id.Class()) : 1;
    }

    const CWindowState* state = m_ctx.states.GetOrCreate(hwnd);  // a plugin may have dropped it
    if (!state || state->m_bHandled) return TRUE;

    if (canBeLayered == 1 && eligible == 1) {
        if (!RetryDue(*state)) return TRUE;
        ApplyAutoState(hwnd, 0);
        NoteAttempt(hwnd);
        m_passes.RunPluginPass(PluginPass::AfterScanWindow, hwnd);
    }
    return TRUE;
}

bool Scan::RetryDue(const CWindowState& state) {
    return state.m_nFailures == 0 || static_cast<LONG>(GetTickCount() - state.m_dwRetryAt) >= 0;
}

// A window the scan could not bring to its state is tried again after a pause
// that doubles with each failure, up to kRetryMaxMs: it keeps being tried, and
// a window that refuses for good costs a record load a second, not one a tick.
void Scan::NoteAttempt(HWND hwnd) {
    CWindowState* state = m_ctx.states.Find(hwnd);
    if (!state) return;
    if (state->m_bHandled || state->m_bSaved) {
        state->m_nFailures = 0;
        return;
    }
    if (state->m_nFailures < 16) ++state->m_nFailures;
    DWORD pause = kRetryFirstMs << (state->m_nFailures - 1);
    if (pause > kRetryMaxMs || state->m_nFailures > 8) pause = kRetryMaxMs;
    state->m_dwRetryAt = GetTickCount() + pause;
}

BOOL CALLBACK Scan::ScanWindowProc(HWND hwnd, LPARAM self) {
    Scan& scan = *reinterpret_cast<Scan*>(self);
    if (scan.TickShouldYield()) return FALSE;
    return scan.ScanWindow(hwnd);
}

// Asked every eighth window, and the queue only once the tick is long: an
// ordinary tick costs one clock read per eight windows.
bool Scan::TickShouldYield() {
    if ((++m_nTickWindows & 7) != 0) return false;
    if (GetTickCount() - m_dwTickStart < kTickYieldAfterMs) return false;
    return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0;
}
