// Which windows the program may act on, shell file dialogs, special windows.
#pragma once
#include <windows.h>

// Facts of the main program that the eligibility test needs.
struct OwnWindows {
    BOOL closing = FALSE;
    HWND main = nullptr;
    HWND own[4] = {};   // settings sheet, slider popup, settings dialog, batch panel
};

// relaxed = 1: visibility and enabled state are not required.
int IsEligibleWindow(const OwnWindows& self, HWND hwnd, int relaxed);
int CanBeLayered(HWND hwnd, const char* className, const char* title);
int GetSpecialWindowKind(HWND hwnd);
int IsVisibleTaskbar(HWND hwnd);
bool IsExcludedClass(const char* className);

// The list filter shared by the tray menu and the batch panel.
struct ListEntry {
    bool listed = false;
    bool enabled = false;
};
ListEntry FilterListedWindow(const OwnWindows& self, HWND hwnd, BOOL hideDisabledMenuItem);
