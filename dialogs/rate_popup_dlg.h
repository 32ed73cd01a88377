// The transparency slider popup (template 137): one slider for one other
// program's window. Letting go of the slider applies the rate at once and
// hides the popup; Enter and Esc hide it without applying anything. The
// window stays until the next opening destroys it.
#pragma once
#include <windows.h>

#include "engine/engine.h"
#include "engine/window_setting.h"
#include "framework/dialog.h"

// What a release of the slider at `position` applies.
struct RateCommit {
    int rate;     // the record's own rate: the position, at least kLowestRate
    int layered;  // 0 (opaque) exactly at 100
};
RateCommit DecideRateCommit(int position);

class CRatePopupDlg : public fw::CDialog {
public:
    CRatePopupDlg();

    // The slider shows the target's current rate; a release applies to it with its record.
    BOOL Create(HWND parent, CEngine* host, HWND target, const CWindowSetting& record);
    HWND Target() const { return m_hWndTarget; }

protected:
    void DoDataExchange(fw::CDataExchange& dx) override;
    bool OnSliderReleased(UINT control) override;

private:
    CEngine* m_pHost = nullptr;
    HWND m_hWndTarget = nullptr;
    CWindowSetting m_setting;
    int m_nRate = 0;
};
