// Placing a top-level window.
#pragma once
#include <windows.h>

namespace fw {

// window moved so that its centre is the centre of `over`, then pushed inside
// `limit` (its size kept; a window larger than limit keeps its top-left inside).
RECT CenteredRect(const RECT& window, const RECT& over, const RECT& limit);
// Centres hwnd over its owner, or over the work area when the owner is missing,
// hidden or minimised; it always stays inside the work area.
void CenterWindow(HWND hwnd);

}  // namespace fw
