// The points where plugins take part in the engine's decisions. The engine
// declares them; the plugin host implements them over its slots.
#pragma once
#include <windows.h>
#include "sdk/lumo_plugin.h"

enum class PluginPass {
    BeforeScan,
    AfterScan,
    BeforeSetStatus,
    AfterSetStatus,
    BeforeScanWindow,
    AfterScanWindow,
    MouseClick,
    Count
};

// What one pass hands every plugin; a pass uses only the fields its entry
// point takes. The flags belong to the caller, shared by all slots in turn.
struct PassArgs {
    WindowStatus* status = nullptr;     // the current status (BeforeSetStatus: the current one)
    WindowStatus* requested = nullptr;  // BeforeSetStatus only
    int* pApply = nullptr;
    int* pContinue = nullptr;
};

class IPluginPasses {
public:
    // Calls every loaded slot's entry point for the pass, slots 1..10 in order.
    virtual void RunPass(PluginPass pass, const PassArgs& args) = 0;
    // True while a loaded plugin exports the pass's entry point: the records
    // a pass hands over need not be built otherwise.
    virtual bool Handles(PluginPass pass) const = 0;

protected:
    ~IPluginPasses() = default;
};
