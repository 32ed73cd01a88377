// The contract between lumo.exe, LumoHook.dll and lumotoggle.exe: the
// notification message, its codes, the library's exports and its shared data.
#pragma once
#include <windows.h>
#include <cstddef>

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

// The library's shared section (".shareda", one page, zero at load): one copy
// for every process the hooks run in. The main window's handle comes last.
struct HookSharedData {
    HHOOK hMouseHook;
    HHOOK hCbtHook;
    HHOOK hShellHook;
    HWND hWndNotify;
};
#define LUMO_HOOK_SHARED_SECTION ".shareda"
static_assert(sizeof(HookSharedData) == 16 && offsetof(HookSharedData, hCbtHook) == 4 &&
                  offsetof(HookSharedData, hShellHook) == 8 && offsetof(HookSharedData, hWndNotify) == 12,
              "the shared layout other copies of the library rely on");

extern "C" {
HHOOK WINAPI HookStart(HWND hwndNotify);
void WINAPI HookEnd();
}

using PFN_HookStart = decltype(&HookStart);
using PFN_HookEnd = decltype(&HookEnd);
