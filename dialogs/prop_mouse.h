// Settings page "マウス": whether the wheel button is used, and for what.
#pragma once
#include "engine/settings_schema.h"
#include "framework/property_sheet.h"

class CPropMouse : public fw::CPropertyPage {
public:
    CPropMouse();

    // Filled by the sheet's owner before each run, read back after OK.
    int m_bUseMouse = settings::DefaultInt(settings::kUseMouse);
    int m_bUseMouseDefault = settings::DefaultInt(settings::kUseMouseDefault);
    int m_bUseMouseAlt = settings::DefaultInt(settings::kUseMouseAlt);
    int m_bUseMouseCtrl = settings::DefaultInt(settings::kUseMouseCtrl);
    int m_bUseMouseShift = settings::DefaultInt(settings::kUseMouseShift);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::CDataExchange& dx) override;
    bool OnCommand(UINT id, UINT code) override;

private:
    // The detail boxes are enabled only while the wheel button is used; their values stay either way.
    void OnUseMouseClicked();
};
