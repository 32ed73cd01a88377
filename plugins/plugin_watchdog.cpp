#include "plugins/plugin_watchdog.h"

#include "framework/app.h"

namespace {
std::atomic<HangHandler> g_hangHandler{nullptr};
}  // namespace

void SetPluginHangHandler(HangHandler handler) { g_hangHandler.store(handler); }

PluginWatchdog::~PluginWatchdog() {
    if (!m_thread) return;
    SetEvent(m_stop.get());
    // It waits on nothing longer than a poll and one short message: the bound is generous.
    WaitForSingleObject(m_thread.get(), 5000);
}

void PluginWatchdog::Start() {
    if (m_thread) return;
    if (!m_stop) m_stop.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_stop) return;
    fw::KernelHandle running(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    m_running = running.get();
    m_thread.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
    // A new thread starts only once the loader lets it: were a library being
    // loaded first (a DllMain that never returns), it would never watch at all.
    if (m_thread && running) WaitForSingleObject(running.get(), 5000);
    m_running = nullptr;
}

PluginWatchdog::Watch::Watch(PluginWatchdog* dog, const char* path, const char* name, bool loading)
    : m_dog(dog), m_index(dog ? dog->m_depth.load(std::memory_order_relaxed) : 0), m_seq(dog ? ++dog->m_nextSeq : 0) {
    if (!m_dog) return;
    if (m_index < kMaxDepth) {
        Call& call = m_dog->m_calls[m_index];
        call.path.store(path ? path : "", std::memory_order_relaxed);
        call.name.store(name ? name : "", std::memory_order_relaxed);
        call.loading.store(loading, std::memory_order_relaxed);
        call.thread.store(GetCurrentThreadId(), std::memory_order_relaxed);
        call.seq.store(m_seq, std::memory_order_release);
    }
    m_dog->m_depth.store(m_index + 1, std::memory_order_release);
}

bool PluginWatchdog::Watch::Overran() const {
    return m_dog && m_index < kMaxDepth && m_dog->m_calls[m_index].overran.load(std::memory_order_acquire) == m_seq;
}

DWORD WINAPI PluginWatchdog::ThreadMain(void* self) {
    auto* dog = static_cast<PluginWatchdog*>(self);
    if (HANDLE running = dog->m_running) SetEvent(running);
    Seen seen[kMaxDepth];
    while (WaitForSingleObject(dog->m_stop.get(), kPollMs) == WAIT_TIMEOUT) dog->Poll(seen);
    return 0;
}

// The deepest call seen running for the bound is the one that holds the
// thread: an outer one that keeps making nested calls, or the nested one.
void PluginWatchdog::Poll(Seen* seen) {
    const DWORD now = GetTickCount();
    int depth = m_depth.load(std::memory_order_acquire);
    if (depth > kMaxDepth) depth = kMaxDepth;
    for (int i = 0; i < depth; ++i) {
        const unsigned seq = m_calls[i].seq.load(std::memory_order_relaxed);
        if (seq != seen[i].seq) seen[i] = Seen{seq, now};
    }
    for (int i = depth - 1; i >= 0; --i) {
        if (now - seen[i].since < kBoundMs) continue;
        const bool marked = m_calls[i].overran.load(std::memory_order_relaxed) == seen[i].seq;
        if (marked && now - seen[i].since < kHangMs) return;
        if (MainWindowAnswers()) {
            for (int j = 0; j < depth; ++j) seen[j].since = now;  // answering: not stuck
            return;
        }
        if (!marked) {
            m_calls[i].overran.store(seen[i].seq, std::memory_order_release);
            return;
        }
        // Still the same call, still holding the thread: it will not return.
        HangHandler handler = g_hangHandler.load();
        if (handler && m_calls[i].seq.load(std::memory_order_acquire) == seen[i].seq) {
            const HungCall call{m_calls[i].path.load(), m_calls[i].name.load(), m_calls[i].loading.load(),
                                m_calls[i].thread.load()};
            handler(call);
        }
        return;
    }
}

bool PluginWatchdog::MainWindowAnswers() {
    fw::CWinApp* app = fw::GetApp();
    HWND main = app ? app->MainWindow() : nullptr;
    DWORD_PTR answer = 0;
    return main && SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 200, &answer);
}
