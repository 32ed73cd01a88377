// The tray icon of the running program, and its menu, opened through the real
// tray callback and driven with posted keys.
#pragma once
#include <windows.h>
#include <vector>

#include "tests/support/processes.h"

namespace lt {

// Whether the notification area holds the icon `id` of `owner`.
bool TrayIconShown(HWND owner, UINT id = 166);

// Posts the tray callback (WM_USER + 5) with a right-button press to the main
// window and waits for the visible menu window (#32768) of the process, then
// settleMs more for it to finish measuring and painting.
HWND OpenTrayMenu(const Lumo& lumo, int timeoutMs = 5000, int settleMs = 200);
// Visible menu windows of the process, the first opened first.
std::vector<HWND> MenuWindows(DWORD pid);
// Posts key presses (WM_KEYDOWN + WM_KEYUP) to an open menu, pausing after each.
void PressKeys(HWND menu, const std::vector<UINT>& keys, int pauseMs = 100);
bool WaitMenuClosed(DWORD pid, int timeoutMs = 5000);

}  // namespace lt
