/*
 * Registers the classes until one call succeeds; a failure leaves the flag clear, so the next call
 * tries again.
 */
#include "framework/common_controls.h"

#include <windows.h>
#include <commctrl.h>

namespace fw {

void InitCommonControlsOnce() {
    static bool done = false;
    if (done) return;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    done = InitCommonControlsEx(&icc) != FALSE;
}

}  // namespace fw
