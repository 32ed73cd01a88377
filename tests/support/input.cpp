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
INPUT Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

void SendKeys(unsigned modifiers, bool up) {
    const WORD vks[] = {VK_CONTROL, VK_SHIFT, VK_MENU};
    INPUT keys[3]{};
    UINT n = 0;
    for (unsigned i = 0; i < 3; ++i) {
        if (!(modifiers & (1u << i))) continue;
        keys[n].type = INPUT_KEYBOARD;
        keys[n].ki.wVk = vks[i];
        keys[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ++n;
    }
    if (n) SendInput(n, keys, sizeof(INPUT));
}
}  // namespace

bool MiddleClick(HWND target, POINT pt) {
    SetCursorPos(pt.x, pt.y);
    HWND at = WindowFromPoint(pt);
    if (at != target && GetAncestor(at, GA_ROOT) != target) return false;
    // An absolute move in the same batch: after SetCursorPos alone the press
    // sometimes lands at the cursor's previous position under Wine.
    INPUT click[3] = {Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE), Mouse(MOUSEEVENTF_MIDDLEDOWN),
                      Mouse(MOUSEEVENTF_MIDDLEUP)};
    click[0].mi.dx = MulDiv(pt.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    click[0].mi.dy = MulDiv(pt.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    return SendInput(3, click, sizeof(INPUT)) == 3;
}

void PressKeys(unsigned modifiers) { SendKeys(modifiers, false); }
void ReleaseKeys(unsigned modifiers) { SendKeys(modifiers, true); }

DWORD HelperInputCount(const std::string& title, const char* name) {
    DWORD n = 0;
    RegReadDword("Software\\LumoTest\\Input\\" + title, name, &n);
    return n;
}

}  // namespace lt
