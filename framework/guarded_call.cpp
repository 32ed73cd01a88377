#include "framework/guarded_call.h"

#include <cstddef>

#if !defined(__i386__)
#error "the guarded call registers an x86 frame on FS:[0]"
#endif

namespace {

// Its first two fields are the system's registration record, so the record's
// address is the frame's; the rest is what the resume needs.
struct GuardFrame {
    GuardFrame* next;
    void* handler;
    DWORD savedEsp;   // after the entry's pushes of ebp, ebx, esi, edi
    DWORD fpuControl;
    DWORD mxcsr;
    int faulted;
    fw::CallFault fault;
};
static_assert(offsetof(GuardFrame, savedEsp) == 8 && offsetof(GuardFrame, fpuControl) == 12 &&
                  offsetof(GuardFrame, mxcsr) == 16,
              "the offsets the assembly below uses");

}  // namespace

extern "C" {

int __cdecl lumo_guarded_enter(GuardFrame* frame, fw::GuardedFn fn, void* arg);
void __cdecl lumo_guarded_resume(GuardFrame* frame) __attribute__((noreturn));

EXCEPTION_DISPOSITION __cdecl lumo_guarded_handler(EXCEPTION_RECORD* record, void* establisher, CONTEXT*, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    GuardFrame* frame = static_cast<GuardFrame*>(establisher);
    frame->faulted = 1;
    frame->fault.code = record->ExceptionCode;
    frame->fault.address = record->ExceptionAddress;
    // Lets every frame registered above this one clean up, and leaves this
    // one first on the chain; then the entry returns as if fn had.
    RtlUnwind(establisher, nullptr, record, nullptr);
    lumo_guarded_resume(frame);
}

}  // extern "C"

// Offsets: next 0, handler 4, savedEsp 8, fpuControl 12, mxcsr 16.
asm(R"(
    .text
    .globl _lumo_guarded_enter
_lumo_guarded_enter:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 8(%ebp), %eax
    movl %esp, 8(%eax)
    fnstcw 12(%eax)
    stmxcsr 16(%eax)
    movl %fs:0, %edx
    movl %edx, 0(%eax)
    movl $_lumo_guarded_handler, 4(%eax)
    movl %eax, %fs:0
    pushl 16(%ebp)
    call *12(%ebp)
    movl 8(%ebp), %ecx
    movl 0(%ecx), %edx
    movl %edx, %fs:0
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .globl _lumo_guarded_resume
_lumo_guarded_resume:
    movl 4(%esp), %ecx
    movl 0(%ecx), %edx
    movl %edx, %fs:0
    movl 8(%ecx), %esp
    fninit
    fldcw 12(%ecx)
    ldmxcsr 16(%ecx)
    cld
    xorl %eax, %eax
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

fw::FatalFaultHandler g_fatal = nullptr;

// What the CRT's _resetstkoflw does (XP's msvcrt has none): the page below the
// stack pointer, committed, becomes the guard page again. The stack grows past
// it as before, the system moving the guard down page by page to where the
// next overflow is raised. The lowest page of the stack is never the guard.
bool ArmStackGuard() {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const UINT_PTR page = si.dwPageSize;
    volatile char here = 0;
    MEMORY_BASIC_INFORMATION mbi;
    if (!VirtualQuery(const_cast<char*>(&here), &mbi, sizeof(mbi))) return false;
    char* const bottom = static_cast<char*>(mbi.AllocationBase);
    char* const guard = reinterpret_cast<char*>((reinterpret_cast<UINT_PTR>(&here) & ~(page - 1)) - page);
    if (guard < bottom + page) return false;
    DWORD old = 0;
    return VirtualAlloc(guard, page, MEM_COMMIT, PAGE_READWRITE) &&
           VirtualProtect(guard, page, PAGE_READWRITE | PAGE_GUARD, &old);
}

}  // namespace

namespace fw {

void SetFatalFaultHandler(FatalFaultHandler handler) { g_fatal = handler; }

bool GuardedCall(GuardedFn fn, void* arg, int* result, CallFault* fault) {
    // volatile: written by the handler behind the compiler's back.
    volatile GuardFrame frame{};
    GuardFrame* f = const_cast<GuardFrame*>(&frame);
    const int value = lumo_guarded_enter(f, fn, arg);
    if (frame.faulted) {
        if (f->fault.code == EXCEPTION_STACK_OVERFLOW && !ArmStackGuard() && g_fatal) g_fatal(f->fault.code);
        if (fault) *fault = f->fault;
        return false;
    }
    if (result) *result = value;
    return true;
}

}  // namespace fw
