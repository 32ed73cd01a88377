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

bool CPropMain::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_NOTIFY) {
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == IDC_RATE_SLIDER && hdr->code == static_cast<UINT>(NM_RELEASEDCAPTURE)) {
            OnReleasedCaptureSlider();
            result = 0;
            return true;
        }
    } else if (msg == WM_COMMAND && LOWORD(wParam) == IDC_RATE_EDIT) {
        if (HIWORD(wParam) == EN_CHANGE) OnRateChange();
        else if (HIWORD(wParam) == EN_KILLFOCUS) OnRateKillFocus();
        else return false;
        result = 0;
        return true;
    }
    return fw::CPropertyPage::OnMessage(msg, wParam, lParam, result);
}

void CPropMain::OnReleasedCaptureSlider() {
    const BOOL valid = UpdateData(TRUE);
    m_nRate = m_nSliderPos;
    if (valid) {
        WriteControls();
        return;
    }
    // The check boxes were not read: write only the field the slider sets.
    m_bWriting = true;
    SetDlgItemInt(m_hWnd, IDC_RATE_EDIT, static_cast<UINT>(m_nRate), TRUE);
    m_bWriting = false;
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
