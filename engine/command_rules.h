// What the user's window command does with a window. The command is decided
// where the request enters the program (tray item, wheel click, toggle tool,
// batch panel), from its origin and the keys held when the user chose, and
// handed down as a value: the engine reads no keyboard state.
#pragma once
#include <windows.h>

// Where a command comes from.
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

// Shift outranks Ctrl; any origin but 1 and 3 lets the keys decide.
CommandAction ChooseCommandAction(int origin, ModifierKeys keys);

// One command on one window.
struct WindowCommand {
    HWND hwnd = nullptr;
    CommandAction action = CommandAction::Toggle;
};

inline WindowCommand MakeWindowCommand(HWND hwnd, int origin, ModifierKeys keys) {
    return WindowCommand{hwnd, ChooseCommandAction(origin, keys)};
}
