// Bounds the re-entry of SetStatus from its own plugin passes (a plugin that
// applies in every AfterSetStatus would otherwise recurse until the stack ends).
#pragma once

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
