#include "tests/support/tray_menu.h"

#include <shellapi.h>

#include "tests/support/waiting.h"
#include "tests/support/window_queries.h"

namespace lt {

// The shell answers a modification only for an icon it holds; uFlags 0 changes nothing.
bool TrayIconShown(HWND owner, UINT id) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = owner;
    data.uID = id;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

std::vector<HWND> MenuWindows(DWORD pid) {
    std::vector<HWND> menus;
    for (HWND h : FindWindows(pid, "#32768", nullptr))
        if (IsWindowVisible(h)) menus.insert(menus.begin(), h);  // enumeration is topmost first
    return menus;
}

HWND OpenTrayMenu(const Lumo& lumo, int timeoutMs, int settleMs) {
    PostMessageA(lumo.main, WM_USER + 5, 166, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    WaitUntil([&] {
        auto menus = MenuWindows(lumo.proc.Pid());
        if (menus.empty()) return false;
        menu = menus.front();
        return true;
    }, timeoutMs);
    // Let it finish measuring and painting before keys arrive.
    if (menu) PumpFor(settleMs);
    return menu;
}

void PressKeys(HWND menu, const std::vector<UINT>& keys, int pauseMs) {
    for (UINT vk : keys) {
        PostMessageA(menu, WM_KEYDOWN, vk, 1);
        PostMessageA(menu, WM_KEYUP, vk, 0xC0000001);
        PumpFor(pauseMs);
    }
}

bool WaitMenuClosed(DWORD pid, int timeoutMs) {
    return WaitUntil([&] { return MenuWindows(pid).empty(); }, timeoutMs);
}

}  // namespace lt
