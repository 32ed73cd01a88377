// The application object and the program's message box.
//
// One CWinApp-derived object exists per program. Run() calls InitInstance();
// when it returns TRUE the message loop runs until WM_QUIT, which the main
// window's destruction posts. The application title is the caption of every
// message box shown through AppMessageBox.
#pragma once
#include <windows.h>
#include <string>

namespace fw {

class CDialog;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() = 0;
    int Run(HINSTANCE instance);

    HINSTANCE Instance() const { return m_hInstance; }
    const std::string& Title() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }
    HWND MainWindow() const { return m_hMainWnd; }
    void SetMainWindow(HWND hwnd) { m_hMainWnd = hwnd; }

    // Modeless dialogs take part in the loop's keyboard handling: up to
    // sixteen at a time, each from its creation to its WM_NCDESTROY.
    void AddModeless(HWND hwnd);
    void RemoveModeless(HWND hwnd);
    int ModelessCount() const;
    // True when msg was a modeless dialog's keyboard message and has been handled.
    bool IsModelessMessage(MSG* msg);

private:
    HINSTANCE m_hInstance = nullptr;
    std::string m_strTitle;
    HWND m_hMainWnd = nullptr;
    HWND m_modeless[16] = {};
};

// The running application, or null before one is constructed.
CWinApp* GetApp();
HINSTANCE GetInstance();

// A box that names no icon (any of the button sets) shows the exclamation icon.
UINT MessageBoxStyle(UINT type);

// Caption = application title; owned by the main window once it exists.
int AppMessageBox(const char* text, UINT type = MB_OK);
int AppMessageBox(HWND owner, const char* text, UINT type);

}  // namespace fw
