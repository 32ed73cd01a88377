#include "engine/window_state.h"

CWindowState* CWindowStateMap::Find(HWND hwnd) const {
    return m_table ? m_table[KeyOf(hwnd)].get() : nullptr;
}

CWindowState& CWindowStateMap::GetOrCreate(HWND hwnd) {
    if (!m_table) m_table.reset(new std::unique_ptr<CWindowState>[0x10000]);
    std::unique_ptr<CWindowState>& slot = m_table[KeyOf(hwnd)];
    if (!slot) { slot.reset(new CWindowState()); ++m_count; }
    return *slot;
}

void CWindowStateMap::Remove(HWND hwnd) {
    if (!m_table) return;
    std::unique_ptr<CWindowState>& slot = m_table[KeyOf(hwnd)];
    if (slot) { slot.reset(); --m_count; }
}

void CWindowStateMap::RemoveStale() {
    if (!m_table || m_count == 0) return;
    for (UINT_PTR key = 0; key < 0x10000; ++key) {
        if (m_table[key] && !IsWindow(reinterpret_cast<HWND>(key))) {
            m_table[key].reset();
            --m_count;
        }
    }
}
