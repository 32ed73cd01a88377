#include "framework/process_query.h"

#include "framework/library.h"

// Vista and later; the headers for XP lack it.
#ifndef PROCESS_QUERY_LIMITED_INFORMATION
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#endif

namespace fw {

KernelHandle OpenProcessForQuery(DWORD pid) {
    KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) process.reset(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid));
    return process;
}

bool QueryWow64(HANDLE process, bool* wow64) {
    using PFN_IsWow64Process = BOOL(WINAPI*)(HANDLE, PBOOL);
    static const PFN_IsWow64Process isWow64 =
        ProcOf<PFN_IsWow64Process>(GetModuleHandleA("kernel32.dll"), "IsWow64Process");
    BOOL answer = FALSE;
    if (!isWow64 || !process || !isWow64(process, &answer)) return false;
    *wow64 = answer != FALSE;
    return true;
}

bool RunsOn64BitWindows() {
    static const bool on64 = [] {
        bool wow64 = false;
        return QueryWow64(GetCurrentProcess(), &wow64) && wow64;
    }();
    return on64;
}

}  // namespace fw
