#include "app/run_end.h"

#include "app/main_timers.h"
#include "app/settings.h"
#include "engine/layered.h"
#include "engine/settings_schema.h"
#include "framework/app.h"
#include "hook/lumo_contract.h"

namespace {

const char kExitQuestion[] = "全てのウィンドウの半透明化を解除しますか？";
// A status change the main thread has begun waits for its window up to the
// user's bound, then sets the style, which waits for the window again.
const DWORD kChangeInProgressWaitMs = kUserAnswerBoundMs + 1000;

}  // namespace

// No tick meanwhile: the question's loop would let one in.
void RunEnd::ExitCommand() {
    const HWND main = m_main.Hwnd();
    KillTimer(main, TIMER_SCAN);
    const bool restore = settings::Read(settings::kAutoDisLayerEnd) == 1 ||
                         fw::AppMessageBox(main, kExitQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (restore) m_engine.RestoreAll();
    m_engine.SetClosing(TRUE);
    RedrawWindow(GetDesktopWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    m_main.DestroyWindow();
}

void RunEnd::WindowDestroyed() {
    Leave();
    RemovePropA(m_main.Hwnd(), LUMO_MAIN_WINDOW_PROP);
    PostQuitMessage(0);
}

void RunEnd::Leave() {
    const HWND main = m_main.Hwnd();
    for (UINT_PTR timer : {TIMER_SCAN, TIMER_SWEEP, TIMER_UPDATE}) KillTimer(main, timer);
    m_engine.SetClosing(TRUE);
    m_hooks.Stop();
    m_trayIcon.Delete();
    WriteRunningFlagOff();
}

// Closing first: the scan and the hook's notifications, which can still arrive
// while a restore waits for a window, then change nothing.
bool RunEnd::LastWordStep(int step, DWORD faultingThread) {
    switch (step) {
    case 0:
        m_engine.SetClosing(TRUE);
        m_engine.StopChanges(kChangeInProgressWaitMs, faultingThread);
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
