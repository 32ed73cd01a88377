/*
 * Picks a command's action: origins 1 and 3 return before the keys are looked at, and Alt plays no
 * part.
 */
#include "engine/command_rules.h"

CommandAction ChooseCommandAction(int origin, ModifierKeys keys) {
    if (origin == ORIGIN_TOGGLE) return CommandAction::Toggle;
    if (origin == ORIGIN_SETTINGS_DIALOG) return CommandAction::SettingsDialog;
    if (keys.shift) return CommandAction::SettingsDialog;
    if (keys.ctrl) return CommandAction::RatePopup;
    return CommandAction::Toggle;
}
