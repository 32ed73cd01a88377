// lumotoggle.exe: asks the running lumo.exe to run its window command on the
// foreground window. No window, no arguments, no messages; always exit code 0,
// so a shortcut key bound to it never shows anything.
#include <windows.h>
#include <cstring>
#include "hook/lumo_contract.h"
#include "framework/raii.h"
#include "framework/registry.h"
#include "hook/hook_api.h"

namespace {

// lumo.exe handles the request in well under this; a main window that does not
// answer in time leaves no tool process waiting behind each key press.
const UINT kSendTimeoutMs = 2000;

// The value lumo.exe writes at every start, as it writes it: a REG_DWORD.
HWND ReadMainWindow() {
    fw::RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, LUMO_SETTING_KEY, 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS)
        return nullptr;
    DWORD handle = 0;
    if (!fw::ReadExactRegDword(key.get(), LUMO_MESSAGE_VALUE, &handle)) return nullptr;
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
}

bool LumoIsRunning() {
    fw::KernelHandle mutex(OpenMutexA(SYNCHRONIZE, FALSE, LUMO_MUTEX_NAME));
    return static_cast<bool>(mutex);
}

// The handle may be stale, or reused by any window since: only lumo's main
// dialog box is sent to. Neither call below sends to the window.
bool IsLumoMainWindow(HWND hwnd) {
    if (!hwnd || !IsWindow(hwnd)) return false;
    char cls[16] = {};
    if (GetClassNameA(hwnd, cls, sizeof(cls)) <= 0 || std::strcmp(cls, "#32770") != 0) return false;
    char title[16] = {};
    static_assert(sizeof(LUMO_MAIN_WINDOW_TITLE) < sizeof(title), "a longer title must not compare equal");
    GetWindowTextA(hwnd, title, sizeof(title));
    return std::strcmp(title, LUMO_MAIN_WINDOW_TITLE) == 0;
}

// Another program may have retitled the main window or deleted Message: the
// top-level dialog box that carries lumo's mark is the main window. Neither
// the enumeration nor the checks send to any window.
BOOL CALLBACK FindMarkedProc(HWND hwnd, LPARAM found) {
    char cls[16] = {};
    if (GetClassNameA(hwnd, cls, sizeof(cls)) <= 0 || std::strcmp(cls, "#32770") != 0) return TRUE;
    if (!GetPropA(hwnd, LUMO_MAIN_WINDOW_PROP)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

HWND FindMarkedMainWindow() {
    HWND found = nullptr;
    EnumWindows(FindMarkedProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!LumoIsRunning()) return 0;
    HWND main = ReadMainWindow();
    if (!IsLumoMainWindow(main)) main = FindMarkedMainWindow();
    if (!main) return 0;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(main, WM_HOOKNOTIFY, reinterpret_cast<WPARAM>(GetForegroundWindow()),
                        HOOKNOTIFY_TOGGLE_REQUEST, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return 0;
}
