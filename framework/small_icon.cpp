#include "framework/small_icon.h"

#include "framework/app.h"
#include "framework/dpi.h"

namespace fw {

SIZE SmallIconSize() { return SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}; }

SIZE SmallIconSize(int dpi) { return SIZE{MetricForDpi(SM_CXSMICON, dpi), MetricForDpi(SM_CYSMICON, dpi)}; }

Icon LoadIconAtSize(UINT id, SIZE size) {
    return Icon(static_cast<HICON>(
        LoadImageA(GetInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR)));
}

Icon LoadSmallIcon(UINT id) { return LoadIconAtSize(id, SmallIconSize()); }

Icon LoadSmallIcon(UINT id, int dpi) { return LoadIconAtSize(id, SmallIconSize(dpi)); }

ImageList ResizedImageList(HIMAGELIST from, SIZE size, UINT flags) {
    const int count = from ? ImageList_GetImageCount(from) : 0;
    ImageList to(ImageList_Create(size.cx, size.cy, flags, count, 10));
    for (int i = 0; to && i < count; ++i) {
        Icon image(ImageList_GetIcon(from, i, ILD_NORMAL));
        // A slot kept even for an image that cannot be copied: the rows point at them by index.
        if (ImageList_AddIcon(to.get(), image.get()) < 0) ImageList_SetImageCount(to.get(), i + 1);
    }
    return to;
}

}  // namespace fw
