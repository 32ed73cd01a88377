#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"

#include "res/version.h"

#include <shlwapi.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lt {

const char* const kRoot = "Software\\Torvane\\Lumo4";

std::string BinDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH - 1);  // older systems may fill the buffer unterminated
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    return path;
}

std::string BinPath(const char* file) { return BinDir() + file; }
std::string PluginPath(const char* plugin) { return BinPath((std::string(plugin) + ".dll").c_str()); }

void SkipFirstStartHelp() { RegWriteDword(Key("Setting"), "BuildID", LUMO_BUILD_ID); }

void PumpFor(int ms) {
    DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs, int stepMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (pred()) return true;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return false;
        PumpFor(stepMs);
    }
}

Process::~Process() { Kill(); }

Process::Process(Process&& other) noexcept : m_pi(other.m_pi) { other.m_pi = {}; }

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) { Kill(); m_pi = other.m_pi; other.m_pi = {}; }
    return *this;
}

bool Process::Start(const std::string& exe, const std::string& args, const std::string& dir) {
    Kill();
    std::string path = exe.find('\\') == std::string::npos && exe.find('/') == std::string::npos ? BinPath(exe.c_str()) : exe;
    std::string cmd = "\"" + path + "\"";
    if (!args.empty()) cmd += " " + args;
    std::vector<char> buf(cmd.begin(), cmd.end());
    buf.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    const std::string folder = dir.empty() ? BinDir() : dir;
    return CreateProcessA(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &m_pi) != 0;
}

bool Process::Running() const {
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD Process::Wait(int timeoutMs) {
    if (!m_pi.hProcess) return 0;
    if (WaitForSingleObject(m_pi.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(m_pi.hProcess, &code);
    return code;
}

void Process::Kill() {
    if (m_pi.hProcess) {
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_pi.hProcess, 1);
            WaitForSingleObject(m_pi.hProcess, 5000);
        }
        CloseHandle(m_pi.hProcess);
    }
    if (m_pi.hThread) CloseHandle(m_pi.hThread);
    m_pi = {};
}

std::string WindowText(HWND hwnd) {
    char buf[1024] = {};
    GetWindowTextA(hwnd, buf, sizeof(buf));
    return buf;
}

std::string ClassName(HWND hwnd) {
    char buf[256] = {};
    GetClassNameA(hwnd, buf, sizeof(buf));
    return buf;
}

namespace {
struct FindCtx {
    DWORD pid;
    const char* cls;
    const char* title;
    std::vector<HWND>* out;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp) {
    auto* ctx = reinterpret_cast<FindCtx*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (ctx->pid && pid != ctx->pid) return TRUE;
    if (ctx->cls && ClassName(hwnd) != ctx->cls) return TRUE;
    if (ctx->title && WindowText(hwnd) != ctx->title) return TRUE;
    ctx->out->push_back(hwnd);
    return TRUE;
}
}  // namespace

std::vector<HWND> FindWindows(DWORD pid, const char* cls, const char* title) {
    std::vector<HWND> out;
    FindCtx ctx{pid, cls, title, &out};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&ctx));
    return out;
}

HWND WaitForWindow(DWORD pid, const char* cls, const char* title, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] {
        auto v = FindWindows(pid, cls, title);
        if (v.empty()) return false;
        found = v.front();
        return true;
    }, timeoutMs);
    return found;
}

const char* const kHookMissingText = "必要なファイルが見つかりませんでした";

bool HookLibraryPresent() { return GetFileAttributesA(BinPath("LumoHook.dll").c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Lumo::Start(const char* exe, int timeoutMs) {
    if (!proc.Start(exe, "", currentFolder)) return false;
    // The message boxes carry the same caption and class; the main window is the
    // hidden one without an owner (a box is hidden too for a moment after its creation).
    WaitUntil([&] {
        for (HWND h : FindWindows(proc.Pid(), "#32770", "ルーモ"))
            if (!IsWindowVisible(h) && !GetWindow(h, GW_OWNER)) { main = h; return true; }
        return false;
    }, timeoutMs);
    if (!main) return false;
    if (keepHookMessage || HookLibraryPresent()) return true;
    HWND box = FindMessageBox(proc.Pid(), timeoutMs);
    if (!box || GetWindow(box, GW_OWNER) != main || WindowText(GetDlgItem(box, 0xFFFF)) != kHookMissingText) return false;
    PressButton(box, IDOK);
    return WaitUntil([&] { return !IsWindow(box); }, timeoutMs);
}

void HelperWindow::Close() {
    if (hwnd && IsWindow(hwnd)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    proc.Wait(5000);
    proc.Kill();
    hwnd = nullptr;
}

HelperWindow StartHelper(const std::string& title, const std::string& args, int timeoutMs) {
    HelperWindow h;
    std::string cmd = "--title \"" + title + "\"";
    if (!args.empty()) cmd += " " + args;
    if (!h.proc.Start("lumo_testhelper.exe", cmd)) return h;
    h.hwnd = WaitForWindow(h.proc.Pid(), nullptr, title.c_str(), timeoutMs);
    // The window exists before it is shown; tests of visible windows must not race that.
    if (h.hwnd && args.find("--hidden") == std::string::npos &&
        !WaitUntil([&] { return IsWindowVisible(h.hwnd) != 0; }, timeoutMs))
        h.hwnd = nullptr;
    // Shown, it still paints and makes its other windows before it takes its
    // messages; a program waits a short bound for it to answer, which a helper
    // still starting on a loaded machine can miss. One that is to hang is left
    // to it.
    if (h.hwnd && args.find("--hang-after") == std::string::npos) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(h.hwnd, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(timeoutMs), &ignored);
    }
    return h;
}

namespace {
HWND BoxText(HWND box) { return GetDlgItem(box, 0xFFFF); }

HWND BoxIcon(HWND box) {
    for (int id : {0x14, 0x440}) {
        HWND h = GetDlgItem(box, id);
        if (h) return h;
    }
    return nullptr;
}

// Compares the icon control's pixels with the system icon drawn here.
bool ShowsIcon(HWND iconCtl, LPCSTR which) {
    RECT rc;
    if (!iconCtl || !GetWindowRect(iconCtl, &rc)) return false;
    int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    HDC screen = GetDC(nullptr);
    HDC shot = CreateCompatibleDC(screen), mine = CreateCompatibleDC(screen);
    HBITMAP bShot = CreateCompatibleBitmap(screen, w, h), bMine = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ o1 = SelectObject(shot, bShot), o2 = SelectObject(mine, bMine);
    BitBlt(shot, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    // The background under the icon is whatever the box shows at its corner.
    COLORREF back = GetPixel(shot, 0, 0);
    HBRUSH brush = CreateSolidBrush(back);
    RECT all{0, 0, w, h};
    FillRect(mine, &all, brush);
    DeleteObject(brush);
    DrawIconEx(mine, 0, 0, LoadIconA(nullptr, which), w, h, 0, nullptr, DI_NORMAL);
    int same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(shot, x, y) == GetPixel(mine, x, y)) ++same;
    SelectObject(shot, o1);
    SelectObject(mine, o2);
    DeleteObject(bShot);
    DeleteObject(bMine);
    DeleteDC(shot);
    DeleteDC(mine);
    ReleaseDC(nullptr, screen);
    return same >= w * h * 95 / 100;
}
}  // namespace

HWND FindMessageBox(DWORD pid, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND h : FindWindows(pid, "#32770", nullptr)) {
            if (IsWindowVisible(h) && BoxText(h)) { found = h; return true; }
        }
        return false;
    }, timeoutMs);
    return found;
}

MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.hwnd = box;
    info.caption = WindowText(box);
    info.text = WindowText(BoxText(box));
    HWND icon = BoxIcon(box);
    // The icon is read from the screen: keep the box on top and make it paint again while
    // waiting, since a busy machine may leave it unpainted or covered for a while.
    auto shows = [&] { return ShowsIcon(icon, IDI_EXCLAMATION) || ShowsIcon(icon, IDI_QUESTION); };
    WaitUntil([&] {
        if (shows()) return true;
        SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return false;
    }, 10000, 100);
    info.exclamationIcon = ShowsIcon(icon, IDI_EXCLAMATION);
    info.questionIcon = ShowsIcon(icon, IDI_QUESTION);
    if (!info.exclamationIcon && !info.questionIcon) {
        // Say what covers the icon, since CI keeps only the log.
        RECT rc{};
        GetWindowRect(icon, &rc);
        POINT mid{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        HWND over = WindowFromPoint(mid);
        DWORD pid = 0;
        GetWindowThreadProcessId(over, &pid);
        fprintf(stderr, "no known icon in box \"%s\": icon control %p at (%ld,%ld)-(%ld,%ld), visible %d; "
                "on top there: %p class \"%s\" pid %lu\n",
                info.caption.c_str(), static_cast<void*>(icon), rc.left, rc.top, rc.right, rc.bottom,
                icon ? IsWindowVisible(icon) : 0, static_cast<void*>(over), ClassName(over).c_str(),
                static_cast<unsigned long>(pid));
    }
    return info;
}

void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    else PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

int Alpha(HWND hwnd) {
    if (!Layered(hwnd)) return -1;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags)) return -1;
    return alpha;
}

bool Layered(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

std::string Key(const std::string& sub) { return sub.empty() ? std::string(kRoot) : std::string(kRoot) + "\\" + sub; }

std::string RecordKey(const char* category, const std::string& name) {
    std::string k = Key(category);
    if (!name.empty()) k += "\\" + name;
    return k;
}

void RegWriteRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(h);
}

void RegWriteDword(const std::string& key, const char* name, DWORD value) {
    RegWriteRaw(key, name, REG_DWORD, &value, sizeof(value));
}

void RegWriteString(const std::string& key, const char* name, const std::string& value) {
    RegWriteRaw(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool RegReadDword(const std::string& key, const char* name, DWORD* value) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = sizeof(DWORD);
    LONG r = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(h);
    return r == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(DWORD);
}

bool RegReadString(const std::string& key, const char* name, std::string* value) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    char buf[2048] = {};
    DWORD type = 0, size = sizeof(buf) - 1;
    LONG r = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS || type != REG_SZ) return false;
    *value = buf;
    return true;
}

DWORD RegValueType(const std::string& key, const char* name, DWORD* size) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return REG_NONE;
    DWORD type = REG_NONE, sz = 0;
    LONG r = RegQueryValueExA(h, name, nullptr, &type, nullptr, &sz);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS) return REG_NONE;
    if (size) *size = sz;
    return type;
}

bool RegKeyExists(const std::string& key) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

std::vector<std::string> RegValueNames(const std::string& key) {
    std::vector<std::string> names;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD len = sizeof(name);
        if (RegEnumValueA(h, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, len);
    }
    RegCloseKey(h);
    return names;
}

void RegDeleteTree(const std::string& key) { SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str()); }

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("LUMO_SHOT_DIR");
    if (!dir || !*dir) dir = std::getenv("LUMO_SANDBOX_DIR");
    std::string path = std::string("Z:") + (dir ? dir : "/tmp") + "/" + name;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

bool SaveScreenshot(const std::string& path) {
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0) { w = GetSystemMetrics(SM_CXSCREEN); h = GetSystemMetrics(SM_CYSCREEN); }
    return SaveScreenshot(path, RECT{0, 0, w, h});
}

bool SaveScreenshot(const std::string& path, const RECT& area) {
    int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    DWORD stride = ((w * 3) + 3) & ~3u;
    DWORD imageSize = stride * h;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
    fh.bfSize = fh.bfOffBits + imageSize;
    bool ok = false;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD n;
        ok = WriteFile(f, &fh, sizeof(fh), &n, nullptr) && WriteFile(f, &bi.bmiHeader, sizeof(bi.bmiHeader), &n, nullptr) &&
             WriteFile(f, bits, imageSize, &n, nullptr);
        CloseHandle(f);
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

std::vector<HWND> MenuWindows(DWORD pid) {
    std::vector<HWND> menus;
    for (HWND h : FindWindows(pid, "#32768", nullptr))
        if (IsWindowVisible(h)) menus.insert(menus.begin(), h);  // enumeration is topmost first
    return menus;
}

HWND OpenTrayMenu(const Lumo& lumo, int timeoutMs, int settleMs) {
    PostMessageA(lumo.main, WM_USER + 5, 166, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    WaitUntil([&] {
        auto menus = MenuWindows(lumo.proc.Pid());
        if (menus.empty()) return false;
        menu = menus.front();
        return true;
    }, timeoutMs);
    // Let it finish measuring and painting before keys arrive.
    if (menu) PumpFor(settleMs);
    return menu;
}

void PressKeys(HWND menu, const std::vector<UINT>& keys, int pauseMs) {
    for (UINT vk : keys) {
        PostMessageA(menu, WM_KEYDOWN, vk, 1);
        PostMessageA(menu, WM_KEYUP, vk, 0xC0000001);
        PumpFor(pauseMs);
    }
}

bool WaitMenuClosed(DWORD pid, int timeoutMs) {
    return WaitUntil([&] { return MenuWindows(pid).empty(); }, timeoutMs);
}

// A modifier goes through the X server, as a keyboard's does: Wine brings the
// keys it holds in line with the X server's at focus and pointer changes, so a
// modifier held only through SendInput would count as released after them.
void SendKey(WORD vk, bool down) {
    const wchar_t* name = vk == VK_SHIFT ? L"Shift_L" : vk == VK_CONTROL ? L"Control_L" : vk == VK_MENU ? L"Alt_L" : nullptr;
    if (!name) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &in, sizeof(in));
        return;
    }
    wchar_t args[64];
    wsprintfW(args, L"%ls %ls", down ? L"keydown" : L"keyup", name);
    if (!Xdotool(args)) return;
    WaitUntil([&] { return ((GetAsyncKeyState(vk) & 0x8000) != 0) == down; }, 5000);
    // The release also reaches the foreground thread, whichever X window has the focus.
    if (!down) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &in, sizeof(in));
    }
}

bool RedirectProtocol(const char* protocol) {
    std::string command = "\"" + BinPath("lumo_testhelper.exe") + "\" --title \"%1\"";
    std::string path = std::string(protocol) + "\\shell\\open\\command";
    HKEY key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                             static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

}  // namespace lt
