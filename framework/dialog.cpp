#include "framework/dialog.h"

#include <commctrl.h>

#include "framework/app.h"
#include "framework/data_exchange.h"
#include "framework/dpi.h"

namespace fw {

CDialog::~CDialog() {
    if (!m_hWnd || !IsWindow(m_hWnd)) return;
    // A modeless window goes while still attached, so its WM_NCDESTROY frees
    // the loop's slot; only CDialog's own handlers run from here on.
    if (!m_bModal) ::DestroyWindow(m_hWnd);
    // Whatever outlives the object (a modal dialog's window) must not reach a dangling `this`.
    if (m_hWnd && IsWindow(m_hWnd)) SetWindowLongPtrA(m_hWnd, DWLP_USER, 0);
}

BOOL CDialog::Create(HWND parent) {
    m_bModal = false;
    if (!parent) {
        if (CWinApp* app = GetApp()) parent = app->MainWindow();
    }
    HWND hwnd = CreateDialogParamA(GetInstance(), MAKEINTRESOURCEA(m_nIDTemplate), parent,
                                   &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd) return FALSE;
    if (CWinApp* app = GetApp()) app->AddModeless(hwnd);
    return TRUE;
}

INT_PTR CDialog::DoModal(HWND parent) {
    m_bModal = true;
    INT_PTR r = DialogBoxParamA(GetInstance(), MAKEINTRESOURCEA(m_nIDTemplate), parent,
                                &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return r;
}

BOOL CDialog::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CDialog::EndDialog(INT_PTR result) {
    if (!m_hWnd) return;
    if (m_bModal) ::EndDialog(m_hWnd, result);
    else ShowWindow(m_hWnd, SW_HIDE);  // a modeless dialog stays until destroyed
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    if (!m_hWnd) return FALSE;
    if (saveAndValidate && ValidationMessageOpen()) return FALSE;
    CDataExchange dx(m_hWnd, saveAndValidate != FALSE);
    DoDataExchange(dx);
    return dx.Failed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnCommand(UINT id, UINT code) {
    if (code != BN_CLICKED) return false;
    if (id == IDOK) { OnOK(); return true; }
    if (id == IDCANCEL) { OnCancel(); return true; }
    return false;
}

bool CDialog::OnNotify(UINT id, NMHDR& hdr, LRESULT&) {
    return hdr.code == static_cast<UINT>(NM_RELEASEDCAPTURE) && OnSliderReleased(id);
}

bool CDialog::Decode(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) return OnCommand(LOWORD(wParam), HIWORD(wParam));
    if (msg == WM_NOTIFY && lParam) {
        NMHDR& hdr = *reinterpret_cast<NMHDR*>(lParam);
        return OnNotify(static_cast<UINT>(hdr.idFrom), hdr, result);
    }
    return false;
}

// Messages whose dialog-procedure return value is the result itself rather
// than a handled flag with the result in DWLP_MSGRESULT.
static bool ReturnsResultDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: case WM_COMPAREITEM: case WM_VKEYTOITEM:
    case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

void CDialog::DpiChange(UINT msg, WPARAM wParam, LPARAM lParam) {
    RECT before{};
    GetWindowRect(m_hWnd, &before);
    m_bSystemDpiChange = true;
    DefDlgProcA(m_hWnd, msg, wParam, lParam);
    m_bSystemDpiChange = false;
    const bool topLevel = (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) == 0;
    RECT after{};
    GetWindowRect(m_hWnd, &after);
    if (msg == WM_DPICHANGED && topLevel && lParam && EqualRect(&before, &after)) {
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A child is told after its parent, and has the DPI of its window then.
    const int dpi = msg == WM_DPICHANGED ? HIWORD(wParam) : WindowDpi(m_hWnd);
    if (dpi <= 0 || dpi == m_dpi) return;
    m_dpi = dpi;
    OnDpiChanged(dpi);
}

INT_PTR CDialog::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DPICHANGED || msg == WM_DPICHANGED_AFTERPARENT) {
        if (m_bSystemDpiChange) return FALSE;
        DpiChange(msg, wParam, lParam);
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    LRESULT result = 0;
    if (!Decode(msg, wParam, lParam, result)) {
        result = 0;
        if (!OnMessage(msg, wParam, lParam, result)) return FALSE;
    }
    if (ReturnsResultDirectly(msg)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CDialog::AttachAtInit(HWND hwnd, CDialog* self) {
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->m_hWnd = hwnd;
    self->m_dpi = WindowDpi(hwnd);
    self->m_bSystemDpiChange = false;
    return self->OnInitDialog();
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return AttachAtInit(hwnd, reinterpret_cast<CDialog*>(lParam));
    CDialog* self = reinterpret_cast<CDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!self) return FALSE;
    if (msg == WM_NCDESTROY) {
        self->Dispatch(msg, wParam, lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        if (CWinApp* app = GetApp()) app->RemoveModeless(hwnd);
        self->m_hWnd = nullptr;
        self->OnFinalRelease();
        return FALSE;
    }
    return self->Dispatch(msg, wParam, lParam);
}

}  // namespace fw
