// Body of the test plugins. Each NAME.cpp includes it and NAME.def picks the
// exports, so one body gives libraries with and without each required export.
// Behaviour comes from HKCU\Software\LumoTest\Plugin\NAME, read at every call:
//
//   Version, InfoResult       results of GetPluginVersion / GetInformation (default 100 / 1)
//   FullInfo                  1: GetInformation fills every text to its buffer's end with no
//                             zero, and the reserved field too (default 0)
// and written by the plugin:
//   Loads                     fresh loads of the library (counted at its first GetInformation)
//   Window                    window passes count and act only for this window handle
//                             (BeforeSetStatus: the requested status' window); 0 or missing: all
// Per pass P (BeforeScan, AfterScan, BeforeScanWindow, AfterScanWindow,
// BeforeSetStatus, AfterSetStatus, MouseClick), written by the plugin:
//   <P>Calls                  number of calls;   <P>Slots   slot numbers of the calls, "3,7,"
// and read by it, each applied only when present:
//   <P>Times                  act only on the first n counted calls
//   <P>HWnd, <P>Layered, <P>Rate   written into the status (BeforeSetStatus: the requested one)
//   <P>Request, <P>Arg4       host callback(code, Window or the status' window, Arg4, 0)
//                             made during the call; its answer in <P>Result
//   <P>Apply, <P>Continue     values the flags are set to
//   <P>Box                    1: shows a message box ("plugin box <P>", caption
//                             "LumoTestPlugin") and waits for its answer, as a careless plugin would
//   <P>OwnFilter              1: sets an unhandled-exception filter of the plugin's own
//   <P>ThreadFault            the first call that finds it starts a thread of the plugin's
//                             own that faults as <P>Fault would, and does not wait for it
//   <P>Fault                  after all that: 1 writes through a null pointer, 2 spins
//                             without answering for <P>SpinMs (default 4500), 3 recurses
//                             until the stack ends
// The own filter, as a careless crash reporter's would, writes OwnFilterRan 1 and ends
// the process without calling the filter it displaced. OwnFilter 1 (no pass) sets it at
// load, in DllMain.
// The same Fault / SpinMs values, with the export's name as P, work in
// GetPluginVersion, GetInformation and ShowSettingDialog; and
//   InfoOverrun               GetInformation writes this many bytes past the record's end
//   DllMainSpinMs             the library's attach spins this long before it returns
// ShowSettingDialog writes ShowSettingDialogSlot (context slot) and
// ShowSettingDialogResult (callback code 1 on the parent window).
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "sdk/lumo_plugin.h"
#include "tests/support/stack_overflow.h"

namespace {

HMODULE g_self;

std::string ConfigKey() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(g_self, path, MAX_PATH - 1);  // older systems may fill the buffer unterminated
    const char* base = std::strrchr(path, '\\');
    std::string name = base ? base + 1 : path;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return "Software\\LumoTest\\Plugin\\" + name;
}

class Config {
public:
    Config() { RegCreateKeyExA(HKEY_CURRENT_USER, ConfigKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr); }
    ~Config() { if (m_key) RegCloseKey(m_key); }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    bool Get(const std::string& name, DWORD* value) const {
        DWORD type = 0, size = sizeof(*value);
        return m_key && RegQueryValueExA(m_key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
               type == REG_DWORD;
    }
    DWORD Or(const std::string& name, DWORD def) const {
        DWORD v = def;
        return Get(name, &v) ? v : def;
    }
    void Set(const std::string& name, DWORD value) const {
        if (m_key) RegSetValueExA(m_key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    void Append(const std::string& name, const std::string& text) const {
        char buf[512] = "";
        DWORD size = sizeof(buf) - 1;
        if (!m_key) return;
        if (RegQueryValueExA(m_key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS) buf[0] = '\0';
        std::string all = std::string(buf) + text;
        if (all.size() > 400) return;
        RegSetValueExA(m_key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(all.c_str()), static_cast<DWORD>(all.size() + 1));
    }

private:
    HKEY m_key = nullptr;
};

void Fault(DWORD fault, DWORD spinMs) {
    if (fault == 1) *static_cast<volatile int*>(nullptr) = 1;
    if (fault == 2) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < spinMs) {
        }
    }
    if (fault == 3) lt::OverflowTheStack();
}

DWORD WINAPI FaultingThread(void* fault) {
    Fault(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(fault)), 4500);
    return 0;
}

LONG WINAPI OwnFilter(EXCEPTION_POINTERS* info) {
    Config().Set("OwnFilterRan", 1);
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void MaybeFault(const Config& cfg, const std::string& point) {
    static bool s_threadStarted = false;
    DWORD v;
    if (cfg.Get(point + "OwnFilter", &v) && v == 1) SetUnhandledExceptionFilter(OwnFilter);
    if (!s_threadStarted && cfg.Get(point + "ThreadFault", &v)) {
        s_threadStarted = true;
        HANDLE thread = CreateThread(nullptr, 0, FaultingThread, reinterpret_cast<void*>(static_cast<UINT_PTR>(v)), 0, nullptr);
        if (thread) CloseHandle(thread);
    }
    Fault(cfg.Or(point + "Fault", 0), cfg.Or(point + "SpinMs", 4500));
}

// One pass call: counts it and applies the configured changes.
void Act(const char* pass, HWND window, WindowStatus* status, int* pApply, int* pContinue, HostCallback callback,
         PluginContext* context) {
    Config cfg;
    std::string p = pass;
    DWORD only = cfg.Or("Window", 0);
    if (only && status && reinterpret_cast<HWND>(only) != window) return;
    DWORD calls = cfg.Or(p + "Calls", 0) + 1;
    cfg.Set(p + "Calls", calls);
    cfg.Append(p + "Slots", std::to_string(context ? context->nSlot : -1) + ",");
    DWORD times;
    if (cfg.Get(p + "Times", &times) && calls > times) return;

    DWORD v;
    if (status && cfg.Get(p + "HWnd", &v)) status->hWnd = reinterpret_cast<HWND>(v);
    if (status && cfg.Get(p + "Layered", &v)) status->bLayered = static_cast<int>(v);
    if (status && cfg.Get(p + "Rate", &v)) status->nRate = static_cast<int>(v);
    if (cfg.Get(p + "Request", &v)) {
        HWND target = only ? reinterpret_cast<HWND>(only) : window;
        int answer = callback(context, static_cast<int>(v), target, cfg.Or(p + "Arg4", 0), 0);
        cfg.Set(p + "Result", static_cast<DWORD>(answer));
    }
    if (pApply && cfg.Get(p + "Apply", &v)) *pApply = static_cast<int>(v);
    if (pContinue && cfg.Get(p + "Continue", &v)) *pContinue = static_cast<int>(v);
    if (cfg.Get(p + "Box", &v) && v == 1) MessageBoxA(nullptr, ("plugin box " + p).c_str(), "LumoTestPlugin", MB_OK);
    MaybeFault(cfg, p);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    g_self = inst;
    if (Config().Or("OwnFilter", 0) == 1) SetUnhandledExceptionFilter(OwnFilter);
    const DWORD spin = Config().Or("DllMainSpinMs", 0), start = GetTickCount();
    while (GetTickCount() - start < spin) {
    }
    return TRUE;
}

void WINAPI InitPlugin(void) {}

int WINAPI GetPluginVersion(void) {
    Config cfg;
    MaybeFault(cfg, "GetPluginVersion");
    return static_cast<int>(cfg.Or("Version", LUMO_PLUGIN_VERSION));
}

// A full 32-bit result, so tests can hand the host values such as 256.
int WINAPI GetInformation(PluginInfo* info) {
    static bool s_loaded = false;  // static data starts afresh with each load of the library
    Config cfg;
    if (!s_loaded) {
        s_loaded = true;
        cfg.Set("Loads", cfg.Or("Loads", 0) + 1);
    }
    std::string key = ConfigKey();
    std::string name = key.substr(key.rfind('\\') + 1);
    if (DWORD overrun = cfg.Or("InfoOverrun", 0)) std::memset(info + 1, 'X', overrun);
    MaybeFault(cfg, "GetInformation");
    if (cfg.Or("FullInfo", 0) == 1) {
        std::memset(info->szName, 'N', sizeof(info->szName));
        std::memset(info->szVersion, 'V', sizeof(info->szVersion));
        std::memset(info->szDescription, 'D', sizeof(info->szDescription));
        std::memset(info->szAuthor, 'A', sizeof(info->szAuthor));
        std::memset(info->szId, 'I', sizeof(info->szId));
        info->reserved = 0x49494949;
        return static_cast<int>(cfg.Or("InfoResult", 1));
    }
    std::snprintf(info->szName, sizeof(info->szName), "Test plugin %s", name.c_str());
    std::snprintf(info->szVersion, sizeof(info->szVersion), "1.0");
    std::snprintf(info->szId, sizeof(info->szId), "lumotest.%s", name.c_str());
    std::snprintf(info->szAuthor, sizeof(info->szAuthor), "author of %s", name.c_str());
    std::snprintf(info->szDescription, sizeof(info->szDescription), "what %s does", name.c_str());
    return static_cast<int>(cfg.Or("InfoResult", 1));
}

BOOLEAN WINAPI ShowSettingDialog(HWND parent, HostCallback callback, PluginContext* context) {
    Config cfg;
    cfg.Set("ShowSettingDialogSlot", static_cast<DWORD>(context->nSlot));
    cfg.Set("ShowSettingDialogResult", static_cast<DWORD>(callback(context, LUMO_REQ_IS_LAYERED, parent, 0, 0)));
    MaybeFault(cfg, "ShowSettingDialog");
    return TRUE;
}

BOOLEAN WINAPI BeforeScan(int* pContinue, HostCallback callback, PluginContext* context) {
    Act("BeforeScan", nullptr, nullptr, nullptr, pContinue, callback, context);
    return TRUE;
}

BOOL WINAPI AfterScan(HostCallback callback, PluginContext* context) {
    Act("AfterScan", nullptr, nullptr, nullptr, nullptr, callback, context);
    return TRUE;
}

BOOLEAN WINAPI BeforeScanWindow(WindowStatus* status, int* pApply, int* pContinue, HostCallback callback,
                                PluginContext* context) {
    Act("BeforeScanWindow", status->hWnd, status, pApply, pContinue, callback, context);
    return TRUE;
}

BOOLEAN WINAPI AfterScanWindow(WindowStatus* status, int* pApply, HostCallback callback, PluginContext* context) {
    Act("AfterScanWindow", status->hWnd, status, pApply, nullptr, callback, context);
    return TRUE;
}

BOOLEAN WINAPI BeforeSetStatus(WindowStatus*, WindowStatus* requested, int* pApply, int* pContinue,
                               HostCallback callback, PluginContext* context) {
    Act("BeforeSetStatus", requested->hWnd, requested, pApply, pContinue, callback, context);
    return TRUE;
}

BOOLEAN WINAPI AfterSetStatus(WindowStatus* status, int* pApply, HostCallback callback, PluginContext* context) {
    Act("AfterSetStatus", status->hWnd, status, pApply, nullptr, callback, context);
    return TRUE;
}

BOOLEAN WINAPI MouseClick(WindowStatus* status, int* pApply, int* pContinue, HostCallback callback,
                          PluginContext* context) {
    Act("MouseClick", status->hWnd, status, pApply, pContinue, callback, context);
    return TRUE;
}

}  // extern "C"
