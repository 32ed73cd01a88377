// What every part of the engine reaches: the window-state map, the two
// interfaces to the layers above, whether the run is closing and the default
// rate. CEngine owns one; each part holds a reference to it.
#pragma once
#include <windows.h>

#include "engine/classify.h"
#include "engine/engine_ui.h"
#include "engine/plugin_passes.h"
#include "engine/settings_schema.h"
#include "engine/window_identity.h"
#include "engine/window_state.h"

struct EngineContext {
    IPluginPasses* plugins = nullptr;  // null: no plugins
    IEngineUi* ui = nullptr;           // null: no own windows
    CWindowStateMap states;
    BOOL closing = FALSE;
    int defaultRate = settings::DefaultInt(settings::kDefaultLayeredRate);

    // A loaded plugin takes the pass: the records it hands need building.
    bool Runs(PluginPass pass) const { return plugins && plugins->Handles(pass); }
    OwnWindows Own() const;
    int IsEligibleWindow(HWND hwnd, int relaxed) const { return ::IsEligibleWindow(Own(), hwnd, relaxed); }
    // The same, reading the title and class through `id`, which keeps them.
    int IsEligibleWindow(WindowIdentity& id, int relaxed) const { return ::IsEligibleWindow(Own(), id, relaxed); }
    void MarkHandled(HWND hwnd, BOOL handled = TRUE) {
        if (CWindowState* state = states.GetOrCreate(hwnd)) state->m_bHandled = handled;
    }
    // The window's identity with the class and program its state entry has
    // learned already (read here for a window without an entry).
    WindowIdentity KnownIdentity(HWND hwnd) const {
        const CWindowState* known = states.Find(hwnd);
        return WindowIdentity(hwnd, known ? known->m_szClass : nullptr, known ? known->m_szProgram : nullptr);
    }
};
