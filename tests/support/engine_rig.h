// The engine and the plugin host wired together as the main window wires
// them, without any window of the program: tests drive the operations directly.
#pragma once
#include "engine/engine.h"
#include "plugins/host.h"

namespace lt {

struct EngineRig {
    EngineRig() {
        engine.SetPlugins(&plugins);
        plugins.SetEngine(&engine);
    }
    ~EngineRig() { plugins.UnloadPlugins(); }
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    CPluginHost plugins;
    CEngine engine;
};

}  // namespace lt
