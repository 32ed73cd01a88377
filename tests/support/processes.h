// The programs a test starts: the one under test, the test helper and any
// other binary beside the test program.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace lt {

std::string BinDir();                          // folder of the running test program, with a trailing '\'
std::string BinPath(const char* file);         // BinDir() + file
std::string PluginPath(const char* plugin);    // BinPath(plugin + ".dll"): a plugin built for the tests
// A copy of the configurable test plugin as TEMP\name.dll: a library of its own,
// configured under Software\LumoTest\Plugin\name. Empty when it could not be made.
std::string TestPluginCopy(const char* name);

class Process {
public:
    Process() = default;
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // exe without a folder is one of BinDir(); dir is the current folder (default BinDir()).
    bool Start(const std::string& exe, const std::string& args = "", const std::string& dir = "");
    // exe: a full path in UTF-16, for names the code page lacks. sealed: the
    // process grants nobody the right to query it, as another user's program
    // does to Lumo, so its image cannot be read.
    bool Start(const std::wstring& exe, const std::string& args, bool sealed);
    bool Running() const;
    // Exit code, or STILL_ACTIVE after the timeout.
    DWORD Wait(int timeoutMs);
    void Kill();
    DWORD Pid() const { return m_pi.dwProcessId; }
    HANDLE Handle() const { return m_pi.hProcess; }

private:
    PROCESS_INFORMATION m_pi{};
};

// The running program under test.
struct Lumo {
    Process proc;
    HWND main = nullptr;
    // Without LumoHook.dll beside it the program reports the missing file in a
    // box that holds up its start; Start() checks and closes that box unless this is set.
    bool keepHookMessage = false;
    // The folder it starts in; BinDir() when empty.
    std::string currentFolder;
    // Starts lumo.exe (or exe) and waits for its hidden main window.
    bool Start(const char* exe = "lumo.exe", int timeoutMs = 15000);
};
// Stamps the current build into Setting, so the program's start opens no help window.
void SkipFirstStartHelp();
extern const char* const kHookMissingText;  // "必要なファイルが見つかりませんでした"
// LumoHook.dll beside `exe` (a file name alone: one of BinDir()).
bool HookLibraryPresent(const std::string& exe = "lumo.exe");
// The program's files (lumo.exe, its hook libraries and the 64-bit host) copied
// into TEMP\folder\, but those named in leaveOut; the copy's lumo.exe, or empty.
std::string ProgramCopy(const std::string& folder, const std::vector<std::string>& leaveOut = {});
bool UnderWine();
// The running processes started by `parent` from a file named `exe` (e.g. "lumohook64.exe").
std::vector<DWORD> ChildProcesses(DWORD parent, const char* exe);

// A window of the test helper program.
struct HelperWindow {
    Process proc;
    HWND hwnd = nullptr;
    void Close();
};
// args: helper command line; waits for the window and, unless --hidden, until it
// is shown (hwnd stays null when it is not shown in time). exe: a copy of the
// helper under another name stands for another program.
HelperWindow StartHelper(const std::string& title, const std::string& args = "", int timeoutMs = 10000,
                         const std::string& exe = "lumo_testhelper.exe");
// The same with the helper built for `bits` (32 or 64): lumo_testhelper.exe or
// lumo_testhelper64.exe. A 64-bit program cannot load the 32-bit hook library.
HelperWindow StartHelper(int bits, const std::string& title, const std::string& args = "", int timeoutMs = 10000);
const char* HelperExe(int bits);
// For suites parameterised over the helper's bitness: the values and "x86"/"x64" as names.
inline constexpr int kHelperBits[] = {32, 64};
std::string BitsName(int bits);

// A copy of the test helper named `file` (e.g. "editor.exe") in a folder of
// the sandbox, standing for another program; its full path.
std::string HelperCopy(const std::string& file);
// The same named in UTF-16 (CopyFileW), in `folder` below TEMP (made with
// every folder above it, \\?\ paths: of any length); empty when it could not be made.
std::wstring HelperCopy(const std::wstring& file, const std::wstring& folder = L"programs");
// A helper copy started as StartHelper does; `sealed` as Process::Start says.
HelperWindow StartHelperAt(const std::wstring& exe, const std::string& title, const std::string& args = "",
                           bool sealed = false, int timeoutMs = 10000);

// One run of lumotoggle.exe (the foreground window's toggle): its exit code, or
// STILL_ACTIVE when it did not end in time. Pumps while it waits, so the tool
// may send to this thread's windows.
DWORD RunToggle();

}  // namespace lt
