// The contract between lumo.exe, LumoHook.dll and lumotoggle.exe: the
// notification message, its codes and the library's exports.
#pragma once
#include <windows.h>

#define LUMO_HOOK_DLL_NAME "LumoHook.dll"

// Sent (never posted) to the main window, with a time-out; the code travels in lParam.
#define WM_HOOKNOTIFY (WM_USER + 10)

enum HookNotifyCode : LPARAM {
    HOOKNOTIFY_MOUSE_ACTION = 0,     // wParam = WM_NCMBUTTONDOWN, removed from the queue
    HOOKNOTIFY_CREATED = 1,          // wParam = the new window
    HOOKNOTIFY_DESTROYED = 2,        // wParam = the window
    HOOKNOTIFY_MOUSE_NOREMOVE = 3,   // wParam = WM_NCMBUTTONDOWN, only peeked at
    HOOKNOTIFY_RESERVED = 4,
    HOOKNOTIFY_ACTIVATE = 5,         // wParam = the window about to be activated
    HOOKNOTIFY_TOGGLE_REQUEST = 5000 // wParam = the foreground window (toggle tool)
};

extern "C" {
HHOOK WINAPI HookStart(HWND hwndNotify);
void WINAPI HookEnd();
}

using PFN_HookStart = decltype(&HookStart);
using PFN_HookEnd = decltype(&HookEnd);
