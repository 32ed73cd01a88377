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

// The same around any callable returning int.
template <class F>
bool Guarded(F& f, int* result, CallFault* fault) {
    return GuardedCall([](void* p) { return (*static_cast<F*>(p))(); }, &f, result, fault);
}

}  // namespace fw
