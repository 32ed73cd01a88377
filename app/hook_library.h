// LumoHook.dll, loaded from the program's own folder only (one found by
// searching could be anyone's): its system-wide hooks report to one window.
#pragma once
#include <windows.h>

#include "framework/raii.h"
#include "hook/hook_api.h"

class HookLibrary {
public:
    HookLibrary() = default;
    ~HookLibrary() { Stop(); }
    HookLibrary(const HookLibrary&) = delete;
    HookLibrary& operator=(const HookLibrary&) = delete;

    // Loads the library and sets its hooks for `notify`; false, with nothing
    // loaded, when the library or its entry point is missing.
    bool Start(HWND notify);
    // Takes the hooks down and releases the library.
    void Stop();
    // Takes the hooks down and keeps the library: for a dying process, where
    // looking up or unloading a library could wait for another thread, and
    // for a while the hooks must be down.
    void Unhook();
    // Sets the hooks again for the window of the start; false when not loaded.
    bool Rehook();
    bool Started() const { return static_cast<bool>(m_module); }

private:
    fw::Module m_module;
    HWND m_notify = nullptr;
    PFN_HookStart m_start = nullptr;  // looked up at the start
    PFN_HookEnd m_end = nullptr;
};
