#include "dialogs/window_setting_dlg.h"

#include <commctrl.h>
#include <string>

#include "framework/data_exchange.h"
#include "framework/dpi.h"
#include "framework/window_pos.h"
#include "res/resource.h"

namespace {
const char kCaptionSuffix[] = " - 半透明化の設定";
const char kAdvancedMore[] = "詳細設定(&A) >";
const char kAdvancedLess[] = "詳細設定(&A) <";

// Changes the height by dy pixels, negative to shrink. The zeros given as position are ignored
// because of SWP_NOMOVE.
void Resize(HWND hwnd, int dy) {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

int WindowSettingCompactCutAt(int dpi) { return fw::ScaleToDpi(kWindowSettingCompactCut96, dpi); }

int WindowSettingCompactCut(HWND dlg) { return WindowSettingCompactCutAt(fw::WindowDpi(dlg)); }

CWindowSettingDlg::CWindowSettingDlg() : fw::CDialog(IDD_WINDOW_SETTING) {}

BOOL CWindowSettingDlg::Create(HWND parent, HWND target, const CWindowSetting& record, int rate) {
    m_hWndTarget = target;
    m_setting = record;
    m_bExpanded = FALSE;
    m_nMode = m_setting.AutoLayeredMode;
    m_bOwnRate = m_setting.IsUseUniqueTransparentRate;
    m_bColorKey = m_setting.IsUseColorKey;
    if (!fw::CDialog::Create(parent)) return FALSE;

    const int position = m_setting.IsUseUniqueTransparentRate != 0 ? m_setting.UniqueLayeredRate : rate;
    SendMessageA(Item(IDC_RATE_SLIDER), TBM_SETPOS, TRUE, position);
    SetWindowTextA(m_hWnd, (m_setting.Title.str() + kCaptionSuffix).c_str());
    // Sets the slider's enabled state. It reads the controls into the members first, so the check
    // box must already show the record's value here.
    OnOwnRateClicked();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CWindowSettingDlg::OnInitDialog() {
    fw::CDialog::OnInitDialog();
    // The compact form ends above the own-rate check box.
    m_nCut = WindowSettingCompactCutAt(Dpi());
    Resize(m_hWnd, -m_nCut);
    fw::CenterWindow(m_hWnd);
    return TRUE;
}

void CWindowSettingDlg::DoDataExchange(fw::CDataExchange& dx) {
    fw::DDX_Radio(dx, IDC_MODE_KEEP_LAST, m_nMode);
    fw::DDX_Check(dx, IDC_OWN_RATE, m_bOwnRate);
}

bool CWindowSettingDlg::OnCommand(UINT id, UINT code) {
    if (code == BN_CLICKED && id == IDC_OWN_RATE) OnOwnRateClicked();
    else if (code == BN_CLICKED && id == IDC_ADVANCED) OnAdvancedClicked();
    else return fw::CDialog::OnCommand(id, code);
    return true;
}

void CWindowSettingDlg::OnOwnRateClicked() {
    UpdateData(TRUE);
    EnableWindow(Item(IDC_RATE_SLIDER), m_bOwnRate != 0);
    UpdateData(FALSE);
}

void CWindowSettingDlg::OnAdvancedClicked() {
    UpdateData(TRUE);
    // The show command and the height change depend on the old state, so both are worked out
    // before m_bExpanded flips; the button text and the first OK below use the new one.
    const int show = m_bExpanded ? SW_HIDE : SW_SHOW;
    Resize(m_hWnd, m_bExpanded ? -m_nCut : m_nCut);
    m_bExpanded = m_bExpanded ? FALSE : TRUE;
    SetWindowTextA(Item(IDC_ADVANCED), m_bExpanded ? kAdvancedLess : kAdvancedMore);
    ShowWindow(Item(IDC_OWN_RATE), show);
    ShowWindow(Item(IDC_RATE_SLIDER), show);
    // Extended, the second OK (id 2) is inside the window in place of the first.
    ShowWindow(Item(IDOK), m_bExpanded ? SW_HIDE : SW_SHOW);
    UpdateData(FALSE);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CWindowSettingDlg::OnOK() {
    UpdateData(TRUE);
    m_setting.AutoLayeredMode = m_nMode;
    m_setting.IsUseUniqueTransparentRate = m_bOwnRate;
    // Read from the control: stored even while the slider is disabled or hidden.
    m_setting.UniqueLayeredRate = static_cast<int>(SendMessageA(Item(IDC_RATE_SLIDER), TBM_GETPOS, 0, 0));
    m_setting.IsUseColorKey = m_bColorKey;
    m_setting.Save();
    EndDialog(IDOK);
}
