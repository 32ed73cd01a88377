#include "tests/support/input.h"

#include "tests/support/registry.h"
#include "tests/support/remote_controls.h"
#include "tests/support/waiting.h"

#include <commctrl.h>

namespace lt {

// A modifier goes through the X server, as a keyboard's does: Wine brings the
// keys it holds in line with the X server's at focus and pointer changes, so a
// modifier held only through SendInput would count as released after them.
void SendKey(WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    const wchar_t* name = vk == VK_SHIFT ? L"Shift_L" : vk == VK_CONTROL ? L"Control_L" : vk == VK_MENU ? L"Alt_L" : nullptr;
    wchar_t args[64];
    if (name) wsprintfW(args, L"%ls %ls", down ? L"keydown" : L"keyup", name);
    if (!name || !Xdotool(args)) {
        SendInput(1, &in, sizeof(in));
        return;
    }
    WaitUntil([&] { return ((GetAsyncKeyState(vk) & 0x8000) != 0) == down; }, 5000);
    // The release also reaches the foreground thread, whichever X window has the focus.
    if (!down) SendInput(1, &in, sizeof(in));
}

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

INPUT Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

UINT AddKeys(INPUT* out, unsigned modifiers, bool up) {
    const WORD vks[] = {VK_CONTROL, VK_SHIFT, VK_MENU};
    UINT n = 0;
    for (unsigned i = 0; i < 3; ++i)
        if (modifiers & (1u << i)) out[n++] = Key(vks[i], up);
    return n;
}

}  // namespace

bool MiddleClick(HWND target, POINT pt, unsigned modifiers, const std::function<bool()>& handled, int clicks) {
    if (!MovePointer(pt)) return false;
    HWND at = WindowFromPoint(pt);
    if (at != target && GetAncestor(at, GA_ROOT) != target) return false;
    INPUT down[3 + 2 * 2];
    UINT n = AddKeys(down, modifiers, false);
    for (int i = 0; i < clicks && i < 2; ++i) {
        down[n++] = Mouse(MOUSEEVENTF_MIDDLEDOWN);
        down[n++] = Mouse(MOUSEEVENTF_MIDDLEUP);
    }
    bool ok = SendInput(n, down, sizeof(INPUT)) == n;
    ok = WaitUntil(handled, 10000) && ok;
    INPUT up[3];
    UINT m = AddKeys(up, modifiers, true);
    if (m) SendInput(m, up, sizeof(INPUT));
    return ok;
}

namespace {
bool LeftButtonDown() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

// The X server tells Wine of the button some time after xdotool ran: wait for it.
bool Button(bool down) {
    Xdotool(down ? L"mousedown 1" : L"mouseup 1");
    return WaitUntil([&] { return LeftButtonDown() == down; }, 5000);
}
}  // namespace

bool Drag(POINT from, POINT to, const std::function<bool()>& released) {
    if (!MovePointer(from)) return false;
    if (!Button(true)) return false;
    PumpFor(100);
    bool moved = MovePointer(to);
    bool up = Button(false);
    return moved && up && WaitUntil(released, 10000);
}

DWORD HelperInputCount(const std::string& title, const char* name) {
    DWORD n = 0;
    RegReadDword("Software\\LumoTest\\Input\\" + title, name, &n);
    return n;
}

bool MakeForeground(HWND hwnd) {
    return WaitUntil([&] {
        if (GetForegroundWindow() == hwnd) return true;
        SetForegroundWindow(hwnd);
        return false;
    }, 10000, 200);
}

bool Activate(HWND hwnd, const std::string& title) {
    const DWORD before = HelperInputCount(title, "Activations");
    return WaitUntil([&] {
        if (HelperInputCount(title, "Activations") > before) return true;
        if (GetForegroundWindow() != hwnd) SetForegroundWindow(hwnd);
        return false;
    }, 10000, 200);
}

}  // namespace lt
