/*
 * Lets several objects handle one window's messages through a single installed procedure. A map
 * gives the head of each window's chain and m_pNext links the rest. Subclass() puts an object in
 * front and installs SubclassWndProc only for the first one. A message goes from there to the
 * head's Handle(), then along the chain through CallNext() until an object claims it.
 */
#include "framework/subclass_wnd.h"

#include <map>

namespace fw {

namespace {

// Window handle -> newest object of its chain. Created at first use, lives
// until the process ends.
std::map<HWND, CSubclassWnd*>& Registry() {
    // Never deleted, so an object destroyed during static destruction still finds the map.
    static auto* registry = new std::map<HWND, CSubclassWnd*>;
    return *registry;
}

}  // namespace

CSubclassWnd::~CSubclassWnd() {
    if (m_pWnd) Subclass(nullptr);
}

CSubclassWnd* CSubclassWnd::HeadOf(HWND hwnd) {
    auto& reg = Registry();
    auto it = reg.find(hwnd);
    return it == reg.end() ? nullptr : it->second;
}

BOOL CSubclassWnd::Subclass(HWND hwnd) {
    if (!hwnd) {
        if (m_pWnd) Unlink();
        m_pWnd = nullptr;
        m_pfnPrevWndProc = nullptr;
        m_pNext = nullptr;
        return TRUE;
    }
    // Attaching twice would make the object its own successor.
    if (m_pWnd) Subclass(nullptr);
    auto& reg = Registry();
    CSubclassWnd* oldHead = HeadOf(hwnd);
    m_pNext = oldHead;
    if (oldHead) {
        // Each object carries the window's original procedure, so whichever ends up last can call
        // it.
        m_pfnPrevWndProc = oldHead->m_pfnPrevWndProc;
    } else {
        m_pfnPrevWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassWndProc)));
    }
    reg[hwnd] = this;
    m_pWnd = hwnd;
    return TRUE;
}

void CSubclassWnd::Unlink() {
    auto& reg = Registry();
    auto it = reg.find(m_pWnd);
    if (it == reg.end()) return;
    if (it->second == this) {
        // With A in front of B, removing A only makes B the head; the old procedure returns when
        // the chain is empty.
        if (m_pNext) {
            it->second = m_pNext;
        } else {
            reg.erase(it);
            SetWindowLongPtrA(m_pWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrevWndProc));
        }
        return;
    }
    for (CSubclassWnd* p = it->second; p; p = p->m_pNext) {
        if (p->m_pNext == this) {
            p->m_pNext = m_pNext;
            return;
        }
    }
}

LRESULT CSubclassWnd::CallNext(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pNext) return m_pNext->Handle(msg, wParam, lParam);
    return CallWindowProcA(m_pfnPrevWndProc, m_pWnd, msg, wParam, lParam);
}

LRESULT CSubclassWnd::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnMessage(msg, wParam, lParam, result)) return result;
    return CallNext(msg, wParam, lParam);
}

LRESULT CALLBACK CSubclassWnd::SubclassWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CSubclassWnd* head = HeadOf(hwnd);
    if (!head) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // Saved before the loop, because Subclass(nullptr) clears the field in the head.
        WNDPROC prev = head->m_pfnPrevWndProc;
        while (CSubclassWnd* h = HeadOf(hwnd)) h->Subclass(nullptr);
        return CallWindowProcA(prev, hwnd, msg, wParam, lParam);
    }
    return head->Handle(msg, wParam, lParam);
}

}  // namespace fw
