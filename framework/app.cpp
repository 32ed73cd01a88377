/*
 * Holds the one application pointer that the free functions read, and runs the message loop. Each
 * message is offered to the registered modeless dialogs first and dispatched only when none of
 * them takes it. Before an application object exists, the instance comes from the process module
 * and message boxes have no owner and an empty caption.
 */
#include "framework/app.h"

namespace fw {

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }
CWinApp::~CWinApp() { if (g_app == this) g_app = nullptr; }

CWinApp* GetApp() { return g_app; }

HINSTANCE GetInstance() {
    if (g_app && g_app->Instance()) return g_app->Instance();
    return GetModuleHandleA(nullptr);
}

void CWinApp::AddModeless(HWND hwnd) {
    for (HWND& slot : m_modeless)
        if (!slot) { slot = hwnd; return; }
}

void CWinApp::RemoveModeless(HWND hwnd) {
    for (HWND& slot : m_modeless)
        if (slot == hwnd) slot = nullptr;
}

int CWinApp::ModelessCount() const {
    int n = 0;
    for (HWND slot : m_modeless) n += slot != nullptr;
    return n;
}

bool CWinApp::IsModelessMessage(MSG* msg) {
    for (HWND dlg : m_modeless) {
        if (dlg && IsWindow(dlg) && IsDialogMessageA(dlg, msg)) return true;
    }
    return false;
}

int CWinApp::Run(HINSTANCE instance) {
    m_hInstance = instance;
    if (!InitInstance()) return 0;
    MSG msg;
    // Zero is WM_QUIT and -1 an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A message the dialog has handled must not be dispatched a second time.
        if (IsModelessMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

UINT MessageBoxStyle(UINT type) {
    // MB_YESNO (0x04) becomes 0x34; MB_ICONERROR keeps its own icon.
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    return type;
}

int AppMessageBox(const char* text, UINT type) {
    HWND owner = g_app ? g_app->MainWindow() : nullptr;
    return AppMessageBox(owner && IsWindow(owner) ? owner : nullptr, text, type);
}

int AppMessageBox(HWND owner, const char* text, UINT type) {
    const char* caption = g_app ? g_app->Title().c_str() : "";
    return MessageBoxA(owner, text, caption, MessageBoxStyle(type));
}

}  // namespace fw
