#include "app/about_dlg.h"

#include "framework/dpi.h"
#include "framework/small_icon.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : fw::CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog() {
    ShowIconAt(Dpi());
    return fw::CDialog::OnInitDialog();
}

void CAboutDlg::ShowIconAt(int dpi) {
    HWND picture = GetDlgItem(m_hWnd, IDC_ABOUT_ICON);
    const SIZE size{fw::MetricForDpi(SM_CXICON, dpi), fw::MetricForDpi(SM_CYICON, dpi)};
    fw::Icon icon = fw::LoadIconAtSize(IDI_ABOUT, size);
    if (!picture || !icon) return;
    SendMessageA(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
    m_icon = std::move(icon);  // the one shown until now goes only once it is replaced
}

namespace {

class CTrayAboutDlg : public CAboutDlg {
protected:
    BOOL OnInitDialog() override {
        CAboutDlg::OnInitDialog();
        return FALSE;
    }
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
