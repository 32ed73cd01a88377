// LumoHook.dll (and, built for x64, LumoHook64.dll): system-wide mouse, CBT and
// shell hooks that report window events and wheel presses to the main window
// with WM_HOOKNOTIFY. The system maps this library into every hooked process of
// its bitness; all copies meet in the shared section below.
#include "hook/hook_api.h"

// One copy for all processes; the padding makes the section exactly one page.
#define SHARED __attribute__((section(LUMO_HOOK_SHARED_SECTION), shared))
HookSharedData g_shared SHARED = {};
static char g_padding[4096 - sizeof(HookSharedData)] SHARED __attribute__((used, aligned(4))) = {};

// Per process: this library's module in the process it was loaded into, and
// the slot marking a thread that waits in Notify.
HINSTANCE g_hInstance = nullptr;
DWORD g_tlsWaiting = TLS_OUT_OF_INDEXES;
// In the process that set the hooks: the thread that did. It has no windows of
// its own, so every call it gets is one the system marshalled from a program of
// the other bitness, which the other library reports.
DWORD g_hookThread = 0;

namespace {

// Long enough for the main window to act on an event, short enough that a busy
// lumo.exe never holds up another program's activation or click for long.
const UINT kNotifyTimeoutMs = 300;

// window: sent first and not waited for; sent messages are taken in the
// order they came, so it arrives just before the notice it belongs to.
void Notify(WPARAM wParam, LPARAM code, HWND window = nullptr) {
    // While this thread waits, it handles the messages sent to it, and one of them
    // can raise another event (a second activation request): that one is not
    // reported, or nested waits would add up past the bound. The scan finds it.
    if (g_tlsWaiting != TLS_OUT_OF_INDEXES) {
        if (TlsGetValue(g_tlsWaiting)) return;
        TlsSetValue(g_tlsWaiting, reinterpret_cast<void*>(1));
    }
    if (window) SendNotifyMessageA(g_shared.hWndNotify, WM_HOOKNOTIFY, reinterpret_cast<WPARAM>(window), HOOKNOTIFY_MOUSE_WINDOW);
    // Synchronous within the bound: the event waits while the main window acts on
    // it. No SMTO_BLOCK: while waiting, this thread still handles the messages the
    // main window sends to its windows (the style change of the one being activated).
    DWORD_PTR result = 0;
    SendMessageTimeoutA(g_shared.hWndNotify, WM_HOOKNOTIFY, wParam, code, SMTO_ABORTIFHUNG, kNotifyTimeoutMs, &result);
    if (g_tlsWaiting != TLS_OUT_OF_INDEXES) TlsSetValue(g_tlsWaiting, nullptr);
}

bool MarshalledFromOtherBitness() { return g_hookThread != 0 && GetCurrentThreadId() == g_hookThread; }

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
// A second press within the double-click time arrives as WM_NCMBUTTONDBLCLK and
// is reported as the press it is. A press being removed, the one acted on, is
// preceded by its window, so the receiver need not look for it under the cursor.
LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(g_shared.hMouseHook, nCode, wParam, lParam);
    if ((wParam == WM_NCMBUTTONDOWN || wParam == WM_NCMBUTTONDBLCLK) && !MarshalledFromOtherBitness()) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        Notify(WM_NCMBUTTONDOWN, nCode, nCode == HC_ACTION && mouse ? mouse->hwnd : nullptr);
    }
    return result;
}

// Before the activation takes place, so a new window is translucent before it paints.
LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_ACTIVATE && !MarshalledFromOtherBitness() && IsNotifyTarget(reinterpret_cast<HWND>(wParam)))
        Notify(wParam, HOOKNOTIFY_ACTIVATE);
    return CallNextHookEx(g_shared.hCbtHook, nCode, wParam, lParam);
}

// Destroyed windows go unfiltered, so the receiver can forget every window it knows.
LRESULT CALLBACK ShellProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (!MarshalledFromOtherBitness()) {
        if (nCode == HSHELL_WINDOWCREATED && IsNotifyTarget(reinterpret_cast<HWND>(wParam)))
            Notify(wParam, HOOKNOTIFY_CREATED);
        if (nCode == HSHELL_WINDOWDESTROYED) Notify(wParam, HOOKNOTIFY_DESTROYED);
    }
    return CallNextHookEx(g_shared.hShellHook, nCode, wParam, lParam);
}

extern "C" {

// The target is stored before any hook exists, so no hook sees an old one.
// Hooks of an earlier call are not removed here: callers call HookEnd first.
HHOOK WINAPI HookStart(HWND hwndNotify) {
    g_shared.hWndNotify = hwndNotify;
    g_hookThread = GetCurrentThreadId();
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
    if (reason == DLL_PROCESS_ATTACH) {
        g_hInstance = hinst;
        g_tlsWaiting = TlsAlloc();
    } else if (reason == DLL_PROCESS_DETACH && g_tlsWaiting != TLS_OUT_OF_INDEXES) {
        TlsFree(g_tlsWaiting);
    }
    return TRUE;
}

}  // extern "C"
