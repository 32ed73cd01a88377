// The settings sheet and its three pages, made once and kept: filled from the
// registry at every opening, written back on OK; Cancel leaves everything as
// it was.
#pragma once
#include <windows.h>
#include <string>

#include "dialogs/prop_main.h"
#include "dialogs/prop_mouse.h"
#include "dialogs/prop_plugin.h"
#include "engine/settings_schema.h"
#include "framework/property_sheet.h"
#include "plugins/host.h"

// What the main window takes over after OK.
struct SettingsAccepted {
    bool accepted = false;
    BOOL hideDisabledMenuItem = settings::DefaultInt(settings::kHideDisabledMenuItem);
    int defaultLayeredRate = settings::DefaultInt(settings::kDefaultLayeredRate);
    bool pluginsChanged = false;  // the plugin page was changed or never shown: load the plugins again
};

class CSettingsSheet {
public:
    // Modal. Chosen again while it runs, the open sheet comes forward instead.
    SettingsAccepted Show(HWND owner, CPluginHost& plugins);
    HWND Hwnd() const { return m_sheet.Hwnd(); }

private:
    fw::CPropertySheet m_sheet;
    CPropMain m_pageMain;
    CPropMouse m_pageMouse;
    CPropPlugin m_pagePlugin;
};
