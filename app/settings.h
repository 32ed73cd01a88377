// The start-up stamp of the program-wide values (engine/settings_schema.h)
// and what the main window keeps of them.
#pragma once
#include <windows.h>
#include <string>

#include "engine/settings_schema.h"
#include "framework/registry.h"
#include "res/version.h"

// The program path in lower case (double-byte characters untouched) with
// every "lumo.exe" replaced by `replacement`.
std::string DerivePath(const char* programPath, const char* replacement);

// What the main window keeps of the global settings.
struct StartupSettings {
    std::string pluginFolder;
    BOOL hideDisabledMenuItem = settings::kHideDisabledMenuItem.def == 1;
    int defaultLayeredRate = settings::DefaultInt(settings::kDefaultLayeredRate);
};

using HelpOpener = void (*)(const char* helpPath);
// Shell "open", maximised, no owner.
void OpenHelpFile(const char* helpPath);

// Stamps this run into Setting (opening the help file first when the last
// build that ran is older), converts an old plugin list and returns the
// values the main window keeps.
StartupSettings LoadStartupSettings(HWND mainWindow, const char* programPath, HelpOpener openHelp = OpenHelpFile);
// IsRunning = 0 at the end of a run.
void WriteRunningFlagOff();
// Writes Message again (creating Setting when it is gone) unless it still names
// `mainWindow` as a REG_DWORD: the toggle tool reads it first.
void KeepMessageValue(HWND mainWindow);
