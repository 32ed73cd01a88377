// The thread that owns the hooks: it sets LumoHook.dll's hooks, starts and
// watches lumohook64.exe on 64-bit Windows, and otherwise only pumps messages.
// On Windows the system runs the 32-bit hooks of every 64-bit program on the
// thread that set them; this one never waits for a scan, a dialog or a plugin.
// The notices themselves still go to the main window, with their bound.
#pragma once
#include <windows.h>
#include <string>

#include "app/companion_host.h"
#include "app/hook_library.h"
#include "framework/raii.h"

// Posted to the main window by the hook thread: something to tell the user.
// wParam is one of HookReport.
#define WM_HOOKTHREAD_REPORT (WM_USER + 11)
enum HookReport : WPARAM {
    HOOKREPORT_HOST_GAVE_UP = 1,  // the host died too often: 64-bit programs get the scan alone
    HOOKREPORT_HOST_NO_LIBRARY = 2,  // the host could not load LumoHook64.dll
    HOOKREPORT_COVERAGE = 3,  // lParam: which hooks run now (HookCoverageBits of engine/show_signals.h)
};

class HookThread {
public:
    struct Started {
        bool library = false;    // LumoHook.dll's hooks are set
        bool hostWanted = false; // 64-bit Windows
        std::string hostMissing; // the host's missing files, as 「name」 each
    };

    HookThread() = default;
    ~HookThread() { Stop(); }
    HookThread(const HookThread&) = delete;
    HookThread& operator=(const HookThread&) = delete;

    // Starts the thread, which sets the hooks for `notify` and then starts the
    // host; returns once both are done, with what was found missing.
    Started Start(HWND notify);
    // The hooks of both bitnesses down, and up again (the thread and host stay).
    void HooksDown();
    void HooksUp();
    // Takes the hooks down, ends the host (bounded) and the thread.
    void Stop();
    // For a dying process: both libraries' hooks down and the host told to
    // end, without waiting for either thread.
    void Unhook();
    bool Running() const { return static_cast<bool>(m_thread); }

private:
    static DWORD WINAPI ThreadMain(void* self);
    void Run();
    void LaunchHost();
    void OnHostEnded();
    void Command(UINT msg);
    // Tells the main window which hooks run, after each change of them: the
    // scan reads at every tick the hidden windows whose activations no hook reports.
    void ReportCoverage();

    HWND m_notify = nullptr;
    std::string m_folder;
    fw::KernelHandle m_thread;
    DWORD m_threadId = 0;
    fw::KernelHandle m_done;  // set by the thread after its start and each command
    Started m_started;
    // Touched by the hook thread alone while it runs.
    HookLibrary m_library;
    CompanionHost m_host;
    HostRestarts m_restarts;
    bool m_hooked = false;
    bool m_hostHooked = false;  // the host reported its hooks set, and has not ended or been told down since
};
