// What the window command does with a window, by its origin and the keys held.
#pragma once
#include <windows.h>

// Origins of CMainDlg::WindowCommand.
enum CommandOrigin : int {
    ORIGIN_BY_KEYS = 0,         // tray menu item, wheel click, toggle tool
    ORIGIN_TOGGLE = 1,
    ORIGIN_SETTINGS_DIALOG = 3  // batch panel double click
};

enum class CommandAction { Toggle, RatePopup, SettingsDialog };

struct ModifierKeys {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};

// The keys as the current message sees them (high bit of GetKeyState).
ModifierKeys ReadModifierKeys();

// Shift outranks Ctrl; any origin but 1 and 3 lets the keys decide.
CommandAction ChooseCommandAction(int origin, ModifierKeys keys);
