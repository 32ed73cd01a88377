// How the engine runs a plugin pass: which pass may nest in which, the status
// handed to a window pass and applied after it, and whether a plugin stopped
// what follows.
#pragma once
#include <windows.h>

#include "engine/engine_context.h"
#include "engine/plugin_passes.h"
#include "sdk/lumo_plugin.h"

class StatusChange;
class WindowIdentity;

class PassProtocol {
public:
    PassProtocol(EngineContext& context, StatusChange& status) : m_ctx(context), m_status(status) {}
    PassProtocol(const PassProtocol&) = delete;
    PassProtocol& operator=(const PassProtocol&) = delete;

    // How every pass but BeforeSetStatus runs. A window pass (hwnd set) hands
    // the window's status, built only when a plugin takes the pass, and applies
    // it when a plugin set apply to 1. id: the window's identity when the
    // caller has read it; otherwise it is read now. False when a plugin set
    // continue to 0; the After passes take no continue.
    bool RunPluginPass(PluginPass pass, HWND hwnd = nullptr, WindowIdentity* id = nullptr);
    // The records as the caller has them: SetStatus runs BeforeSetStatus this
    // way, as it also hands the requested status and can veto.
    void RunPass(PluginPass pass, WindowStatus* status, WindowStatus* requested, int* pApply, int* pContinue);

    // A plugin pass is running further up this thread's stack.
    bool InPluginPass() const { return m_nPassesOnStack > 0; }
    // Counts the passes handed to the plugins. A plugin may write any record
    // its own way: what was read before a pass must be read again after it.
    unsigned PassesRun() const { return m_nPassesRun; }

private:
    static constexpr int kPassKinds = static_cast<int>(PluginPass::Count);
    EngineContext& m_ctx;
    StatusChange& m_status;
    // Passes on the stack: per kind, the status-change depth the innermost one
    // began at (-1: none of that kind), and how many there are in all.
    int m_passAtDepth[kPassKinds] = {-1, -1, -1, -1, -1, -1, -1};
    int m_nPassesOnStack = 0;
    unsigned m_nPassesRun = 0;
};
