#include "engine/show_signals.h"

#include "framework/process_query.h"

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

ProgramBits ProcessBits(DWORD pid) {
    if (!fw::RunsOn64BitWindows()) return ProgramBits::X86;
    const fw::KernelHandle process = fw::OpenProcessForQuery(pid);
    bool wow64 = false;
    if (!fw::QueryWow64(process.get(), &wow64)) return ProgramBits::Unknown;
    return wow64 ? ProgramBits::X86 : ProgramBits::X64;
}
