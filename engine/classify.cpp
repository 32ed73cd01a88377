#include "engine/classify.h"

#include <cstring>

#include "engine/layered.h"
#include "engine/record_cache.h"
#include "engine/window_identity.h"
#include "engine/window_setting.h"

namespace {

// Tooltips, IME bars, hidden owner windows of run times, the shell's own.
const char* const kExcludedClasses[] = {
    "msvb_lib_tooltips", "tooltips_class32", "msime98toolbar", "OleDdeWndClass", "ATOKPaletteCommonWnd",
    "SysFader",          "SysDragImage",     "ThunderRT6Main", "ThunderRT5Main", "TApplication",
    "BaseBar",           "DV2ControlHost",   "CiceroUIWndFrame", "AgentAnim",    "IDEOwner",
    "Progman",           "Shell_TrayWnd",
};

struct SpecialClass {
    const char* cls;
    int kind;
};
// Independent of the exclusion table: Shell_TrayWnd is excluded there and still has kind 1 here,
// while #32768 has a kind without being excluded.
const SpecialClass kSpecialClasses[] = {
    {"Progman", 0},          {"Shell_TrayWnd", 1},        {"DV2ControlHost", 2},    {"CiceroUIWndFrame", 3},
    {"BaseBar", 2},          {"#32768", 4},               {"msime98toolbar", 3},    {"ATOKPaletteCommonWnd", 3},
    {"msvb_lib_tooltips", 5}, {"tooltips_class32", 5},
};

bool IsDialogBoxClass(const char* className) { return std::strcmp(className, "#32770") == 0; }

// Empty slots are skipped, so a null hwnd does not match one.
bool IsOwnWindow(const OwnWindows& self, HWND hwnd) {
    if (self.main && hwnd == self.main) return true;
    for (HWND own : self.own)
        if (own && hwnd == own) return true;
    return false;
}

}  // namespace

bool IsExcludedClass(const char* className) {
    for (const char* excluded : kExcludedClasses)
        if (lstrcmpA(className, excluded) == 0) return true;
    return false;
}

namespace {

// The common item dialog holds its folder view in a DirectUI branch of its
// own, one notification sink for each of its panes:
// #32770 > DUIViewWndClassName > DirectUIHWND > CtrlNotifySink > SHELLDLL_DefView.
// An ordinary dialog box costs the first call only.
bool IsItemDialog(HWND dialog) {
    for (HWND dui = nullptr; (dui = FindWindowExA(dialog, dui, "DUIViewWndClassName", nullptr)) != nullptr;)
        for (HWND direct = nullptr; (direct = FindWindowExA(dui, direct, "DirectUIHWND", nullptr)) != nullptr;)
            for (HWND sink = nullptr; (sink = FindWindowExA(direct, sink, "CtrlNotifySink", nullptr)) != nullptr;)
                if (FindWindowExA(sink, nullptr, "SHELLDLL_DefView", nullptr)) return true;
    return false;
}

}  // namespace

int CanBeLayered(HWND hwnd, const char* className) {
    if (!className || !IsDialogBoxClass(className)) return 1;
    if (FindWindowExA(hwnd, nullptr, "SHELLDLL_DefView", nullptr) || IsItemDialog(hwnd)) return 0;
    return 1;
}

int CanBeChanged(HWND hwnd, const char* className) {
    return CanBeLayered(hwnd, className) == 1 && !IsPerPixelLayered(hwnd) ? 1 : 0;
}

namespace {

// Shown and enabled. A top-level window's style tells both in one read; a
// child's visibility also depends on its parents. hidden: a top-level window
// without WS_VISIBLE, which only a show can change.
bool ShownAndEnabled(HWND hwnd, bool* hidden) {
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    if (!(style & WS_CHILD)) {
        if (hidden) *hidden = !(style & WS_VISIBLE);
        return (style & WS_VISIBLE) && !(style & WS_DISABLED);
    }
    return IsWindowVisible(hwnd) == TRUE && IsWindowEnabled(hwnd) == TRUE;
}

}  // namespace

// The rules are all required, so they run cheapest first; only the last one acts.
int IsEligibleWindow(const OwnWindows& self, WindowIdentity& id, int relaxed, bool* hidden) {
    const HWND hwnd = id.Handle();
    if (hidden) *hidden = false;
    if (self.closing) return 0;
    if (IsOwnWindow(self, hwnd)) return 0;
    if (!relaxed && !ShownAndEnabled(hwnd, hidden)) return 0;
    if (self.main && GetParent(hwnd) == self.main) return 0;
    if (!id.Title()[0]) return 0;
    const char* cls = id.Class();
    if (!cls[0] || IsExcludedClass(cls)) return 0;
    // A file dialog that something made translucent goes back at once. Every
    // dialog box is asked at every tick: the style is the cheaper question.
    if (IsDialogBoxClass(cls) && IsLayered(hwnd) == 1 && !CanBeLayered(hwnd, cls)) SetLayered(hwnd, 0, 0, 0, 0, 0);
    return 1;
}

int IsEligibleWindow(const OwnWindows& self, HWND hwnd, int relaxed, const char* knownClass) {
    if (knownClass && !knownClass[0]) return 0;
    WindowIdentity id(hwnd, knownClass);
    return IsEligibleWindow(self, id, relaxed);
}

// The name must not be null, as strcmp reads it directly.
int SpecialKindOfClass(const char* className) {
    for (const SpecialClass& s : kSpecialClasses)
        if (std::strcmp(className, s.cls) == 0) return s.kind;
    return -1;
}

int GetSpecialWindowKind(HWND hwnd) {
    char cls[256];
    if (GetClassNameA(hwnd, cls, sizeof(cls)) <= 0) return -1;
    return SpecialKindOfClass(cls);
}

// "Shell_TrayWnd" gives excluded, taskbar and kind 1; "#32770" sets only dialog and keeps kind -1.
ClassFacts ClassFactsOf(const char* className) {
    ClassFacts facts;
    facts.excluded = IsExcludedClass(className);
    facts.dialog = std::strcmp(className, "#32770") == 0;
    facts.taskbar = std::strcmp(className, "Shell_TrayWnd") == 0;
    facts.specialKind = SpecialKindOfClass(className);
    return facts;
}

int IsVisibleTaskbar(HWND hwnd, const char* knownClass) {
    // A longer class name is cut to 29 characters, which cannot make it equal the 13 of
    // "Shell_TrayWnd".
    char cls[30];
    if (!knownClass) {
        if (GetClassNameA(hwnd, cls, sizeof(cls)) <= 0) return 0;
        knownClass = cls;
    }
    if (std::strcmp(knownClass, "Shell_TrayWnd") != 0) return 0;
    return IsWindowVisible(hwnd) == TRUE ? 1 : 0;
}

ListEntry FilterListedWindow(const OwnWindows& self, WindowIdentity& id, BOOL hideDisabledMenuItem, RecordCache* records) {
    ListEntry entry;
    if (IsEligibleWindow(self, id, 0) != 1) return entry;
    bool enabled = CanBeChanged(id.Handle(), id.Class()) != 0;
    if (!enabled && hideDisabledMenuItem == TRUE) return entry;
    CWindowSetting loaded;
    if (!records) loaded = LoadWindowSetting(id);
    const CWindowSetting& setting = records ? records->Load(id) : loaded;
    if (setting.HideMenuItem == 1) return entry;
    if (enabled) enabled = setting.DisableMenu == 0;
    entry.listed = true;
    entry.enabled = enabled;
    return entry;
}
