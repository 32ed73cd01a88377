// The icon another program's window shows, asked for without waiting on a
// window that does not answer.
#pragma once
#include <windows.h>
#include <cstddef>

namespace fw {

enum class IconSource {
    SmallMessage,   // WM_GETICON ICON_SMALL
    Small2Message,  // WM_GETICON ICON_SMALL2
    ClassSmall,     // the class's small icon
    BigMessage,     // WM_GETICON ICON_BIG
    ClassBig,       // the class's icon
};

// The first non-null icon of the sources, in the order given, or null. Each
// message waits at most timeoutMs; a window that does not answer in time gets
// no icon, and is not asked again.
HICON FirstWindowIcon(HWND hwnd, const IconSource* order, size_t count, UINT timeoutMs);

template <size_t N>
HICON FirstWindowIcon(HWND hwnd, const IconSource (&order)[N], UINT timeoutMs) {
    return FirstWindowIcon(hwnd, order, N, timeoutMs);
}

}  // namespace fw
