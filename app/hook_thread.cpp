#include "app/hook_thread.h"

#include "engine/show_signals.h"
#include "framework/library.h"
#include "framework/process_query.h"
#include "hook/hook_api.h"

namespace {

// The hook thread's own commands, posted to it.
const UINT kHooksDown = WM_APP + 10;
const UINT kHooksUp = WM_APP + 11;

// The start includes loading a library and starting a process: generous.
const DWORD kStartWaitMs = 10000;
const DWORD kCommandWaitMs = 2000;
// The host is told to end, then ended outright; the thread gets a little more.
const DWORD kHostStopWaitMs = 2000;
const DWORD kThreadStopWaitMs = kHostStopWaitMs + 2000;

// Wine calls every hook in the program itself and ends the chain at a hook whose
// library the program cannot load; Windows runs such a hook on the thread that
// set it. Wine is known by the export its ntdll alone has.
bool ChainEndsAtUnloadableLibrary() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace

HookThread::Started HookThread::Start(HWND notify) {
    Stop();
    m_notify = notify;
    m_folder = fw::ProgramFolder();
    m_started = Started{};
    m_done.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_done) return m_started;
    m_thread.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &m_threadId));
    if (!m_thread) return m_started;
    const HANDLE waits[] = {m_done.get(), m_thread.get()};
    WaitForMultipleObjects(2, waits, FALSE, kStartWaitMs);
    return m_started;
}

void HookThread::Command(UINT msg) {
    if (!m_thread || !PostThreadMessageA(m_threadId, msg, 0, 0)) return;
    const HANDLE waits[] = {m_done.get(), m_thread.get()};
    WaitForMultipleObjects(2, waits, FALSE, kCommandWaitMs);
}

void HookThread::HooksDown() { Command(kHooksDown); }
void HookThread::HooksUp() { Command(kHooksUp); }

void HookThread::Stop() {
    if (!m_thread) return;
    PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(m_thread.get(), kThreadStopWaitMs) != WAIT_OBJECT_0) {
        // A thread that does not end in time still must not leave hooks behind.
        Unhook();
    }
    m_thread.reset();
    m_threadId = 0;
}

void HookThread::Unhook() {
    m_library.Unhook();
    m_host.TellToEnd();
}

DWORD WINAPI HookThread::ThreadMain(void* self) {
    static_cast<HookThread*>(self)->Run();
    return 0;
}

void HookThread::Run() {
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue, before the start is reported
    m_started.library = m_library.Start(m_notify);
    m_hooked = true;
    m_started.hostWanted = fw::RunsOn64BitWindows();
    if (m_started.hostWanted) {
        m_started.hostMissing = MissingHostFiles(m_folder);
        if (m_started.hostMissing.empty()) LaunchHost();
    }
    ReportCoverage();
    SetEvent(m_done.get());

    for (;;) {
        const HANDLE host = m_host.Process();
        const DWORD count = host ? 1 : 0;
        const DWORD woke = MsgWaitForMultipleObjects(count, &host, FALSE, INFINITE, QS_ALLINPUT);
        if (count && woke == WAIT_OBJECT_0) {
            OnHostEnded();
            continue;
        }
        if (woke != WAIT_OBJECT_0 + count) break;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                m_host.Stop(kHostStopWaitMs);
                m_library.Stop();
                return;
            }
            if (msg.hwnd == nullptr && msg.message == kHooksDown) {
                m_library.Unhook();
                if (m_host.Ready()) m_host.Post(LUMO_HOST_HOOKS_DOWN);
                m_hooked = false;
                m_hostHooked = false;
                ReportCoverage();
                SetEvent(m_done.get());
            } else if (msg.hwnd == nullptr && msg.message == LUMO_HOST_HOOKS_SET) {
                // Ours again, so they come first in each chain. Under Wine a chain ends
                // at a hook whose library the process cannot load, so the host's hooks
                // at the head would keep every 32-bit program's events from ours; on
                // Windows, which runs such a hook in the thread that set it, the order
                // changes nothing.
                if (m_hooked) m_library.Rehook();
                m_host.SetReady();
                // The hooks went down while it was starting: so do its own.
                if (!m_hooked) m_host.Post(LUMO_HOST_HOOKS_DOWN);
                m_hostHooked = m_hooked;
                ReportCoverage();
            } else if (msg.hwnd == nullptr && msg.message == kHooksUp) {
                m_library.Rehook();
                if (m_host.Ready()) m_host.Post(LUMO_HOST_HOOKS_UP);
                m_hooked = true;
                ReportCoverage();  // the host's hooks count again once it reports them set
                SetEvent(m_done.get());
            } else {
                DispatchMessageA(&msg);
            }
        }
    }
    m_host.Stop(kHostStopWaitMs);
    m_library.Stop();
}

void HookThread::ReportCoverage() {
    unsigned coverage = ChainEndsAtUnloadableLibrary() ? static_cast<unsigned>(HOOKS_CHAIN_ENDS_AT_UNLOADABLE) : 0u;
    if (m_hooked && m_library.Started()) coverage |= HOOKS_OWN;
    if (m_hooked && m_hostHooked) coverage |= HOOKS_HOST;
    PostMessageA(m_notify, WM_HOOKTHREAD_REPORT, HOOKREPORT_COVERAGE, static_cast<LPARAM>(coverage));
}

void HookThread::LaunchHost() { m_host.Launch(m_folder, m_notify, GetCurrentThreadId()); }

// The host ended without being told to: killed, crashed, or ended by someone else.
void HookThread::OnHostEnded() {
    const DWORD code = m_host.Reap();
    m_hostHooked = false;
    ReportCoverage();
    if (code == HOST_EXIT_NO_LIBRARY) {
        PostMessageA(m_notify, WM_HOOKTHREAD_REPORT, HOOKREPORT_HOST_NO_LIBRARY, 0);
        return;
    }
    if (code == HOST_EXIT_BAD_ARGUMENTS && !IsWindow(m_notify)) return;  // the main window is gone
    if (!m_restarts.Allow(GetTickCount())) {
        PostMessageA(m_notify, WM_HOOKTHREAD_REPORT, HOOKREPORT_HOST_GAVE_UP, 0);
        return;
    }
    LaunchHost();
    if (!m_host.Process()) PostMessageA(m_notify, WM_HOOKTHREAD_REPORT, HOOKREPORT_HOST_GAVE_UP, 0);
}
