// A modal property sheet over property pages.
//
// The sheet has OK and Cancel only: no Apply button, no Help on the sheet or
// any page. Its page objects outlive the runs; a page's window is created the
// first time its tab is shown in a run (from its template, whose caption is
// the tab text) and destroyed with the sheet.
//
// Notifications a page sees, as virtual calls:
//   OnSetActive   the page is about to be shown; FALSE refuses it. The default
//                 writes the members into the controls again on every
//                 activation but the first of a run.
//   OnKillActive  the page is being left, for another tab or for OK; FALSE
//                 keeps it active and the sheet open. The default reads and
//                 validates the controls (UpdateData(TRUE)).
//   OnOK          OK was accepted: called on every page created in this run.
//   OnCancel      the sheet was cancelled: called on every page created in this run.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "framework/dialog.h"

namespace fw {

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId) : CDialog(templateId) {}

protected:
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    void OnOK() override {}
    void OnCancel() override {}
    // OK and Cancel are the sheet's: a page's own IDOK / IDCANCEL commands end nothing.
    bool OnCommand(UINT id, UINT code) override;
    // Handles the sheet's notifications; a derived page passes on what it does not take.
    bool OnNotify(UINT id, NMHDR& hdr, LRESULT& result) override;

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    CPropertySheet* m_pSheet = nullptr;
    bool m_bFirstSetActive = true;
};

class CPropertySheet {
public:
    CPropertySheet() = default;
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;

    // The page object must outlive the sheet's runs.
    void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
    size_t PageCount() const { return m_pages.size(); }
    void SetTitle(const char* title) { m_strTitle = title; }
    const std::string& Title() const { return m_strTitle; }

    // IDOK or IDCANCEL; -1 when the sheet could not be created.
    INT_PTR DoModal(HWND owner);
    // The sheet's window while DoModal runs, else null.
    HWND Hwnd() const { return m_hWnd; }

private:
    friend class CPropertyPage;
    static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM lParam);

    std::vector<CPropertyPage*> m_pages;
    std::string m_strTitle;
    HWND m_hWnd = nullptr;
    bool m_bAccepted = false;
};

}  // namespace fw
