// Window-procedure subclassing shared by several hook objects.
//
// Every subclassed window has one chain of CSubclassWnd objects, newest first.
// The window's procedure is SubclassWndProc; it hands each message to the head
// of the chain, whose HandleMessage passes what it does not take on with
// CallPrevious: to the next object, and from the last one to the procedure the
// window had before. At WM_NCDESTROY the whole chain is detached and the old
// procedure put back before the message reaches it.
#pragma once
#include <windows.h>

class CSubclassWnd {
public:
    CSubclassWnd() = default;
    // Still attached at destruction: unlinked, so the chain never points at a dead object.
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // A window: become the head of its chain. Null: unlink from the chain.
    BOOL Subclass(HWND hwnd);
    LRESULT CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK SubclassWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Head of a window's chain, or null when the window is not subclassed.
    static CSubclassWnd* HeadOf(HWND hwnd);

    HWND m_pWnd = nullptr;
    WNDPROC m_pfnPrevWndProc = nullptr;
    CSubclassWnd* m_pNext = nullptr;

private:
    void Unlink();
};
