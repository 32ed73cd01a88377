#include "app/last_word.h"

#include <windows.h>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "engine/layered.h"

namespace {

// A thread that faults while another says the last word waits this long for it.
const DWORD kOtherFaultWaitMs = 10000;
// A status change the main thread has begun waits for its window up to the
// user's bound, then sets the style, which waits for the window again.
const DWORD kChangeInProgressWaitMs = kUserAnswerBoundMs + 1000;

CMainDlg* g_main = nullptr;
volatile LONG g_speaker = 0;  // the id of the thread saying it
int g_nextStep = 0;           // touched by the speaker alone

LONG WINAPI SayLastWord(EXCEPTION_POINTERS* info) {
    const LONG self = static_cast<LONG>(GetCurrentThreadId());
    const LONG speaker = InterlockedCompareExchange(&g_speaker, self, 0);
    if (speaker == 0 || speaker == self) {
        // A step that faults in turn comes back here on top of itself and the
        // next step carries on: damage meets one step, not the rest.
        while (g_main && g_main->LastWordStep(g_nextStep++)) {
        }
    } else {
        Sleep(kOtherFaultWaitMs);
    }
    // Nothing more of a damaged process runs: no destructors, no library detach.
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void InstallLastWord(CMainDlg* main) {
    g_main = main;
    SetUnhandledExceptionFilter(SayLastWord);
}

// Closing first: the scan and the hook's notifications, which can still arrive
// while a restore waits for a window, then change nothing.
bool CMainDlg::LastWordStep(int step) {
    switch (step) {
    case 0:
        m_engine.SetClosing(TRUE);
        m_engine.StopChanges(kChangeInProgressWaitMs);
        m_hooks.Unhook();
        return true;
    case 1:
        m_engine.RestoreMadeLayered();  // each window waited for within the engine's bound
        return true;
    case 2:
        m_trayIcon.Delete();
        return true;
    case 3:
        WriteRunningFlagOff();
        return true;
    default:
        return false;
    }
}
