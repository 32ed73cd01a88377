#include "plugins/plugin.h"

#include <cstring>
#include <string>

#include "app/main_dlg.h"
#include "engine/layered.h"
#include "engine/window_setting.h"
#include "framework/app.h"
#include "framework/raii.h"

namespace {

const char kTooOldText[] =
    "\nこのプラグインはサポートしていません。このプラグインはロードしません。新しいバージョンを入手するようにしてください。";

template <class F>
F Entry(HMODULE module, const char* name) {
    // Through void(*)(): the one cast between function types GCC accepts silently.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// GetProcAddress with a null module searches the program itself.
fw::Module LoadPluginLibrary(const char* path) {
    if (!path || !*path) return fw::Module();
    return fw::Module(LoadLibraryA(path));
}

// The library's version when it exports GetPluginVersion, else `missing`.
int VersionOf(HMODULE module, int missing) {
    auto getVersion = Entry<PFN_GetPluginVersion>(module, "GetPluginVersion");
    return getVersion ? getVersion() : missing;
}

bool FillInformation(PFN_GetInformation getInformation, PluginInfo* info) {
    std::memset(info, 0, sizeof(*info));
    info->cbSize = sizeof(PluginInfo);
    return getInformation(info) != 0;  // BOOLEAN: the low byte only
}


}  // namespace

void CPlugin::ClearEntries() {
    m_pfnBeforeScan = nullptr;
    m_pfnAfterScan = nullptr;
    m_pfnBeforeSetStatus = nullptr;
    m_pfnAfterSetStatus = nullptr;
    m_pfnBeforeScanWindow = nullptr;
    m_pfnAfterScanWindow = nullptr;
    m_pfnMouseClick = nullptr;
}

void CPlugin::Reset() {
    m_bLoaded = FALSE;
    std::memset(&m_info, 0, sizeof(m_info));
    m_pfnCallback = nullptr;
    m_nSlot = 0;
    m_nVersion = 0;
    m_context = PluginContext{0, nullptr};
    m_pHost = nullptr;
    m_hModule = nullptr;
    ClearEntries();
}

int CPlugin::Load(const char* path) {
    m_bLoaded = FALSE;
    fw::Module module = LoadPluginLibrary(path);
    if (!module || !GetProcAddress(module.get(), "InitPlugin")) return 0;
    auto getVersion = Entry<PFN_GetPluginVersion>(module.get(), "GetPluginVersion");
    if (!getVersion) return 0;
    m_nVersion = getVersion();
    if (m_nVersion < LUMO_PLUGIN_VERSION) fw::AppMessageBox((std::string(path) + kTooOldText).c_str(), MB_OK);
    if (m_nVersion != LUMO_PLUGIN_VERSION) return 0;
    auto getInformation = Entry<PFN_GetInformation>(module.get(), "GetInformation");
    if (!getInformation || !FillInformation(getInformation, &m_info)) return 0;

    HMODULE h = module.get();
    m_pfnBeforeScan = Entry<PFN_BeforeScan>(h, "BeforeScan");
    m_pfnAfterScan = Entry<PFN_AfterScan>(h, "AfterScan");
    m_pfnBeforeSetStatus = Entry<PFN_BeforeSetStatus>(h, "BeforeSetStatus");
    m_pfnAfterSetStatus = Entry<PFN_AfterSetStatus>(h, "AfterSetStatus");
    m_pfnBeforeScanWindow = Entry<PFN_BeforeScanWindow>(h, "BeforeScanWindow");
    m_pfnAfterScanWindow = Entry<PFN_AfterScanWindow>(h, "AfterScanWindow");
    m_pfnMouseClick = Entry<PFN_MouseClick>(h, "MouseClick");
    m_hModule = module.release();
    m_bLoaded = TRUE;
    return 1;
}

// Destroy is not called: no signature is fixed for it, and a stdcall export
// that takes arguments would unbalance the stack when called with none.
void CPlugin::Unload() {
    if (m_hModule) FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_bLoaded = FALSE;
    ClearEntries();
}

PluginContext* CPlugin::FreshContext() {
    m_context.nSlot = m_nSlot;
    m_context.pHost = m_pHost;
    return &m_context;
}

int CPlugin::CallBeforeScan(int* pContinue) {
    if (!m_bLoaded || !m_pfnBeforeScan) return 1;
    return m_pfnBeforeScan(pContinue, m_pfnCallback, FreshContext());
}

int CPlugin::CallAfterScan() {
    if (!m_bLoaded || !m_pfnAfterScan) return 1;
    return m_pfnAfterScan(m_pfnCallback, FreshContext());
}

int CPlugin::CallBeforeScanWindow(WindowStatus* status, int* pApply, int* pContinue) {
    if (!m_bLoaded || !m_pfnBeforeScanWindow) return 1;
    return m_pfnBeforeScanWindow(status, pApply, pContinue, m_pfnCallback, FreshContext());
}

int CPlugin::CallAfterScanWindow(WindowStatus* status, int* pApply) {
    if (!m_bLoaded || !m_pfnAfterScanWindow) return 1;
    return m_pfnAfterScanWindow(status, pApply, m_pfnCallback, FreshContext());
}

int CPlugin::CallBeforeSetStatus(WindowStatus* current, WindowStatus* requested, int* pApply, int* pContinue) {
    if (!m_bLoaded || !m_pfnBeforeSetStatus) return 1;
    return m_pfnBeforeSetStatus(current, requested, pApply, pContinue, m_pfnCallback, FreshContext());
}

int CPlugin::CallAfterSetStatus(WindowStatus* status, int* pApply) {
    if (!m_bLoaded || !m_pfnAfterSetStatus) return 1;
    return m_pfnAfterSetStatus(status, pApply, m_pfnCallback, FreshContext());
}

int CPlugin::CallMouseClick(WindowStatus* status, int* pApply, int* pContinue) {
    if (!m_bLoaded || !m_pfnMouseClick) return 1;
    return m_pfnMouseClick(status, pApply, pContinue, m_pfnCallback, FreshContext());
}

int WINAPI PluginHostCallback(PluginContext* context, int code, HWND hWnd, DWORD arg4, DWORD arg5) {
    const char* name = reinterpret_cast<const char*>(arg4);
    const char* text = reinterpret_cast<const char*>(arg5);
    switch (code) {
    case LUMO_REQ_IS_LAYERED:
        return IsLayered(hWnd);
    case LUMO_REQ_SET_LAYERED:
        if (context && context->pHost)
            static_cast<CMainDlg*>(context->pHost)->SetStatusForPlugin(hWnd, arg4 == 1 ? 1 : 0);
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

int ProbePlugin(PluginInfo* info, const char* path) {
    fw::Module module = LoadPluginLibrary(path);
    if (!module) return 0;
    auto getInformation = Entry<PFN_GetInformation>(module.get(), "GetInformation");
    if (VersionOf(module.get(), 0) != LUMO_PLUGIN_VERSION || !getInformation) return 0;
    return FillInformation(getInformation, info) ? 1 : 0;
}

int ShowPluginSettings(const char* path, HWND parent, CMainDlg* host, HostCallback callback) {
    fw::Module module = LoadPluginLibrary(path);
    if (!module) return 0;
    auto showSettingDialog = Entry<PFN_ShowSettingDialog>(module.get(), "ShowSettingDialog");
    if (VersionOf(module.get(), 0) != LUMO_PLUGIN_VERSION || !showSettingDialog) return 0;
    PluginContext context{0, host};
    showSettingDialog(parent, callback, &context);
    return 1;
}
