#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>

#include "framework/common_controls.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "res/resource.h"
#include "tests/support/lumo_test.h"
#include "tests/support/modal_script.h"

namespace {

TEST(DataExchange, ParsesIntegers) {
    struct { const char* text; bool ok; int value; } cases[] = {
        {"0", true, 0}, {"100", true, 100}, {"-7", true, -7}, {"+5", true, 5},
        {"  42 ", true, 42}, {"\t3\t", true, 3}, {"007", true, 7},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"", false, 0}, {"-", false, 0}, {"+", false, 0}, {" ", false, 0},
        {"12a", false, 0}, {"a12", false, 0}, {"1 2", false, 0}, {"1.5", false, 0},
        {"0x10", false, 0}, {"- 1", false, 0}, {"2147483648", false, 0},
        {"99999999999999999999", false, 0}, {"５", false, 0},
    };
    for (auto c : cases) {
        int value = 12345;
        EXPECT_EQ(c.ok, fw::ParseDialogInt(c.text, &value)) << "'" << c.text << "'";
        EXPECT_EQ(c.ok ? c.value : 12345, value) << "'" << c.text << "' leaves the value alone when refused";
    }
}

TEST(DataExchange, MessageTexts) {
    EXPECT_STREQ("整数を入力してください。", fw::kNotIntegerMessage);
    EXPECT_EQ("0 から 100 までの整数を入力してください。", fw::RangeMessage(0, 100));
    EXPECT_EQ("-5 から 5 までの整数を入力してください。", fw::RangeMessage(-5, 5));
    const std::string args[] = {"A", "B"};
    struct { const char* format; std::string expected; } cases[] = {
        {"%2-%1", "B-A"}, {"%1%1", "AA"}, {"100%", "100%"}, {"%3 %0", "%3 %0"}, {"", ""},
    };
    for (auto c : cases) EXPECT_EQ(c.expected, fw::FormatMessageArgs(c.format, args, 2)) << c.format;
}

TEST(DataExchange, CheckStates) {
    struct { int value, shown; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 0}, {3, 0}, {100, 0}};
    for (auto c : cases) EXPECT_EQ(c.shown, fw::CheckStateFor(c.value)) << c.value;
}

// The per-window settings template: a radio group, a check box and a slider.
class ChoiceDialog : public fw::CDialog {
public:
    ChoiceDialog() : fw::CDialog(IDD_WINDOW_SETTING) {}
    int mode = 0, check = 0, slider = 0;

protected:
    void DoDataExchange(fw::CDataExchange& dx) override {
        fw::DDX_Radio(dx, IDC_MODE_KEEP_LAST, mode);
        fw::DDX_Check(dx, IDC_OWN_RATE, check);
        fw::DDX_Slider(dx, IDC_RATE_SLIDER, slider);
    }
};

bool Checked(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

TEST(DataExchange, ControlsRoundTrip) {
    fw::InitCommonControlsOnce();
    ChoiceDialog dlg;
    dlg.mode = 1;
    dlg.check = 1;
    dlg.slider = 37;
    ASSERT_TRUE(dlg.Create(nullptr));
    HWND h = dlg.Hwnd();
    // The default initialisation wrote the members into the controls.
    EXPECT_FALSE(Checked(h, IDC_MODE_KEEP_LAST));
    EXPECT_TRUE(Checked(h, IDC_MODE_EVERY_START));
    EXPECT_FALSE(Checked(h, IDC_MODE_NEVER));
    EXPECT_TRUE(Checked(h, IDC_OWN_RATE));
    EXPECT_EQ(37, SendDlgItemMessageA(h, IDC_RATE_SLIDER, TBM_GETPOS, 0, 0));

    struct { int mode, check, slider; int readMode, readCheck, readSlider; const char* name; } cases[] = {
        {0, 0, 0, 0, 0, 0, "first radio, unchecked, slider at its start"},
        {2, 1, 100, 2, 1, 100, "last radio, checked, slider at its end"},
        {-1, 1, 55, -1, 1, 55, "no radio checked reads -1"},
        {3, 7, 150, -1, 0, 100, "beyond the group, an unknown check value, beyond the range"},
        {1, -1, -20, 1, 0, 0, "negative check value, slider below its range"},
    };
    for (auto c : cases) {
        dlg.mode = c.mode;
        dlg.check = c.check;
        dlg.slider = c.slider;
        ASSERT_TRUE(dlg.UpdateData(FALSE)) << c.name;
        dlg.mode = dlg.check = dlg.slider = 99;
        ASSERT_TRUE(dlg.UpdateData(TRUE)) << c.name;
        EXPECT_EQ(c.readMode, dlg.mode) << c.name;
        EXPECT_EQ(c.readCheck, dlg.check) << c.name;
        EXPECT_EQ(c.readSlider, dlg.slider) << c.name;
    }
    // A click of the user moves the radio check within the group only.
    SendDlgItemMessageA(h, IDC_MODE_NEVER, BM_CLICK, 0, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(2, dlg.mode);
}

// The first settings page's template inside a plain top-level host: its edit field as an integer 0..100.
class RateDialog : public fw::CDialog {
public:
    RateDialog() : fw::CDialog(IDD_PROP_MAIN) {}
    int rate = 70, after = 0;

protected:
    void DoDataExchange(fw::CDataExchange& dx) override {
        fw::DDX_Int(dx, IDC_RATE_EDIT, rate);
        fw::DDV_MinMaxInt(dx, rate, 0, 100);
        fw::DDX_Check(dx, IDC_DIALOG_FIRST, after);
    }
};

// The rate dialog shown in its host.
struct ShownRateDialog {
    bool Open() {
        fw::InitCommonControlsOnce();
        if (!host.Create(nullptr) || !dlg.Create(host.Hwnd())) return false;
        EnableWindow(dlg.Hwnd(), TRUE);  // a page template is created disabled
        ShowWindow(dlg.Hwnd(), SW_SHOW);
        return true;
    }
    ChoiceDialog host;
    RateDialog dlg;
};

TEST(DataExchange, EditValidation) {
    ShownRateDialog shown;
    ASSERT_TRUE(shown.Open());
    RateDialog& dlg = shown.dlg;
    HWND edit = GetDlgItem(dlg.Hwnd(), IDC_RATE_EDIT);
    EXPECT_EQ("70", lt::WindowText(edit));
    SendDlgItemMessageA(dlg.Hwnd(), IDC_DIALOG_FIRST, BM_SETCHECK, BST_CHECKED, 0);

    struct { const char* text; bool ok; int rate; const char* message; } cases[] = {
        {"55", true, 55, nullptr},
        {" 0 ", true, 0, nullptr},
        {"100", true, 100, nullptr},
        {"101", false, 101, "0 から 100 までの整数を入力してください。"},
        {"-1", false, -1, "0 から 100 までの整数を入力してください。"},
        {"-", false, 70, "整数を入力してください。"},
        {"", false, 70, "整数を入力してください。"},
        {"7x", false, 70, "整数を入力してください。"},
    };
    for (auto c : cases) {
        SetWindowTextA(edit, c.text);
        dlg.rate = 70;
        dlg.after = 5;
        lt::ModalScript script({});
        BOOL ok = dlg.UpdateData(TRUE);
        EXPECT_EQ(c.ok, ok != FALSE) << c.text;
        EXPECT_EQ(c.rate, dlg.rate) << "'" << c.text << "': an integer is stored even when out of range";
        if (c.ok) {
            EXPECT_TRUE(script.Boxes().empty()) << c.text;
            EXPECT_EQ(1, dlg.after) << c.text;
        } else {
            ASSERT_EQ(1u, script.Boxes().size()) << c.text;
            EXPECT_EQ(c.message, script.Boxes()[0]) << c.text;
            EXPECT_EQ(5, dlg.after) << "'" << c.text << "': the exchange stops at the failing control";
            EXPECT_EQ(edit, GetFocus()) << c.text;
        }
    }
    // Writing the members shows the value in its normal form.
    dlg.rate = 8;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ("8", lt::WindowText(edit));
}

// OK reads the controls first and stays open while they are invalid.
TEST(DataExchange, OkRefusedWhileInvalid) {
    ShownRateDialog shown;
    ASSERT_TRUE(shown.Open());
    RateDialog& dlg = shown.dlg;
    SetDlgItemTextA(dlg.Hwnd(), IDC_RATE_EDIT, "abc");
    {
        lt::ModalScript script({});
        SendMessageA(dlg.Hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(1u, script.Boxes().size());
    }
    EXPECT_TRUE(IsWindowVisible(dlg.Hwnd()));
    SetDlgItemTextA(dlg.Hwnd(), IDC_RATE_EDIT, "30");
    SendMessageA(dlg.Hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindowVisible(dlg.Hwnd())) << "a modeless dialog hides on OK";
    EXPECT_EQ(30, dlg.rate);
}

}  // namespace
