// lumohook64.exe: on 64-bit Windows, sets LumoHook64.dll's hooks for lumo.exe's
// main window, so that 64-bit programs report to it as 32-bit ones do. No
// window; its one thread only pumps (the system marshals to it the calls of its
// hooks for 32-bit programs), and it ends with lumo.exe whatever ends lumo.
#include <windows.h>

#include "hook/hook_api.h"
#include "hook/lumo_contract.h"

namespace {

// A decimal number, then spaces; false at anything else.
bool ReadNumber(const char*& p, unsigned long long& out) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p < '0' || *p > '9') return false;
    unsigned long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (v > 0xFFFFFFFFull) return false;
        v = v * 10 + static_cast<unsigned>(*p - '0');
    }
    while (*p == ' ' || *p == '\t') ++p;
    out = v;
    return v <= 0xFFFFFFFFull;
}

// The arguments must name a live lumo.exe's own main window: anything else
// could point the hooks' notices at another program.
bool ReadArguments(const char* cmdLine, HWND& main, DWORD& pid, DWORD& reportTo) {
    unsigned long long hwndValue = 0, pidValue = 0, threadValue = 0;
    const char* p = cmdLine ? cmdLine : "";
    if (!ReadNumber(p, hwndValue) || !ReadNumber(p, pidValue) || !ReadNumber(p, threadValue) || *p != '\0')
        return false;
    reportTo = static_cast<DWORD>(threadValue);
    // Window handles are 32 bits wide; the system sign-extends them.
    main = reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(static_cast<DWORD>(hwndValue))));
    pid = static_cast<DWORD>(pidValue);
    DWORD owner = 0;
    return pid != 0 && IsWindow(main) && GetWindowThreadProcessId(main, &owner) && owner == pid &&
           GetPropA(main, LUMO_MAIN_WINDOW_PROP) != nullptr;
}

// The library beside this program, by full path: a copy found by searching
// (the current folder, PATH) could be anyone's.
HMODULE LoadOwnLibrary() {
    wchar_t path[32768];
    const DWORD n = GetModuleFileNameW(nullptr, path, sizeof(path) / sizeof(path[0]));
    if (n == 0 || n >= sizeof(path) / sizeof(path[0])) return nullptr;
    DWORD slash = n;
    while (slash > 0 && path[slash - 1] != L'\\') --slash;
    const wchar_t name[] = L"" LUMO_HOOK64_DLL_NAME;
    if (slash + sizeof(name) / sizeof(name[0]) > sizeof(path) / sizeof(path[0])) return nullptr;
    for (DWORD i = 0; i < sizeof(name) / sizeof(name[0]); ++i) path[slash + i] = name[i];
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

template <class Fn>
Fn ProcOf(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    MSG msg;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    HWND main = nullptr;
    DWORD pid = 0, reportTo = 0;
    if (!ReadArguments(cmdLine, main, pid, reportTo)) return HOST_EXIT_BAD_ARGUMENTS;
    HANDLE lumo = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!lumo) return HOST_EXIT_BAD_ARGUMENTS;

    HMODULE library = LoadOwnLibrary();
    PFN_HookStart start = library ? ProcOf<PFN_HookStart>(library, "HookStart") : nullptr;
    PFN_HookEnd end = library ? ProcOf<PFN_HookEnd>(library, "HookEnd") : nullptr;
    if (!start || !end) {
        CloseHandle(lumo);
        return HOST_EXIT_NO_LIBRARY;
    }
    start(main);
    // The queue, then the word that the hooks are set: lumo posts nothing before
    // it, and this thread's first wait for messages (WaitForInputIdle) follows it.
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    PostThreadMessageA(reportTo, LUMO_HOST_HOOKS_SET, 0, 0);
    bool hooked = true;

    bool running = true;
    while (running) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &lumo, FALSE, INFINITE, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break;  // lumo ended (or the wait failed): so does the host
        while (running && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                running = false;
            } else if (msg.hwnd == nullptr && msg.message == LUMO_HOST_HOOKS_DOWN) {
                if (hooked) end();
                hooked = false;
            } else if (msg.hwnd == nullptr && msg.message == LUMO_HOST_HOOKS_UP) {
                if (!hooked) start(main);
                hooked = true;
                PostThreadMessageA(reportTo, LUMO_HOST_HOOKS_SET, 0, 0);
            } else {
                DispatchMessageA(&msg);
            }
        }
    }
    if (hooked) end();
    CloseHandle(lumo);
    return HOST_EXIT_DONE;
}
