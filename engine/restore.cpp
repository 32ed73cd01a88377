// The restore at exit: windows the program may act on, the taskbar, and every
// window this run made translucent (hidden in the tray or disabled behind a
// modal dialog by now) go back to opaque. No record is read and no plugin is asked.
#include "engine/engine.h"
#include "engine/layered.h"

void CEngine::RestoreAll() { EnumWindows(&CEngine::RestoreWindowProc, reinterpret_cast<LPARAM>(this)); }

BOOL CEngine::RestoreWindow(HWND hwnd) {
    int eligible = IsEligibleWindow(hwnd, 0);
    int taskbar = IsVisibleTaskbar(hwnd);
    const CWindowState* state = m_mapWindowState.Find(hwnd);
    const bool madeLayered = state && state->m_bMadeLayered;
    // A window that draws itself has nothing to take back, and its drawing would break.
    if ((eligible == 1 || taskbar == 1 || madeLayered) && !DrawsItself(hwnd)) SetLayered(hwnd, 0, 0, 0, 0, 1);
    return TRUE;
}

BOOL CALLBACK CEngine::RestoreWindowProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<CEngine*>(self)->RestoreWindow(hwnd);
}

void CEngine::RestoreMadeLayered() {
    m_mapWindowState.ForEach([](const CWindowState& state) {
        if (!state.m_bMadeLayered) return;
        // A handle another window has taken over since is not this run's to change.
        char cls[sizeof(state.m_szClass)];
        if (GetClassNameA(state.m_hWnd, cls, sizeof(cls)) <= 0 || lstrcmpA(cls, state.m_szClass) != 0) return;
        SetLayered(state.m_hWnd, 0, 0, 0, 0, 1);
    });
}

void CEngine::StopChanges(DWORD boundMs, DWORD faultingThread) {
    InterlockedExchange(&m_lStopped, 1);
    if (faultingThread == m_dwThread) return;
    const DWORD start = GetTickCount();
    while (m_lChanging != 0 && GetTickCount() - start < boundMs) Sleep(1);
}
