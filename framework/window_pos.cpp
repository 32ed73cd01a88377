/*
 * Works out a centred position that stays within limits, then moves the window there without
 * resizing or activating it.
 */
#include "framework/window_pos.h"

namespace fw {

namespace {
LONG Fit(LONG pos, LONG size, LONG low, LONG high) {
    // The low edge is checked last, so it wins: size 300 at 50 in 0..200 becomes -100, then 0.
    if (pos + size > high) pos = high - size;
    if (pos < low) pos = low;
    return pos;
}
}  // namespace

RECT CenteredRect(const RECT& window, const RECT& over, const RECT& limit) {
    const LONG w = window.right - window.left, h = window.bottom - window.top;
    // A width of 400 over 0..1000 starts at 300.
    LONG x = over.left + ((over.right - over.left) - w) / 2;
    LONG y = over.top + ((over.bottom - over.top) - h) / 2;
    x = Fit(x, w, limit.left, limit.right);
    y = Fit(y, h, limit.top, limit.bottom);
    return RECT{x, y, x + w, y + h};
}

void CenterWindow(HWND hwnd) {
    RECT window = {};
    if (!GetWindowRect(hwnd, &window)) return;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Stays the work area unless a usable owner replaces it.
    RECT over = work;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
    RECT r = CenteredRect(window, over, work);
    SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace fw
