// Settings page "マウス": whether the wheel button is used, and for what.
#pragma once
#include "framework/property_sheet.h"

class CPropMouse : public fw::CPropertyPage {
public:
    CPropMouse();

    int m_bUseMouse = 1;
    int m_bUseMouseDefault = 1;
    int m_bUseMouseAlt = 0;
    int m_bUseMouseCtrl = 1;
    int m_bUseMouseShift = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::CDataExchange& dx) override;
    bool OnCommand(UINT id, UINT code) override;

private:
    // The detail boxes are enabled only while the wheel button is used; their values stay either way.
    void OnUseMouseClicked();
};
