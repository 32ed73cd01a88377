// Run-time state of the windows the engine has met in this run, keyed by the
// low 16 bits of the handle (two handles sharing them share one entry).
#pragma once
#include <windows.h>
#include <memory>

struct CWindowState {
    BOOL m_bHandled = FALSE;
    BOOL m_bSaved = FALSE;
    BOOL m_bUseColorKey = FALSE;
    COLORREF m_crColorKey = 0;
    // Which status change wrote the entry last (see CMainDlg::SetStatus).
    unsigned m_nWrittenBy = 0;
};

class CWindowStateMap {
public:
    static WORD KeyOf(HWND hwnd) { return static_cast<WORD>(reinterpret_cast<UINT_PTR>(hwnd) & 0xFFFF); }

    CWindowState* Find(HWND hwnd) const;
    CWindowState& GetOrCreate(HWND hwnd);
    void Remove(HWND hwnd);
    // Removes every entry whose key, taken as a window handle, is no longer a window.
    void RemoveStale();
    size_t Count() const { return m_count; }

private:
    // A flat table keeps the per-tick lookup free of hashing and allocation.
    std::unique_ptr<std::unique_ptr<CWindowState>[]> m_table;
    size_t m_count = 0;
};
