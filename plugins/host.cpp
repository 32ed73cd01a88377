#include "plugins/host.h"

#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_setting.h"
#include "framework/app.h"
#include "plugins/hung_plugins.h"
#include "plugins/live_contexts.h"
#include "plugins/plugin_fault.h"
#include "plugins/plugin_list.h"
#include "plugins/plugin_path.h"

namespace {
// The thread the plugins are loaded and called on, the user interface's: the
// callback acts for no other, as the engine and the windows' state are its alone.
// (Set at each load and pass: one store, and a harness may drive the engine
// from a thread other than the one that loaded the plugins.)
volatile DWORD g_callbackThread = 0;
}  // namespace

int CPluginHost::LoadPlugins() {
    g_callbackThread = GetCurrentThreadId();
    const PluginList list;
    for (int i = 1; i <= PLUGIN_SLOT_COUNT; ++i) {
        CPlugin& slot = m_plugins[i - 1];
        slot.Reset();  // a slot reloaded without UnloadPlugins must not keep its old reference
        const std::string path = ResolvePluginPath(m_strPluginFolder, list.Read(i));
        slot.m_pfnCallback = PluginHostCallback;
        slot.m_nSlot = i;
        slot.m_pHost = this;
        if (list.Read(i).empty()) continue;
        // One that hung a run stays out until the user takes it back in.
        if (IsHungPlugin(path)) continue;
        // Watched from before the library loads: its DllMain may never return.
        m_watchdog.Start();
        slot.Load(path.c_str(), &m_watchdog);
    }
    const std::vector<std::string> untold = TakeUntoldHungPlugins();
    if (!untold.empty()) fw::AppMessageBox(HungPluginsLeftOutText(untold).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

int CPluginHost::UnloadPlugins() {
    for (CPlugin& slot : m_plugins) slot.Unload();
    return 1;
}

void CPluginHost::RunPass(PluginPass pass, const PassArgs& args) {
    g_callbackThread = GetCurrentThreadId();
    if (m_nFaultsSeen != PluginFaultCount()) StopFaulted();
    for (CPlugin& slot : m_plugins) {
        if (!slot.Entry(pass)) continue;
        {
            PluginWatchdog::Watch watch(m_watchdog, slot.Path().c_str(), slot.m_info.szName);
            slot.Call(pass, args);
            if (watch.Overran() && !slot.Stopped()) slot.Fail();
        }
        // A library listed in two slots is one instance: whatever stopped it stops both.
        if (slot.Stopped())
            for (CPlugin& other : m_plugins)
                if (other.m_bLoaded && other.Module() == slot.Module()) other.Stop();
    }
}

void CPluginHost::StopFaulted() {
    m_nFaultsSeen = PluginFaultCount();
    for (CPlugin& slot : m_plugins)
        if (slot.m_bLoaded && HasPluginFaulted(slot.Path())) slot.Stop();
}

bool CPluginHost::Handles(PluginPass pass) const {
    for (const CPlugin& slot : m_plugins)
        if (slot.m_bLoaded && slot.Entry(pass)) return true;
    return false;
}

int WINAPI PluginHostCallback(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5) {
    // A call from a plugin's own thread changes nothing and answers 0.
    if (GetCurrentThreadId() != g_callbackThread) return 0;
    // Only a context handed out and still live is answered; its host is the
    // one it was handed out for, whatever its pHost says now.
    void* host = nullptr;
    if (!FindLiveContext(context, &host)) return 0;
    const char* name = reinterpret_cast<const char*>(arg4);
    const char* text = reinterpret_cast<const char*>(arg5);
    switch (code) {
    case LUMO_REQ_IS_LAYERED:
        return IsLayered(hWnd);
    case LUMO_REQ_SET_LAYERED:
        if (host) {
            CEngine* engine = static_cast<CPluginHost*>(host)->Engine();
            if (engine) engine->SetStatusForPlugin(hWnd, arg4 == 1 ? 1 : 0);
        }
        return 1;
    case LUMO_REQ_SAVE_DWORD:
        LoadWindowSetting(hWnd).SaveDword(name, arg5);
        return 1;
    case LUMO_REQ_QUERY_VALUE:
        LoadWindowSetting(hWnd).QueryValue(name);
        return 0;
    case LUMO_REQ_SAVE_STRING:
    case LUMO_REQ_SAVE_STRING2:
        if (text) LoadWindowSetting(hWnd).SaveString(name, text);
        return code == LUMO_REQ_SAVE_STRING ? 1 : 4;
    default:
        return 0;
    }
}
