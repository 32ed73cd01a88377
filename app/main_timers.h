// The main window's timers: the scan, the sweep of stale state entries, the update check.
#pragma once
#include <windows.h>

enum TimerId : UINT_PTR { TIMER_SCAN = 1, TIMER_SWEEP = 2, TIMER_UPDATE = 3 };
