// A test plugin that opens windows of its own inside lumo.exe, for the pictures of the tray menu and the batch
// panel: Wine draws an icon only in the process that made it, so there only windows of lumo's own process show
// their icons in its menu and panel, as every window does on Windows.
//
// HKCU\Software\LumoTest\Plugin\demo_windows holds one string per window, named 1, 2, ... in the order they
// are made (each in front of the last): "X Y W H title". The windows, of class LumoDemoWindow, have the
// system's application icon, as the test helper's --window-icon gives it.
#include <windows.h>
#include <cstdio>
#include <string>

#define LUMO_PLUGIN_DECLARE_EXPORTS
#include "sdk/lumo_plugin.h"

namespace {

const char kKey[] = "Software\\LumoTest\\Plugin\\demo_windows";

HMODULE g_self;

// The windows live on a thread of their own, so that lumo's thread asks them as it asks another program's.
DWORD WINAPI WindowThread(void*) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = g_self;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hIconSm = static_cast<HICON>(LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    wc.lpszClassName = "LumoDemoWindow";
    RegisterClassExA(&wc);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    for (int i = 1;; ++i) {
        char placement[512] = {};
        DWORD size = sizeof(placement) - 1, type = 0;
        if (RegQueryValueExA(key, std::to_string(i).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(placement), &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ)
            break;
        int x = 0, y = 0, w = 0, h = 0, title = 0;
        if (std::sscanf(placement, "%d %d %d %d %n", &x, &y, &w, &h, &title) < 4) break;
        HWND hwnd = CreateWindowExA(0, wc.lpszClassName, placement + title, WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr,
                                    nullptr, g_self, nullptr);
        if (!hwnd) break;
        SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(wc.hIconSm));
        SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(wc.hIcon));
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    }
    RegCloseKey(key);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_self = inst;
    return TRUE;
}

void WINAPI InitPlugin(void) {}

int WINAPI GetPluginVersion(void) { return LUMO_PLUGIN_VERSION; }

BOOLEAN WINAPI GetInformation(PluginInfo* info) {
    static bool started = false;
    if (!started) {
        started = true;
        // Pinned: the thread runs on while the host loads the list again.
        HMODULE pinned = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&WindowThread), &pinned);
        HANDLE thread = CreateThread(nullptr, 0, WindowThread, nullptr, 0, nullptr);
        if (thread) CloseHandle(thread);
    }
    lstrcpynA(info->szName, "DemoWindows", sizeof(info->szName));
    lstrcpynA(info->szVersion, "1.0", sizeof(info->szVersion));
    lstrcpynA(info->szId, "LumoTest.DemoWindows", sizeof(info->szId));
    return TRUE;
}
