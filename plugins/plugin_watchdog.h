// Watches the host's calls into plugins, and the loading of their libraries,
// from a thread of its own. A call that has not returned after kBoundMs, while
// the user-interface thread answers no message either (a plugin's own dialog
// keeps it answering), is marked overrun; the host stops the plugin once the
// call returns. One still running at kHangMs never will: the watchdog hands it
// to the hang handler, which ends the run (no thread is ever killed).
#pragma once
#include <windows.h>
#include <atomic>

#include "framework/raii.h"

// The call that hung: its library (as listed) and, once loaded, the plugin's name.
struct HungCall {
    const char* path;
    const char* name;
    bool loading;  // in LoadLibrary, with the loader's lock held: no library may be loaded now
    DWORD thread;  // the thread held by the call
};
// Called on the watchdog's thread and never returns; none set: the call stays marked.
using HangHandler = void (*)(const HungCall& call);
void SetPluginHangHandler(HangHandler handler);

class PluginWatchdog {
public:
    static constexpr DWORD kBoundMs = 3000;
    static constexpr DWORD kHangMs = 6000;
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
        // path and name must outlive the call; loading: the call is a LoadLibrary.
        // A null dog watches nothing.
        explicit Watch(PluginWatchdog* dog, const char* path = "", const char* name = "", bool loading = false);
        explicit Watch(PluginWatchdog& dog, const char* path = "", const char* name = "", bool loading = false)
            : Watch(&dog, path, name, loading) {}
        ~Watch() {
            if (m_dog) m_dog->m_depth.store(m_index, std::memory_order_release);
        }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        bool Overran() const;

    private:
        PluginWatchdog* m_dog;
        int m_index;
        unsigned m_seq;
    };

private:
    static constexpr int kMaxDepth = 16;  // calls nest through the callback; deeper ones go unwatched
    struct Call {
        std::atomic<unsigned> seq{0};
        std::atomic<unsigned> overran{0};  // the seq of the call found overrun
        // Written before seq by the watched thread, read after it by the watchdog.
        std::atomic<const char*> path{""};
        std::atomic<const char*> name{""};
        std::atomic<bool> loading{false};
        std::atomic<DWORD> thread{0};
    };
    struct Seen {
        unsigned seq = 0;
        DWORD since = 0;
    };

    static DWORD WINAPI ThreadMain(void* self);
    void Poll(Seen* seen);
    static bool MainWindowAnswers();

    Call m_calls[kMaxDepth];
    std::atomic<int> m_depth{0};
    unsigned m_nextSeq = 0;  // the watched thread's only
    fw::KernelHandle m_stop;
    fw::KernelHandle m_thread;
    HANDLE volatile m_running = nullptr;  // set by the new thread once it runs, during Start only
};
