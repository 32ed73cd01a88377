// The program's own icons at the shell's small-icon size, which grows with the
// display's DPI (16 at 96, 20, 24, 32 at 192): the tray, menus and list views
// ask for that size so that the .ico's own image is used, not a stretched one.
#pragma once
#include <windows.h>

#include "framework/raii.h"

namespace fw {

SIZE SmallIconSize();
// The resource icon `id` at SmallIconSize(); null when there is none.
Icon LoadSmallIcon(UINT id);

}  // namespace fw
