#include <gtest/gtest.h>
#include <string>
#include "app/held_keys.h"
#include "app/wheel_rules.h"
#include "tests/support/lumo_test.h"

namespace {

// Effects per key combination, in the order none, Alt, Ctrl, Shift, Alt+Ctrl,
// Alt+Shift, Ctrl+Shift, Alt+Ctrl+Shift: T toggle, R slider popup,
// S settings dialog, - nothing.
const ModifierKeys kCombos[8] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
    {true, true, false},   {true, false, true},  {false, true, true},  {true, true, true}};
const char* const kComboNames[8] = {"none", "Alt", "Ctrl", "Shift", "Alt+Ctrl", "Alt+Shift", "Ctrl+Shift", "Alt+Ctrl+Shift"};

char Letter(std::optional<CommandAction> action) {
    if (!action) return '-';
    switch (*action) {
    case CommandAction::Toggle: return 'T';
    case CommandAction::RatePopup: return 'R';
    case CommandAction::SettingsDialog: return 'S';
    }
    return '?';
}

constexpr int kMissing = -1;

// The Mouse key as the settings sheet or a user left it, read the way a press reads it.
TEST(WheelClick, DecisionByMouseValuesAndKeys) {
    struct Row {
        const char* name;
        bool key;  // false: no Mouse key at all
        int useMouse, useDefault, useAlt, useCtrl, useShift;
        const char* effects;
    } rows[] = {
        {"no Mouse key", false, 0, 0, 0, 0, 0, "T-RSRSSS"},
        {"empty Mouse key", true, kMissing, kMissing, kMissing, kMissing, kMissing, "T-RSRSSS"},
        {"UseMouse 0", true, 0, 1, 1, 1, 1, "--------"},
        {"UseMouse 2 counts as on", true, 2, kMissing, kMissing, kMissing, kMissing, "T-RSRSSS"},
        {"UseMouseShift 0", true, 1, 1, 0, 1, 0, "T-R-R-SS"},
        {"UseMouseAlt 1", true, kMissing, kMissing, 1, kMissing, kMissing, "TTRSRSSS"},
        {"UseMouseDefault 2 counts as off", true, 1, 2, 0, 1, 1, "--RSRSSS"},
        {"only Alt", true, 1, 0, 1, 0, 0, "-T--RS-S"},
    };
    const std::string key = lt::Key("Mouse");
    for (const Row& row : rows) {
        lt::RegDeleteTree(key);
        if (row.key) {
            lt::RegWriteRaw(key, "Unrelated", REG_DWORD, "\0\0\0\0", 4);  // the key exists
            const std::pair<const char*, int> values[] = {{"UseMouse", row.useMouse}, {"UseMouseDefault", row.useDefault},
                                                          {"UseMouseAlt", row.useAlt}, {"UseMouseCtrl", row.useCtrl},
                                                          {"UseMouseShift", row.useShift}};
            for (const auto& v : values)
                if (v.second != kMissing) lt::RegWriteDword(key, v.first, static_cast<DWORD>(v.second));
        }
        MouseRules rules = ReadMouseRules();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(row.effects[i], Letter(DecideWheelClick(rules, kCombos[i]))) << row.name << ", keys " << kComboNames[i];
    }
}

}  // namespace

namespace {

// The program's own thread keeps its view of the keys from the last input it
// read itself, perhaps in a dialog long closed; the keys a command goes by are
// the user's as they are now. A stale view of this thread must not decide.
TEST(HeldKeys, GoByTheUsersKeysNotThisThreadsLastView) {
    BYTE saved[256] = {};
    ASSERT_TRUE(GetKeyboardState(saved));
    BYTE stale[256] = {};
    stale[VK_SHIFT] = stale[VK_LSHIFT] = stale[VK_CONTROL] = stale[VK_LCONTROL] = 0x80;
    ASSERT_TRUE(SetKeyboardState(stale));
    ASSERT_TRUE(GetKeyState(VK_SHIFT) & 0x8000) << "the thread's view says Shift is down";
    const ModifierKeys keys = HeldModifierKeys();
    SetKeyboardState(saved);
    EXPECT_FALSE(keys.shift);
    EXPECT_FALSE(keys.ctrl);
    EXPECT_FALSE(keys.alt);
}

}  // namespace
