#include "tests/support/lumo_test.h"

namespace lt {

POINT TitleBarPoint(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    int frame = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CYFRAME : SM_CYFIXEDFRAME);
    return POINT{rc.left + (rc.right - rc.left) / 3, rc.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2};
}

POINT ClientPoint(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    POINT pt{rc.right / 2, rc.bottom / 2};
    ClientToScreen(hwnd, &pt);
    return pt;
}

namespace {
INPUT Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

INPUT Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}
}  // namespace

bool MiddleClick(HWND target, POINT pt, unsigned modifiers, int holdMs) {
    SetCursorPos(pt.x, pt.y);
    HWND at = WindowFromPoint(pt);
    if (at != target && GetAncestor(at, GA_ROOT) != target) return false;
    const WORD vks[] = {VK_CONTROL, VK_SHIFT, VK_MENU};
    INPUT down[6];
    UINT n = 0;
    // An absolute move in the same batch: the press lands at pt even when the
    // pointer has not yet caught up with SetCursorPos.
    down[n] = Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    down[n].mi.dx = MulDiv(pt.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    down[n].mi.dy = MulDiv(pt.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    ++n;
    for (unsigned i = 0; i < 3; ++i)
        if (modifiers & (1u << i)) down[n++] = Key(vks[i], false);
    down[n++] = Mouse(MOUSEEVENTF_MIDDLEDOWN);
    down[n++] = Mouse(MOUSEEVENTF_MIDDLEUP);
    bool sent = SendInput(n, down, sizeof(INPUT)) == n;
    if (modifiers == kNoKey) return sent;
    // Held until whoever reacts to the press has read the key state.
    PumpFor(holdMs);
    INPUT up[3];
    UINT m = 0;
    for (unsigned i = 3; i-- > 0;)
        if (modifiers & (1u << i)) up[m++] = Key(vks[i], true);
    return SendInput(m, up, sizeof(INPUT)) == m && sent;
}

}  // namespace lt
