// The structured-exception frame around calls into plugin code.
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/guarded_call.h"
#include "tests/support/stack_overflow.h"

extern "C" int __cdecl guarded_test_trash_and_fault(void*);

// Leaves junk in every register the caller keeps and on the stack, then writes
// through a null pointer: the boundary must put all of it right.
asm(R"(
    .text
    .globl _guarded_test_trash_and_fault
_guarded_test_trash_and_fault:
    pushl $0x11111111
    pushl $0x22222222
    movl $0x0BAD0001, %ebx
    movl $0x0BAD0002, %esi
    movl $0x0BAD0003, %edi
    movl $0x0BAD0004, %ebp
    std
    movl $0, %eax
    movl $1, (%eax)
    ret
)");

namespace {

DWORD StackPointer() {
    DWORD esp;
    asm volatile("movl %%esp, %0" : "=r"(esp));
    return esp;
}

int Fault(void*) {
    *static_cast<volatile int*>(nullptr) = 1;
    return 7;
}
int Divide(void* zero) { return 10 / *static_cast<volatile int*>(zero); }
int Raise(void*) {
    RaiseException(0xE0001234, 0, 0, nullptr);
    return 7;
}
int Returns(void* value) { return *static_cast<int*>(value); }

int Overflow(void*) { return lt::OverflowTheStack(); }
// About 300 frames of 260 bytes and more: far deeper than the page below the stack pointer.
__attribute__((noinline)) int Deep(volatile char* outer, int depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(outer[0] + 1);
    return depth == 0 ? frame[0] : Deep(frame, depth - 1) + frame[0];
}
int DeepButBounded(void*) {
    volatile char first[1] = {0};
    return Deep(first, 300) > 0 ? 7 : 0;
}

TEST(GuardedCall, FaultsAreCaughtAndReturnsPassThrough) {
    int zero = 0, seven = 7;
    struct Row {
        const char* name;
        fw::GuardedFn fn;
        void* arg;
        DWORD code;  // 0: returns normally
    } rows[] = {
        {"null write", Fault, nullptr, EXCEPTION_ACCESS_VIOLATION},
        {"division by zero", Divide, &zero, EXCEPTION_INT_DIVIDE_BY_ZERO},
        {"raised exception", Raise, nullptr, 0xE0001234},
        {"register and stack junk", guarded_test_trash_and_fault, nullptr, EXCEPTION_ACCESS_VIOLATION},
        {"plain return", Returns, &seven, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int result = -1;
        fw::CallFault fault;
        const DWORD esp = StackPointer();
        const bool returned = fw::GuardedCall(r.fn, r.arg, &result, &fault);
        EXPECT_EQ(esp, StackPointer());
        EXPECT_EQ(r.code == 0, returned);
        EXPECT_EQ(r.code, fault.code);
        EXPECT_EQ(r.code ? -1 : 7, result);
    }
}

// Values the compiler keeps in registers across the call survive a fault, the
// chain of frames is as before, and the FPU is usable with its control word.
TEST(GuardedCall, CallerStateSurvivesAFault) {
    volatile int seed = 3;
    int a = seed * 5, b = seed * 7, c = seed * 11, d = seed * 13;
    void* chainBefore;
    asm volatile("movl %%fs:0, %0" : "=r"(chainBefore));
    unsigned short cwBefore;
    asm volatile("fnstcw %0" : "=m"(cwBefore));
    auto changeFpuThenFault = [] {
        unsigned short cw = 0x0C7F;  // round toward zero, single precision
        asm volatile("fldcw %0\n\tfld1\n\tfld1" : : "m"(cw));
        *static_cast<volatile int*>(nullptr) = 1;
        return 0;
    };
    fw::CallFault fault;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fw::Guarded(changeFpuThenFault, nullptr, &fault));
    EXPECT_EQ(15 + 21 + 33 + 39, a + b + c + d);
    void* chainAfter;
    asm volatile("movl %%fs:0, %0" : "=r"(chainAfter));
    EXPECT_EQ(chainBefore, chainAfter);
    unsigned short cwAfter;
    asm volatile("fnstcw %0" : "=m"(cwAfter));
    EXPECT_EQ(cwBefore, cwAfter);
    volatile double x = 1.0;
    EXPECT_DOUBLE_EQ(2.5, x * 2.5) << "the x87 stack the call left is cleared";
}

TEST(GuardedCall, NestedCallsCatchInnermostFirst) {
    int innerReturned = -1;
    auto faultsInside = [&] {
        fw::CallFault inner;
        innerReturned = fw::GuardedCall(Fault, nullptr, nullptr, &inner) ? 1 : 0;
        return 42;  // the outer call goes on after the inner fault
    };
    int result = 0;
    fw::CallFault fault;
    EXPECT_TRUE(fw::Guarded(faultsInside, &result, &fault));
    EXPECT_EQ(0, innerReturned);
    EXPECT_EQ(42, result);

    auto faultsAfterInner = [] {
        int seven = 7, value = 0;
        fw::GuardedCall(Returns, &seven, &value, nullptr);
        *static_cast<volatile int*>(nullptr) = value;
        return 0;
    };
    EXPECT_FALSE(fw::Guarded(faultsAfterInner, &result, &fault));
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), fault.code);
}

// An overflow uses the stack's guard page up. Unless the boundary arms it
// again, the next overflow on the thread meets the stack's end with no room for
// its exception, and the thread dies without a word. Between the overflows the
// stack still grows as far as a call needs.
TEST(GuardedCall, EveryStackOverflowIsCaught) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        fw::CallFault fault;
        const DWORD esp = StackPointer();
        EXPECT_FALSE(fw::GuardedCall(Overflow, nullptr, nullptr, &fault));
        EXPECT_EQ(static_cast<DWORD>(EXCEPTION_STACK_OVERFLOW), fault.code);
        EXPECT_EQ(esp, StackPointer());
        int result = 0;
        EXPECT_TRUE(fw::GuardedCall(DeepButBounded, nullptr, &result, &fault));
        EXPECT_EQ(7, result);
    }
}

}  // namespace
