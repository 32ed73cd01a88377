// How the engine runs a plugin pass. BeforeSetStatus, which also hands the
// requested status and can veto, runs its own way in SetStatus.
#include "engine/engine.h"
#include "engine/window_identity.h"

static_assert(static_cast<int>(PluginPass::Count) == 7, "one marker per pass kind in CEngine");

void CEngine::RunPass(PluginPass pass, WindowStatus* status, WindowStatus* requested, int* pApply, int* pContinue) {
    if (!m_plugins) return;
    // A modal loop inside a pass (a plugin's box or dialog) takes messages that
    // would run a pass of the same kind inside it again, and again at each
    // message: that one is left out, as if no plugin took it. Only a change
    // the plugins asked for themselves (one status-change level deeper) nests.
    const int kind = static_cast<int>(pass);
    const int outerAt = m_passAtDepth[kind];
    if (outerAt == m_nSetStatusDepth) return;
    PassArgs args;
    args.status = status;
    args.requested = requested;
    args.pApply = pApply;
    args.pContinue = pContinue;
    // A plugin's fault ends at the plugin boundary, and with it any frames of
    // ours its callback had entered: whatever happened inside, the nesting
    // depth is the caller's again.
    const int depth = m_nSetStatusDepth;
    // A plugin may write any record its own way.
    if (m_pTickRecords) m_pTickRecords->Clear();
    m_passAtDepth[kind] = depth;
    ++m_nPassesOnStack;
    m_plugins->RunPass(pass, args);
    --m_nPassesOnStack;
    m_passAtDepth[kind] = outerAt;
    m_nSetStatusDepth = depth;
}

namespace {

// What follows an After pass has happened already: its entry points take no continue.
bool CanStop(PluginPass pass) {
    return pass != PluginPass::AfterScan && pass != PluginPass::AfterSetStatus && pass != PluginPass::AfterScanWindow;
}

}  // namespace

bool CEngine::RunPluginPass(PluginPass pass, HWND hwnd, WindowIdentity* id) {
    if (!Runs(pass)) return true;
    int proceed = 1;
    int* pContinue = CanStop(pass) ? &proceed : nullptr;
    if (!hwnd) {
        RunPass(pass, nullptr, nullptr, nullptr, pContinue);
        return proceed != 0;
    }
    WindowStatus status;
    if (id) GetStatus(&status, *id);
    else GetStatus(&status, hwnd);
    int apply = 0;
    RunPass(pass, &status, nullptr, &apply, pContinue);
    if (apply == 1) ApplyStatus(&status);
    return proceed != 0;
}
