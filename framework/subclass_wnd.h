// Window-procedure subclassing shared by several hook objects.
//
// Every subclassed window has one chain of CSubclassWnd objects, newest first.
// The window's procedure is SubclassWndProc; it hands each message to the head
// of the chain. Handlers follow the dialogs' convention: OnMessage returns true
// when it handled the message, with the result in `result`, and false to pass
// it on: to the next object, and from the last one to the procedure the window
// had before. A handler whose work must follow the rest of the chain calls
// CallNext first and returns true. At WM_NCDESTROY the whole chain is detached
// and the old procedure put back before the message reaches it.
#pragma once
#include <windows.h>

namespace fw {

class CSubclassWnd {
public:
    CSubclassWnd() = default;
    // Still attached at destruction: unlinked, so the chain never points at a dead object.
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // A window: become the head of its chain (leaving any chain first). Null: unlink from the chain.
    BOOL Subclass(HWND hwnd);

    static LRESULT CALLBACK SubclassWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Head of a window's chain, or null when the window is not subclassed.
    static CSubclassWnd* HeadOf(HWND hwnd);

    HWND m_pWnd = nullptr;
    WNDPROC m_pfnPrevWndProc = nullptr;
    CSubclassWnd* m_pNext = nullptr;

protected:
    virtual bool OnMessage(UINT /*msg*/, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }
    // The answer of the objects after this one and of the old procedure.
    LRESULT CallNext(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    // This object's handler, then the rest of the chain.
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Unlink();
};

}  // namespace fw
