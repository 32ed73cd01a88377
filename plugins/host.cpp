// The main window's side of the plugin slots: the list in the registry and
// the status request plugins make through the host callback.
#include <cstdio>
#include <string>

#include "app/main_dlg.h"
#include "framework/raii.h"
#include "framework/registry.h"

namespace {

// Value FileName<slot>: a string of at most 255 bytes with its NUL; anything
// missing, longer or not a string gives "".
std::string ReadPluginPath(HKEY key, int slot) {
    char name[16];
    std::snprintf(name, sizeof(name), "FileName%d", slot);
    char path[256];
    fw::ReadRegText(key, name, path, sizeof(path));
    return std::string(path);
}

}  // namespace

int CMainDlg::LoadPlugins() {
    fw::RegKey key = fw::CreateUserKey(LUMO_ROOT_KEY "\\Plugins");
    for (int i = 1; i <= PLUGIN_SLOT_COUNT; ++i) {
        CPlugin& slot = m_plugins[i - 1];
        slot.Unload();  // a slot reloaded without UnloadPlugins must not keep its old reference
        slot.Reset();
        std::string path = ReadPluginPath(key.get(), i);
        slot.m_pfnCallback = PluginHostCallback;
        slot.m_nSlot = i;
        slot.m_pHost = this;
        slot.Load(path.c_str());
    }
    return 1;
}

int CMainDlg::UnloadPlugins() {
    for (CPlugin& slot : m_plugins) slot.Unload();
    return 1;
}

int CMainDlg::SetStatusForPlugin(HWND hwnd, int target) {
    if (IsEligibleWindow(hwnd, 0) != 1) return 1;
    m_mapWindowState.GetOrCreate(hwnd).m_bHandled = TRUE;
    SetStatus(hwnd, target, LoadWindowSetting(hwnd), 0);
    return 1;
}
