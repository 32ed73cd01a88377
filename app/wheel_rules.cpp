#include "app/wheel_rules.h"
#include "engine/settings_schema.h"

MouseRules ReadMouseRules() {
    MouseRules rules;
    fw::RegKey key = settings::OpenKey(settings::Key::Mouse);
    if (!key) return rules;
    rules.useMouse = settings::Read(key.get(), settings::kUseMouse);
    if (rules.useMouse == 0) return rules;  // the others are not read then
    rules.useDefault = settings::Read(key.get(), settings::kUseMouseDefault);
    rules.useAlt = settings::Read(key.get(), settings::kUseMouseAlt);
    rules.useCtrl = settings::Read(key.get(), settings::kUseMouseCtrl);
    rules.useShift = settings::Read(key.get(), settings::kUseMouseShift);
    return rules;
}

bool WheelClickActs(const MouseRules& rules, ModifierKeys keys) {
    if (rules.useMouse == 0) return false;
    bool none = !keys.alt && !keys.ctrl && !keys.shift;
    return (rules.useDefault == 1 && none) || (rules.useAlt == 1 && keys.alt) || (rules.useCtrl == 1 && keys.ctrl) ||
           (rules.useShift == 1 && keys.shift);
}

std::optional<CommandAction> DecideWheelClick(const MouseRules& rules, ModifierKeys keys) {
    if (!WheelClickActs(rules, keys)) return std::nullopt;
    return ChooseCommandAction(ORIGIN_BY_KEYS, keys);
}
