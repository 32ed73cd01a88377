// The Mouse key's wheel-click rules with the keys that open the dialogs: real
// wheel clicks on another program's title bar, each row with its own rules.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

const char kPopupCaption[] = "<薄い　 　　　透明度の設定　 　　　>濃い";
const char kTitle[] = "ホイールの的";

// The tests are value-parameterized (TEST_P), so they run only through the instantiation at the
// end of the file.
class WheelDialogs : public lt::HelperBitsFixture {};

TEST_P(WheelDialogs, RulesDecideWhatOpens) {
    ASSERT_NO_FATAL_FAILURE(GiveHooksToHelperBits());
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow target = Helper(kTitle, "--class LumoWheelDialogs --count-input --pos 400 300 500 350");
    ASSERT_NE(nullptr, target.hwnd);
    // The caption starts with the target's own title, so a settings dialog for another window
    // would not match.
    const std::string settings = std::string(kTitle) + " - 半透明化の設定";
    enum Opens { kNothing, kPopup, kSettings };
    struct Row {
        const char* name;
        DWORD useMouse, useCtrl, useShift;
        unsigned keys;
        Opens opens;
    } rows[] = {
        {"Ctrl", 1, 1, 1, lt::kCtrl, kPopup},
        {"Shift", 1, 1, 1, lt::kShift, kSettings},
        {"Ctrl with UseMouseCtrl 0", 1, 0, 1, lt::kCtrl, kNothing},
        {"Shift with UseMouseShift 0", 1, 1, 0, lt::kShift, kNothing},
        {"Ctrl with UseMouse 0", 0, 1, 1, lt::kCtrl, kNothing},
        // Ctrl lets the press act, and then Shift outranks it.
        {"Ctrl+Shift with UseMouseShift 0", 1, 1, 0, lt::kCtrl | lt::kShift, kSettings},
        {"Ctrl+Shift with UseMouseCtrl 0", 1, 0, 1, lt::kCtrl | lt::kShift, kSettings},
    };
    // Wheel presses the target has counted so far. The helper's count runs on across rows, so each
    // click must bring it to exactly presses + 1.
    DWORD presses = 0;
    int n = 0;
    for (const Row& row : rows) {
        // The rules change while the program is running; it is not restarted between rows.
        lt::RegWriteDword(lt::Key("Mouse"), "UseMouse", row.useMouse);
        lt::RegWriteDword(lt::Key("Mouse"), "UseMouseCtrl", row.useCtrl);
        lt::RegWriteDword(lt::Key("Mouse"), "UseMouseShift", row.useShift);
        ASSERT_TRUE(lt::MakeForeground(target.hwnd)) << row.name;
        POINT pt = lt::TitleBarPoint(target.hwnd);
        // The seven rows click 0, 12, 24 and so on up to 72 pixels along the title bar.
        pt.x += 12 * (n++ % 8);  // no double click
        ASSERT_TRUE(lt::MiddleClick(target.hwnd, pt, row.keys, [&] {
            return lt::HelperInputCount(kTitle, "NcWheel") == presses + 1;
        })) << row.name;
        ++presses;
        const Opens opens = row.opens;
        HWND popup = nullptr, dialog = nullptr;
        // Ends as soon as either window is visible. A row expecting nothing has no event to wait
        // for, so it spends the full 500 ms watching for a window that should not come.
        lt::WaitUntil([&] {
            popup = lt::VisibleWindow(Pid(), "#32770", kPopupCaption);
            dialog = lt::VisibleWindow(Pid(), "#32770", settings.c_str());
            return popup || dialog;
        }, opens == kNothing ? 500 : 5000);
        // Both windows are checked in every row, so opening the wrong one fails as well as opening
        // none.
        EXPECT_EQ(opens == kPopup, popup != nullptr) << row.name << ": the slider popup";
        EXPECT_EQ(opens == kSettings, dialog != nullptr) << row.name << ": the settings dialog";
        EXPECT_FALSE(lt::Layered(target.hwnd)) << row.name << ": no toggle";
        // Closes whatever opened, expected or not, because a window left visible would be found by
        // the next row's search. Hidden is enough, since that search looks at visible windows
        // only.
        for (HWND open : {popup, dialog}) {
            if (!open) continue;
            PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // Esc's command
            EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(open); }, 5000)) << row.name;
        }
    }
    EXPECT_TRUE(lumo.proc.Running());
}

LT_OVER_HELPER_BITS(WheelDialogs);

}  // namespace
