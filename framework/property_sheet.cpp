#include "framework/property_sheet.h"

#include <commctrl.h>

#include "framework/app.h"

namespace fw {

namespace {
// The sheet whose window is being created (modal runs nest at most one per call).
CPropertySheet* g_pStarting = nullptr;
}

BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive) m_bFirstSetActive = false;
    else UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

bool CPropertyPage::OnCommand(UINT, UINT) { return false; }

bool CPropertyPage::OnNotify(UINT id, NMHDR& hdr, LRESULT& result) {
    if (hdr.hwndFrom != GetParent(m_hWnd)) return CDialog::OnNotify(id, hdr, result);
    switch (hdr.code) {
    case PSN_SETACTIVE:
        result = OnSetActive() ? 0 : -1;
        return true;
    case PSN_KILLACTIVE:
        result = OnKillActive() ? FALSE : TRUE;
        return true;
    case PSN_APPLY:
        OnOK();
        if (m_pSheet) m_pSheet->m_bAccepted = true;
        result = PSNRET_NOERROR;
        return true;
    case PSN_RESET:
        OnCancel();
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // The sheet passes its copy of the page record; ours is in its lParam.
        auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        page->m_bFirstSetActive = true;
        return AttachAtInit(hwnd, page);
    }
    return DialogProc(hwnd, msg, wParam, lParam);
}

int CALLBACK CPropertySheet::SheetCallback(HWND hwnd, UINT msg, LPARAM) {
    if (msg == PSCB_INITIALIZED && g_pStarting) g_pStarting->m_hWnd = hwnd;
    return 0;
}

INT_PTR CPropertySheet::DoModal(HWND owner) {
    if (m_pages.empty()) return -1;
    std::vector<PROPSHEETPAGEA> records(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        PROPSHEETPAGEA& p = records[i];
        p = PROPSHEETPAGEA{};
        p.dwSize = sizeof(p);
        p.dwFlags = PSP_DEFAULT;  // no PSP_HASHELP: no Help on any page
        p.hInstance = GetInstance();
        p.pszTemplate = MAKEINTRESOURCEA(m_pages[i]->TemplateId());
        p.pfnDlgProc = &CPropertyPage::PageProc;
        p.lParam = reinterpret_cast<LPARAM>(m_pages[i]);
        m_pages[i]->m_pSheet = this;
    }
    PROPSHEETHEADERA h = {};
    h.dwSize = sizeof(h);
    h.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP | PSH_USECALLBACK;
    h.hwndParent = owner;
    h.hInstance = GetInstance();
    h.pszCaption = m_strTitle.c_str();
    h.nPages = static_cast<UINT>(records.size());
    h.ppsp = records.data();
    h.pfnCallback = &CPropertySheet::SheetCallback;

    m_bAccepted = false;
    CPropertySheet* outer = g_pStarting;
    g_pStarting = this;
    INT_PTR r = PropertySheetA(&h);
    g_pStarting = outer;
    m_hWnd = nullptr;
    for (CPropertyPage* page : m_pages) page->m_pSheet = nullptr;
    if (r < 0) return -1;
    return m_bAccepted ? IDOK : IDCANCEL;
}

}  // namespace fw
