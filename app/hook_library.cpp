#include "app/hook_library.h"

#include "framework/library.h"
#include "hook/hook_api.h"

namespace {
template <class Fn>
Fn ProcFrom(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
}  // namespace

bool HookLibrary::Start(HWND notify) {
    Stop();  // the library sets its hooks anew at each start
    m_module.reset(fw::LoadProgramLibrary(LUMO_HOOK_DLL_NAME));
    PFN_HookStart start = ProcFrom<PFN_HookStart>(m_module.get(), "HookStart");
    if (!start) {
        m_module.reset();
        return false;
    }
    start(notify);
    return true;
}

void HookLibrary::Stop() {
    if (PFN_HookEnd end = ProcFrom<PFN_HookEnd>(m_module.get(), "HookEnd")) end();
    m_module.reset();
}
