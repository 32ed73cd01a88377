#include "plugins/plugin.h"

#include <cstring>
#include <string>
#include <utility>

#include "framework/app.h"
#include "framework/raii.h"
#include "plugins/live_contexts.h"
#include "plugins/plugin_path.h"

namespace {

const char kTooOldText[] =
    "\nこのプラグインはサポートしていません。このプラグインはロードしません。新しいバージョンを入手するようにしてください。";

template <class F>
F ExportOf(HMODULE module, const char* name) {
    // Through void(*)(): the one cast between function types GCC accepts silently.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// GetProcAddress with a null module searches the program itself. A path that
// is not absolute would be searched for (current folder, PATH): never loaded.
fw::Module LoadPluginLibrary(const char* path) {
    if (!path || !IsAbsolutePath(path)) return fw::Module();
    return fw::Module(LoadLibraryA(path));
}

// The library's version when it exports GetPluginVersion, else `missing`.
int VersionOf(HMODULE module, int missing) {
    auto getVersion = ExportOf<PFN_GetPluginVersion>(module, "GetPluginVersion");
    return getVersion ? getVersion() : missing;
}

bool FillInformation(PFN_GetInformation getInformation, PluginInfo* info) {
    std::memset(info, 0, sizeof(*info));
    info->cbSize = sizeof(PluginInfo);
    return getInformation(info) != 0;  // BOOLEAN: the low byte only
}


}  // namespace

CPlugin::~CPlugin() { RemoveLiveContext(&m_context); }

void CPlugin::Reset() {
    RemoveLiveContext(&m_context);
    m_bLoaded = FALSE;
    std::memset(&m_info, 0, sizeof(m_info));
    m_pfnCallback = nullptr;
    m_nSlot = 0;
    m_nVersion = 0;
    m_context = PluginContext{0, nullptr};
    m_pHost = nullptr;
    m_hModule.reset();
    for (PluginEntry& entry : m_entries) entry = nullptr;
}

int CPlugin::Load(const char* path) {
    m_bLoaded = FALSE;
    fw::Module module = LoadPluginLibrary(path);
    if (!module || !GetProcAddress(module.get(), "InitPlugin")) return 0;
    auto getVersion = ExportOf<PFN_GetPluginVersion>(module.get(), "GetPluginVersion");
    if (!getVersion) return 0;
    m_nVersion = getVersion();
    if (m_nVersion < LUMO_PLUGIN_VERSION) fw::AppMessageBox((std::string(path) + kTooOldText).c_str(), MB_OK);
    if (m_nVersion != LUMO_PLUGIN_VERSION) return 0;
    auto getInformation = ExportOf<PFN_GetInformation>(module.get(), "GetInformation");
    if (!getInformation || !FillInformation(getInformation, &m_info)) return 0;

    for (int i = 0; i < kPluginEntryCount; ++i) m_entries[i] = GetProcAddress(module.get(), kPluginEntries[i].name);
    m_hModule = std::move(module);
    m_bLoaded = TRUE;
    FreshContext();
    AddLiveContext(&m_context, m_pHost);
    return 1;
}

// Destroy is not called: no signature is fixed for it, and a stdcall export
// that takes arguments would unbalance the stack when called with none.
void CPlugin::Unload() {
    RemoveLiveContext(&m_context);
    m_hModule.reset();
    m_bLoaded = FALSE;
    for (PluginEntry& entry : m_entries) entry = nullptr;
}

PluginContext* CPlugin::FreshContext() {
    m_context.nSlot = m_nSlot;
    m_context.pHost = m_pHost;
    return &m_context;
}

int CPlugin::Call(PluginPass pass, const PassArgs& args) {
    PluginEntry entry = Entry(pass);
    if (!m_bLoaded || !entry) return 1;
    return EntryRowOf(pass).invoke(entry, args, m_pfnCallback, FreshContext());
}

int ProbePlugin(PluginInfo* info, const char* path) {
    fw::Module module = LoadPluginLibrary(path);
    if (!module) return 0;
    auto getInformation = ExportOf<PFN_GetInformation>(module.get(), "GetInformation");
    if (VersionOf(module.get(), 0) != LUMO_PLUGIN_VERSION || !getInformation) return 0;
    return FillInformation(getInformation, info) ? 1 : 0;
}

int ShowPluginSettings(const char* path, HWND parent, void* host, HostCallback callback) {
    fw::Module module = LoadPluginLibrary(path);
    if (!module) return 0;
    auto showSettingDialog = ExportOf<PFN_ShowSettingDialog>(module.get(), "ShowSettingDialog");
    if (VersionOf(module.get(), 0) != LUMO_PLUGIN_VERSION || !showSettingDialog) return 0;
    PluginContext context{0, host};
    LiveContextScope live(&context, host);
    showSettingDialog(parent, callback, &context);
    return 1;
}
