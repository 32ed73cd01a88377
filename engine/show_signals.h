// How often the scan reads a window it found hidden. A shown window is made
// translucent by the activation notice when its program's events reach a hook
// library, and that notice has the next tick read it; a show without
// activation has no notice (Wine 8 sends no EVENT_OBJECT_SHOW to an event hook,
// and a call-window hook would cost every sent message of every program a
// failed library load under Wine), so such a window is read every few ticks,
// within the 100 ms a show without activation is promised. A hidden window
// whose program's activations are not reported is read at every tick.
#pragma once
#include <windows.h>

// Which hooks run, as the hook thread reports them (WM_HOOKTHREAD_REPORT).
enum HookCoverageBits : unsigned {
    HOOKS_OWN = 1,   // LumoHook.dll's hooks are set
    HOOKS_HOST = 2,  // the host reported LumoHook64.dll's hooks set
    // A hook chain ends at the first hook whose library the program cannot load
    // (Wine), instead of the system running that hook in the thread that set it.
    HOOKS_CHAIN_ENDS_AT_UNLOADABLE = 4,
};

enum class ProgramBits : unsigned char { Unknown, X86, X64 };

// Whether a program's activations reach the main window as hook notices.
// Unknown bits (a process that cannot be opened) are never trusted to.
bool ActivationsReported(unsigned coverage, ProgramBits bits);

// The bitness of a process, asked once per process id by the state map.
ProgramBits ProcessBits(DWORD pid);

// A hidden window with reported activations is read at one tick in this many:
// 3 ticks of 30 ms keep a show without activation within 100 ms. Windows take
// turns by handle, so each tick reads a third of them.
constexpr unsigned kHiddenReadEveryTicks = 3;
inline bool HiddenReadDue(unsigned tick, HWND hwnd) {
    return (tick + static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd) >> 1)) % kHiddenReadEveryTicks == 0;
}
