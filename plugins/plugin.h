// One plugin slot: the library it holds, its information and entry points,
// and the two inspections the plugin list page uses. Every call into a
// library runs behind fw::GuardedCall: a plugin that faults there is stopped
// and named to the user, and the program goes on as if it were not there.
#pragma once
#include <windows.h>
#include <string>

#include "framework/raii.h"
#include "plugins/entry_table.h"
#include "plugins/plugin_watchdog.h"
#include "sdk/lumo_plugin.h"

class CPlugin {
public:
    CPlugin() { Reset(); }
    ~CPlugin();  // its context is no longer live
    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    // Every member zero and the library released.
    void Reset();
    // 1 when the library passed every check and is kept; 0 leaves no library held.
    // dog: watches the loading and the first calls, when given.
    int Load(const char* path, PluginWatchdog* dog = nullptr);
    void Unload();

    // 1 without a call while the slot is empty, stopped or lacks the entry. A
    // call that faults leaves the records and flags as they were before it,
    // stops the plugin and answers 1.
    int Call(PluginPass pass, const PassArgs& args);
    // Null while the slot is empty or stopped.
    PluginEntry Entry(PluginPass pass) const { return m_bStopped ? nullptr : m_entries[static_cast<int>(pass)]; }
    // No entry point is called again; the library stays loaded until the list is
    // loaded again (its windows or timers may still lead into its code).
    void Stop() { m_bStopped = true; }
    // Stops it and names it to the user (once per library and run).
    void Fail();
    bool Stopped() const { return m_bStopped; }
    const std::string& Path() const { return m_strPath; }
    HMODULE Module() const { return m_hModule.get(); }
    // The context this slot's plugin is handed (live while loaded); null while empty.
    PluginContext* Context() { return m_bLoaded ? &m_context : nullptr; }

    BOOL m_bLoaded;
    PluginInfo m_info;
    HostCallback m_pfnCallback;
    int m_nSlot;
    int m_nVersion;
    PluginContext m_context;
    void* m_pHost;  // handed to the plugin in its context, and back to the callback

private:
    PluginContext* FreshContext();

    fw::Module m_hModule;
    PluginEntry m_entries[kPluginEntryCount];
    std::string m_strPath;
    bool m_bStopped;
};

// Fills *info from the library without keeping it; InitPlugin is not required.
// owner: the window over which a fault is reported.
int ProbePlugin(PluginInfo* info, const char* path, HWND owner = nullptr);
// Runs the library's ShowSettingDialog (slot 0) and waits for it; 0 when it has
// none. name: the plugin's, for the message should it fault.
int ShowPluginSettings(const char* path, HWND parent, void* host, HostCallback callback, const char* name = "");
