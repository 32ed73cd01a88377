#include "dialogs/rate_popup_dlg.h"

#include "engine/layered.h"
#include "framework/data_exchange.h"
#include "res/resource.h"

RateCommit DecideRateCommit(int position) {
    RateCommit c;
    c.rate = position < kLowestRate ? kLowestRate : position;
    c.layered = c.rate == 100 ? 0 : 1;
    return c;
}

CRatePopupDlg::CRatePopupDlg() : fw::CDialog(IDD_RATE_POPUP) {}

BOOL CRatePopupDlg::Create(HWND parent, CEngine* host, HWND target, const CWindowSetting& record) {
    m_pHost = host;
    m_hWndTarget = target;
    m_setting = record;
    m_nRate = GetLayeredRate(m_hWndTarget);
    return fw::CDialog::Create(parent);
}

void CRatePopupDlg::DoDataExchange(fw::CDataExchange& dx) { fw::DDX_Slider(dx, IDC_RATE_SLIDER, m_nRate); }

// Only a mouse release gets here: keyboard moves of the slider apply nothing.
bool CRatePopupDlg::OnSliderReleased(UINT control) {
    if (control != IDC_RATE_SLIDER) return false;
    UpdateData(TRUE);
    const RateCommit commit = DecideRateCommit(m_nRate);
    m_nRate = commit.rate;
    m_setting.IsUseUniqueTransparentRate = 1;
    m_setting.UniqueLayeredRate = commit.rate;
    // Saving stores the new state only; the rate itself stays out of the registry.
    const HWND self = m_hWnd;
    if (m_pHost) m_pHost->SetStatus(m_hWndTarget, commit.layered, m_setting, 1);
    // A plugin's pass may run a modal loop in which the user opens the next popup.
    if (m_hWnd == self) EndDialog(1);
    return true;
}
