// The main window without its start-up sequence: no settings stamp, tray
// icon, plugins, hook or timers. Messages sent to it run the real handlers.
#pragma once
#include "app/main_dlg.h"

namespace lt {

class BareMainDlg : public CMainDlg {
protected:
    BOOL OnInitDialog() override { return TRUE; }
};

}  // namespace lt
