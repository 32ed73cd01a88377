// The version information dialog (template 100).
#pragma once
#include "framework/dialog.h"

class CAboutDlg : public fw::CDialog {
public:
    CAboutDlg();
};

// As the tray menu shows it: no control takes the initial focus, and IDOK or
// IDCANCEL end it with that id whatever their notification code.
INT_PTR ShowAboutBox(HWND owner);
