#include "plugins/entry_table.h"

namespace {

template <class F>
F As(PluginEntry entry) {
    // Through void(*)(): the one cast between function types GCC accepts silently.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(entry));
}

// BOOLEAN results are only a byte wide; the result is ignored by every pass anyway.
int BeforeScan(PluginEntry e, const PassArgs& a, HostCallback cb, PluginContext* c) {
    return As<PFN_BeforeScan>(e)(a.pContinue, cb, c);
}
int AfterScan(PluginEntry e, const PassArgs&, HostCallback cb, PluginContext* c) {
    return As<PFN_AfterScan>(e)(cb, c);
}
int BeforeSetStatus(PluginEntry e, const PassArgs& a, HostCallback cb, PluginContext* c) {
    return As<PFN_BeforeSetStatus>(e)(a.status, a.requested, a.pApply, a.pContinue, cb, c);
}
int AfterSetStatus(PluginEntry e, const PassArgs& a, HostCallback cb, PluginContext* c) {
    return As<PFN_AfterSetStatus>(e)(a.status, a.pApply, cb, c);
}
int BeforeScanWindow(PluginEntry e, const PassArgs& a, HostCallback cb, PluginContext* c) {
    return As<PFN_BeforeScanWindow>(e)(a.status, a.pApply, a.pContinue, cb, c);
}
int AfterScanWindow(PluginEntry e, const PassArgs& a, HostCallback cb, PluginContext* c) {
    return As<PFN_AfterScanWindow>(e)(a.status, a.pApply, cb, c);
}
int MouseClick(PluginEntry e, const PassArgs& a, HostCallback cb, PluginContext* c) {
    return As<PFN_MouseClick>(e)(a.status, a.pApply, a.pContinue, cb, c);
}

}  // namespace

const PluginEntryRow kPluginEntries[kPluginEntryCount] = {
    {"BeforeScan", BeforeScan},
    {"AfterScan", AfterScan},
    {"BeforeSetStatus", BeforeSetStatus},
    {"AfterSetStatus", AfterSetStatus},
    {"BeforeScanWindow", BeforeScanWindow},
    {"AfterScanWindow", AfterScanWindow},
    {"MouseClick", MouseClick},
};
static_assert(static_cast<int>(PluginPass::BeforeScan) == 0 && static_cast<int>(PluginPass::MouseClick) == 6,
              "rows follow PluginPass");
