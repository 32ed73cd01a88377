#include "engine/pass_protocol.h"

#include <cstring>

#include "engine/status_change.h"
#include "engine/window_identity.h"

static_assert(static_cast<int>(PluginPass::Count) == 7, "one marker per pass kind in PassProtocol");

void PassProtocol::RunPass(PluginPass pass, WindowStatus* status, WindowStatus* requested, int* pApply,
                           int* pContinue) {
    if (!m_ctx.plugins) return;
    // A modal loop inside a pass (a plugin's box or dialog) takes messages that
    // would run a pass of the same kind inside it again, and again at each
    // message: that one is left out, as if no plugin took it. Only a change
    // the plugins asked for themselves (one status-change level deeper) nests.
    const int kind = static_cast<int>(pass);
    const int outerAt = m_passAtDepth[kind];
    const StatusChange::Level level = m_status.Now();
    const int depth = level.depth;
    if (outerAt == depth) return;
    PassArgs args;
    args.status = status;
    args.requested = requested;
    args.pApply = pApply;
    args.pContinue = pContinue;
    ++m_nPassesRun;
    // A fault caught at a plugin's boundary ends any passes of ours its
    // callback began, their own restores not run: all is set back to here.
    int markers[kPassKinds];
    std::memcpy(markers, m_passAtDepth, sizeof(markers));
    const int onStack = m_nPassesOnStack;
    m_passAtDepth[kind] = depth;
    ++m_nPassesOnStack;
    m_ctx.plugins->RunPass(pass, args);
    m_nPassesOnStack = onStack;
    std::memcpy(m_passAtDepth, markers, sizeof(markers));
    m_status.ResetTo(level);
}

namespace {

// What follows an After pass has happened already: its entry points take no continue.
bool CanStop(PluginPass pass) {
    return pass != PluginPass::AfterScan && pass != PluginPass::AfterSetStatus && pass != PluginPass::AfterScanWindow;
}

}  // namespace

bool PassProtocol::RunPluginPass(PluginPass pass, HWND hwnd, WindowIdentity* id) {
    if (!m_ctx.Runs(pass)) return true;
    int proceed = 1;
    int* pContinue = CanStop(pass) ? &proceed : nullptr;
    if (!hwnd) {
        RunPass(pass, nullptr, nullptr, nullptr, pContinue);
        return proceed != 0;
    }
    WindowStatus status;
    if (id) m_status.GetStatus(&status, *id);
    else m_status.GetStatus(&status, hwnd);
    int apply = 0;
    RunPass(pass, &status, nullptr, &apply, pContinue);
    if (apply == 1) m_status.ApplyStatus(&status);
    return proceed != 0;
}
