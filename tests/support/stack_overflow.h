// A recursion without end that the compiler cannot turn into a loop, for the
// tests that need a real stack overflow (the test plugin's and the boundary's own).
#pragma once

namespace lt {

// Never equal to a depth: the recursion ends only at the end of the stack.
inline volatile int g_noEnd = -1;

// Each frame holds an array the next one reads through a pointer, so the frame
// must outlive the call: no loop or jump can stand in for it.
__attribute__((noinline)) inline int Recurse(volatile char* outer, int depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(outer[0] + 1);
    frame[1] = 0;
    if (depth == g_noEnd) return frame[0];
    return Recurse(frame, depth + 1) + frame[1];
}

// Overflows the calling thread's stack.
inline int OverflowTheStack() {
    volatile char first[1] = {0};
    return Recurse(first, 0);
}

}  // namespace lt
