// Watches the host's calls into plugins from a thread of its own. A call that
// has not returned after kBoundMs, while the user-interface thread answers no
// message either (a plugin's own dialog keeps it answering), is marked
// overrun; the host stops the plugin once the call returns. Nothing can end a
// call that never returns: no thread is ever killed.
#pragma once
#include <windows.h>
#include <atomic>

#include "framework/raii.h"

class PluginWatchdog {
public:
    static constexpr DWORD kBoundMs = 3000;
    static constexpr DWORD kPollMs = 250;

    PluginWatchdog() = default;
    ~PluginWatchdog();
    PluginWatchdog(const PluginWatchdog&) = delete;
    PluginWatchdog& operator=(const PluginWatchdog&) = delete;

    // Starts the thread unless it runs already.
    void Start();

    // One call, from its start to its return: two stores each way, no system call.
    class Watch {
    public:
        explicit Watch(PluginWatchdog& dog);
        ~Watch() { m_dog.m_depth.store(m_index, std::memory_order_release); }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        bool Overran() const;

    private:
        PluginWatchdog& m_dog;
        int m_index;
        unsigned m_seq;
    };

private:
    static constexpr int kMaxDepth = 16;  // calls nest through the callback; deeper ones go unwatched
    struct Call {
        std::atomic<unsigned> seq{0};
        std::atomic<unsigned> overran{0};  // the seq of the call found overrun
    };
    struct Seen {
        unsigned seq = 0;
        DWORD since = 0;
    };

    static DWORD WINAPI ThreadMain(void* self);
    void Poll(Seen* seen);

    Call m_calls[kMaxDepth];
    std::atomic<int> m_depth{0};
    unsigned m_nextSeq = 0;  // the watched thread's only
    fw::KernelHandle m_stop;
    fw::KernelHandle m_thread;
};
