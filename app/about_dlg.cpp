#include "app/about_dlg.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : fw::CDialog(IDD_ABOUTBOX) {}

namespace {

class CTrayAboutDlg : public CAboutDlg {
protected:
    BOOL OnInitDialog() override { return FALSE; }
    bool OnCommand(UINT id, UINT) override {
        if (id != IDOK && id != IDCANCEL) return false;
        EndDialog(id);
        return true;
    }
};

}  // namespace

INT_PTR ShowAboutBox(HWND owner) {
    CTrayAboutDlg about;
    return about.DoModal(owner);
}
