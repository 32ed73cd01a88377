#include "tests/support/lumo_test.h"

#include <commctrl.h>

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

bool CursorAt(POINT pt) {
    POINT at{};
    return GetCursorPos(&at) && at.x == pt.x && at.y == pt.y;
}

// A real X pointer motion (xdotool; the sandbox's display is the virtual desktop).
// SetCursorPos warps the pointer, and Wine then puts the cursor back at its old
// spot for some 100 ms, so a press sent in that time lands there.
bool MoveCursorOnce(POINT pt) {
    wchar_t cmd[64];
    wsprintfW(cmd, L"/usr/bin/xdotool mousemove %ld %ld", pt.x, pt.y);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);  // a Unix program: no handle to wait on
    if (pi.hThread) CloseHandle(pi.hThread);
    if (!WaitUntil([&] { return CursorAt(pt); }, 10000)) return false;
    // Entering another window makes Wine drop the modifier keys SendInput holds
    // (the X keyboard has them up) about 10 ms later: let that pass before any key goes down.
    PumpFor(100);
    return CursorAt(pt);
}

// On a loaded machine Wine can put the cursor back later than usual: move again.
bool MoveCursor(POINT pt) {
    for (int attempt = 0; attempt < 3; ++attempt)
        if (MoveCursorOnce(pt)) return true;
    return false;
}
}  // namespace

bool MiddleClick(HWND target, POINT pt, unsigned modifiers, const std::function<bool()>& handled) {
    if (!MoveCursor(pt)) return false;
    HWND at = WindowFromPoint(pt);
    if (at != target && GetAncestor(at, GA_ROOT) != target) return false;
    INPUT down[5];
    UINT n = AddKeys(down, modifiers, false);
    down[n++] = Mouse(MOUSEEVENTF_MIDDLEDOWN);
    down[n++] = Mouse(MOUSEEVENTF_MIDDLEUP);
    bool ok = SendInput(n, down, sizeof(INPUT)) == n;
    ok = WaitUntil(handled, 10000) && ok;
    INPUT up[3];
    UINT m = AddKeys(up, modifiers, true);
    if (m) SendInput(m, up, sizeof(INPUT));
    return ok;
}

namespace {
void Xdotool(const wchar_t* args) {
    wchar_t cmd[128];
    wsprintfW(cmd, L"/usr/bin/xdotool %s", args);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
}

bool LeftButtonDown() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

// The X server tells Wine of the button some time after xdotool ran: wait for it.
bool Button(bool down) {
    Xdotool(down ? L"mousedown 1" : L"mouseup 1");
    return WaitUntil([&] { return LeftButtonDown() == down; }, 5000);
}
}  // namespace

bool Drag(POINT from, POINT to, const std::function<bool()>& released) {
    if (!MoveCursor(from)) return false;
    if (!Button(true)) return false;
    PumpFor(100);
    bool moved = MoveCursor(to);
    bool up = Button(false);
    return moved && up && WaitUntil(released, 10000);
}

namespace {
RECT RemoteRect(HWND hwnd, UINT msg) {
    RECT rc{};
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!proc) return rc;
    void* remote = VirtualAllocEx(proc, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (remote) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(hwnd, msg, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &ignored);
        ReadProcessMemory(proc, remote, &rc, sizeof(rc), nullptr);
        VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
    }
    CloseHandle(proc);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}
}  // namespace

RECT SliderThumb(HWND slider) { return RemoteRect(slider, TBM_GETTHUMBRECT); }
RECT SliderChannel(HWND slider) { return RemoteRect(slider, TBM_GETCHANNELRECT); }

int SliderPos(HWND slider) {
    DWORD_PTR pos = 0;
    SendMessageTimeoutA(slider, TBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &pos);
    return static_cast<int>(pos);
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
