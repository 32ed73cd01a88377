// Dialogs from resource templates.
//
// Handler convention: every handler returns true when it handled the message,
// with the message's result in `result`, and false to let default dialog
// processing run (also after doing work of its own, when default processing
// must still follow). The dispatch decodes a control's messages once:
//   WM_COMMAND  OnCommand(id, code): the control (or menu item) id and its
//               notification code (BN_CLICKED, EN_CHANGE, ...); result 0.
//   WM_NOTIFY   OnNotify(id, hdr, result): the sender's id and header. The
//               default passes NM_RELEASEDCAPTURE on to OnSliderReleased(id),
//               which takes it when `id` is one of the dialog's sliders.
// What they leave, and every other message, goes to OnMessage(). An override
// passes what it does not take to its base class's handler. `this` is
// attached once, at WM_INITDIALOG, and detached at WM_NCDESTROY; messages
// before WM_INITDIALOG go to default processing.
//
// A change of DPI (WM_DPICHANGED to a top-level dialog, WM_DPICHANGED_AFTERPARENT
// to a child one) gets the system's own handling first: where the system scales
// dialogs (per-monitor v2) it lays the template out again at the new DPI. A
// top-level dialog the system left as it was is moved to the suggested
// rectangle. Then OnDpiChanged(dpi) redoes what the dialog made or sized itself.
//
// IDOK / IDCANCEL clicks call OnOK() / OnCancel(); by default a modal dialog
// ends with that id and a modeless one hides, OK only once UpdateData(TRUE)
// has accepted the controls. The default OnInitDialog writes the members into
// the controls (UpdateData(FALSE)). Property pages build on this class.
#pragma once
#include <windows.h>

namespace fw {

class CDataExchange;

class CDialog {
public:
    explicit CDialog(UINT templateId) : m_nIDTemplate(templateId) {}
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Modeless; returns TRUE when the window was created. Without a parent
    // the application's main window, once there is one, owns the dialog.
    BOOL Create(HWND parent);
    // Modal; returns the EndDialog value, or -1 when the dialog could not be created.
    INT_PTR DoModal(HWND parent);

    HWND Hwnd() const { return m_hWnd; }
    UINT TemplateId() const { return m_nIDTemplate; }
    // The DPI the dialog is laid out at: its window's at creation, then each change's.
    int Dpi() const { return m_dpi; }
    bool IsModal() const { return m_bModal; }
    BOOL DestroyWindow();
    // A modal dialog ends with result; a modeless one is hidden and kept.
    void EndDialog(INT_PTR result);
    // TRUE: controls -> members, validated; FALSE: members -> controls.
    // Returns FALSE when a control failed validation (its message was shown).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange&) {}
    virtual bool OnCommand(UINT id, UINT code);
    virtual bool OnNotify(UINT id, NMHDR& hdr, LRESULT& result);
    // The mouse let go of control `id` (NM_RELEASEDCAPTURE); for a slider, a drag
    // or a click on it is over. Keyboard moves never get here.
    virtual bool OnSliderReleased(UINT /*id*/) { return false; }
    virtual bool OnMessage(UINT /*msg*/, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }
    // Dpi() is already the new one. Fonts, image lists, icons and pixel sizes
    // of the dialog's own follow here; the template's controls need nothing.
    virtual void OnDpiChanged(int /*dpi*/) {}
    virtual void OnOK();
    virtual void OnCancel();
    // Called after WM_NCDESTROY, when the handle is gone.
    virtual void OnFinalRelease() {}

    HWND m_hWnd = nullptr;

    // The one trampoline. Dialogs whose WM_INITDIALOG carries no `this`
    // (property pages) attach with AttachAtInit and send the rest here.
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static INT_PTR AttachAtInit(HWND hwnd, CDialog* self);

private:
    INT_PTR Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Decode(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void DpiChange(UINT msg, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    bool m_bModal = false;
    int m_dpi = 96;
    // While the system's own handling of a DPI change runs (DefDlgProc calls
    // the dialog procedure first, which must then leave the message to it).
    bool m_bSystemDpiChange = false;
};

}  // namespace fw
