#include "dialogs/prop_mouse.h"

#include "framework/data_exchange.h"
#include "res/resource.h"

CPropMouse::CPropMouse() : fw::CPropertyPage(IDD_PROP_MOUSE) {}

BOOL CPropMouse::OnInitDialog() {
    fw::CPropertyPage::OnInitDialog();
    OnUseMouseClicked();
    return TRUE;
}

void CPropMouse::DoDataExchange(fw::CDataExchange& dx) {
    fw::DDX_Check(dx, IDC_USE_MOUSE, m_bUseMouse);
    fw::DDX_Check(dx, IDC_USE_MOUSE_ALT, m_bUseMouseAlt);
    fw::DDX_Check(dx, IDC_USE_MOUSE_CTRL, m_bUseMouseCtrl);
    fw::DDX_Check(dx, IDC_USE_MOUSE_DEFAULT, m_bUseMouseDefault);
    fw::DDX_Check(dx, IDC_USE_MOUSE_SHIFT, m_bUseMouseShift);
}

bool CPropMouse::OnCommand(UINT id, UINT code) {
    if (id != IDC_USE_MOUSE || code != BN_CLICKED) return fw::CPropertyPage::OnCommand(id, code);
    OnUseMouseClicked();
    return true;
}

void CPropMouse::OnUseMouseClicked() {
    UpdateData(TRUE);
    for (int id : {IDC_USE_MOUSE_DEFAULT, IDC_USE_MOUSE_ALT, IDC_USE_MOUSE_CTRL, IDC_USE_MOUSE_SHIFT})
        EnableWindow(GetDlgItem(m_hWnd, id), m_bUseMouse != 0);
}
