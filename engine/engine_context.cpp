#include "engine/engine_context.h"

OwnWindows EngineContext::Own() const {
    OwnWindows own;
    if (ui) ui->FillOwnWindows(own);
    own.closing = closing;
    return own;
}
