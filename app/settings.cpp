#include "app/settings.h"

#include <cstdio>
#include <cstring>

#include "app/derived_path.h"
#include "hook/lumo_contract.h"
#include "framework/raii.h"
#include "framework/lead_bytes.h"
#include "framework/registry.h"
#include "plugins/plugin_path.h"

namespace {

const char kSettingKey[] = LUMO_SETTING_KEY;
const char kPluginsKey[] = LUMO_PLUGINS_KEY;

// Converts the bare plugin file names of the old layout into full paths; an
// entry that is no bare name, or would not fit, stays as it is.
void ConvertPluginList(HKEY key, const std::string& pluginFolder) {
    const LeadBytes lead = LeadBytesOf();
    for (int i = 1; i <= 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "FileName%d", i);
        char text[256];
        if (!fw::ReadRegText(key, name, text, sizeof(text)) || !text[0]) continue;
        const std::string full = ConvertedPluginEntry(pluginFolder, text, lead);
        if (!full.empty()) fw::WriteRegString(key, name, full.c_str());
    }
}

}  // namespace

std::string DerivePath(const char* programPath, const char* replacement) {
    return DeriveFromProgramPath(programPath ? programPath : "", replacement, LeadBytesOf());
}

void OpenHelpFile(const char* helpPath) {
    ShellExecuteA(nullptr, "open", helpPath, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

StartupSettings LoadStartupSettings(HWND mainWindow, const char* programPath, HelpOpener openHelp) {
    StartupSettings out;
    {
        fw::RegKey setting = fw::CreateUserKey(kSettingKey);
        if (ReadRegDword(setting.get(), "BuildID", 0) < LUMO_BUILD_ID && openHelp)
            openHelp(DerivePath(programPath, "lumo.chm").c_str());
        fw::WriteRegDword(setting.get(), "IsRunning", 1);
        fw::WriteRegDword(setting.get(), "LatistSettingVer", 1);
        fw::WriteRegDword(setting.get(), "BuildID", LUMO_BUILD_ID);
        fw::WriteRegDword(setting.get(), "Version", LUMO_VERSION_NUMBER);
        fw::WriteRegDword(setting.get(), LUMO_MESSAGE_VALUE, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainWindow)));
        fw::WriteRegString(setting.get(), "FileName", programPath);
        out.pluginFolder = DerivePath(programPath, "plugins");
        out.hideDisabledMenuItem = ReadRegDword(setting.get(), "HideDisabledMenuItem", 1) == 1;
        out.defaultLayeredRate = static_cast<int>(ReadRegDword(setting.get(), "DefaultLayeredRate", 70));
    }
    fw::RegKey plugins = fw::CreateUserKey(kPluginsKey);
    if (plugins && ReadRegDword(plugins.get(), "SettingVersion", 0) == 0) ConvertPluginList(plugins.get(), out.pluginFolder);
    fw::WriteRegDword(plugins.get(), "SettingVersion", LUMO_PLUGIN_LIST_VERSION);
    return out;
}

void WriteRunningFlagOff() {
    fw::RegKey setting = fw::CreateUserKey(kSettingKey);
    fw::WriteRegDword(setting.get(), "IsRunning", 0);
}
