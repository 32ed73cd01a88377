// Program-wide values below HKCU\Software\Torvane\Lumo4: the Setting and
// Plugins keys, the start-up stamp and the small registry reader the rest of
// the program shares.
#pragma once
#include <windows.h>
#include <string>

#include "framework/registry.h"
#include "res/version.h"

#define LUMO_PLUGIN_LIST_VERSION 100


// The program path in lower case (double-byte characters untouched) with
// every "lumo.exe" replaced by `replacement`.
std::string DerivePath(const char* programPath, const char* replacement);

// What the main window keeps of the global settings.
struct StartupSettings {
    std::string pluginFolder;
    BOOL hideDisabledMenuItem = TRUE;
    int defaultLayeredRate = 70;
};

using HelpOpener = void (*)(const char* helpPath);
// Shell "open", maximised, no owner.
void OpenHelpFile(const char* helpPath);

// Stamps this run into Setting (opening the help file first when the last
// build that ran is older), converts an old plugin list and returns the
// values the main window keeps.
StartupSettings LoadStartupSettings(HWND mainWindow, const char* programPath, HelpOpener openHelp = OpenHelpFile);
// IsRunning = 0 at a normal end.
void WriteRunningFlagOff();
