#include "engine/special_windows.h"

#include "engine/layered.h"
#include "engine/status_change.h"
#include "engine/window_setting.h"

namespace {

// Whether a special window kind is wanted translucent, by its record's mode.
BOOL SpecialWanted(const CWindowSetting& setting) {
    switch (setting.AutoLayeredMode) {
    case 0: return setting.IsLastLayered == 1;
    case 1: return TRUE;
    default: return FALSE;
    }
}

}  // namespace

// The taskbar is never marked handled: every tick compares it with its wanted
// state, and the record is read only when it has to change.
void SpecialWindows::Keep(HWND hwnd, int kind) {
    if (kind < 0 || kind >= SPECIAL_KIND_COUNT) return;
    int wanted = m_bLayered[kind] ? 1 : 0;
    if (IsLayered(hwnd) == wanted) return;
    m_status.SetStatus(hwnd, wanted, LoadSpecialWindowSetting(kind), 0);
}

void SpecialWindows::LoadFlags() {
    for (int kind = 0; kind < SPECIAL_KIND_COUNT; ++kind)
        m_bLayered[kind] = SpecialWanted(LoadSpecialWindowSetting(kind));
}

void SpecialWindows::ToggleTaskbar() {
    BOOL& flag = m_bLayered[SPECIAL_KIND_TASKBAR];
    flag = flag ? FALSE : TRUE;
    CWindowSetting setting = LoadSpecialWindowSetting(SPECIAL_KIND_TASKBAR);
    setting.IsLastLayered = flag;
    setting.SaveLastLayered();
}
