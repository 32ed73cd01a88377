// Placeholder until the plugin host lands: no slot ever loads.
#include "plugins/plugin.h"
#include <cstring>

void CPlugin::Reset() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
int CPlugin::Load(const char*) { m_bLoaded = FALSE; return 0; }
void CPlugin::Unload() { m_bLoaded = FALSE; }
int CPlugin::CallBeforeScan(int*) { return 1; }
int CPlugin::CallAfterScan() { return 1; }
int CPlugin::CallBeforeScanWindow(WindowStatus*, int*, int*) { return 1; }
int CPlugin::CallAfterScanWindow(WindowStatus*, int*) { return 1; }
int CPlugin::CallBeforeSetStatus(WindowStatus*, WindowStatus*, int*, int*) { return 1; }
int CPlugin::CallAfterSetStatus(WindowStatus*, int*) { return 1; }
int CPlugin::CallMouseClick(WindowStatus*, int*, int*) { return 1; }
int WINAPI PluginHostCallback(PluginContext*, int, HWND, DWORD, DWORD) { return 0; }
int ProbePlugin(PluginInfo*, const char*) { return 0; }
int ShowPluginSettings(const char*, HWND, CMainDlg*, HostCallback) { return 0; }
