// The wheel-click rules: whether a wheel press on a window frame acts, from
// the Mouse key (read anew at each press) and the modifier keys held.
#pragma once
#include <windows.h>
#include <optional>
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

// The whole decision: nothing when the press does not act, else what the
// window command does.
std::optional<CommandAction> DecideWheelClick(const MouseRules& rules, ModifierKeys keys);
