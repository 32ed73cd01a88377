// Placeholder until the settings store lands.
#include "engine/window_setting.h"

CWindowSetting::CWindowSetting()
    : ColorKey(0), IsUseColorKey(0), UniqueLayeredRate(80), IsUseUniqueTransparentRate(0), AutoLayeredMode(0),
      SettingVersion(1), DisableBeforeShow(0), HideMenuItem(0), DisableMenu(0), DisableSetting(0),
      AvalableTitlebar(1), IsLastLayered(0) {}

int CWindowSetting::Load(const char* className, const char* title) { ClassName = className; Title = title; return 1; }
int CWindowSetting::Save() { return 1; }
int CWindowSetting::SaveLastLayered() { return 1; }
int CWindowSetting::SaveDword(const char*, DWORD) { return 1; }
int CWindowSetting::SaveString(const char*, const char*) { return 1; }
void CWindowSetting::QueryValue(const char*) {}
std::string CWindowSetting::KeyPathFor(const char*, const char*) { return LUMO_ROOT_KEY; }
