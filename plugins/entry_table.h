// The entry points a plugin may export for the engine's passes: one row per
// pass, its export name and how a pass's arguments reach it.
#pragma once
#include <windows.h>
#include "engine/plugin_passes.h"
#include "sdk/lumo_plugin.h"

using PluginEntry = FARPROC;
using PluginInvoker = int (*)(PluginEntry entry, const PassArgs& args, HostCallback callback, PluginContext* context);

struct PluginEntryRow {
    const char* name;
    PluginInvoker invoke;
};

constexpr int kPluginEntryCount = static_cast<int>(PluginPass::Count);
// Indexed by PluginPass.
extern const PluginEntryRow kPluginEntries[kPluginEntryCount];

inline const PluginEntryRow& EntryRowOf(PluginPass pass) { return kPluginEntries[static_cast<int>(pass)]; }
