#include "app/wheel_rules.h"
#include "app/settings.h"
#include "engine/window_setting.h"
#include "framework/raii.h"
#include "framework/registry.h"

MouseRules ReadMouseRules() {
    MouseRules rules;
    fw::RegKey key = fw::OpenUserKey(LUMO_ROOT_KEY "\\Mouse");
    if (!key) return rules;
    rules.useMouse = ReadRegDword(key.get(), "UseMouse", 1);
    if (rules.useMouse == 0) return rules;
    rules.useDefault = ReadRegDword(key.get(), "UseMouseDefault", 1);
    rules.useAlt = ReadRegDword(key.get(), "UseMouseAlt", 0);
    rules.useCtrl = ReadRegDword(key.get(), "UseMouseCtrl", 1);
    rules.useShift = ReadRegDword(key.get(), "UseMouseShift", 1);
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
