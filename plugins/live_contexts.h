// The plugin contexts the host has handed out and that are still live, each
// with the host it belongs to. The host callback answers only for these: a
// plugin may pass any pointer, and pHost inside a context is the plugin's to
// overwrite.
#pragma once
#include "sdk/lumo_plugin.h"

void AddLiveContext(const PluginContext* context, void* host);
void RemoveLiveContext(const PluginContext* context);
// Whether the context is live, and then the host it was handed out for.
bool FindLiveContext(const PluginContext* context, void** host);

// A context live for one scope (the settings dialog's call).
class LiveContextScope {
public:
    LiveContextScope(const PluginContext* context, void* host) : m_context(context) { AddLiveContext(context, host); }
    ~LiveContextScope() { RemoveLiveContext(m_context); }
    LiveContextScope(const LiveContextScope&) = delete;
    LiveContextScope& operator=(const LiveContextScope&) = delete;

private:
    const PluginContext* m_context;
};
