// What the engine asks of the user interface: its own windows, which the
// engine never touches, and the two dialogs the window command opens.
#pragma once
#include <windows.h>
#include "engine/classify.h"

class IEngineUi {
public:
    // The main window and the program's dialogs that exist now.
    virtual void FillOwnWindows(OwnWindows& own) const = 0;
    // The slider popup for the window, replacing an open one; topmost.
    virtual void OpenRatePopup(HWND target, const char* className, const char* title) = 0;
    // The per-window settings dialog for the identity; the slider shows `rate`
    // when the record has no rate of its own. Topmost.
    virtual void OpenWindowSettings(HWND target, const char* className, const char* title, int rate) = 0;

protected:
    ~IEngineUi() = default;
};
