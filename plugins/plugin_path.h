// Where a plugin named in the list lives. Plain text only (no system types),
// so the native fuzz build checks the same code.
#pragma once
#include <string>

#include "framework/lead_bytes.h"

// The longest list entry the loader reads back, without its terminating zero.
#define PLUGIN_PATH_MAX_BYTES 254

// "X:\..." or "X:/..." or "\\server\...".
bool IsAbsolutePath(const std::string& path);

// The list's path as a file to load: an absolute path as it is; any other is
// taken inside the plugins folder, never searched for. Empty when path is
// empty, or relative with no folder known.
std::string ResolvePluginPath(const std::string& pluginFolder, const std::string& path);

// A file name without any folder part: no '\\', '/' or ':' outside double-byte characters.
bool IsBareFileName(const std::string& name, const LeadBytes& lead);

// The old list held bare file names of the plugins folder: the entry as a full
// path, or empty when it is to stay as it is (not a bare name, or a result the
// loader could not read back).
std::string ConvertedPluginEntry(const std::string& pluginFolder, const std::string& entry, const LeadBytes& lead);
