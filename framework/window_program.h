// Which program runs a window, read from its process without waiting on it.
#pragma once
#include <windows.h>
#include <cstddef>

namespace fw {

// The file name of the executable behind the window, without its folder
// ("editor.exe"), always terminated; false and empty when it cannot be read: a
// window gone, another user's or an elevated process, a name that does not fit.
// The process is opened with the least right the system offers for this.
bool WindowProgramName(HWND hwnd, char* out, size_t size);

}  // namespace fw
