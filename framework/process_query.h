// Questions about another process, asked with the least right the system
// offers and with calls older systems lack bound at run time.
#pragma once
#include <windows.h>

#include "framework/raii.h"

namespace fw {

// The process opened to be asked about: PROCESS_QUERY_LIMITED_INFORMATION where
// the system has it (Vista and later), the full query right before; null when
// neither is granted (another user's, an elevated process) or it is gone.
KernelHandle OpenProcessForQuery(DWORD pid);
// Whether `process` runs under WoW64 (a 32-bit program on 64-bit Windows);
// false when that cannot be told (XP before SP2 lacks the call).
bool QueryWow64(HANDLE process, bool* wow64);
// Whether this 32-bit program runs on 64-bit Windows; asked once.
bool RunsOn64BitWindows();

}  // namespace fw
