/*
 * Fills a global memory block before the clipboard is opened, so a failed allocation leaves its
 * contents untouched.
 */
#include "framework/clipboard.h"

#include <cstring>

namespace fw {

int CopyTextToClipboard(HWND owner, const std::string& text, size_t maxBytes) {
    size_t n = text.size() < maxBytes ? text.size() : maxBytes;
    // One zeroed byte beyond maxBytes ends the text: 5 bytes of text ask for 6.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n + 1);
    if (!block) return -1;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, text.data(), n);
        GlobalUnlock(block);
    }
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return -2;
    }
    EmptyClipboard();
    // The clipboard owns the block once it has taken it.
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    CloseClipboard();
    return 0;
}

}  // namespace fw
