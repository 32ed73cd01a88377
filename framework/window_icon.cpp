/*
 * Looks for a window's icon by trying the caller's list of sources in turn, some by message and
 * some from the window class.
 */
#include "framework/window_icon.h"

namespace fw {

namespace {

// False when the window did not answer in time.
bool AskIcon(HWND hwnd, WPARAM which, UINT timeoutMs, HICON* icon) {
    DWORD_PTR answer = 0;
    // Zero means failure or time-out. A window that answers with a null icon still counts as
    // answering, so the search goes on.
    if (!SendMessageTimeoutA(hwnd, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, timeoutMs, &answer)) return false;
    *icon = reinterpret_cast<HICON>(answer);
    return true;
}

}  // namespace

HICON FirstWindowIcon(HWND hwnd, const IconSource* order, size_t count, UINT timeoutMs) {
    for (size_t i = 0; i < count; ++i) {
        HICON icon = nullptr;
        switch (order[i]) {
        case IconSource::SmallMessage:
            // Giving up here means a hung window costs one time-out, not one for each message left
            // in the list.
            if (!AskIcon(hwnd, ICON_SMALL, timeoutMs, &icon)) return nullptr;
            break;
        case IconSource::Small2Message:
            if (!AskIcon(hwnd, ICON_SMALL2, timeoutMs, &icon)) return nullptr;
            break;
        case IconSource::BigMessage:
            if (!AskIcon(hwnd, ICON_BIG, timeoutMs, &icon)) return nullptr;
            break;
        case IconSource::ClassSmall:
            icon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICONSM));
            break;
        case IconSource::ClassBig:
            icon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON));
            break;
        }
        // The handle belongs to the other window or its class, so the caller must not destroy it.
        if (icon) return icon;
    }
    return nullptr;
}

}  // namespace fw
