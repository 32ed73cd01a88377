#include "dialogs/prop_main.h"

#include <commctrl.h>

#include "framework/data_exchange.h"
#include "res/resource.h"

CPropMain::CPropMain() : fw::CPropertyPage(IDD_PROP_MAIN) {}

BOOL CPropMain::OnInitDialog() {
    m_bClosing = false;
    return fw::CPropertyPage::OnInitDialog();
}

void CPropMain::DoDataExchange(fw::CDataExchange& dx) {
    // Writing the edit text raises its change notification in the middle of the
    // exchange, before the check boxes are written: that read must not happen.
    const bool outer = m_bWriting;
    if (!dx.Saving()) m_bWriting = true;
    fw::DDX_Slider(dx, IDC_RATE_SLIDER, m_nSliderPos);
    fw::DDX_Int(dx, IDC_RATE_EDIT, m_nRate);
    fw::DDV_MinMaxInt(dx, m_nRate, 0, 100);
    fw::DDX_Check(dx, IDC_DIALOG_FIRST, m_bDialogFirst);
    fw::DDX_Check(dx, IDC_DISLAYER_END, m_bDisLayerEnd);
    fw::DDX_Check(dx, IDC_HIDE_DISABLED, m_bHideDisabledItems);
    fw::DDX_Check(dx, IDC_SHOW_NOTIFICATION, m_bShowNotification);
    m_bWriting = outer;
}

void CPropMain::WriteControls() { UpdateData(FALSE); }

bool CPropMain::OnCommand(UINT id, UINT code) {
    if (id == IDC_RATE_EDIT && code == EN_CHANGE) OnRateChange();
    else if (id == IDC_RATE_EDIT && code == EN_KILLFOCUS) OnRateKillFocus();
    else return fw::CPropertyPage::OnCommand(id, code);
    return true;
}

bool CPropMain::OnSliderReleased(UINT control) {
    if (control != IDC_RATE_SLIDER) return false;
    const BOOL valid = UpdateData(TRUE);
    m_nRate = m_nSliderPos;
    if (valid) {
        WriteControls();
        return true;
    }
    // The check boxes were not read: write only the field the slider sets.
    m_bWriting = true;
    SetDlgItemInt(m_hWnd, IDC_RATE_EDIT, static_cast<UINT>(m_nRate), TRUE);
    m_bWriting = false;
    return true;
}

void CPropMain::OnRateChange() {
    if (m_bWriting || m_bClosing) return;
    HWND slider = GetDlgItem(m_hWnd, IDC_RATE_SLIDER);
    if (GetWindowTextLengthA(GetDlgItem(m_hWnd, IDC_RATE_EDIT)) == 0) {
        SendMessageA(slider, TBM_SETPOS, TRUE, 0);
        return;
    }
    UpdateData(TRUE);  // shows the message for a bad entry; a number read stays read
    SendMessageA(slider, TBM_SETPOS, TRUE, m_nRate);
}

void CPropMain::OnRateKillFocus() {
    if (m_bWriting || m_bClosing) return;
    // An invalid entry stays as typed, so the page cannot be left with it.
    if (!UpdateData(TRUE)) return;
    m_nSliderPos = m_nRate;
    WriteControls();
}
