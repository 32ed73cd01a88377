// State entries are looked up again after every call that can run plugins,
// since a plugin may pump messages that remove entries.
#include "engine/status_change.h"

#include "engine/nesting.h"
#include "engine/pass_protocol.h"
#include "engine/window_identity.h"

int StatusChange::SetStatus(HWND hwnd, int layered, CWindowSetting setting, int save) {
    // Plugins re-enter through ApplyStatus and the callback; one that always
    // asks again would recurse until the stack ends.
    NestingGuard nesting(m_nDepth, kMaxDepth);
    if (!nesting.Entered()) return 1;
    if (setting.DisableSetting == 1) return 1;
    // A window gone by now changes nothing, and its state is not remembered.
    if (!IsWindow(hwnd)) return 1;
    // Nor does a window that draws itself, whoever asks.
    if (DrawsItself(hwnd)) return 1;

    int rate = setting.IsUseUniqueTransparentRate == 1 ? setting.UniqueLayeredRate : m_ctx.defaultRate;
    // The status records are read only by plugins that take the pass.
    WindowStatus requested{hwnd, layered, rate, setting.IsUseColorKey, setting.ColorKey};
    int apply = 0, proceed = 1;
    if (m_ctx.Runs(PluginPass::BeforeSetStatus)) {
        WindowStatus current;
        GetStatus(&current, hwnd);
        m_passes.RunPass(PluginPass::BeforeSetStatus, &current, &requested, &apply, &proceed);
        if (apply == 0 && proceed == 0) return 1;
    }

    int target = layered, useColorKey = setting.IsUseColorKey;
    COLORREF colorKey = setting.ColorKey;
    if (apply == 1) {
        target = requested.bLayered;
        rate = requested.nRate;
        useColorKey = requested.bUseColorKey;
        colorKey = requested.crColorKey;
    }
    // Changing another program's window waits for it, and meanwhile a toggle
    // can arrive through the hook and change the same window: that change is
    // newer than this one, so it keeps its remembered state.
    const unsigned writesBefore = m_nWrites;
    ChangeSection change(m_lChanging, m_lStopped);
    if (!change.Entered()) return 1;
    // Marked before the style is set: the window is translucent as soon as
    // the system has the style, while its program is still being told of it.
    if (target == 1)
        if (CWindowState* state = m_ctx.states.GetOrCreate(hwnd)) state->m_bMadeLayered = TRUE;
    // A saved change is the user's (toggle, slider, panel): it waits longer for a busy window.
    SetLayered(hwnd, target, rate, useColorKey, colorKey, 0, save == 1 ? kUserAnswerBoundMs : kAnswerBoundMs, &m_answers);
    const CWindowState* written = m_ctx.states.Find(hwnd);
    if (!written || written->m_nWrittenBy <= writesBefore) {
        if (save == 1) {
            setting.IsLastLayered = target;
            setting.SaveLastLayered();
        }
        if (CWindowState* state = m_ctx.states.GetOrCreate(hwnd)) {
            state->m_crColorKey = colorKey;
            state->m_bUseColorKey = useColorKey;
            state->m_bSaved = save;
            state->m_bMadeLayered = target == 1 && IsLayered(hwnd) == 1;
            state->m_nWrittenBy = ++m_nWrites;
        }
    }

    m_passes.RunPluginPass(PluginPass::AfterSetStatus, hwnd);
    return 1;
}

bool StatusChange::DrawsItself(HWND hwnd) const {
    // Only while a change is under way can a window this engine is making
    // translucent lack its attributes.
    if (m_lChanging != 0) {
        const CWindowState* state = m_ctx.states.Find(hwnd);
        if (state && state->m_bMadeLayered) return false;
    }
    return IsPerPixelLayered(hwnd);
}

void StatusChange::GetStatus(WindowStatus* status, HWND hwnd) {
    WindowIdentity id = m_ctx.KnownIdentity(hwnd);
    GetStatus(status, id);
}

void StatusChange::GetStatus(WindowStatus* status, WindowIdentity& id) {
    const HWND hwnd = id.Handle();
    status->hWnd = hwnd;
    status->bLayered = IsLayered(hwnd);
    const CWindowState* state = status->bLayered ? m_ctx.states.Find(hwnd) : nullptr;
    if (state) {
        // What SetStatus last applied, not what the record asks for.
        status->bUseColorKey = state->m_bUseColorKey;
        status->crColorKey = state->m_crColorKey;
        status->nRate = GetLayeredRate(hwnd);
        return;
    }
    // The record matters only when nothing applied is known: a translucent
    // window the engine has handled, the common case at every scan tick, needs
    // no registry read.
    const CWindowSetting setting = LoadWindowSetting(id);
    status->bUseColorKey = setting.IsUseColorKey;
    status->crColorKey = setting.ColorKey;
    if (status->bLayered)
        status->nRate = GetLayeredRate(hwnd);
    else
        status->nRate = setting.IsUseUniqueTransparentRate == 1 ? setting.UniqueLayeredRate : m_ctx.defaultRate;
}

void StatusChange::ApplyStatus(const WindowStatus* status) {
    HWND hwnd = status->hWnd;
    WindowIdentity id = m_ctx.KnownIdentity(hwnd);
    CWindowSetting setting = LoadWindowSetting(id);
    setting.IsUseColorKey = status->bUseColorKey;
    setting.ColorKey = status->crColorKey;
    setting.UniqueLayeredRate = status->nRate;
    setting.IsUseUniqueTransparentRate = 1;
    SetStatus(hwnd, status->bLayered, setting, 0);
}

void StatusChange::StopChanges(DWORD boundMs, DWORD faultingThread) {
    InterlockedExchange(&m_lStopped, 1);
    if (faultingThread == m_dwThread) return;
    const DWORD start = GetTickCount();
    while (m_lChanging != 0 && GetTickCount() - start < boundMs) Sleep(1);
}
