#include "app/companion_host.h"

#include <cstdio>

#include "hook/hook_api.h"

std::string MissingHostFiles(const std::string& folder) {
    std::string missing;
    for (const char* name : {LUMO_HOOK64_HOST_NAME, LUMO_HOOK64_DLL_NAME}) {
        const DWORD attributes = GetFileAttributesA((folder + name).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            missing += std::string("「") + name + "」";
    }
    return missing;
}

bool HostRestarts::Allow(DWORD now) {
    // The oldest of the last few restarts: once that is a minute old, one more fits.
    if (m_count == kHostRestartsPerMinute && now - m_times[m_next] < 60000) return false;
    m_times[m_next] = now;
    m_next = (m_next + 1) % kHostRestartsPerMinute;
    if (m_count < kHostRestartsPerMinute) ++m_count;
    return true;
}

bool CompanionHost::Launch(const std::string& folder, HWND notify, DWORD reportTo) {
    Stop(0);
    const std::string exe = folder + LUMO_HOOK64_HOST_NAME;
    char args[64];
    std::snprintf(args, sizeof(args), " %lu %lu %lu", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(notify)),
                  static_cast<unsigned long>(GetCurrentProcessId()), static_cast<unsigned long>(reportTo));
    std::string cmd = "\"" + exe + "\"" + args;
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // The full path as the program: nothing found by searching runs instead.
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    m_process.reset(pi.hProcess);
    m_threadId = pi.dwThreadId;
    m_ready = false;
    return true;
}

DWORD CompanionHost::Reap() {
    DWORD code = 0;
    if (m_process && !GetExitCodeProcess(m_process.get(), &code)) code = static_cast<DWORD>(-1);
    m_process.reset();
    m_threadId = 0;
    m_ready = false;
    return code;
}

void CompanionHost::Post(UINT msg) const {
    if (m_threadId) PostThreadMessageA(m_threadId, msg, 0, 0);
}

void CompanionHost::Stop(DWORD waitMs) {
    if (!m_process) return;
    // A host still starting has no queue yet: the word is given again until it takes it.
    const DWORD start = GetTickCount();
    bool told = false;
    for (;;) {
        if (!told) told = m_threadId && PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        const DWORD spent = GetTickCount() - start;
        if (spent >= waitMs) {
            if (WaitForSingleObject(m_process.get(), 0) != WAIT_OBJECT_0) TerminateProcess(m_process.get(), 1);
            break;
        }
        const DWORD left = waitMs - spent;
        if (WaitForSingleObject(m_process.get(), told || left < 20 ? left : 20) == WAIT_OBJECT_0) break;
    }
    m_process.reset();
    m_threadId = 0;
    m_ready = false;
}
