// The wheel-click rules: whether a wheel press on a window frame acts, from
// the Mouse key (read anew at each press) and the modifier keys held.
#pragma once
#include <windows.h>
#include "engine/command_rules.h"
#include "engine/settings_schema.h"

// Raw values of the Mouse key; the defaults apply when the key or a value is missing.
struct MouseRules {
    DWORD useMouse = settings::kUseMouse.def;  // any value but 0 enables
    DWORD useDefault = settings::kUseMouseDefault.def;  // the others enable only when exactly 1
    DWORD useAlt = settings::kUseMouseAlt.def;
    DWORD useCtrl = settings::kUseMouseCtrl.def;
    DWORD useShift = settings::kUseMouseShift.def;
};

MouseRules ReadMouseRules();

bool WheelClickActs(const MouseRules& rules, ModifierKeys keys);

enum class WheelEffect { None, Toggle, RatePopup, SettingsDialog };

// The whole decision: whether the press acts and what the window command then does.
WheelEffect DecideWheelClick(const MouseRules& rules, ModifierKeys keys);
