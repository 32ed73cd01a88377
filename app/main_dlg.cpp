#include "app/main_dlg.h"

#include <shellapi.h>

#include "app/about_dlg.h"
#include "app/settings.h"
#include "engine/settings_schema.h"
#include "framework/app.h"
#include "framework/library.h"
#include "framework/small_icon.h"
#include "hook/hook_api.h"
#include "hook/lumo_contract.h"
#include "res/maker.h"
#include "res/resource.h"

#define MSG_HOOK_MISSING "必要なファイルが見つかりませんでした"
// The 64-bit companions, named: without them 64-bit programs get the scan alone.
#define MSG_HOST_MISSING_BEFORE "必要なファイル"
#define MSG_HOST_MISSING_AFTER \
    "が見つかりませんでした\n64 ビットのプログラムのウィンドウは、少し遅れて半透明になり、ホイールクリックでは切り替わりません。"
#define MSG_HOST_NO_LIBRARY \
    "必要なファイル「" LUMO_HOOK64_DLL_NAME "」を読み込めませんでした\n64 ビットのプログラムのウィンドウは、少し遅れて半透明になり、ホイールクリックでは切り替わりません。"
#define MSG_HOST_GAVE_UP \
    "「" LUMO_HOOK64_HOST_NAME "」が繰り返し終了したため、起動し直すのをやめました\n64 ビットのプログラムのウィンドウは、少し遅れて半透明になり、ホイールクリックでは切り替わりません。"
#define TRAY_ICON_TIP "ルーモ"

CMainDlg::CMainDlg() : fw::CDialog(IDD_MAIN) {
    m_engine.SetPlugins(&m_pluginHost);
    m_engine.SetUi(this);
    m_pluginHost.SetEngine(&m_engine);
    m_hIcon = LoadIconA(fw::GetInstance(), MAKEINTRESOURCEA(IDI_APP));
    m_smallIcon = fw::LoadSmallIcon(IDI_APP);
}

BOOL CMainDlg::OnInitDialog() {
    m_engine.SetClosing(FALSE);
    LoadSettings();
    SetPropA(m_hWnd, LUMO_MAIN_WINDOW_PROP, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(1)));
    m_engine.LoadSpecialFlags();

    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon()));
    // The class is the system dialog class: every later dialog of the program gets the shadow.
    SetClassLongA(m_hWnd, GCL_STYLE, static_cast<LONG>(GetClassLongA(m_hWnd, GCL_STYLE) | CS_DROPSHADOW));

    m_trayIcon.Add(m_hWnd, TRAY_ICON_ID, WM_TRAYNOTIFY, SmallIcon(), TRAY_ICON_TIP);
    m_trayMenu.AttachToWindow(m_hWnd);
    m_pluginHost.LoadPlugins();
    StartHooks();

    SetTimer(m_hWnd, TIMER_SCAN, 30, nullptr);
    SetTimer(m_hWnd, TIMER_SWEEP, 30000, nullptr);
    SetTimer(m_hWnd, TIMER_UPDATE, net::UpdateChecker::kTickMs, nullptr);

    m_updates.StartRun();
    return TRUE;
}

bool CMainDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == fw::TrayIcon::TaskbarCreatedMessage() && msg != 0) {
        m_trayIcon.AddAgain();
        return false;
    }
    switch (msg) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == 0x0010) {
            CAboutDlg about;
            about.DoModal(m_hWnd);
            result = 0;
            return true;
        }
        return false;
    case WM_PAINT:
        return OnPaint();
    case WM_QUERYDRAGICON:
        result = reinterpret_cast<LRESULT>(m_hIcon);
        return true;
    case WM_DESTROY:
        m_runEnd.WindowDestroyed();
        return false;
    case WM_QUERYENDSESSION:
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        if (wParam) m_runEnd.SessionEnds();
        result = 0;
        return true;
    case WM_TIMER:
        OnTimer(wParam);
        return false;  // default processing follows every tick
    case WM_TRAYNOTIFY:
        result = OnTrayNotify(wParam, lParam);
        return true;
    case WM_HOOKNOTIFY:
        result = OnHookNotify(wParam, lParam);
        return true;
    case WM_BATCH_PANEL_ROW:
        m_commands.PanelRow(reinterpret_cast<HWND>(wParam));
        result = 0;
        return true;
    case WM_HOOKTHREAD_REPORT:
        if (wParam == HOOKREPORT_COVERAGE) m_engine.SetHookCoverage(static_cast<unsigned>(lParam));
        else OnHookThreadReport(wParam);
        result = 0;
        return true;
    default:
        return false;
    }
}

void CMainDlg::StartHooks() {
    // An update check whose box was open when the program was told to end
    // must not start the hooks again for a window that is gone.
    if (m_engine.Closing() || !m_hWnd || !IsWindow(m_hWnd)) return;
    const HookThread::Started started = m_hooks.Start(m_hWnd);
    if (!started.library) fw::AppMessageBox(m_hWnd, MSG_HOOK_MISSING, MB_OK);
    if (!started.hostMissing.empty()) {
        const std::string text = MSG_HOST_MISSING_BEFORE + started.hostMissing + MSG_HOST_MISSING_AFTER;
        fw::AppMessageBox(m_hWnd, text.c_str(), MB_OK);
    }
}

// The hooks come back as they were: a library missing at the start is not
// looked for, or reported, again.
void CMainDlg::EndBlockingRequest() {
    if (!m_engine.Closing() && m_hWnd && IsWindow(m_hWnd)) m_hooks.HooksUp();
}

void CMainDlg::OnHookThreadReport(WPARAM report) {
    if (m_engine.Closing()) return;
    if (report == HOOKREPORT_HOST_NO_LIBRARY) fw::AppMessageBox(m_hWnd, MSG_HOST_NO_LIBRARY, MB_OK);
    if (report == HOOKREPORT_HOST_GAVE_UP) fw::AppMessageBox(m_hWnd, MSG_HOST_GAVE_UP, MB_OK);
}

LRESULT CMainDlg::OnHookNotify(WPARAM wParam, LPARAM lParam) {
    if (m_engine.Closing()) return 1;
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    switch (lParam) {
    case HOOKNOTIFY_TOGGLE_REQUEST:
        m_commands.ToggleRequest(hwnd);
        // The tool may have found this window without Message: it reads Message first next time.
        KeepMessageValue(m_hWnd);
        break;
    case HOOKNOTIFY_DESTROYED:
        m_engine.ForgetWindow(hwnd);
        return 0;
    case HOOKNOTIFY_CREATED:
    case HOOKNOTIFY_ACTIVATE:
        m_engine.ShownByNotice(hwnd);
        return 1;
    case HOOKNOTIFY_MOUSE_WINDOW:
        m_commands.NoteWheelWindow(hwnd);
        return 1;
    case HOOKNOTIFY_MOUSE_NOREMOVE:
    case HOOKNOTIFY_RESERVED:
        return 1;  // a press only peeked at is acted on once it is removed (code 0)
    default:
        break;
    }
    if (wParam == WM_NCMBUTTONDOWN) m_commands.WheelPress();
    return 1;
}

void CMainDlg::OnTimer(UINT_PTR id) {
    switch (id) {
    case TIMER_SCAN:
        m_engine.ScanTick();
        break;
    case TIMER_SWEEP:
        m_engine.SweepStaleEntries();
        KeepMessageValue(m_hWnd);
        break;
    case TIMER_UPDATE:
        m_updates.Tick();
        break;
    default:
        break;
    }
}

bool CMainDlg::OnPaint() {
    if (!IsIconic(m_hWnd)) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    int x = (rc.right - rc.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
    EndPaint(m_hWnd, &ps);
    return true;
}

void CMainDlg::LoadSettings() {
    const std::string path = fw::ModuleFileName(nullptr);
    StartupSettings s = LoadStartupSettings(m_hWnd, path.c_str());
    m_pluginHost.SetPluginFolder(s.pluginFolder);
    m_trayMenu.SetHideDisabledItems(s.hideDisabledMenuItem);
    m_engine.SetDefaultLayeredRate(s.defaultLayeredRate);
}

void CMainDlg::FillOwnWindows(OwnWindows& own) const {
    own.main = m_hWnd;
    own.own[0] = m_settingsSheet.Hwnd();
    own.own[1] = m_commands.RatePopup();
    own.own[2] = m_commands.SettingsDialog();
    own.own[3] = m_dlgBatchPanel.Hwnd();
}

void CMainDlg::ShowSettings() {
    const SettingsAccepted done = m_settingsSheet.Show(m_hWnd, m_pluginHost);
    if (!done.accepted) return;
    m_trayMenu.SetHideDisabledItems(done.hideDisabledMenuItem);
    m_engine.SetDefaultLayeredRate(done.defaultLayeredRate);
    if (done.pluginsChanged) {
        m_pluginHost.UnloadPlugins();
        m_pluginHost.LoadPlugins();
    }
}

fw::RegKey CMainDlg::OpenSettingKey() { return settings::OpenKey(settings::Key::Setting); }

// Only the built-in address: nothing of a reply is ever opened.
void CMainDlg::OpenHomePage() { ShellExecuteA(m_hWnd, "open", LUMO_HOME_PAGE, nullptr, nullptr, SW_HIDE); }
