// The window command answers what its caller is to open: the engine opens
// nothing itself, and only the toggle changes the window.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/layered.h"
#include "tests/support/lumo_test.h"

namespace {

TEST(WindowCommand, AnswersWhatTheCallerOpens) {
    const std::string record = lt::RecordKey("WindowList", "LumoCommandAnswer");
    lt::RegWriteDword(record, "AutoLayeredMode", 2);
    lt::RegWriteDword(record, "IsUseColorKey", 1);  // read from the record the answer carries
    lt::HelperWindow target = lt::StartHelper("答える窓", "--class LumoCommandAnswer");
    ASSERT_NE(nullptr, target.hwnd);
    CEngine engine;

    struct Row {
        const char* name;
        CommandAction action;
        CommandAnswer::What what;
        int defaultRate;
        bool layeredAfter;
        int rate;  // the answer's, for the settings dialog
    } rows[] = {
        {"dialog while opaque: the default rate", CommandAction::SettingsDialog, CommandAnswer::OpenSettingsDialog, 60, false, 60},
        {"popup: the window is left alone", CommandAction::RatePopup, CommandAnswer::OpenRatePopup, 60, false, 0},
        {"toggle, at the default rate", CommandAction::Toggle, CommandAnswer::Toggled, 60, true, 0},
        {"dialog while translucent: its own rate", CommandAction::SettingsDialog, CommandAnswer::OpenSettingsDialog, 80, true, 60},
        {"toggle back", CommandAction::Toggle, CommandAnswer::Toggled, 80, false, 0},
    };
    for (const Row& row : rows) {
        engine.SetDefaultLayeredRate(row.defaultRate);
        const CommandAnswer answer = engine.RunCommand(WindowCommand{target.hwnd, row.action});
        EXPECT_EQ(row.what, answer.what) << row.name;
        EXPECT_EQ(target.hwnd, answer.hwnd) << row.name;
        EXPECT_EQ(1, answer.record.IsUseColorKey) << row.name << ": the window's record";
        EXPECT_EQ(row.layeredAfter, lt::Layered(target.hwnd)) << row.name;
        if (row.what == CommandAnswer::OpenSettingsDialog) {
            EXPECT_EQ(row.rate, answer.rate) << row.name;
        }
    }

    HWND hwnd = target.hwnd;
    target.Close();
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(hwnd); }, 5000));
    for (CommandAction action : {CommandAction::Toggle, CommandAction::RatePopup, CommandAction::SettingsDialog})
        EXPECT_EQ(CommandAnswer::Nothing, engine.RunCommand(WindowCommand{hwnd, action}).what) << "a closed window";
}

}  // namespace
