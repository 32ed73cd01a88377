// lumotoggle.exe: asks the running lumo.exe to run its window command on the
// foreground window. No window, no arguments, no messages; always exit code 0,
// so a shortcut key bound to it never shows anything.
#include <windows.h>
#include "engine/registry_layout.h"
#include "framework/raii.h"
#include "hook/hook_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    fw::RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, LUMO_SETTING_KEY, 0, KEY_ALL_ACCESS, key.put()) !=
        ERROR_SUCCESS)
        return 0;
    // The main window's handle, written by lumo.exe at every start; its type is not checked.
    DWORD handle = 0;
    DWORD size = sizeof(handle);
    if (RegQueryValueExA(key.get(), LUMO_MESSAGE_VALUE, nullptr, nullptr, reinterpret_cast<BYTE*>(&handle), &size) !=
        ERROR_SUCCESS)
        return 0;
    HWND main = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
    // A stale handle means lumo.exe is not running.
    if (IsWindow(main) == TRUE)
        SendMessageA(main, WM_HOOKNOTIFY, reinterpret_cast<WPARAM>(GetForegroundWindow()), HOOKNOTIFY_TOGGLE_REQUEST);
    return 0;
}
