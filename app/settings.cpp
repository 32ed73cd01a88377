#include "app/settings.h"

#include "app/derived_path.h"
#include "engine/settings_schema.h"
#include "framework/raii.h"
#include "framework/registry.h"
#include "framework/lead_bytes.h"
#include "plugins/plugin_list.h"
#include "plugins/plugin_path.h"

namespace {

// Converts the bare plugin file names of the old layout into full paths; an
// entry that is no bare name, or would not fit, stays as it is.
void ConvertPluginList(HKEY key, const std::string& pluginFolder) {
    const LeadBytes lead = LeadBytesOf();
    const PluginList list(key);
    for (int i = 1; i <= list.SlotCount(); ++i) {
        const std::string text = list.Read(i);
        if (text.empty()) continue;
        const std::string full = ConvertedPluginEntry(pluginFolder, text, lead);
        if (!full.empty()) list.Write(i, full);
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
        fw::RegKey setting = settings::CreateKey(settings::Key::Setting);
        if (settings::Read(setting.get(), settings::kBuildId) < LUMO_BUILD_ID && openHelp)
            openHelp(DerivePath(programPath, "lumo.chm").c_str());
        settings::Write(setting.get(), settings::kIsRunning, 1);
        settings::Write(setting.get(), settings::kLatistSettingVer, settings::kLatistSettingVerValue);
        settings::Write(setting.get(), settings::kBuildId, LUMO_BUILD_ID);
        settings::Write(setting.get(), settings::kVersion, LUMO_VERSION_NUMBER);
        settings::Write(setting.get(), settings::kMessage, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainWindow)));
        settings::WriteText(setting.get(), settings::kProgramFile, programPath);
        out.pluginFolder = DerivePath(programPath, "plugins");
        out.hideDisabledMenuItem = settings::Read(setting.get(), settings::kHideDisabledMenuItem) == 1;
        out.defaultLayeredRate = static_cast<int>(settings::Read(setting.get(), settings::kDefaultLayeredRate));
    }
    fw::RegKey plugins = settings::CreateKey(settings::Key::Plugins);
    if (plugins && settings::Read(plugins.get(), settings::kPluginListVersion) == 0)
        ConvertPluginList(plugins.get(), out.pluginFolder);
    settings::Write(plugins.get(), settings::kPluginListVersion, settings::kPluginListVersionValue);
    return out;
}

void WriteRunningFlagOff() {
    fw::RegKey setting = settings::CreateKey(settings::Key::Setting);
    settings::Write(setting.get(), settings::kIsRunning, 0);
}

void KeepMessageValue(HWND mainWindow) {
    const DWORD handle = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainWindow));
    {
        fw::RegKey setting = settings::OpenKey(settings::Key::Setting);
        DWORD stored = 0;
        if (fw::ReadExactRegDword(setting.get(), settings::kMessage.name, &stored) && stored == handle) return;
    }
    fw::RegKey setting = settings::CreateKey(settings::Key::Setting);
    settings::Write(setting.get(), settings::kMessage, handle);
}
