#include "engine/window_state.h"

#include "engine/window_identity.h"

CWindowState* CWindowStateMap::Find(HWND hwnd) const {
    if (!m_table) return nullptr;
    CWindowState* state = m_table[KeyOf(hwnd)].get();
    // Handles 0x10A2C and 0x20A2C share slot 0x0A2C; only the stored handle tells them apart.
    return state && state->m_hWnd == hwnd ? state : nullptr;
}

CWindowState* CWindowStateMap::GetOrCreate(HWND hwnd) {
    if (CWindowState* state = Find(hwnd)) return state;
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    if (!m_table) m_table.reset(new std::unique_ptr<CWindowState>[0x10000]);
    std::unique_ptr<CWindowState>& slot = m_table[KeyOf(hwnd)];
    if (!slot) ++m_count;
    slot.reset(new CWindowState());
    slot->m_hWnd = hwnd;
    GetClassNameA(hwnd, slot->m_szClass, sizeof(slot->m_szClass));
    ReadWindowProgram(hwnd, slot->m_szClass, slot->m_szProgram);
    slot->m_class = ClassFactsOf(slot->m_szClass);
    DWORD pid = 0;
    if (GetWindowThreadProcessId(hwnd, &pid) && pid) {
        auto known = m_bitsOfProcess.find(pid);
        if (known == m_bitsOfProcess.end()) known = m_bitsOfProcess.emplace(pid, ProcessBits(pid)).first;
        slot->m_bits = known->second;
    }
    return slot.get();
}

void CWindowStateMap::Remove(HWND hwnd) {
    if (!Find(hwnd)) return;
    m_table[KeyOf(hwnd)].reset();
    --m_count;
}

void CWindowStateMap::RemoveStale() {
    m_bitsOfProcess.clear();
    if (!m_table || m_count == 0) return;
    for (UINT_PTR key = 0; key < 0x10000; ++key) {
        if (m_table[key] && !IsWindow(m_table[key]->m_hWnd)) {
            m_table[key].reset();
            --m_count;
        }
    }
}
