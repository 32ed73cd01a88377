// The idle floor: a program that makes the floor's pass every 30 ms on a timer
// of its message loop, as lumo's scan runs, and nothing else; with
// --timer-only just the timer, with --enum-only a bare EnumWindows pass whose
// callback only counts. It runs until it is ended.
#include <windows.h>
#include <cstring>

#include "tests/bench/floor.h"

namespace {

BOOL CALLBACK CountOnly(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int) {
    const bool pass = !args || !std::strstr(args, "--timer-only");
    const bool bare = args && std::strstr(args, "--enum-only");
    SetTimer(nullptr, 0, 30, nullptr);
    MSG msg;
    int count = 0;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message != WM_TIMER || !pass) continue;
        if (bare) EnumWindows(CountOnly, reinterpret_cast<LPARAM>(&count));
        else bench::FloorPass();
    }
    return 0;
}
