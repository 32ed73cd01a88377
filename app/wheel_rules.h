// The wheel-click rules: whether a wheel press on a window frame acts, from
// the Mouse key (read anew at each press) and the modifier keys held.
#pragma once
#include <windows.h>
#include <optional>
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

// The whole decision: nothing when the press does not act, else what the
// window command does.
std::optional<CommandAction> DecideWheelClick(const MouseRules& rules, ModifierKeys keys);
