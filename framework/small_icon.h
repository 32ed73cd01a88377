// The program's own icons at the shell's small-icon size, which grows with the
// display's DPI (16 at 96, 20, 24, 32 at 192): the tray, menus and list views
// ask for that size so that the .ico's own image is used, not a stretched one.
#pragma once
#include <windows.h>

#include "framework/raii.h"

namespace fw {

// At the system DPI, and at `dpi`.
SIZE SmallIconSize();
SIZE SmallIconSize(int dpi);
// The resource icon `id` at SmallIconSize(); null when there is none.
Icon LoadSmallIcon(UINT id);
Icon LoadSmallIcon(UINT id, int dpi);
// The resource icon `id` at `size`, from the .ico's own image of that size where it has one.
Icon LoadIconAtSize(UINT id, SIZE size);

// An image list of images at `size` holding the images of `from` in their
// order, each drawn again at the new size; null when it cannot be made.
ImageList ResizedImageList(HIMAGELIST from, SIZE size, UINT flags);

}  // namespace fw
