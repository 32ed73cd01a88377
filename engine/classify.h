// Which windows the program may act on, shell file dialogs, special windows.
#pragma once
#include <windows.h>

class RecordCache;
class WindowIdentity;

// Facts of the main program that the eligibility test needs.
struct OwnWindows {
    BOOL closing = FALSE;
    HWND main = nullptr;
    HWND own[4] = {};   // settings sheet, slider popup, settings dialog, batch panel
};

// 1 when the program may act on the window. relaxed = 1: visibility and
// enabled state are not required (early hook notifications). A shell file
// dialog found layered is made opaque on the way. Runs for every window at
// every scan tick: no registry, no allocation. knownClass: the window's class
// name when the caller has it (a class never changes while its window lives).
int IsEligibleWindow(const OwnWindows& self, HWND hwnd, int relaxed, const char* knownClass = nullptr);
// The same, reading the title and class through `id`, which keeps them for
// whatever the caller does with the window next. hidden, when given: set when
// the window failed as a top-level window without WS_VISIBLE.
int IsEligibleWindow(const OwnWindows& self, WindowIdentity& id, int relaxed, bool* hidden = nullptr);
// 0 for a dialog box with a shell folder view (file open and save dialogs):
// the XP dialog has it as a child, the common item dialog of Vista and later
// in its DUIViewWndClassName branch.
int CanBeLayered(HWND hwnd, const char* className);
// 1 when a user's command may change the window: 0 for a file dialog
// (CanBeLayered) and for a window that draws itself (IsPerPixelLayered).
// The tray menu grays such a window, the batch panel leaves it out.
int CanBeChanged(HWND hwnd, const char* className);
// 0 desktop, 1 taskbar, 2 start menu, 3 IME toolbar, 4 menu, 5 tooltip, -1 none.
int GetSpecialWindowKind(HWND hwnd);
int SpecialKindOfClass(const char* className);
// What a window's class alone decides, learned once per window: its class
// never changes while it lives, so the scan need not ask again.
struct ClassFacts {
    bool excluded = false;  // never eligible (the taskbar among them)
    bool dialog = false;    // a dialog box, which may be a shell file dialog
    bool taskbar = false;
    int specialKind = -1;
};
ClassFacts ClassFactsOf(const char* className);
int IsVisibleTaskbar(HWND hwnd, const char* knownClass = nullptr);
bool IsExcludedClass(const char* className);

// The list filter shared by the tray menu and the batch panel. The tray menu
// shows every listed window, grayed when not enabled; the batch panel takes
// only the enabled ones.
struct ListEntry {
    bool listed = false;
    bool enabled = false;
};
// `records`, when given, serves the record of windows that share one. The
// title and class are read through `id`, once, and kept there for the row.
ListEntry FilterListedWindow(const OwnWindows& self, WindowIdentity& id, BOOL hideDisabledMenuItem,
                             RecordCache* records = nullptr);
