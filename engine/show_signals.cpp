#include "engine/show_signals.h"

bool ActivationsReported(unsigned coverage, ProgramBits bits) {
    const bool own = (coverage & HOOKS_OWN) != 0, host = (coverage & HOOKS_HOST) != 0;
    switch (bits) {
    case ProgramBits::X86:
        return own;
    case ProgramBits::X64:
        // Lumo keeps its 32-bit hooks first in each chain: where an unloadable
        // library ends the chain, a 64-bit program's events never reach the host's.
        return host && !(own && (coverage & HOOKS_CHAIN_ENDS_AT_UNLOADABLE));
    default:
        return false;
    }
}

namespace {

using PFN_IsWow64Process = BOOL(WINAPI*)(HANDLE, PBOOL);

PFN_IsWow64Process IsWow64Bound() {
    static const PFN_IsWow64Process fn = reinterpret_cast<PFN_IsWow64Process>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    return fn;
}

bool On64BitWindows() {
    static const bool on64 = [] {
        BOOL wow64 = FALSE;
        return IsWow64Bound() && IsWow64Bound()(GetCurrentProcess(), &wow64) && wow64;
    }();
    return on64;
}

}  // namespace

ProgramBits ProcessBits(DWORD pid) {
    if (!On64BitWindows()) return ProgramBits::X86;
    const DWORD kQueryLimited = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION, Vista and later
    HANDLE process = OpenProcess(kQueryLimited, FALSE, pid);
    if (!process) process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process) return ProgramBits::Unknown;
    BOOL wow64 = FALSE;
    const BOOL ok = IsWow64Bound()(process, &wow64);
    CloseHandle(process);
    if (!ok) return ProgramBits::Unknown;
    return wow64 ? ProgramBits::X86 : ProgramBits::X64;
}
