// What the engine asks of the user interface: its own windows, which the
// engine never touches, and the two dialogs the window command opens.
#pragma once
#include <windows.h>
#include "engine/classify.h"
#include "engine/window_setting.h"

class IEngineUi {
public:
    // The main window and the program's dialogs that exist now.
    virtual void FillOwnWindows(OwnWindows& own) const = 0;
    // The slider popup for the window and the record the command loaded,
    // replacing an open one; topmost.
    virtual void OpenRatePopup(HWND target, const CWindowSetting& record) = 0;
    // The per-window settings dialog for the window's record; the slider shows
    // `rate` when the record has no rate of its own. Topmost.
    virtual void OpenWindowSettings(HWND target, const CWindowSetting& record, int rate) = 0;

protected:
    ~IEngineUi() = default;
};
