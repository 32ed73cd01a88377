// Run-time state of the windows the engine has met in this run, in a table of
// 65536 slots indexed by the low 16 bits of the handle. Each entry keeps its
// window's full handle: a new window that takes a slot over (owned windows get
// no destroy notification) finds no entry of its own there and starts afresh.
#pragma once
#include <windows.h>
#include <memory>
#include <unordered_map>

#include "engine/classify.h"
#include "engine/show_signals.h"
#include "framework/window_program.h"

struct CWindowState {
    HWND m_hWnd = nullptr;
    // Read once when the entry is made: a window's class and program never
    // change. The program only for a class of a listed family (see WindowIdentity).
    char m_szClass[256] = {};
    char m_szProgram[fw::kProgramNameSize] = {};
    ClassFacts m_class;
    // Its program's bitness, which decides whether its shows are reported.
    ProgramBits m_bits = ProgramBits::Unknown;
    // The scan's last read found it hidden (top-level, no WS_VISIBLE); a show
    // notice clears it.
    bool m_bHiddenAtRead = false;
    BOOL m_bHandled = FALSE;
    BOOL m_bSaved = FALSE;
    BOOL m_bUseColorKey = FALSE;
    COLORREF m_crColorKey = 0;
    // Which status change wrote the entry last (see StatusChange::SetStatus).
    unsigned m_nWrittenBy = 0;
    // The last change the engine applied made the window translucent: the
    // restore at exit takes it back whether or not the window is eligible then.
    BOOL m_bMadeLayered = FALSE;
    // An automatic change that did not take (a veto, a window that refuses
    // the style or does not answer) is tried again from this tick count on,
    // with a pause that grows with each failure up to a bound.
    DWORD m_dwRetryAt = 0;
    int m_nFailures = 0;

    bool IsDialogClass() const { return m_class.dialog; }
};

class CWindowStateMap {
public:
    static WORD KeyOf(HWND hwnd) { return static_cast<WORD>(reinterpret_cast<UINT_PTR>(hwnd) & 0xFFFF); }

    // The window's own entry, or null.
    CWindowState* Find(HWND hwnd) const;
    // The window's own entry, created when missing (replacing another window's
    // entry in the same slot) with its class name and program. Null for a handle that is no window.
    CWindowState* GetOrCreate(HWND hwnd);
    void Remove(HWND hwnd);
    // Removes every entry whose window is gone.
    void RemoveStale();
    size_t Count() const { return m_count; }

    template <class F>
    void ForEach(F f) const {
        if (!m_table) return;
        for (UINT_PTR key = 0; key < 0x10000; ++key)
            if (m_table[key]) f(*m_table[key]);
    }

private:
    // A flat table keeps the per-tick lookup free of hashing and allocation.
    std::unique_ptr<std::unique_ptr<CWindowState>[]> m_table;
    // Thousands of windows of one program cost one process query; emptied by
    // the sweep, so a reused process id is asked again.
    std::unordered_map<DWORD, ProgramBits> m_bitsOfProcess;
    size_t m_count = 0;
};
