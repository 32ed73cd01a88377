#include "app/hook_library.h"

#include "framework/library.h"

bool HookLibrary::Start(HWND notify) {
    Stop();  // the library sets its hooks anew at each start
    m_module.reset(fw::LoadProgramLibrary(LUMO_HOOK_DLL_NAME));
    m_start = fw::ProcOf<PFN_HookStart>(m_module.get(), "HookStart");
    if (!m_start) {
        m_module.reset();
        return false;
    }
    m_end = fw::ProcOf<PFN_HookEnd>(m_module.get(), "HookEnd");
    m_notify = notify;
    m_start(notify);
    return true;
}

bool HookLibrary::Rehook() {
    if (!m_start) return false;
    Unhook();  // HookStart expects the hooks of an earlier call gone
    m_start(m_notify);
    return true;
}

void HookLibrary::Stop() {
    Unhook();
    m_start = nullptr;
    m_end = nullptr;
    m_module.reset();
}

void HookLibrary::Unhook() {
    if (m_end) m_end();
}
