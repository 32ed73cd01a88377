// The per-window settings dialog (template 132): edits the stored record of
// one window identity. It opens compact, with the three automatic modes;
// 1007 extends it by the own-rate check box and the slider. OK, the second
// "OK" (id 2) and Esc all store the whole record and hide the dialog; the
// window itself is left alone until the engine next loads the record.
#pragma once
#include <windows.h>

#include "engine/window_setting.h"
#include "framework/dialog.h"

// How much shorter the compact form is than the template: 73 pixels at 96 DPI,
// scaled to the dialog's DPI like the template itself.
constexpr int kWindowSettingCompactCut96 = 73;
int WindowSettingCompactCutAt(int dpi);
// The cut in pixels for a dialog made from the template, at its window's DPI.
int WindowSettingCompactCut(HWND dlg);

class CWindowSettingDlg : public fw::CDialog {
public:
    CWindowSettingDlg();

    // Edits `record`, the record of `target` (null for a special window's);
    // `rate` is what the slider shows when the record has no rate of its own.
    BOOL Create(HWND parent, HWND target, const CWindowSetting& record, int rate);
    HWND Target() const { return m_hWndTarget; }
    bool Expanded() const { return m_bExpanded != FALSE; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }
    bool OnCommand(UINT id, UINT code) override;
    // The system has scaled the window, compact or extended; the cut follows.
    void OnDpiChanged(int dpi) override { m_nCut = WindowSettingCompactCutAt(dpi); }

private:
    void OnOwnRateClicked();
    void OnAdvancedClicked();
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    HWND m_hWndTarget = nullptr;
    CWindowSetting m_setting;
    int m_bOwnRate = 0;
    int m_nMode = -1;    // radio group 1004: 0 keep the last state, 1 every start, 2 never
    int m_bColorKey = 0;  // carried through unchanged
    BOOL m_bExpanded = FALSE;
    int m_nCut = 0;  // the compact cut at the dialog's DPI
};
