// Window classes that say little about the program behind a window: many
// programs share one (browser engines, run times, toolkits), or a program's
// class changes at every run. A window of such a family is recorded per
// program. Plain text only (no system types), so the native fuzz build checks
// the same code.
#pragma once
#include <cstddef>

// Longer than any window's class name: such a name is in no family.
constexpr size_t kMaxFamilyClassChars = 255;

struct ClassFamily {
    bool listed = false;
    // The class name without the part that changes at every run, e.g.
    // "HwndWrapper[editor.exe;;]"; the class name itself for a shared class.
    char name[kMaxFamilyClassChars + 1] = {};
};

ClassFamily FamilyOf(const char* cls);
