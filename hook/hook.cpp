// LumoHook.dll: system-wide mouse, CBT and shell hooks that report window
// events and wheel presses to the main window with WM_HOOKNOTIFY.
// The system maps this library into every hooked process; all copies meet in
// the shared section below.
#include "hook/hook_api.h"

// One copy for all processes; the padding makes the section exactly one page.
#define SHARED __attribute__((section(LUMO_HOOK_SHARED_SECTION), shared))
HookSharedData g_shared SHARED = {};
static char g_padding[4096 - sizeof(HookSharedData)] SHARED __attribute__((used, aligned(4))) = {};

// Per process: this library's module in the process it was loaded into.
HINSTANCE g_hInstance = nullptr;

namespace {

void Notify(WPARAM wParam, LPARAM code) {
    // Synchronous: the event waits until the main window has acted on it.
    SendMessageA(g_shared.hWndNotify, WM_HOOKNOTIFY, wParam, code);
}

}  // namespace

// Titled, visible, enabled, and either a dialog box or without parent/owner.
BOOL IsNotifyTarget(HWND hwnd) {
    char text[256];
    if (GetWindowTextA(hwnd, text, sizeof(text)) <= 0) return FALSE;
    if (IsWindowVisible(hwnd) != TRUE) return FALSE;
    if (IsWindowEnabled(hwnd) != TRUE) return FALSE;
    char cls[256];
    if (GetClassNameA(hwnd, cls, sizeof(cls)) <= 0) return FALSE;
    if (lstrcmpA(cls, "#32770") == 0) return TRUE;
    return GetParent(hwnd) == nullptr ? TRUE : FALSE;
}

// Chains first: the press is never swallowed, and the code tells the receiver
// whether the message is being removed (HC_ACTION) or only peeked at.
LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(g_shared.hMouseHook, nCode, wParam, lParam);
    if (wParam == WM_NCMBUTTONDOWN) Notify(WM_NCMBUTTONDOWN, nCode);
    return result;
}

// Before the activation takes place, so a new window is translucent before it paints.
LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_ACTIVATE && IsNotifyTarget(reinterpret_cast<HWND>(wParam)))
        Notify(wParam, HOOKNOTIFY_ACTIVATE);
    return CallNextHookEx(g_shared.hCbtHook, nCode, wParam, lParam);
}

// Destroyed windows go unfiltered, so the receiver can forget every window it knows.
LRESULT CALLBACK ShellProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HSHELL_WINDOWCREATED && IsNotifyTarget(reinterpret_cast<HWND>(wParam)))
        Notify(wParam, HOOKNOTIFY_CREATED);
    if (nCode == HSHELL_WINDOWDESTROYED) Notify(wParam, HOOKNOTIFY_DESTROYED);
    return CallNextHookEx(g_shared.hShellHook, nCode, wParam, lParam);
}

extern "C" {

// The target is stored before any hook exists, so no hook sees an old one.
// Hooks of an earlier call are not removed here: callers call HookEnd first.
HHOOK WINAPI HookStart(HWND hwndNotify) {
    g_shared.hWndNotify = hwndNotify;
    g_shared.hMouseHook = SetWindowsHookExA(WH_MOUSE, MouseProc, g_hInstance, 0);
    g_shared.hCbtHook = SetWindowsHookExA(WH_CBT, CbtProc, g_hInstance, 0);
    g_shared.hShellHook = SetWindowsHookExA(WH_SHELL, ShellProc, g_hInstance, 0);
    return g_shared.hCbtHook;
}

// g_shared.hWndNotify stays: a hook still running elsewhere sends to a known window.
void WINAPI HookEnd() {
    HHOOK* const hooks[] = {&g_shared.hMouseHook, &g_shared.hCbtHook, &g_shared.hShellHook};
    for (HHOOK* hook : hooks) {
        if (*hook) {
            UnhookWindowsHookEx(*hook);
            *hook = nullptr;
        }
    }
}

BOOL WINAPI DllMain(HINSTANCE hinst, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_hInstance = hinst;
    return TRUE;
}

}  // extern "C"
