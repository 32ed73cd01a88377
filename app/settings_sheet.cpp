#include "app/settings_sheet.h"

#include "engine/settings_schema.h"

namespace {

const char kSheetTitle[] = "ルーモの設定";

// A page member bound to its stored value; a group of rows shares one key and
// is written in its order.
struct SheetRow {
    const settings::Entry& entry;
    int* member;
};

void ReadRows(const SheetRow* rows, size_t count) {
    fw::RegKey key = settings::OpenKey(rows[0].entry.key);  // a missing key gives the defaults
    for (size_t i = 0; i < count; ++i) *rows[i].member = static_cast<int>(settings::Read(key.get(), rows[i].entry));
}

void WriteRows(const SheetRow* rows, size_t count) {
    fw::RegKey key = settings::CreateKey(rows[0].entry.key);
    for (size_t i = 0; i < count; ++i) settings::Write(key.get(), rows[i].entry, static_cast<DWORD>(*rows[i].member));
}

}  // namespace

SettingsAccepted CSettingsSheet::Show(HWND owner, CPluginHost& plugins) {
    SettingsAccepted done;
    if (HWND open = m_sheet.Hwnd()) {
        SetForegroundWindow(open);
        return done;
    }
    if (m_sheet.PageCount() == 0) {
        m_sheet.AddPage(&m_pageMain);
        m_sheet.AddPage(&m_pageMouse);
        m_sheet.AddPage(&m_pagePlugin);
        m_sheet.SetTitle(kSheetTitle);
    }

    const SheetRow mouse[] = {
        {settings::kUseMouse, &m_pageMouse.m_bUseMouse},
        {settings::kUseMouseDefault, &m_pageMouse.m_bUseMouseDefault},
        {settings::kUseMouseAlt, &m_pageMouse.m_bUseMouseAlt},
        {settings::kUseMouseCtrl, &m_pageMouse.m_bUseMouseCtrl},
        {settings::kUseMouseShift, &m_pageMouse.m_bUseMouseShift},
    };
    const SheetRow setting[] = {
        {settings::kAutoLayerDialogFirst, &m_pageMain.m_bDialogFirst},
        {settings::kAutoDisLayerEnd, &m_pageMain.m_bDisLayerEnd},
        {settings::kShowNotification, &m_pageMain.m_bShowNotification},
        {settings::kHideDisabledMenuItem, &m_pageMain.m_bHideDisabledItems},
        {settings::kDefaultLayeredRate, &m_pageMain.m_nRate},
    };
    ReadRows(mouse, sizeof(mouse) / sizeof(mouse[0]));
    ReadRows(setting, sizeof(setting) / sizeof(setting[0]));
    m_pageMain.m_nSliderPos = m_pageMain.m_nRate;
    m_pagePlugin.Prepare(&plugins, plugins.PluginFolder());

    if (m_sheet.DoModal(owner) != IDOK) return done;

    WriteRows(mouse, sizeof(mouse) / sizeof(mouse[0]));
    WriteRows(setting, sizeof(setting) / sizeof(setting[0]));
    done.accepted = true;
    done.hideDisabledMenuItem = m_pageMain.m_bHideDisabledItems == 1;
    done.defaultLayeredRate = m_pageMain.m_nRate;
    done.pluginsChanged = m_pagePlugin.Modified() != FALSE;
    return done;
}
