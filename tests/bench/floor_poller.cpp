// The idle floor: a program that makes the floor's pass every 30 ms on a timer
// of its message loop, as lumo's scan runs, and nothing else; with
// --timer-only just the timer. It runs until it is ended.
#include <windows.h>
#include <cstring>

#include "tests/bench/floor.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int) {
    const bool pass = !args || !std::strstr(args, "--timer-only");
    SetTimer(nullptr, 0, 30, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        if (msg.message == WM_TIMER && pass) bench::FloorPass();
    return 0;
}
