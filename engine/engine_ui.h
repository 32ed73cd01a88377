// What the engine asks of the user interface: its own windows, which the
// engine never touches.
#pragma once
#include <windows.h>
#include "engine/classify.h"

class IEngineUi {
public:
    // The main window and the program's dialogs that exist now.
    virtual void FillOwnWindows(OwnWindows& own) const = 0;

protected:
    ~IEngineUi() = default;
};
