// What identifies a window's record: its class name, its title and, for a
// class of a listed family, the file name of its program. Fixed buffers (at
// most 255 characters a name, a program as fw::WindowProgramName gives it), so the scan
// allocates nothing for them. Each is read on first use and once: most windows
// a scan meets are hidden and never need them, and a listing that tests a
// window and then names it reads its title and class once.
#pragma once
#include <windows.h>

#include "framework/window_program.h"

class WindowIdentity {
public:
    // knownClass / knownProgram: as read before for this window (a window's
    // class and program never change while it lives); null: read them here.
    explicit WindowIdentity(HWND hwnd, const char* knownClass = nullptr, const char* knownProgram = nullptr);
    WindowIdentity(const WindowIdentity&) = delete;
    WindowIdentity& operator=(const WindowIdentity&) = delete;

    HWND Handle() const { return m_hwnd; }
    const char* Class() const {
        if (!m_classRead) {
            if (GetClassNameA(m_hwnd, m_cls, sizeof(m_cls)) <= 0) m_cls[0] = '\0';
            m_classRead = true;
        }
        return m_cls;
    }
    const char* Title() {
        if (!m_titleRead) {
            GetWindowTextA(m_hwnd, m_title, sizeof(m_title));
            m_titleRead = true;
        }
        return m_title;
    }
    // Empty for a class of no family and for a program that cannot be read.
    const char* Program();

private:
    HWND m_hwnd;
    mutable bool m_classRead = false;
    bool m_titleRead = false;
    bool m_programRead = false;
    mutable char m_cls[256];
    char m_title[256];
    char m_program[fw::kProgramNameSize];
};

// The program's file name for a window whose class is of a listed family,
// otherwise empty. Opens the window's process: callers keep the answer.
void ReadWindowProgram(HWND hwnd, const char* cls, char (&program)[fw::kProgramNameSize]);
