// Plain text onto the clipboard.
#pragma once
#include <windows.h>
#include <string>

namespace fw {

// At most maxBytes of the text, as CF_TEXT. 0 on success, -1 when no memory
// could be had, -2 when the clipboard could not be opened.
int CopyTextToClipboard(HWND owner, const std::string& text, size_t maxBytes);

}  // namespace fw
