// The DPI a window, a point of the screen or a metric is at. The program is
// per-monitor aware (v2) where the system has it and system-aware below: there
// every DPI asked for is the system's, and every answer is what the plain
// calls give. The calls of later systems are bound at run time; without them
// the answer is the system DPI's.
#pragma once
#include <windows.h>

#include "framework/raii.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif

namespace fw {

constexpr int kBaseDpi = 96;

// A length given at 96 DPI, at `dpi`.
inline int ScaleToDpi(int length96, int dpi) { return MulDiv(length96, dpi, kBaseDpi); }

int SystemDpi();
// What the window is laid out at: its monitor's DPI when it is per-monitor
// aware, else the system's.
int WindowDpi(HWND hwnd);
// The DPI of the monitor at `pt` for this thread: the system's unless the
// thread is per-monitor aware.
int DpiAtPoint(POINT pt);
// GetSystemMetrics(index) as at `dpi`.
int MetricForDpi(int index, int dpi);
// The menu font of the non-client metrics at `dpi`; null when the system gives none.
Font MenuFontForDpi(int dpi);

// Before the first window: a thread that the manifest made per-monitor aware
// without v2 (Windows 10 before 1703, Wine) is made system-aware, since only v2
// scales dialogs and their frames. Returns whether the thread is per-monitor aware.
bool SettleDpiAwareness();
bool ThreadIsPerMonitorAware();

}  // namespace fw
