// The floor the scan is measured against: one EnumWindows pass that reads each
// top-level window's extended style, title and class, the least a scan that
// finds new windows must do.
#pragma once
#include <windows.h>

namespace bench {

inline BOOL CALLBACK FloorProc(HWND hwnd, LPARAM count) {
    char title[256], cls[256];
    GetWindowLongA(hwnd, GWL_EXSTYLE);
    GetWindowTextA(hwnd, title, sizeof(title));
    GetClassNameA(hwnd, cls, sizeof(cls));
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// The pass; returns the number of top-level windows.
inline int FloorPass() {
    int count = 0;
    EnumWindows(FloorProc, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace bench
