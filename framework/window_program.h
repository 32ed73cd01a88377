// Which program runs a window, read from its process without waiting on it.
#pragma once
#include <windows.h>
#include <cstddef>

#include "framework/narrow_file_name.h"

namespace fw {

// Room for any name WindowProgramName gives, with its terminator.
constexpr size_t kProgramNameSize = kMaxNarrowFileNameBytes + 1;

// The file name of the executable behind the window, without its folder
// ("editor.exe"), always terminated; false and empty when it cannot be read: a
// window gone, another user's or an elevated process, a path beyond MAX_PATH,
// a name that does not fit. A name the ANSI code page cannot hold exactly is
// given escaped (NarrowFileName: "*AC00*B098.exe"), so no two programs share one.
// The process is opened with the least right the system offers for this.
bool WindowProgramName(HWND hwnd, char* out, size_t size);

}  // namespace fw
