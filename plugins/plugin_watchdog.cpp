#include "plugins/plugin_watchdog.h"

#include "framework/app.h"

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
    m_thread.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
}

PluginWatchdog::Watch::Watch(PluginWatchdog& dog)
    : m_dog(dog), m_index(dog.m_depth.load(std::memory_order_relaxed)), m_seq(++dog.m_nextSeq) {
    if (m_index < kMaxDepth) m_dog.m_calls[m_index].seq.store(m_seq, std::memory_order_relaxed);
    m_dog.m_depth.store(m_index + 1, std::memory_order_release);
}

bool PluginWatchdog::Watch::Overran() const {
    return m_index < kMaxDepth && m_dog.m_calls[m_index].overran.load(std::memory_order_acquire) == m_seq;
}

DWORD WINAPI PluginWatchdog::ThreadMain(void* self) {
    auto* dog = static_cast<PluginWatchdog*>(self);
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
        if (m_calls[i].overran.load(std::memory_order_relaxed) == seen[i].seq) return;
        fw::CWinApp* app = fw::GetApp();
        HWND main = app ? app->MainWindow() : nullptr;
        DWORD_PTR answer = 0;
        if (main && SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 200, &answer)) {
            for (int j = 0; j < depth; ++j) seen[j].since = now;  // answering: not stuck
            return;
        }
        m_calls[i].overran.store(seen[i].seq, std::memory_order_release);
        return;
    }
}
