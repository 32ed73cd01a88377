// The contract between lumo.exe, LumoHook.dll, lumotoggle.exe and, on 64-bit
// Windows, LumoHook64.dll and its host lumohook64.exe: the notification
// message, its codes, the libraries' exports and their shared data. One source
// builds both libraries; a window handle travels in 32 bits between them.
#pragma once
#include <windows.h>
#include <cstddef>

#define LUMO_HOOK_DLL_NAME "LumoHook.dll"
// The 64-bit library and the program that sets its hooks, both beside lumo.exe.
#define LUMO_HOOK64_DLL_NAME "LumoHook64.dll"
#define LUMO_HOOK64_HOST_NAME "lumohook64.exe"

// Sent (never posted) to the main window, with a time-out but for code 6; the code travels in lParam.
#define WM_HOOKNOTIFY (WM_USER + 10)

// A wheel press's notice has no room for its window (wParam and lParam are
// cut to 32 bits between bitnesses): the libraries send a removed press's
// window just before it, in a notice of its own that they do not wait for
// (SendNotifyMessage), and a press notice without one stands for the window
// under the cursor.
enum HookNotifyCode : LPARAM {
    HOOKNOTIFY_MOUSE_ACTION = 0,     // wParam = WM_NCMBUTTONDOWN, removed from the queue
    HOOKNOTIFY_CREATED = 1,          // wParam = the new window
    HOOKNOTIFY_DESTROYED = 2,        // wParam = the window
    HOOKNOTIFY_MOUSE_NOREMOVE = 3,   // wParam = WM_NCMBUTTONDOWN, only peeked at
    HOOKNOTIFY_RESERVED = 4,
    HOOKNOTIFY_ACTIVATE = 5,         // wParam = the window about to be activated
    HOOKNOTIFY_MOUSE_WINDOW = 6,     // wParam = the window of the press whose code 0 follows
    HOOKNOTIFY_TOGGLE_REQUEST = 5000 // wParam = the foreground window (toggle tool)
};

// The library's shared section (".shareda", one page, zero at load): one copy
// for every process the hooks run in. The main window's handle comes last.
// Each bitness has its own section: the copies of one library meet there.
struct HookSharedData {
    HHOOK hMouseHook;
    HHOOK hCbtHook;
    HHOOK hShellHook;
    HWND hWndNotify;
};
#define LUMO_HOOK_SHARED_SECTION ".shareda"
#ifdef _WIN64
static_assert(sizeof(HookSharedData) == 32 && offsetof(HookSharedData, hCbtHook) == 8 &&
                  offsetof(HookSharedData, hShellHook) == 16 && offsetof(HookSharedData, hWndNotify) == 24,
              "the shared layout other copies of the 64-bit library rely on");
#else
static_assert(sizeof(HookSharedData) == 16 && offsetof(HookSharedData, hCbtHook) == 4 &&
                  offsetof(HookSharedData, hShellHook) == 8 && offsetof(HookSharedData, hWndNotify) == 12,
              "the shared layout other copies of the library rely on");
#endif

// The host lumohook64.exe: started as
// `lumohook64.exe <main window> <lumo's process id> <lumo's hook thread id>`, all
// decimal. Lumo talks to its thread with these thread messages (WM_QUIT ends it),
// and the host tells lumo's hook thread each time its hooks are set.
#define LUMO_HOST_HOOKS_DOWN (WM_APP + 1)
#define LUMO_HOST_HOOKS_UP (WM_APP + 2)
#define LUMO_HOST_HOOKS_SET (WM_APP + 3)
// The host's exit codes that are no crash.
enum HostExitCode : DWORD {
    HOST_EXIT_DONE = 0,          // told to end, or lumo ended
    HOST_EXIT_BAD_ARGUMENTS = 2, // not started by a running lumo.exe for its main window
    HOST_EXIT_NO_LIBRARY = 3,    // LumoHook64.dll missing or unloadable
};

extern "C" {
HHOOK WINAPI HookStart(HWND hwndNotify);
void WINAPI HookEnd();
}

using PFN_HookStart = decltype(&HookStart);
using PFN_HookEnd = decltype(&HookEnd);
