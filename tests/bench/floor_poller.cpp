// The idle floor: a program that makes the floor's pass every 30 ms on a timer
// of its message loop, as lumo's scan runs, and nothing else. It runs until
// it is ended.
#include <windows.h>

#include "tests/bench/floor.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    SetTimer(nullptr, 0, 30, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        if (msg.message == WM_TIMER) bench::FloorPass();
    return 0;
}
