// Bounds the re-entry of SetStatus from its own plugin passes (a plugin that
// applies in every AfterSetStatus would otherwise recurse until the stack ends).
#pragma once
#include <windows.h>

class NestingGuard {
public:
    NestingGuard(int& depth, int maxDepth) : m_depth(depth), m_entered(depth < maxDepth) {
        if (m_entered) ++m_depth;
    }
    ~NestingGuard() {
        if (m_entered) --m_depth;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    // False when the bound is reached: the caller must return without acting.
    bool Entered() const { return m_entered; }

private:
    int& m_depth;
    bool m_entered;
};

// A status change against the restore of a dying run on another thread: the
// restore must not take a window back while a change is half done and then see
// it made translucent after all. Interlocked on both sides, so either the
// change sees the stop or the stop sees the change.
class ChangeSection {
public:
    ChangeSection(volatile LONG& changing, const volatile LONG& stopped) : m_changing(changing) {
        InterlockedIncrement(&m_changing);
        m_entered = stopped == 0;
    }
    ~ChangeSection() { InterlockedDecrement(&m_changing); }
    ChangeSection(const ChangeSection&) = delete;
    ChangeSection& operator=(const ChangeSection&) = delete;

    bool Entered() const { return m_entered; }

private:
    volatile LONG& m_changing;
    bool m_entered;
};
