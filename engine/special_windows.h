// The six special kinds (GetSpecialWindowKind: desktop, taskbar, start menu,
// IME toolbar, menu, tooltip): the state each is wanted in, read from its
// record at start, and the scan's keeping of it. Only the taskbar is kept today.
#pragma once
#include <windows.h>

#define SPECIAL_KIND_COUNT 6
#define SPECIAL_KIND_TASKBAR 1

class StatusChange;

class SpecialWindows {
public:
    explicit SpecialWindows(StatusChange& status) : m_status(status) {}
    SpecialWindows(const SpecialWindows&) = delete;
    SpecialWindows& operator=(const SpecialWindows&) = delete;

    void LoadFlags();
    BOOL Layered(int kind) const {
        return kind >= 0 && kind < SPECIAL_KIND_COUNT ? m_bLayered[kind] : FALSE;
    }
    // Flips the taskbar's wanted state and stores it as its IsLastLayered.
    void ToggleTaskbar();
    // Brings a shown special window to its wanted state.
    void Keep(HWND hwnd, int kind);

private:
    StatusChange& m_status;
    BOOL m_bLayered[SPECIAL_KIND_COUNT] = {};
};
