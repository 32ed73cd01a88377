// Settings page "半透明化": the default rate (a slider and an edit field kept
// together) and four program-wide switches.
#pragma once
#include "engine/settings_schema.h"
#include "framework/property_sheet.h"

class CPropMain : public fw::CPropertyPage {
public:
    CPropMain();

    // Filled by the sheet's owner before each run, read back after OK.
    int m_nSliderPos = settings::DefaultInt(settings::kDefaultLayeredRate);  // only the slider's position; never stored
    int m_nRate = settings::DefaultInt(settings::kDefaultLayeredRate);
    int m_bDialogFirst = settings::DefaultInt(settings::kAutoLayerDialogFirst);
    int m_bHideDisabledItems = settings::DefaultInt(settings::kHideDisabledMenuItem);
    int m_bDisLayerEnd = settings::DefaultInt(settings::kAutoDisLayerEnd);
    int m_bShowNotification = settings::DefaultInt(settings::kShowNotification);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::CDataExchange& dx) override;
    // Returning to the page keeps what its controls show.
    BOOL OnSetActive() override { return TRUE; }
    bool OnCommand(UINT id, UINT code) override;
    bool OnSliderReleased(UINT control) override;
    // The sheet is closing: the edit field losing its focus now validates nothing.
    void OnOK() override { m_bClosing = true; }
    void OnCancel() override { m_bClosing = true; }

private:
    void OnRateChange();
    void OnRateKillFocus();
    // Members into the controls, without the edit field's change handler reacting.
    void WriteControls();

    bool m_bWriting = false;
    bool m_bClosing = false;
};
