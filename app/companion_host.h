// lumohook64.exe, the program that sets the 64-bit hooks on 64-bit Windows:
// started from the program's folder, told what to do by thread messages, and
// started again when it dies, a few times a minute at most.
#pragma once
#include <windows.h>
#include <string>

#include "framework/raii.h"

// The files the host needs beside `folder` (with its trailing '\') that are
// not there, as 「name」 each; empty when all are.
std::string MissingHostFiles(const std::string& folder);

// The restart rule: at most kHostRestartsPerMinute restarts in any 60 s.
const int kHostRestartsPerMinute = 3;
class HostRestarts {
public:
    // Records a restart at `now` (GetTickCount) if the rule allows one.
    bool Allow(DWORD now);

private:
    DWORD m_times[kHostRestartsPerMinute] = {};
    int m_count = 0;
    int m_next = 0;
};

class CompanionHost {
public:
    CompanionHost() = default;
    ~CompanionHost() { Stop(0); }
    CompanionHost(const CompanionHost&) = delete;
    CompanionHost& operator=(const CompanionHost&) = delete;

    // Starts lumohook64.exe from `folder` for `notify`, reporting to the thread
    // `reportTo`; false when it cannot.
    bool Launch(const std::string& folder, HWND notify, DWORD reportTo);
    // Signalled when the host has ended; null when none runs.
    HANDLE Process() const { return m_process.get(); }
    // The ended host's exit code, and forgets it.
    DWORD Reap();
    // The host said its hooks are set: from now on it takes messages.
    void SetReady() { m_ready = true; }
    bool Ready() const { return m_ready; }
    // A thread message to the host (LUMO_HOST_HOOKS_DOWN / _UP, WM_QUIT); lost
    // before the host is ready.
    void Post(UINT msg) const;
    // Tells the host to end and waits up to waitMs, then ends it outright.
    void Stop(DWORD waitMs);
    // For a dying process: tells the host to end and waits for nothing.
    void TellToEnd() const { Post(WM_QUIT); }

private:
    fw::KernelHandle m_process;
    DWORD m_threadId = 0;
    bool m_ready = false;
};
