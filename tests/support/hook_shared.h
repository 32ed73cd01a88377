// The hook library's shared section, one copy for every process that loads
// the library: what lumo.exe's hooks are, read from this process.
#pragma once
#include <windows.h>

#include "hook/hook_api.h"

namespace lt {

// The section in `lib`, the library loaded into this process; null when it has none.
const HookSharedData* FindHookShared(HMODULE lib);

}  // namespace lt
