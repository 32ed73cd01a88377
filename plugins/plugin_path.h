// Where a plugin named in the list lives. Plain text only (no system types),
// so the native fuzz build checks the same code.
#pragma once
#include <string>

// "X:\..." or "X:/..." or "\\server\...".
bool IsAbsolutePath(const std::string& path);

// The list's path as a file to load: an absolute path as it is; any other is
// taken inside the plugins folder, never searched for. Empty when path is
// empty, or relative with no folder known.
std::string ResolvePluginPath(const std::string& pluginFolder, const std::string& path);
