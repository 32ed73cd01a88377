// The restore at exit: windows the program may act on, the taskbar, and every
// window this run made translucent (hidden in the tray or disabled behind a
// modal dialog by now) go back to opaque; and the restore of a dying run. No
// record is read and no plugin is asked.
#pragma once
#include <windows.h>

#include "engine/engine_context.h"

class StatusChange;

class ExitRestore {
public:
    ExitRestore(const EngineContext& context, const StatusChange& status) : m_ctx(context), m_status(status) {}
    ExitRestore(const ExitRestore&) = delete;
    ExitRestore& operator=(const ExitRestore&) = delete;

    // Every eligible window and the taskbar made opaque, before the program ends.
    void All();
    BOOL Window(HWND hwnd);
    // The restore of a dying run: only the windows this run made translucent,
    // from the state table alone, with no allocation, no record and no plugin,
    // on any thread (after StatusChange::StopChanges).
    void MadeLayered() const;

private:
    static BOOL CALLBACK WindowProc(HWND hwnd, LPARAM self);

    const EngineContext& m_ctx;
    const StatusChange& m_status;
};
