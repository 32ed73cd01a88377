// The settings sheet: filled from the registry at every opening, written back
// on OK, Cancel leaves everything as it was.
#include <windows.h>

#include "app/main_dlg.h"
#include "hook/lumo_contract.h"
#include "framework/registry.h"

namespace {

const char kSheetTitle[] = "ルーモの設定";

// One stored value of the first two pages, in the order it is written.
struct SheetValue {
    const char* key;
    const char* name;
    DWORD def;
    int* member;
};

void ReadValues(const SheetValue* values, size_t count) {
    fw::RegKey key = fw::OpenUserKey(values[0].key);  // a missing key gives the defaults
    for (size_t i = 0; i < count; ++i) *values[i].member = static_cast<int>(ReadRegDword(key.get(), values[i].name, values[i].def));
}

void WriteValues(const SheetValue* values, size_t count) {
    fw::RegKey key = fw::CreateUserKey(values[0].key);
    for (size_t i = 0; i < count; ++i) fw::WriteRegDword(key.get(), values[i].name, static_cast<DWORD>(*values[i].member));
}

}  // namespace

int CMainDlg::ShowSettings() {
    if (HWND open = m_sheet.Hwnd()) {  // chosen again from the tray while it runs
        SetForegroundWindow(open);
        return 1;
    }
    if (m_sheet.PageCount() == 0) {
        m_sheet.AddPage(&m_pageMain);
        m_sheet.AddPage(&m_pageMouse);
        m_sheet.AddPage(&m_pagePlugin);
        m_sheet.SetTitle(kSheetTitle);
    }

    const SheetValue mouse[] = {
        {LUMO_MOUSE_KEY, "UseMouse", 1, &m_pageMouse.m_bUseMouse},
        {LUMO_MOUSE_KEY, "UseMouseDefault", 1, &m_pageMouse.m_bUseMouseDefault},
        {LUMO_MOUSE_KEY, "UseMouseAlt", 0, &m_pageMouse.m_bUseMouseAlt},
        {LUMO_MOUSE_KEY, "UseMouseCtrl", 1, &m_pageMouse.m_bUseMouseCtrl},
        {LUMO_MOUSE_KEY, "UseMouseShift", 1, &m_pageMouse.m_bUseMouseShift},
    };
    const SheetValue setting[] = {
        {LUMO_SETTING_KEY, "AutoLayerDialogFirst", 1, &m_pageMain.m_bDialogFirst},
        {LUMO_SETTING_KEY, "AutoDisLayerEnd", 0, &m_pageMain.m_bDisLayerEnd},
        {LUMO_SETTING_KEY, "ShowNotification", 1, &m_pageMain.m_bShowNotification},
        {LUMO_SETTING_KEY, "HideDisabledMenuItem", 1, &m_pageMain.m_bHideDisabledItems},
        {LUMO_SETTING_KEY, "DefaultLayeredRate", 70, &m_pageMain.m_nRate},
    };
    ReadValues(mouse, sizeof(mouse) / sizeof(mouse[0]));
    ReadValues(setting, sizeof(setting) / sizeof(setting[0]));
    m_pageMain.m_nSliderPos = m_pageMain.m_nRate;
    m_pagePlugin.Prepare(&m_pluginHost, m_strPluginFolder);

    if (m_sheet.DoModal(m_hWnd) != IDOK) return 1;

    WriteValues(mouse, sizeof(mouse) / sizeof(mouse[0]));
    WriteValues(setting, sizeof(setting) / sizeof(setting[0]));
    m_bHideDisabledMenuItem = m_pageMain.m_bHideDisabledItems == 1;
    m_engine.SetDefaultLayeredRate(m_pageMain.m_nRate);
    if (m_pagePlugin.Modified()) {
        m_pluginHost.UnloadPlugins();
        m_pluginHost.LoadPlugins();
    }
    return 1;
}
