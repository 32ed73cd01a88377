// Stands in for a LumoHook.dll planted in some folder lumo.exe may search: it
// leaves a mark in HKCU\Software\LumoTest\Planted when a process loads it.
#include <windows.h>

extern "C" {

HHOOK WINAPI HookStart(HWND) { return nullptr; }
void WINAPI HookEnd() {}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\LumoTest\\Planted", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            DWORD pid = GetCurrentProcessId();
            RegSetValueExA(key, "LoadedBy", 0, REG_DWORD, reinterpret_cast<BYTE*>(&pid), sizeof(pid));
            RegCloseKey(key);
        }
    }
    return TRUE;
}

}  // extern "C"
