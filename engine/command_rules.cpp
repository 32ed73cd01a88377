#include "engine/command_rules.h"

static bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

ModifierKeys ReadModifierKeys() {
    ModifierKeys keys;
    keys.alt = KeyDown(VK_MENU);
    keys.ctrl = KeyDown(VK_CONTROL);
    keys.shift = KeyDown(VK_SHIFT);
    return keys;
}

CommandAction ChooseCommandAction(int origin, ModifierKeys keys) {
    if (origin == ORIGIN_TOGGLE) return CommandAction::Toggle;
    if (origin == ORIGIN_SETTINGS_DIALOG) return CommandAction::SettingsDialog;
    if (keys.shift) return CommandAction::SettingsDialog;
    if (keys.ctrl) return CommandAction::RatePopup;
    return CommandAction::Toggle;
}
