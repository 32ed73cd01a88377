// What the benchmark reads about another process from outside: its CPU time
// and resident size on the Linux side, its GDI objects, windows and handles
// on the Windows side. Wine answers GetGuiResources, GetProcessMemoryInfo and
// GetProcessHandleCount with 0, so these are read other ways.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "tests/support/processes.h"

namespace bench {

struct UnixProcess {
    std::string name;
    long pid = 0;        // 0: not found
    long long ticksBefore = 0, ticksAfter = 0;
    long rssKb = 0;      // at the end of the span
    long long runNsBefore = 0, runNsAfter = 0;  // the scheduler's run time; 0 where the kernel keeps none
    double Seconds(double hz) const { return static_cast<double>(ticksAfter - ticksBefore) / hz; }
    double RunSeconds() const { return static_cast<double>(runNsAfter - runNsBefore) / 1e9; }
};

struct ProcStat {
    double hz = 100;
    double elapsed = 0;  // wall seconds of the span
    std::vector<UnixProcess> procs;
    const UnixProcess* Find(const std::string& name) const;
    // Share of one CPU the named processes took together over the span.
    double CpuShare(const std::vector<std::string>& names) const;
};

// Runs tests/bench/procstat.sh on the Linux side over `seconds` for the named
// processes of this sandbox ("wineserver" or a program's file name) and waits
// for its answer. False when it gave none.
bool ReadProcStat(int seconds, const std::vector<std::string>& names, ProcStat* out);

// An idle span: kIdleSpanSeconds of the server, the desktop and the test helper
// (the names below), and `programs` besides.
extern const char kIdleServer[];   // "wineserver"
extern const char kIdleDesktop[];  // "explorer.exe"
extern const char kIdleHelper[];   // "lumo_testhelper.exe"
extern const char kIdlePoller[];   // "lumo_floorpoll.exe"
constexpr int kIdleSpanSeconds = 10;
bool IdleSpan(const std::vector<std::string>& programs, ProcStat* stat);
// The floor poller lumo_floorpoll.exe with `args` over one idle span.
bool PollerSpan(const char* args, ProcStat* stat);
// Returns once the desktop (whose taskbar works through many new windows for a
// while) and the server are quiet, or after about 20 s.
void SettleIdle();
// % of one CPU the named process took over the span.
inline double Percent(const ProcStat& s, const std::string& name) { return 100 * s.CpuShare({name}); }

// Live GDI objects of a process, counted in its GDI handle table (Wine keeps it
// per process, found through the process's thread `tid`); -1 when unreadable.
int GdiObjects(DWORD pid, DWORD tid);
// Windows of a process: top-level, message-only and every descendant.
int WindowCount(DWORD pid);
// Stops or resumes the thread that owns `hwnd` (lumo's user-interface thread for its main window).
bool SuspendWindowThread(HWND hwnd, bool stop);
// The n windows of class `cls` of process `pid` once all are shown; empty after the timeout.
std::vector<HWND> ShownWindows(DWORD pid, const char* cls, int n, int timeoutMs);

// Ends lumo.exe as the session's end does, which takes its hooks down and
// ends its 64-bit host before it returns, then ends the process. Killed
// outright, it leaves its 32-bit hooks set under Wine: every later program
// would go on running them, and a 64-bit one failing to load LumoHook.dll.
void EndLumo(lt::Lumo* lumo);

// Kernel handles a process holds (registry keys among them), from the
// system handle list; -1 when Wine gives none.
int KernelHandles(DWORD pid);

}  // namespace bench
