// What the user's window command does with a window. The command is decided
// where the request enters the program (tray item, wheel click, toggle tool,
// batch panel), from its origin and the keys held when the user chose, and
// handed down as a value: the engine reads no keyboard state. The engine
// answers what the caller is to open; it opens nothing itself.
#pragma once
#include <windows.h>

#include "engine/window_setting.h"

class WindowIdentity;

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

// One command on one window, with what the caller already knows of it, so
// that nothing is read twice.
struct WindowCommand {
    HWND hwnd = nullptr;
    CommandAction action = CommandAction::Toggle;
    // The window's identity as the caller read it (its class and title kept
    // there), or null: the engine reads it.
    WindowIdentity* identity = nullptr;
    // The caller found the window eligible just now (so it exists).
    bool eligible = false;
};

// What a command leaves to its caller. The toggle is the engine's own and done
// by the time it answers; a dialog is the caller's to open, for the window and
// the record the command loaded once, after the plugins' MouseClick pass.
struct CommandAnswer {
    enum What { Nothing, Toggled, OpenRatePopup, OpenSettingsDialog };
    What what = Nothing;
    HWND hwnd = nullptr;
    CWindowSetting record;
    // OpenSettingsDialog: what the slider shows when the record has no rate of its own.
    int rate = 0;
};

inline WindowCommand MakeWindowCommand(HWND hwnd, int origin, ModifierKeys keys) {
    return WindowCommand{hwnd, ChooseCommandAction(origin, keys)};
}
