#include "tests/support/hook_shared.h"

#include <cstring>

namespace lt {

const HookSharedData* FindHookShared(HMODULE lib) {
    if (!lib) return nullptr;
    auto* base = reinterpret_cast<const BYTE*>(lib);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* sec = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++sec) {
        char name[9] = {};
        std::memcpy(name, sec->Name, 8);
        if (std::strcmp(name, LUMO_HOOK_SHARED_SECTION) == 0)
            return reinterpret_cast<const HookSharedData*>(base + sec->VirtualAddress);
    }
    return nullptr;
}

}  // namespace lt
