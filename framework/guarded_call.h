// A call into code the program does not trust (a plugin library) behind a
// structured-exception frame of its own. The compiler has no __try for this
// target, so the frame is registered by hand on the thread's FS:[0] chain.
#pragma once
#include <windows.h>

namespace fw {

struct CallFault {
    DWORD code = 0;
    void* address = nullptr;
};

using GuardedFn = int (*)(void* arg);

// Runs fn(arg). When an exception nobody inside handles (an access violation,
// a division by zero, a raised one) leaves fn, the frames above this one are
// unwound as the system unwinds them, fn ends there and false comes back with
// *fault filled: the stack pointer, the registers the caller keeps and the FPU
// control state are as before the call. Destructors of C++ frames in between
// do not run. Calls nest: the innermost frame catches first.
bool GuardedCall(GuardedFn fn, void* arg, int* result, CallFault* fault);

// After a stack overflow the boundary arms the stack's guard page again, or the
// thread's next overflow would find no room for its exception and end the
// thread without a word. Where that cannot be done the thread cannot take
// another, and the fault goes to this handler (the program's last word), which
// does not return; without one the call returns false as for any fault.
using FatalFaultHandler = void (*)(DWORD code);
void SetFatalFaultHandler(FatalFaultHandler handler);

// The same around any callable returning int.
template <class F>
bool Guarded(F& f, int* result, CallFault* fault) {
    return GuardedCall([](void* p) { return (*static_cast<F*>(p))(); }, &f, result, fault);
}

}  // namespace fw
