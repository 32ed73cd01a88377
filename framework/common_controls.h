// The common control classes the dialogs use (track bars, list views),
// registered once per process before the first dialog that holds them.
#pragma once

namespace fw {

void InitCommonControlsOnce();

}  // namespace fw
