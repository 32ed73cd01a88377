// A plugin call, or the loading of a plugin library, that never returns: the
// watchdog's thread ends the run as the last word does, tells the user which
// plugin it was, and keeps the plugin out of later runs until it is taken back in.
#pragma once
#include <string>

class RunEnd;

// The message shown when the run ends.
std::string PluginHangText(const std::string& name, const std::string& path);

void InstallPluginHangHandler(RunEnd* end);
