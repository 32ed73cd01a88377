// A window's title and class name as the engine reads them: fixed 256-byte
// buffers (at most 255 characters), so the scan allocates nothing for them.
#pragma once
#include <windows.h>

struct WindowIdentity {
    char title[256];
    char cls[256];

    explicit WindowIdentity(HWND hwnd) {
        title[0] = '\0';
        cls[0] = '\0';
        GetWindowTextA(hwnd, title, sizeof(title));
        GetClassNameA(hwnd, cls, sizeof(cls));
    }
};
