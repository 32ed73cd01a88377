// What the user's window command does (tray item, wheel click, toggle tool,
// batch panel), as decided where the request entered (engine/command_rules.h),
// and a plugin's own request through the host callback.
#pragma once
#include <windows.h>

#include "engine/command_rules.h"
#include "engine/engine_context.h"

class PassProtocol;
class StatusChange;

class WindowCommandRunner {
public:
    WindowCommandRunner(EngineContext& context, StatusChange& status, PassProtocol& passes)
        : m_ctx(context), m_status(status), m_passes(passes) {}
    WindowCommandRunner(const WindowCommandRunner&) = delete;
    WindowCommandRunner& operator=(const WindowCommandRunner&) = delete;

    // The answer says what the caller is to open.
    CommandAnswer Run(const WindowCommand& command);
    // The window is handled from now on. Returns 1.
    int SetStatusForPlugin(HWND hwnd, int target);

private:
    EngineContext& m_ctx;
    StatusChange& m_status;
    PassProtocol& m_passes;
};
