#include "app/about_dlg.h"
#include "framework/app.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : fw::CDialog(IDD_ABOUTBOX) {}

INT_PTR CALLBACK AboutDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    // WM_INITDIALOG included: no control takes the initial focus.
    return FALSE;
}

INT_PTR ShowAboutBox(HWND owner) {
    return DialogBoxParamA(fw::GetInstance(), MAKEINTRESOURCEA(IDD_ABOUTBOX), owner, AboutDlgProc, 0);
}
