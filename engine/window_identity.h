// A window's class name and title as the engine reads them: fixed 256-byte
// buffers (at most 255 characters), so the scan allocates nothing for them.
// The title is read on first use: most windows a scan meets are hidden and
// never need it.
#pragma once
#include <windows.h>

class WindowIdentity {
public:
    explicit WindowIdentity(HWND hwnd) : m_hwnd(hwnd) {
        m_cls[0] = '\0';
        m_title[0] = '\0';
        GetClassNameA(hwnd, m_cls, sizeof(m_cls));
    }
    // With the class name already known (a class never changes while its window lives).
    WindowIdentity(HWND hwnd, const char* knownClass) : m_hwnd(hwnd) {
        lstrcpynA(m_cls, knownClass, sizeof(m_cls));
        m_title[0] = '\0';
    }
    WindowIdentity(const WindowIdentity&) = delete;
    WindowIdentity& operator=(const WindowIdentity&) = delete;

    HWND Handle() const { return m_hwnd; }
    const char* Class() const { return m_cls; }
    const char* Title() {
        if (!m_titleRead) {
            GetWindowTextA(m_hwnd, m_title, sizeof(m_title));
            m_titleRead = true;
        }
        return m_title;
    }

private:
    HWND m_hwnd;
    bool m_titleRead = false;
    char m_cls[256];
    char m_title[256];
};
