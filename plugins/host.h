// The ten plugin slots of the running program, the list they are loaded
// from, and the callback plugins use to ask the program for something.
#pragma once
#include <windows.h>
#include <string>

#include "engine/plugin_passes.h"
#include "plugins/plugin.h"
#include "plugins/plugin_list.h"
#include "plugins/plugin_watchdog.h"

#define PLUGIN_SLOT_COUNT PluginList::kSlotCount

class CEngine;

// The one HostCallback: request codes as in sdk/lumo_plugin.h.
int WINAPI PluginHostCallback(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5);

class CPluginHost : public IPluginPasses {
public:
    CPluginHost() = default;
    CPluginHost(const CPluginHost&) = delete;
    CPluginHost& operator=(const CPluginHost&) = delete;

    // Where a plugin's status request goes; null: requests do nothing.
    void SetEngine(CEngine* engine) { m_pEngine = engine; }
    CEngine* Engine() const { return m_pEngine; }
    // The folder a list entry that is not an absolute path is taken from.
    void SetPluginFolder(const std::string& folder) { m_strPluginFolder = folder; }
    const std::string& PluginFolder() const { return m_strPluginFolder; }

    // Slots 1..10 from Plugins\FileName1..10, each released before it is filled again.
    int LoadPlugins();
    int UnloadPlugins();

    void RunPass(PluginPass pass, const PassArgs& args) override;
    bool Handles(PluginPass pass) const override;

    const CPlugin& Slot(int index) const { return m_plugins[index]; }
    // Watches calls made for the plugin list page as well (its probes load libraries).
    PluginWatchdog& Watchdog() {
        m_watchdog.Start();
        return m_watchdog;
    }
    // The context slot `index` (0-based) hands its plugin; null while the slot is empty.
    PluginContext* ContextOf(int index) { return m_plugins[index].Context(); }

private:
    // Stops the slots of libraries that faulted elsewhere (the plugin list page's calls).
    void StopFaulted();

    CEngine* m_pEngine = nullptr;
    unsigned m_nFaultsSeen = 0;
    std::string m_strPluginFolder;
    CPlugin m_plugins[PLUGIN_SLOT_COUNT];
    PluginWatchdog m_watchdog;  // destroyed first: it reads nothing of the slots
};
