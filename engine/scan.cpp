// The policy of the engine: the one status-change path, the automatic state a
// window gets when it is first met, the 30 ms scan, the window command and the
// restore at exit. State entries are looked up again after every call that
// can run plugins, since a plugin may pump messages that remove entries.
#include "app/main_dlg.h"
#include "engine/command_rules.h"
#include "engine/layered.h"
#include "engine/window_identity.h"
#include "plugins/nesting.h"

// Flags and stored states count as translucent only when exactly 1, so a
// hand-edited value cannot make the engine retry a window at every tick.
static int AsState(int value) { return value == 1 ? 1 : 0; }

int CMainDlg::SetStatus(HWND hwnd, int layered, CWindowSetting setting, int save) {
    // Plugins re-enter through ApplyStatus and the callback; one that always
    // asks again would recurse until the stack ends.
    NestingGuard nesting(m_nSetStatusDepth, kMaxSetStatusDepth);
    if (!nesting.Entered()) return 1;
    if (setting.DisableSetting == 1) return 1;

    int rate = setting.IsUseUniqueTransparentRate == 1 ? setting.UniqueLayeredRate : m_nDefaultLayeredRate;
    WindowStatus requested{hwnd, layered, rate, setting.IsUseColorKey, setting.ColorKey};
    WindowStatus current;
    GetStatus(&current, hwnd);
    int apply = 0, proceed = 1;
    PassBeforeSetStatus(&current, &requested, &apply, &proceed);
    if (apply == 0 && proceed == 0) return 1;

    int target = layered, useColorKey = setting.IsUseColorKey;
    COLORREF colorKey = setting.ColorKey;
    if (apply == 1) {
        target = requested.bLayered;
        rate = requested.nRate;
        useColorKey = requested.bUseColorKey;
        colorKey = requested.crColorKey;
    }
    // Changing another program's window waits for it, and meanwhile a toggle
    // can arrive through the hook and change the same window: that change is
    // newer than this one, so it keeps its remembered state.
    const unsigned writesBefore = m_nStatusWrites;
    SetLayered(hwnd, target, rate, useColorKey, colorKey, 0);
    const CWindowState* written = m_mapWindowState.Find(hwnd);
    if (!written || written->m_nWrittenBy <= writesBefore) {
        if (save == 1) {
            setting.IsLastLayered = target;
            setting.SaveLastLayered();
        }
        CWindowState& state = m_mapWindowState.GetOrCreate(hwnd);
        state.m_crColorKey = colorKey;
        state.m_bUseColorKey = useColorKey;
        state.m_bSaved = save;
        state.m_nWrittenBy = ++m_nStatusWrites;
    }

    WindowStatus status;
    GetStatus(&status, hwnd);
    apply = 0;
    PassAfterSetStatus(&status, &apply);
    if (apply == 1) ApplyStatus(&status);
    return 1;
}

int CMainDlg::ApplyAutoStateOnce(HWND hwnd, int target, CWindowSetting& setting) {
    if (IsEligibleWindow(hwnd, 0) != 1) return 1;
    if (IsLayered(hwnd) != target) SetStatus(hwnd, target, setting, 0);
    // A vetoed change or one that did not take leaves the window for the next tick.
    if (IsLayered(hwnd) == target) m_mapWindowState.GetOrCreate(hwnd).m_bHandled = TRUE;
    return 1;
}

int CMainDlg::ApplyAutoState(HWND hwnd, int eventMode) {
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

BOOL CMainDlg::ScanWindow(HWND hwnd) {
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
        PassBeforeScanWindow(&status, &apply, &proceed);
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
        PassAfterScanWindow(&status, &apply);
        if (apply == 1) ApplyStatus(&status);
        return TRUE;
    }

    if (IsVisibleTaskbar(hwnd) == 1) KeepSpecialWindow(hwnd);
    return TRUE;
}

// The taskbar is never marked handled: every tick compares it with its wanted
// state, and the record is read only when it has to change.
void CMainDlg::KeepSpecialWindow(HWND hwnd) {
    int kind = GetSpecialWindowKind(hwnd);
    if (kind < 0 || kind >= SPECIAL_KIND_COUNT) return;
    int wanted = m_bSpecialLayered[kind] ? 1 : 0;
    if (IsLayered(hwnd) == wanted) return;
    SetStatus(hwnd, wanted, LoadSpecialWindowSetting(kind), 0);
}

int CMainDlg::WindowCommand(HWND hwnd, int origin) {
    WindowIdentity id(hwnd);
    if (CanBeLayered(hwnd, id.Class(), id.Title()) == 0) return 1;

    WindowStatus status;
    GetStatus(&status, hwnd, id.Class(), id.Title());
    int apply = 0, proceed = 1;
    PassMouseClick(&status, &apply, &proceed);
    if (apply == 1) ApplyStatus(&status);
    if (proceed == 0) return 1;

    switch (ChooseCommandAction(origin, ReadModifierKeys())) {
    case CommandAction::Toggle: {
        CWindowSetting setting;
        setting.Load(id.Class(), id.Title());
        m_mapWindowState.GetOrCreate(hwnd).m_bHandled = TRUE;
        SetStatus(hwnd, IsLayered(hwnd) == 0 ? 1 : 0, setting, 1);
        break;
    }
    case CommandAction::RatePopup:
    case CommandAction::SettingsDialog:
        break;  // the slider popup and the per-window settings dialog open here
    }
    return 1;
}

BOOL CMainDlg::RestoreWindow(HWND hwnd) {
    int eligible = IsEligibleWindow(hwnd, 0);
    int taskbar = IsVisibleTaskbar(hwnd);
    if (eligible == 1 || taskbar == 1) SetLayered(hwnd, 0, 0, 0, 0, 1);
    return TRUE;
}

BOOL CALLBACK CMainDlg::ScanWindowProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<CMainDlg*>(self)->ScanWindow(hwnd);
}

BOOL CALLBACK CMainDlg::RestoreWindowProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<CMainDlg*>(self)->RestoreWindow(hwnd);
}
