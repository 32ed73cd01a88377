// One plugin slot: the library it holds, its information and entry points,
// and the two inspections the plugin list page uses.
#pragma once
#include <windows.h>

#include "framework/raii.h"
#include "plugins/entry_table.h"
#include "plugins/sdk/lumo_plugin.h"

class CPlugin {
public:
    CPlugin() { Reset(); }
    ~CPlugin();  // its context is no longer live
    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    // Every member zero and the library released.
    void Reset();
    // 1 when the library passed every check and is kept; 0 leaves no library held.
    int Load(const char* path);
    void Unload();

    // 1 without a call while the slot is empty or lacks the entry.
    int Call(PluginPass pass, const PassArgs& args);
    PluginEntry Entry(PluginPass pass) const { return m_entries[static_cast<int>(pass)]; }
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
};

// Fills *info from the library without keeping it; InitPlugin is not required.
int ProbePlugin(PluginInfo* info, const char* path);
// Runs the library's ShowSettingDialog (slot 0) and waits for it; 0 when it has none.
int ShowPluginSettings(const char* path, HWND parent, void* host, HostCallback callback);
