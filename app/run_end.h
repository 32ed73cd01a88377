// How a run ends. Every end leaves the same behind: no timers, no hooks (the
// 64-bit host told to end), no tray icon, IsRunning 0, and the engine closing
// so that nothing changes a window afterwards. Each end adds its own part:
// the exit command restores the windows when the setting or the user says so
// and destroys the main window; the session's end restores nothing, since
// every program is closing; the last word of a dying run restores the windows
// the run made translucent, from the state table alone, in bounded steps.
#pragma once
#include <windows.h>

#include "app/hook_thread.h"
#include "engine/engine.h"
#include "framework/dialog.h"
#include "framework/tray_icon.h"

class RunEnd {
public:
    RunEnd(fw::CDialog& main, CEngine& engine, HookThread& hooks, fw::TrayIcon& trayIcon)
        : m_main(main), m_engine(engine), m_hooks(hooks), m_trayIcon(trayIcon) {}
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

    // The tray's exit command; the rest follows when the main window goes.
    void ExitCommand();
    // WM_DESTROY, however it came: the message loop ends after it.
    void WindowDestroyed();
    // WM_ENDSESSION with TRUE: the process ends after it without WM_DESTROY.
    void SessionEnds() { Leave(); }
    // One step of a dying run's last word (app/last_word.cpp), each bounded,
    // taking no lock and allocating nothing; false past the last one.
    // faultingThread: the thread whose fault or hang ends the run, which can
    // finish no status change it makes.
    bool LastWordStep(int step, DWORD faultingThread);

private:
    // What every end but the last word leaves, on the main window's thread.
    void Leave();

    fw::CDialog& m_main;
    CEngine& m_engine;
    HookThread& m_hooks;
    fw::TrayIcon& m_trayIcon;
};
