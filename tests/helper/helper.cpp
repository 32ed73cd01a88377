// A program that tests drive as "another program": it shows one top-level
// window of a chosen class and title and reports what it saw.
//
//   --title T        window title (required; CP932 on the command line)
//   --class C        window class (default "LumoTestWindow"); "#32770" makes a dialog box
//   --defview        add a child of class "SHELLDLL_DefView" (a shell file dialog)
//   --item-dialog ROOT  add the tree of a common item dialog (Vista and later) below the window:
//                    a child of class ROOT > DirectUIHWND > three CtrlNotifySink > in the middle one
//                    SHELLDLL_DefView; ROOT "DUIViewWndClassName" is the real dialog's shape, another
//                    class a folder view deep in an ordinary window
//   --hidden         do not show the window
//   --disabled       create it disabled
//   --owner HEX      owner window handle
//   --layered ALPHA  make it layered itself before showing it
//   --pos X Y W H    position and size (default 100 100 400 300)
//   --lifetime SEC   close after this many seconds (default 600)
//   --copies N       N windows in all: the others titled "T 2" ... "T N", cascaded
//   --report         record the extended style and alpha at the first WM_PAINT in
//                    HKCU\Software\LumoTest\FirstPaint\<title> (ExStyle, Alpha, Painted)
//   --count-style    count WM_STYLECHANGED for GWL_EXSTYLE in HKCU\Software\LumoTest\Styles\<title>
//   --slow-style MS  the first change of its extended style takes MS milliseconds to be
//                    taken in (the system has the new style meanwhile, the changer waits)
//   --count-paint    count WM_ERASEBKGND in HKCU\Software\LumoTest\Paints\<title> (Erases)
//   --popup          a captioned WS_POPUP window instead of WS_OVERLAPPEDWINDOW (with --owner: an owned popup)
//   --create-visible create it with WS_VISIBLE instead of showing it afterwards
//   --peek           peek at every message (PM_NOREMOVE) before removing it
//   --count-input    count activations and wheel presses in HKCU\Software\LumoTest\Input\<title>
//                    (Activations, NcWheel, NcWheelDouble, Wheel): when a count has moved, every hook has
//                    handled that event, since hooks run before the window sees it
//   --hang-after MS  stop handling messages for good MS milliseconds after start (a program
//                    that hangs); with --copies the first window's thread hangs for all
//   --window-icon    set the system's application icon as the window's small and big icon
//                    with WM_SETICON, as most programs do
//   --content TEXT   draw TEXT in the client area, black in a monospace Japanese font on a
//                    white ground, "|" starting a new line (a document, for pictures)
//   --child-pane     a titled child window ("child pane", class LumoChildPane) with a vertical
//                    scroll bar; with --count-input its non-client wheel presses count as "ChildNcWheel"
//   --input-latency N  once shown, move the cursor N times over its own client area with SendInput
//                    and time each move from the call to its WM_MOUSEMOVE's removal from the queue
//                    (hooks run before that); writes HKCU\Software\LumoTest\Latency\<title>:
//                    P50Ns, P99Ns, MaxNs, Lost (moves not seen within 500 ms), Done
//   --per-pixel MS   a window that draws itself with per-pixel alpha (not with --class #32770): created
//                    WS_EX_LAYERED and drawn with UpdateLayeredWindow (a 32-bit ARGB DIB section) before
//                    it is shown and then every MS milliseconds; counts the calls and the failed ones in
//                    HKCU\Software\LumoTest\PerPixel\<title> (Calls, Failures, LastError of the last failure)
//   --show-later MS HOW  create the windows hidden and show them MS milliseconds after start: HOW is
//                    show (ShowWindow SW_SHOW), showna (SW_SHOWNA), swp (SetWindowPos with
//                    SWP_SHOWWINDOW | SWP_NOACTIVATE) or style (WS_VISIBLE set with SetWindowLong: no message)
//   --time-sends N   once shown, send itself WM_NULL N times and write the mean time of one send in
//                    HKCU\Software\LumoTest\Sends\<title> (NsPerSend, Done): what hooks on sent messages cost
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string title;
    std::string cls = "LumoTestWindow";
    std::string hookEnd;  // a hook library whose HookEnd this program calls, then ends
    std::string itemDialog;  // the class at the root of an item dialog's tree; empty: none
    bool defview = false, hidden = false, disabled = false, report = false, countStyle = false, countPaint = false;
    bool popup = false, createVisible = false, peek = false, countInput = false, childPane = false;
    bool windowIcon = false;
    int hangAfter = -1;
    HWND owner = nullptr;
    int layered = -1;
    int x = 100, y = 100, w = 400, h = 300;
    int lifetime = 600;
    int copies = 1;
    int inputLatency = 0;
    int slowStyle = 0;
    int perPixel = 0;
    int showLater = -1;
    std::string showHow;
    int timeSends = 0;
    std::string content;
} g_opt;

const UINT_PTR kHangTimer = 2;
const UINT_PTR kPerPixelTimer = 3;
const UINT_PTR kShowTimer = 4;
std::vector<HWND> g_windows;

void ShowLater() {
    for (HWND hwnd : g_windows) {
        if (g_opt.showHow == "showna") ShowWindow(hwnd, SW_SHOWNA);
        else if (g_opt.showHow == "swp")
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        else if (g_opt.showHow == "style")
            SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | WS_VISIBLE);
        else ShowWindow(hwnd, SW_SHOW);
    }
}
bool g_painted = false;
LONG g_styleChanges = 0;
LONG g_erases = 0;
LONG g_activations = 0, g_ncWheel = 0, g_ncWheelDouble = 0, g_wheel = 0;

void WriteTestValue(const char* sub, const char* name, DWORD value) {
    std::string key = std::string("Software\\LumoTest\\") + sub + "\\" + g_opt.title;
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(h, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), sizeof(value));
        RegCloseKey(h);
    }
}

void ReportFirstPaint(HWND hwnd) {
    if (g_painted || !g_opt.report) return;
    g_painted = true;
    DWORD ex = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    DWORD a = 0xFFFFFFFF;
    if ((ex & WS_EX_LAYERED) && GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags)) a = alpha;
    WriteTestValue("FirstPaint", "ExStyle", ex);
    WriteTestValue("FirstPaint", "Alpha", a);
    WriteTestValue("FirstPaint", "Painted", 1);
}

LONG g_perPixelCalls = 0, g_perPixelFailures = 0;

// One frame of a window that draws itself: a translucent ARGB bitmap of its
// size (alpha nowhere 0, so every pixel takes the mouse), premultiplied as
// UpdateLayeredWindow wants it, shaded anew at every call.
void DrawPerPixel(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = size.cx;
    bi.bmiHeader.biHeight = -size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    BOOL ok = FALSE;
    DWORD error = 0;
    if (mem && dib && bits) {
        const DWORD alpha = 0xC0, shade = static_cast<DWORD>(g_perPixelCalls * 8) & 0xFF;
        const DWORD pixel = alpha << 24 | (shade * alpha / 255) << 16 | (0x80 * alpha / 255) << 8 | (0xC0 * alpha / 255);
        DWORD* p = static_cast<DWORD*>(bits);
        for (LONG i = 0; i < size.cx * size.cy; ++i) p[i] = pixel;
        HGDIOBJ old = SelectObject(mem, dib);
        POINT origin{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = UpdateLayeredWindow(hwnd, screen, nullptr, &size, mem, &origin, 0, &blend, ULW_ALPHA);
        if (!ok) error = GetLastError();
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    if (mem) DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    WriteTestValue("PerPixel", "Calls", static_cast<DWORD>(++g_perPixelCalls));
    if (!ok) {
        WriteTestValue("PerPixel", "Failures", static_cast<DWORD>(++g_perPixelFailures));
        WriteTestValue("PerPixel", "LastError", error);
    }
}

bool Common(HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_PAINT:
        ReportFirstPaint(hwnd);
        return false;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_EXSTYLE) && g_opt.countStyle)
            WriteTestValue("Styles", "ExStyleChanges", static_cast<DWORD>(++g_styleChanges));
        if (wParam == static_cast<WPARAM>(GWL_EXSTYLE) && g_opt.slowStyle > 0) {
            Sleep(static_cast<DWORD>(g_opt.slowStyle));
            g_opt.slowStyle = 0;
        }
        return false;
    case WM_ERASEBKGND:
        if (g_opt.countPaint) WriteTestValue("Paints", "Erases", static_cast<DWORD>(++g_erases));
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && g_opt.countInput)
            WriteTestValue("Input", "Activations", static_cast<DWORD>(++g_activations));
        return false;
    case WM_NCMBUTTONDOWN:
        if (g_opt.countInput) WriteTestValue("Input", "NcWheel", static_cast<DWORD>(++g_ncWheel));
        return false;
    case WM_NCMBUTTONDBLCLK:  // the second press within the double-click time
        if (g_opt.countInput) WriteTestValue("Input", "NcWheelDouble", static_cast<DWORD>(++g_ncWheelDouble));
        return false;
    case WM_MBUTTONDOWN:
        if (g_opt.countInput) WriteTestValue("Input", "Wheel", static_cast<DWORD>(++g_wheel));
        return false;
    case WM_TIMER:
        if (wParam == kPerPixelTimer) {
            DrawPerPixel(hwnd);
            result = 0;
            return true;
        }
        if (wParam == kShowTimer) {
            KillTimer(hwnd, kShowTimer);
            ShowLater();
            result = 0;
            return true;
        }
        if (wParam == kHangTimer) {
            for (;;) Sleep(INFINITE);
        }
        DestroyWindow(hwnd);
        result = 0;
        return true;
    case WM_DESTROY:
        PostQuitMessage(0);
        return false;
    default:
        return false;
    }
}

LONG g_childNcWheel = 0;

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCMBUTTONDOWN && g_opt.countInput)
        WriteTestValue("Input", "ChildNcWheel", static_cast<DWORD>(++g_childNcWheel));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The --content text, in a font of 12 pixels at 96 DPI grown with the display's DPI.
void PaintContent(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    std::string text;  // a '|' that is a double-byte character's trail byte stays
    for (size_t i = 0; i < g_opt.content.size(); ++i) {
        const char c = g_opt.content[i];
        if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < g_opt.content.size()) text += g_opt.content.substr(i++, 2);
        else text += c == '|' ? std::string("\r\n") : std::string(1, c);
    }
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    HFONT font = CreateFontA(-MulDiv(12, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(dc, font);
    RECT rc;
    GetClientRect(hwnd, &rc);
    InflateRect(&rc, -MulDiv(6, dpi, 96), -MulDiv(4, dpi, 96));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, text.c_str(), -1, &rc, DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    if (Common(hwnd, msg, wParam, lParam, r)) return r;
    if (msg == WM_PAINT && !g_opt.content.empty()) {
        PaintContent(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

INT_PTR CALLBACK DlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_CLOSE || (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))) {
        DestroyWindow(hwnd);
        return TRUE;
    }
    if (Common(hwnd, msg, wParam, lParam, r)) return TRUE;
    return FALSE;
}

void ParseArgs() {
    for (int i = 1; i < __argc; ++i) {
        std::string a = __argv[i];
        auto next = [&]() -> const char* { return i + 1 < __argc ? __argv[++i] : ""; };
        if (a == "--title") g_opt.title = next();
        else if (a == "--class") g_opt.cls = next();
        else if (a == "--defview") g_opt.defview = true;
        else if (a == "--item-dialog") g_opt.itemDialog = next();
        else if (a == "--hidden") g_opt.hidden = true;
        else if (a == "--disabled") g_opt.disabled = true;
        else if (a == "--report") g_opt.report = true;
        else if (a == "--count-style") g_opt.countStyle = true;
        else if (a == "--count-paint") g_opt.countPaint = true;
        else if (a == "--popup") g_opt.popup = true;
        else if (a == "--create-visible") g_opt.createVisible = true;
        else if (a == "--peek") g_opt.peek = true;
        else if (a == "--count-input") g_opt.countInput = true;
        else if (a == "--owner") g_opt.owner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(next(), nullptr, 16)));
        else if (a == "--layered") g_opt.layered = std::atoi(next());
        else if (a == "--hang-after") g_opt.hangAfter = std::atoi(next());
        else if (a == "--child-pane") g_opt.childPane = true;
        else if (a == "--window-icon") g_opt.windowIcon = true;
        else if (a == "--content") g_opt.content = next();
        else if (a == "--lifetime") g_opt.lifetime = std::atoi(next());
        else if (a == "--copies") g_opt.copies = std::atoi(next());
        else if (a == "--input-latency") g_opt.inputLatency = std::atoi(next());
        else if (a == "--slow-style") g_opt.slowStyle = std::atoi(next());
        else if (a == "--per-pixel") g_opt.perPixel = std::atoi(next());
        else if (a == "--hook-end") g_opt.hookEnd = next();
        else if (a == "--show-later") {
            g_opt.showLater = std::atoi(next());
            g_opt.showHow = next();
            g_opt.hidden = true;
        } else if (a == "--time-sends") g_opt.timeSends = std::atoi(next());
        else if (a == "--pos") {
            g_opt.x = std::atoi(next());
            g_opt.y = std::atoi(next());
            g_opt.w = std::atoi(next());
            g_opt.h = std::atoi(next());
        }
    }
}

HWND CreateDialogWindow(HINSTANCE inst, const std::string& title, int x, int y) {
    // An in-memory template: a plain #32770 dialog box of the wanted size.
    struct {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    tpl.t.cx = static_cast<short>(g_opt.w * 2 / 3);
    tpl.t.cy = static_cast<short>(g_opt.h / 2);
    HWND hwnd = CreateDialogIndirectParamA(inst, &tpl.t, g_opt.owner, DlgProc, 0);
    if (hwnd) {
        SetWindowTextA(hwnd, title.c_str());
        SetWindowPos(hwnd, nullptr, x, y, g_opt.w, g_opt.h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return hwnd;
}

// One window with every option applied.
HWND CreateTestWindow(HINSTANCE inst, const std::string& title, int x, int y) {
    HWND hwnd;
    if (g_opt.cls == "#32770") {
        hwnd = CreateDialogWindow(inst, title, x, y);
    } else {
        DWORD style = g_opt.popup ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME : WS_OVERLAPPEDWINDOW;
        if (g_opt.createVisible) style |= WS_VISIBLE;
        hwnd = CreateWindowExA(g_opt.perPixel > 0 ? WS_EX_LAYERED : 0, g_opt.cls.c_str(), title.c_str(), style, x, y,
                               g_opt.w, g_opt.h, g_opt.owner, nullptr, inst, nullptr);
    }
    if (!hwnd) return nullptr;
    g_windows.push_back(hwnd);
    if (g_opt.defview)
        CreateWindowExA(0, "SHELLDLL_DefView", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hwnd, nullptr, inst, nullptr);
    if (!g_opt.itemDialog.empty()) {
        auto child = [&](const char* cls, HWND parent) {
            return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr, inst, nullptr);
        };
        HWND direct = child("DirectUIHWND", child(g_opt.itemDialog.c_str(), hwnd));
        child("CtrlNotifySink", direct);
        child("SHELLDLL_DefView", child("CtrlNotifySink", direct));
        child("CtrlNotifySink", direct);
    }
    if (g_opt.childPane)
        CreateWindowExA(WS_EX_CLIENTEDGE, "LumoChildPane", "child pane", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 200,
                        150, hwnd, nullptr, inst, nullptr);
    if (g_opt.windowIcon) {
        LPARAM icon = reinterpret_cast<LPARAM>(LoadIcon(nullptr, IDI_APPLICATION));
        SendMessageA(hwnd, WM_SETICON, ICON_SMALL, icon);
        SendMessageA(hwnd, WM_SETICON, ICON_BIG, icon);
    }
    if (g_opt.disabled) EnableWindow(hwnd, FALSE);
    if (g_opt.layered >= 0) {
        SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(g_opt.layered), LWA_ALPHA);
    }
    SetTimer(hwnd, 1, static_cast<UINT>(g_opt.lifetime) * 1000u, nullptr);
    if (g_opt.perPixel > 0) {
        // Drawn before it is shown, as such programs do: shown without a frame it would show nothing.
        DrawPerPixel(hwnd);
        SetTimer(hwnd, kPerPixelTimer, static_cast<UINT>(g_opt.perPixel), nullptr);
    }
    if (!g_opt.hidden) {
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    }
    return hwnd;
}

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// Handles every message until hwnd's WM_MOUSEMOVE at `at` (client coordinates)
// leaves the queue; its time, or -1 after timeoutMs.
LONGLONG AwaitMove(HWND hwnd, POINT at, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            const LONGLONG seen = Now();
            const bool hit = msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd &&
                             static_cast<short>(LOWORD(msg.lParam)) == at.x && static_cast<short>(HIWORD(msg.lParam)) == at.y;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (hit) return seen;
        }
        const DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs) return -1;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - spent, QS_ALLINPUT);
    }
}

// Moves between two points of the client area, so every move is a real one;
// the pauses between moves (1-3 ms) spread them over the phases of another
// program's timers.
void MeasureInputLatency(HWND hwnd) {
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    std::vector<LONGLONG> ns;
    DWORD lost = 0;
    for (int i = 0; i < g_opt.inputLatency; ++i) {
        POINT at{40 + (i % 2) * 9, 50 + (i % 2) * 5};
        POINT screen = at;
        ClientToScreen(hwnd, &screen);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = static_cast<LONG>((screen.x * 65536LL + screenW / 2) / screenW);
        in.mi.dy = static_cast<LONG>((screen.y * 65536LL + screenH / 2) / screenH);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        const LONGLONG sent = Now();
        SendInput(1, &in, sizeof(in));
        const LONGLONG seen = AwaitMove(hwnd, at, 500);
        if (seen < 0) ++lost;
        else ns.push_back((seen - sent) * 1000000000LL / freq.QuadPart);
        Sleep(1 + i % 3);
    }
    std::sort(ns.begin(), ns.end());
    auto quantile = [&](double q) { return ns.empty() ? 0xFFFFFFFFu : static_cast<DWORD>(ns[static_cast<size_t>(q * (ns.size() - 1))]); };
    WriteTestValue("Latency", "P50Ns", quantile(0.5));
    WriteTestValue("Latency", "P99Ns", quantile(0.99));
    WriteTestValue("Latency", "MaxNs", quantile(1.0));
    WriteTestValue("Latency", "Lost", lost);
    WriteTestValue("Latency", "Done", 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
    ParseArgs();
    if (!g_opt.hookEnd.empty()) {
        // The library's hook handles are shared by its copies: this ends the hooks of
        // the program of this bitness that set them.
        HMODULE lib = LoadLibraryA(g_opt.hookEnd.c_str());
        FARPROC end = lib ? GetProcAddress(lib, "HookEnd") : nullptr;
        if (!end) return 3;
        reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void (*)()>(end))();
        return 0;
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = "SHELLDLL_DefView";
    RegisterClassA(&wc);
    for (const char* shell : {"DirectUIHWND", "CtrlNotifySink", g_opt.itemDialog.c_str()}) {
        wc.lpszClassName = shell;
        if (shell[0]) RegisterClassA(&wc);
    }
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = "LumoChildPane";
    RegisterClassA(&wc);
    if (g_opt.cls != "#32770") {
        WNDCLASSA own{};
        own.lpfnWndProc = WndProc;
        own.hInstance = inst;
        own.hCursor = LoadCursor(nullptr, IDC_ARROW);
        own.hbrBackground = g_opt.content.empty() ? reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)
                                                  : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        own.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
        own.lpszClassName = g_opt.cls.c_str();
        RegisterClassA(&own);
    }

    HWND hwnd = CreateTestWindow(inst, g_opt.title, g_opt.x, g_opt.y);
    if (!hwnd) return 2;
    if (g_opt.hangAfter >= 0) SetTimer(hwnd, kHangTimer, static_cast<UINT>(g_opt.hangAfter), nullptr);
    for (int i = 2; i <= g_opt.copies; ++i)
        CreateTestWindow(inst, g_opt.title + " " + std::to_string(i), g_opt.x + (i % 20) * 10, g_opt.y + (i % 20) * 10);

    if (g_opt.showLater >= 0) SetTimer(hwnd, kShowTimer, static_cast<UINT>(g_opt.showLater), nullptr);
    if (g_opt.inputLatency > 0) MeasureInputLatency(hwnd);
    if (g_opt.timeSends > 0) {
        LARGE_INTEGER freq, t0, t1;
        QueryPerformanceFrequency(&freq);
        QueryPerformanceCounter(&t0);
        for (int i = 0; i < g_opt.timeSends; ++i) SendMessageA(hwnd, WM_NULL, 0, 0);
        QueryPerformanceCounter(&t1);
        WriteTestValue("Sends", "NsPerSend",
                       static_cast<DWORD>((t1.QuadPart - t0.QuadPart) * 1000000000LL / freq.QuadPart / g_opt.timeSends));
        WriteTestValue("Sends", "Done", 1);
    }

    MSG msg;
    for (;;) {
        // A program that looks at its queue before taking a message (mouse hooks see HC_NOREMOVE first).
        if (g_opt.peek && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            WaitMessage();
            continue;
        }
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
        if (g_opt.cls == "#32770" && IsDialogMessageA(GetAncestor(msg.hwnd, GA_ROOT), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
