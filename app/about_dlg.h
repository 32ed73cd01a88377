// The version information dialog (template 100).
#pragma once
#include "framework/dialog.h"

class CAboutDlg : public fw::CDialog {
public:
    CAboutDlg();
};

// The plain procedure the tray menu runs it with: only IDOK and IDCANCEL end it.
INT_PTR CALLBACK AboutDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR ShowAboutBox(HWND owner);
