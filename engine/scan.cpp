// The 30 ms scan and the automatic state a window gets when it is first met,
// including the special windows (the taskbar) kept in their wanted state.
#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_identity.h"

namespace {

// Flags and stored states count as translucent only when exactly 1, so a
// hand-edited value cannot make the engine retry a window at every tick.
int AsState(int value) { return value == 1 ? 1 : 0; }

// Whether a special window kind is wanted translucent, by its record's mode.
BOOL SpecialWanted(const CWindowSetting& setting) {
    switch (setting.AutoLayeredMode) {
    case 0: return setting.IsLastLayered == 1;
    case 1: return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int CEngine::ApplyAutoStateOnce(HWND hwnd, int target, CWindowSetting& setting) {
    if (IsEligibleWindow(hwnd, 0) != 1) return 1;
    if (IsLayered(hwnd) != target) SetStatus(hwnd, target, setting, 0);
    // A vetoed change or one that did not take leaves the window for the next tick.
    if (IsLayered(hwnd) == target) m_mapWindowState.GetOrCreate(hwnd).m_bHandled = TRUE;
    return 1;
}

int CEngine::ApplyAutoState(HWND hwnd, int eventMode) {
    const CWindowState& state = m_mapWindowState.GetOrCreate(hwnd);
    if ((!eventMode && state.m_bHandled) || state.m_bSaved) return 1;
    const BOOL handledBefore = state.m_bHandled;

    WindowIdentity id(hwnd);
    CWindowSetting setting;
    setting.Load(id.Class(), id.Title());
    if (eventMode && setting.DisableBeforeShow == 1) return 1;

    if (CanBeLayered(hwnd, id.Class(), id.Title()) == 0) {
        ApplyAutoStateOnce(hwnd, 0, setting);
        return 1;
    }

    switch (setting.AutoLayeredMode) {
    case 1:
        if (eventMode) SetStatus(hwnd, 1, setting, 0);
        else ApplyAutoStateOnce(hwnd, 1, setting);
        break;
    case 2:
        if (!eventMode) ApplyAutoStateOnce(hwnd, 0, setting);
        break;
    default:
        if (!eventMode) ApplyAutoStateOnce(hwnd, AsState(setting.IsLastLayered), setting);
        else if (setting.IsLastLayered == 1) SetStatus(hwnd, 1, setting, 0);
        break;
    }

    // Only the scan marks a window handled; a plugin request during an
    // early notification must not stick.
    if (eventMode) m_mapWindowState.GetOrCreate(hwnd).m_bHandled = handledBefore;
    return 1;
}

void CEngine::ScanTick() {
    int proceed = 1;
    RunPass(PluginPass::BeforeScan, nullptr, nullptr, nullptr, &proceed);
    if (proceed == 0) return;
    EnumWindows(&CEngine::ScanWindowProc, reinterpret_cast<LPARAM>(this));
    RunPass(PluginPass::AfterScan, nullptr, nullptr, nullptr, nullptr);
}

BOOL CEngine::ScanWindow(HWND hwnd) {
    if (m_bClosing) return TRUE;

    WindowIdentity id(hwnd);
    // Both tests always run: the eligibility test turns a layered file dialog opaque.
    int canBeLayered = CanBeLayered(hwnd, id.Class(), "");
    int eligible = IsEligibleWindow(hwnd, 0);
    const bool candidate = canBeLayered == 1 && eligible == 1;
    if (candidate) {
        WindowStatus status;
        GetStatus(&status, hwnd, id.Class(), id.Title());
        int apply = 0, proceed = 1;
        RunPass(PluginPass::BeforeScanWindow, &status, nullptr, &apply, &proceed);
        if (apply == 1) ApplyStatus(&status);
        if (proceed == 0) return TRUE;
    }

    if (m_mapWindowState.GetOrCreate(hwnd).m_bHandled) return TRUE;

    // Only the plugins can have changed the window since the first tests.
    if (candidate) {
        canBeLayered = CanBeLayered(hwnd, id.Class(), "");
        eligible = IsEligibleWindow(hwnd, 0);
    }
    if (canBeLayered == 1 && eligible == 1) {
        ApplyAutoState(hwnd, 0);
        WindowStatus status;
        GetStatus(&status, hwnd);
        int apply = 0;
        RunPass(PluginPass::AfterScanWindow, &status, nullptr, &apply, nullptr);
        if (apply == 1) ApplyStatus(&status);
        return TRUE;
    }

    if (IsVisibleTaskbar(hwnd) == 1) KeepSpecialWindow(hwnd);
    return TRUE;
}

BOOL CALLBACK CEngine::ScanWindowProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<CEngine*>(self)->ScanWindow(hwnd);
}

// The taskbar is never marked handled: every tick compares it with its wanted
// state, and the record is read only when it has to change.
void CEngine::KeepSpecialWindow(HWND hwnd) {
    int kind = GetSpecialWindowKind(hwnd);
    if (kind < 0 || kind >= SPECIAL_KIND_COUNT) return;
    int wanted = m_bSpecialLayered[kind] ? 1 : 0;
    if (IsLayered(hwnd) == wanted) return;
    SetStatus(hwnd, wanted, LoadSpecialWindowSetting(kind), 0);
}

void CEngine::LoadSpecialFlags() {
    for (int kind = 0; kind < SPECIAL_KIND_COUNT; ++kind)
        m_bSpecialLayered[kind] = SpecialWanted(LoadSpecialWindowSetting(kind));
}

BOOL CEngine::SpecialLayered(int kind) const {
    return kind >= 0 && kind < SPECIAL_KIND_COUNT ? m_bSpecialLayered[kind] : FALSE;
}

void CEngine::ToggleTaskbar() {
    BOOL& flag = m_bSpecialLayered[SPECIAL_KIND_TASKBAR];
    flag = flag ? FALSE : TRUE;
    CWindowSetting setting = LoadSpecialWindowSetting(SPECIAL_KIND_TASKBAR);
    setting.IsLastLayered = flag;
    setting.SaveLastLayered();
}
