#include "engine/restore.h"

#include "engine/layered.h"
#include "engine/status_change.h"

void ExitRestore::All() { EnumWindows(&ExitRestore::WindowProc, reinterpret_cast<LPARAM>(this)); }

BOOL ExitRestore::Window(HWND hwnd) {
    int eligible = m_ctx.IsEligibleWindow(hwnd, 0);
    int taskbar = IsVisibleTaskbar(hwnd);
    const CWindowState* state = m_ctx.states.Find(hwnd);
    const bool madeLayered = state && state->m_bMadeLayered;
    // A window that draws itself has nothing to take back, and its drawing would break.
    if ((eligible == 1 || taskbar == 1 || madeLayered) && !m_status.DrawsItself(hwnd)) SetLayered(hwnd, 0, 0, 0, 0, 1);
    return TRUE;
}

BOOL CALLBACK ExitRestore::WindowProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<ExitRestore*>(self)->Window(hwnd);
}

void ExitRestore::MadeLayered() const {
    m_ctx.states.ForEach([](const CWindowState& state) {
        if (!state.m_bMadeLayered) return;
        // A handle another window has taken over since is not this run's to change.
        char cls[sizeof(state.m_szClass)];
        if (GetClassNameA(state.m_hWnd, cls, sizeof(cls)) <= 0 || lstrcmpA(cls, state.m_szClass) != 0) return;
        SetLayered(state.m_hWnd, 0, 0, 0, 0, 1);
    });
}
