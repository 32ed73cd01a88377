#include "plugins/plugin_fault.h"

#include <cstring>
#include <vector>

#include "framework/app.h"
#include "framework/file_identity.h"
#include "framework/lead_bytes.h"
#include "framework/path_text.h"
#include "sdk/lumo_plugin.h"

namespace {

struct PendingBox {
    std::string text;
    HWND owner;
};

// A library that faulted: its path as listed, and the file it named then, so
// that another spelling of the path (`..\`, case, a short name) is known too.
struct Faulted {
    std::string path;
    fw::FileIdentity file;
};

// The user-interface thread's only; grown on a fault only.
std::vector<Faulted> g_faulted;
std::vector<PendingBox> g_pending;

void CALLBACK ShowPending(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    std::vector<PendingBox> boxes;
    boxes.swap(g_pending);
    for (const PendingBox& box : boxes) {
        if (box.owner && IsWindow(box.owner)) fw::AppMessageBox(box.owner, box.text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        else fw::AppMessageBox(box.text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}

}  // namespace

std::string PluginShownName(const char* name, const std::string& path) {
    const std::string shown(name, name ? strnlen(name, sizeof(PluginInfo::szName)) : 0);
    return shown.empty() ? FileNameOf(path, LeadBytesOf()) : shown;
}

std::string PluginFaultText(const std::string& name, const std::string& path) {
    return "プラグイン「" + name + "」（" + path + "）で問題が発生したため、このプラグインを停止しました。";
}

void ReportPluginFault(const char* name, const std::string& path, HWND owner) {
    if (HasPluginFaulted(path)) return;
    g_faulted.push_back(Faulted{path, fw::IdentityOfFile(path)});
    g_pending.push_back(PendingBox{PluginFaultText(PluginShownName(name, path), path), owner});
    if (g_pending.size() == 1) SetTimer(nullptr, 0, 0, ShowPending);
}

unsigned PluginFaultCount() { return static_cast<unsigned>(g_faulted.size()); }

bool HasPluginFaulted(const std::string& path) {
    if (g_faulted.empty()) return false;
    const fw::FileIdentity file = fw::IdentityOfFile(path);
    for (const Faulted& faulted : g_faulted)
        if (lstrcmpiA(faulted.path.c_str(), path.c_str()) == 0 || faulted.file.SameFileAs(file)) return true;
    return false;
}
