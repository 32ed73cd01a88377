// The wheel-click rules: whether a wheel press on a window frame acts, from
// the Mouse key (read anew at each press) and the modifier keys held.
#pragma once
#include <windows.h>
#include "engine/command_rules.h"

// Raw values of HKCU\Software\Torvane\Lumo4\Mouse; the defaults apply when the
// key or a value is missing.
struct MouseRules {
    DWORD useMouse = 1;       // any value but 0 enables
    DWORD useDefault = 1;     // the others enable only when exactly 1
    DWORD useAlt = 0;
    DWORD useCtrl = 1;
    DWORD useShift = 1;
};

MouseRules ReadMouseRules();

bool WheelClickActs(const MouseRules& rules, ModifierKeys keys);

enum class WheelEffect { None, Toggle, RatePopup, SettingsDialog };

// The whole decision: whether the press acts and what the window command then does.
WheelEffect DecideWheelClick(const MouseRules& rules, ModifierKeys keys);
