// The restore at exit: windows the program may act on and the taskbar go back
// to opaque. No record is read and no plugin is asked.
#include "engine/engine.h"
#include "engine/layered.h"

void CEngine::RestoreAll() { EnumWindows(&CEngine::RestoreWindowProc, reinterpret_cast<LPARAM>(this)); }

BOOL CEngine::RestoreWindow(HWND hwnd) {
    int eligible = IsEligibleWindow(hwnd, 0);
    int taskbar = IsVisibleTaskbar(hwnd);
    if (eligible == 1 || taskbar == 1) SetLayered(hwnd, 0, 0, 0, 0, 1);
    return TRUE;
}

BOOL CALLBACK CEngine::RestoreWindowProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<CEngine*>(self)->RestoreWindow(hwnd);
}
