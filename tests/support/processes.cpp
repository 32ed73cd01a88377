#include "tests/support/processes.h"

#include "hook/hook_api.h"
#include "res/version.h"
#include "tests/support/message_boxes.h"
#include "tests/support/registry.h"
#include "tests/support/waiting.h"
#include "tests/support/window_queries.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace lt {

std::string BinDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH - 1);  // older systems may fill the buffer unterminated
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    return path;
}

std::string BinPath(const char* file) { return BinDir() + file; }
std::string PluginPath(const char* plugin) { return BinPath((std::string(plugin) + ".dll").c_str()); }

std::string TestPluginCopy(const char* name) {
    char temp[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, temp)) return "";
    const std::string path = std::string(temp) + name + ".dll";
    return CopyFileA(PluginPath("tplugin").c_str(), path.c_str(), FALSE) ? path : "";
}

void SkipFirstStartHelp() { RegWriteDword(Key("Setting"), "BuildID", LUMO_BUILD_ID); }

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

namespace {

std::wstring Widen(const std::string& s) {
    std::vector<wchar_t> wide(s.size() + 1);
    const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), static_cast<int>(s.size()), wide.data(),
                                      static_cast<int>(wide.size()));
    return std::wstring(wide.data(), n > 0 ? n : 0);
}

}  // namespace

bool Process::Start(const std::wstring& exe, const std::string& args, bool sealed) {
    Kill();
    const std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + Widen(args));
    std::vector<wchar_t> buf(cmd.begin(), cmd.end());
    buf.push_back(L'\0');
    // An empty DACL: the creator's own handle keeps full access, an OpenProcess gets none.
    SECURITY_DESCRIPTOR sd;
    ACL acl;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    InitializeAcl(&acl, sizeof(acl), ACL_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    SECURITY_ATTRIBUTES sa{sizeof(sa), &sd, FALSE};
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    return CreateProcessW(exe.c_str(), buf.data(), sealed ? &sa : nullptr, nullptr, FALSE, 0, nullptr,
                          Widen(BinDir()).c_str(), &si, &m_pi) != 0;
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

const char* const kHookMissingText = "必要なファイルが見つかりませんでした";

bool HookLibraryPresent(const std::string& exe) {
    const size_t slash = exe.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? BinDir() : exe.substr(0, slash + 1);
    return GetFileAttributesA((folder + LUMO_HOOK_DLL_NAME).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramCopy(const std::string& folder, const std::vector<std::string>& leaveOut) {
    char temp[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, temp)) return "";
    const std::string dir = std::string(temp) + folder + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    for (const char* file : {"lumo.exe", LUMO_HOOK_DLL_NAME, LUMO_HOOK64_DLL_NAME, LUMO_HOOK64_HOST_NAME}) {
        bool skip = false;
        for (const std::string& out : leaveOut) skip = skip || out == file;
        DeleteFileA((dir + file).c_str());
        if (!skip && !CopyFileA(BinPath(file).c_str(), (dir + file).c_str(), FALSE)) return "";
    }
    return dir + "lumo.exe";
}

std::vector<DWORD> ChildProcesses(DWORD parent, const char* exe) {
    std::vector<DWORD> found;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
        if (entry.th32ParentProcessID == parent && lstrcmpiA(entry.szExeFile, exe) == 0)
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snap);
    return found;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

bool Lumo::Start(const char* exe, int timeoutMs) {
    main = nullptr;  // a restart must not take the ended run's window for its own
    if (!proc.Start(exe, "", currentFolder)) return false;
    // The message boxes carry the same caption and class; the main window is the
    // hidden one without an owner (a box is hidden too for a moment after its creation).
    WaitUntil([&] {
        for (HWND h : FindWindows(proc.Pid(), "#32770", "ルーモ"))
            if (!IsWindowVisible(h) && !GetWindow(h, GW_OWNER)) { main = h; return true; }
        return false;
    }, timeoutMs);
    if (!main) return false;
    if (keepHookMessage || HookLibraryPresent(exe)) return true;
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

const char* HelperExe(int bits) { return bits == 64 ? "lumo_testhelper64.exe" : "lumo_testhelper.exe"; }

std::string BitsName(int bits) { return bits == 64 ? "x64" : "x86"; }

HelperWindow StartHelper(int bits, const std::string& title, const std::string& args, int timeoutMs) {
    return StartHelper(title, args, timeoutMs, HelperExe(bits));
}

namespace {

std::string HelperArgs(const std::string& title, const std::string& args) {
    std::string cmd = "--title \"" + title + "\"";
    if (!args.empty()) cmd += " " + args;
    return cmd;
}

// The started helper's window, once shown and answering.
void WaitForHelper(HelperWindow& h, const std::string& title, const std::string& args, int timeoutMs) {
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
}

}  // namespace

HelperWindow StartHelper(const std::string& title, const std::string& args, int timeoutMs, const std::string& exe) {
    HelperWindow h;
    if (h.proc.Start(exe, HelperArgs(title, args))) WaitForHelper(h, title, args, timeoutMs);
    return h;
}

HelperWindow StartHelperAt(const std::wstring& exe, const std::string& title, const std::string& args, bool sealed,
                           int timeoutMs) {
    HelperWindow h;
    if (h.proc.Start(exe, HelperArgs(title, args), sealed)) WaitForHelper(h, title, args, timeoutMs);
    return h;
}

std::string HelperCopy(const std::string& file) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "programs\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string path = dir + file;
    CopyFileA(BinPath("lumo_testhelper.exe").c_str(), path.c_str(), FALSE);
    return path;
}

std::wstring HelperCopy(const std::wstring& file, const std::wstring& folder) {
    wchar_t temp[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, temp)) return L"";
    std::wstring dir = temp;
    for (size_t from = 0; from < folder.size();) {
        const size_t end = std::min(folder.find(L'\\', from), folder.size());
        dir += folder.substr(from, end - from) + L"\\";
        CreateDirectoryW((L"\\\\?\\" + dir).c_str(), nullptr);
        from = end + 1;
    }
    const std::wstring path = dir + file;
    return CopyFileW(Widen(BinPath("lumo_testhelper.exe")).c_str(), (L"\\\\?\\" + path).c_str(), FALSE) ? path : L"";
}

DWORD RunToggle() {
    Process p;
    if (!p.Start("lumotoggle.exe")) return 0xFFFFFFFF;
    WaitUntil([&] { return !p.Running(); }, 5000);
    return p.Wait(0);
}

}  // namespace lt
