// What happens once a plugin has faulted or overrun its call: the user is told
// which plugin it was, once per library and run, and the library is not
// loaded again in this run.
#pragma once
#include <windows.h>
#include <string>

// How a plugin is named to the user: its name, read to the field's end only
// (it may fill its buffer with no zero), or its file's name when it gave none.
std::string PluginShownName(const char* name, const std::string& path);
// The message naming the plugin and its file.
std::string PluginFaultText(const std::string& name, const std::string& path);

// Records the fault and, the first time for this path, shows the message from
// the thread's message loop rather than from inside the call that faulted
// (which may be answering another program's message). An empty name is
// replaced by the file's name. owner: the box's owner when still a window then.
void ReportPluginFault(const char* name, const std::string& path, HWND owner = nullptr);
// Whether the library at path has faulted in this run.
bool HasPluginFaulted(const std::string& path);
// Grows with every library recorded: a cheap test for news.
unsigned PluginFaultCount();
