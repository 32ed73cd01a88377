// The version information dialog (template 100).
#pragma once
#include "framework/dialog.h"
#include "framework/raii.h"

class CAboutDlg : public fw::CDialog {
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
    void OnDpiChanged(int dpi) override { ShowIconAt(dpi); }

private:
    // The picture at the icon size of `dpi`: the template's is loaded at the system's.
    void ShowIconAt(int dpi);
    fw::Icon m_icon;
};

// As the tray menu shows it: no control takes the initial focus, and IDOK or
// IDCANCEL end it with that id whatever their notification code.
INT_PTR ShowAboutBox(HWND owner);
