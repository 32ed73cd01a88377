#include "plugins/plugin.h"

#include <cstring>
#include <string>
#include <utility>

#include "framework/app.h"
#include "framework/guarded_call.h"
#include "framework/library.h"
#include "framework/raii.h"
#include "plugins/info_buffer.h"
#include "plugins/live_contexts.h"
#include "plugins/plugin_fault.h"
#include "plugins/plugin_path.h"

namespace {

const char kTooOldText[] =
    "\nこのプラグインはサポートしていません。このプラグインはロードしません。新しいバージョンを入手するようにしてください。";

// GetProcAddress with a null module searches the program itself. A path that
// is not absolute would be searched for (current folder, PATH): never loaded.
fw::Module LoadPluginLibrary(const char* path) {
    if (!path || !IsAbsolutePath(path)) return fw::Module();
    return fw::Module(LoadLibraryA(path));
}

// GetPluginVersion, guarded: false when it faulted (and was reported).
bool CallVersion(PFN_GetPluginVersion getVersion, int* version, const char* path, HWND owner) {
    auto call = [getVersion] { return getVersion(); };
    fw::CallFault fault;
    if (fw::Guarded(call, version, &fault)) return true;
    ReportPluginFault("", path, owner);
    return false;
}

// The library's version when it exports GetPluginVersion, else `missing`; 0 when it faults.
int VersionOf(HMODULE module, int missing, const char* path, HWND owner) {
    auto getVersion = fw::ProcOf<PFN_GetPluginVersion>(module, "GetPluginVersion");
    int version = missing;
    if (getVersion && !CallVersion(getVersion, &version, path, owner)) return 0;
    return version;
}

// The plugin fills a record with room to spare behind it; only the record is kept.
bool FillInformation(PFN_GetInformation getInformation, PluginInfo* info, const char* path, HWND owner) {
    std::memset(info, 0, sizeof(*info));
    InfoBuffer room;
    PluginInfo* record = room.Record();
    if (!record) return false;
    auto call = [getInformation, record] { return static_cast<int>(getInformation(record)); };
    int filled = 0;
    fw::CallFault fault;
    if (!fw::Guarded(call, &filled, &fault)) {
        ReportPluginFault("", path, owner);
        return false;
    }
    std::memcpy(info, record, sizeof(*info));
    return filled != 0;  // BOOLEAN: the low byte only
}

// The records and flags a pass hands over, as they were before one plugin's
// call: a call that faulted counts as having changed nothing.
class PassSnapshot {
public:
    explicit PassSnapshot(const PassArgs& args) : m_args(args) {
        if (args.status) m_status = *args.status;
        if (args.requested) m_requested = *args.requested;
        if (args.pApply) m_apply = *args.pApply;
        if (args.pContinue) m_continue = *args.pContinue;
    }
    void Restore() const {
        if (m_args.status) *m_args.status = m_status;
        if (m_args.requested) *m_args.requested = m_requested;
        if (m_args.pApply) *m_args.pApply = m_apply;
        if (m_args.pContinue) *m_args.pContinue = m_continue;
    }

private:
    const PassArgs& m_args;
    WindowStatus m_status{}, m_requested{};
    int m_apply = 0, m_continue = 1;
};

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
    m_strPath.clear();
    m_bStopped = false;
}

int CPlugin::Load(const char* path, PluginWatchdog* dog) {
    m_bLoaded = FALSE;
    // A library that faulted once stays out for the rest of the run.
    if (path && HasPluginFaulted(path)) return 0;
    fw::Module module;
    {
        PluginWatchdog::Watch watch(dog, path, "", true);
        module = LoadPluginLibrary(path);
    }
    if (!module || !GetProcAddress(module.get(), "InitPlugin")) return 0;
    auto getVersion = fw::ProcOf<PFN_GetPluginVersion>(module.get(), "GetPluginVersion");
    if (!getVersion) return 0;
    {
        PluginWatchdog::Watch watch(dog, path);
        if (!CallVersion(getVersion, &m_nVersion, path, nullptr)) return 0;
    }
    if (m_nVersion < LUMO_PLUGIN_VERSION) fw::AppMessageBox((std::string(path) + kTooOldText).c_str(), MB_OK);
    if (m_nVersion != LUMO_PLUGIN_VERSION) return 0;
    auto getInformation = fw::ProcOf<PFN_GetInformation>(module.get(), "GetInformation");
    if (!getInformation) return 0;
    {
        PluginWatchdog::Watch watch(dog, path);
        if (!FillInformation(getInformation, &m_info, path, nullptr)) return 0;
    }

    for (int i = 0; i < kPluginEntryCount; ++i) m_entries[i] = GetProcAddress(module.get(), kPluginEntries[i].name);
    m_hModule = std::move(module);
    m_strPath = path;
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
    const PassSnapshot before(args);
    PluginInvoker invoke = EntryRowOf(pass).invoke;
    HostCallback callback = m_pfnCallback;
    PluginContext* context = FreshContext();
    auto call = [&] { return invoke(entry, args, callback, context); };
    int result = 1;
    fw::CallFault fault;
    if (fw::Guarded(call, &result, &fault)) return result;
    before.Restore();
    Fail();
    return 1;
}

void CPlugin::Fail() {
    Stop();
    ReportPluginFault(m_info.szName, m_strPath);
}

int ProbePlugin(PluginInfo* info, const char* path, HWND owner) {
    fw::Module module = LoadPluginLibrary(path);
    if (!module) return 0;
    auto getInformation = fw::ProcOf<PFN_GetInformation>(module.get(), "GetInformation");
    if (VersionOf(module.get(), 0, path, owner) != LUMO_PLUGIN_VERSION || !getInformation) return 0;
    return FillInformation(getInformation, info, path, owner) ? 1 : 0;
}

int ShowPluginSettings(const char* path, HWND parent, void* host, HostCallback callback, const char* name) {
    fw::Module module = LoadPluginLibrary(path);
    if (!module) return 0;
    auto showSettingDialog = fw::ProcOf<PFN_ShowSettingDialog>(module.get(), "ShowSettingDialog");
    if (VersionOf(module.get(), 0, path, parent) != LUMO_PLUGIN_VERSION || !showSettingDialog) return 0;
    PluginContext context{0, host};
    LiveContextScope live(&context, host);
    auto call = [&] { return static_cast<int>(showSettingDialog(parent, callback, &context)); };
    fw::CallFault fault;
    if (!fw::Guarded(call, nullptr, &fault)) ReportPluginFault(name, path, parent);
    return 1;
}
