#include "engine/class_family.h"

#include <bitset>
#include <cstring>

namespace {

// One row a family. '*' is any run of bytes, '#' a run of digits (maybe none);
// the part in braces changes at every run and is left out of the family's name.
// Literal bytes are ASCII, so none is taken for the lead byte of a double-byte
// character.
const char* const kClassFamilies[] = {
    // Shared by every program of an engine or run time.
    "Chrome_WidgetWin_0",        // Chromium and Electron programs
    "Chrome_WidgetWin_1",
    "SunAwtFrame",               // Java
    "SunAwtDialog",
    "Qt5#QWindowIcon",           // Qt: Qt5QWindowIcon, Qt5152QWindowIcon, Qt662QWindowIcon
    "Qt6#QWindowIcon",
    "GLFW30",
    "SDL_app",
    "TkTopLevel",
    // A new name at every run.
    "HwndWrapper[*;*;{*}]",      // WPF: HwndWrapper[<program>;;<GUID>]
    "WindowsForms10.*.app{.*}",  // WinForms: the run time's version and the app domain follow ".app"
    "Avalonia{-*}",              // Avalonia-<GUID>
};

constexpr size_t kMaxPatternChars = 32;

// Glob matching that remembers the states it has seen fail, so a name that
// almost matches costs pattern length x name length steps, never more.
class Matcher {
public:
    Matcher(const char* pattern, const char* name, size_t length) : m_p(pattern), m_s(name), m_n(length) {}
    bool Match() { return Match(0, 0); }
    size_t DropFrom() const { return m_dropFrom; }
    size_t DropTo() const { return m_dropTo; }

private:
    bool Match(size_t pi, size_t si) {
        const size_t state = pi * (kMaxFamilyClassChars + 1) + si;
        if (m_failed[state]) return false;
        bool ok;
        switch (const char c = m_p[pi]) {
        case '\0': ok = si == m_n; break;
        case '{': m_dropFrom = si; ok = Match(pi + 1, si); break;
        case '}': m_dropTo = si; ok = Match(pi + 1, si); break;
        case '*': ok = Match(pi + 1, si) || (si < m_n && Match(pi, si + 1)); break;
        case '#': ok = Match(pi + 1, si) || (si < m_n && m_s[si] >= '0' && m_s[si] <= '9' && Match(pi, si + 1)); break;
        default: ok = si < m_n && m_s[si] == c && Match(pi + 1, si + 1); break;
        }
        if (!ok) m_failed[state] = true;
        return ok;
    }

    const char* m_p;
    const char* m_s;
    size_t m_n;
    size_t m_dropFrom = 0, m_dropTo = 0;
    std::bitset<kMaxPatternChars * (kMaxFamilyClassChars + 1)> m_failed;
};

}  // namespace

ClassFamily FamilyOf(const char* cls) {
    ClassFamily family;
    if (!cls) return family;
    const size_t n = std::strlen(cls);
    if (n == 0 || n > kMaxFamilyClassChars) return family;
    for (const char* pattern : kClassFamilies) {
        if (std::strlen(pattern) >= kMaxPatternChars) continue;  // a row too long for the matcher's table
        Matcher m(pattern, cls, n);
        if (!m.Match()) continue;
        family.listed = true;
        const size_t from = m.DropTo() > m.DropFrom() ? m.DropFrom() : n;
        const size_t to = m.DropTo() > m.DropFrom() ? m.DropTo() : n;
        std::memcpy(family.name, cls, from);
        std::memcpy(family.name + from, cls + to, n - to);
        family.name[from + n - to] = '\0';
        return family;
    }
    return family;
}
