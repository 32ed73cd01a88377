/*
 * Loads an icon resource at the system's current small-icon size.
 */
#include "framework/small_icon.h"

#include "framework/app.h"

namespace fw {

SIZE SmallIconSize() { return SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}; }

Icon LoadSmallIcon(UINT id) {
    const SIZE size = SmallIconSize();
    // Loaded without LR_SHARED, so the returned Icon may destroy it.
    return Icon(static_cast<HICON>(
        LoadImageA(GetInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR)));
}

}  // namespace fw
