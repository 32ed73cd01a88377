// Shared helpers of the test programs: processes, windows, message boxes and
// the program's registry tree. Every test runs in its own Wine sandbox, so
// the registry starts empty and no other test's windows exist.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace lt {

extern const char* const kRoot;  // "Software\\Torvane\\Lumo4"

std::string BinDir();                          // folder of the running test program, with a trailing '\'
std::string BinPath(const char* file);         // BinDir() + file
std::string PluginPath(const char* plugin);    // BinPath(plugin + ".dll"): a plugin built for the tests

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs, int stepMs = 20);
// Lets the calling thread's own windows process their messages while waiting.
void PumpFor(int ms);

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
    bool Running() const;
    // Exit code, or STILL_ACTIVE after the timeout.
    DWORD Wait(int timeoutMs);
    void Kill();
    DWORD Pid() const { return m_pi.dwProcessId; }
    HANDLE Handle() const { return m_pi.hProcess; }

private:
    PROCESS_INFORMATION m_pi{};
};

// Top-level windows of a process (pid 0: any) matching class and title (null: any).
std::vector<HWND> FindWindows(DWORD pid, const char* cls, const char* title);
HWND WaitForWindow(DWORD pid, const char* cls, const char* title, int timeoutMs = 10000);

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
bool HookLibraryPresent();                  // LumoHook.dll in BinDir()

// A window of the test helper program.
struct HelperWindow {
    Process proc;
    HWND hwnd = nullptr;
    void Close();
};
// args: helper command line; waits for the window and, unless --hidden, until it
// is shown (hwnd stays null when it is not shown in time).
HelperWindow StartHelper(const std::string& title, const std::string& args = "", int timeoutMs = 10000);

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
    bool exclamationIcon = false;
    bool questionIcon = false;
};
// A message box of the process (class #32770 with the static text of a box).
HWND FindMessageBox(DWORD pid, int timeoutMs = 10000);
MessageBoxInfo ReadMessageBox(HWND box);
void PressButton(HWND dialog, int id);

std::string WindowText(HWND hwnd);
std::string ClassName(HWND hwnd);
int Alpha(HWND hwnd);               // -1 when not layered or unreadable
bool Layered(HWND hwnd);

// Registry below HKCU (paths relative to HKCU, e.g. lt::Key("Setting")).
std::string Key(const std::string& sub);
void RegWriteDword(const std::string& key, const char* name, DWORD value);
void RegWriteString(const std::string& key, const char* name, const std::string& value);
void RegWriteRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size);
bool RegReadDword(const std::string& key, const char* name, DWORD* value);
bool RegReadString(const std::string& key, const char* name, std::string* value);
// REG_NONE when missing; size in *size when given.
DWORD RegValueType(const std::string& key, const char* name, DWORD* size = nullptr);
bool RegKeyExists(const std::string& key);
std::vector<std::string> RegValueNames(const std::string& key);
void RegDeleteTree(const std::string& key);

// A per-window record as the engine stores it: key path from the category rules.
std::string RecordKey(const char* category, const std::string& name);  // e.g. ("WindowList", "MyClass")

// Where a picture of docs/ goes: scripts/screenshots.sh sets LUMO_SHOT_DIR and turns
// the files into PNG; otherwise they go to the sandbox and are thrown away.
std::string ShotPath(const char* name);
// Screenshot of the whole screen into a 24-bit BMP file (for docs and debugging).
bool SaveScreenshot(const std::string& path);
// Only the given part of the screen.
bool SaveScreenshot(const std::string& path, const RECT& area);

// The tray menu: posts the tray callback (WM_USER + 5) with a right-button press
// to the main window and waits for the visible menu window (#32768) of the process,
// then settleMs more for it to finish measuring and painting.
HWND OpenTrayMenu(const Lumo& lumo, int timeoutMs = 5000, int settleMs = 200);
// Visible menu windows of the process, the first opened first.
std::vector<HWND> MenuWindows(DWORD pid);
// Posts key presses (WM_KEYDOWN + WM_KEYUP) to an open menu, pausing after each.
void PressKeys(HWND menu, const std::vector<UINT>& keys, int pauseMs = 100);
bool WaitMenuClosed(DWORD pid, int timeoutMs = 5000);
// A real key press or release through SendInput (seen by GetKeyState of other programs).
void SendKey(WORD vk, bool down);

// The shell opens addresses through their protocol's command: points the
// protocol ("https", "mailto") at the test helper, whose window title then
// shows the address opened.
bool RedirectProtocol(const char* protocol);

}  // namespace lt

namespace lt {

// Real input through SendInput, as a user gives it.
enum Modifier : unsigned { kNoKey = 0, kCtrl = 1, kShift = 2, kAlt = 4 };
// Screen points in the middle of a window's caption (left of its buttons) and of its client area.
POINT TitleBarPoint(HWND hwnd);
POINT ClientPoint(HWND hwnd);
// Moves the cursor to pt, holds the modifier keys, clicks the wheel button and
// releases the keys once handled() is true (checked while pumping, for up to 10 s).
// False when pt is not on target (another window covers it) or handled() stayed false.
bool MiddleClick(HWND target, POINT pt, unsigned modifiers, const std::function<bool()>& handled);
// A count of a helper started with --count-input ("Activations", "NcWheel", "Wheel"), 0 before the first.
DWORD HelperInputCount(const std::string& title, const char* name);
// A real left-button drag with the X pointer: press at `from`, move to `to`, release
// there; true once released() holds (checked while pumping, for up to 10 s).
bool Drag(POINT from, POINT to, const std::function<bool()>& released);
// Brings hwnd to the foreground, asking again while waiting (a loaded machine can
// let a request pass unheeded); true once it is there.
bool MakeForeground(HWND hwnd);
// Activates hwnd, a window of a helper started with --count-input under that title;
// true once the helper has seen the activation, so every hook has handled it.
bool Activate(HWND hwnd, const std::string& title);

}  // namespace lt
