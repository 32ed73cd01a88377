// Plugins that hung Lumo: a call or the loading of the library did not return,
// so the run was ended. Kept in Plugins\Stopped, one REG_DWORD per library path
// as listed: such a plugin is not loaded again until the user takes it back in
// on the plugin list page, and the first start after the hang says so once.
#pragma once
#include <string>
#include <vector>

// Records the library at `path` as stopped, not yet told (or told). Registry
// calls only: safe from a thread of a process whose user-interface thread is stuck.
void RecordHungPlugin(const char* path, bool told = false);
// Whether `path` names a library recorded as stopped, by its text or as the
// same file under another spelling.
bool IsHungPlugin(const std::string& path);
// The stopped libraries no start has told the user of yet, marked told now.
std::vector<std::string> TakeUntoldHungPlugins();
// The user takes it back in: the record of `path` (any spelling) is removed.
void ForgetHungPlugin(const std::string& path);

// The message at the start after the hang, naming the libraries left out.
std::string HungPluginsLeftOutText(const std::vector<std::string>& paths);
