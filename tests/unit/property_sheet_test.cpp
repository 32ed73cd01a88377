#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>

#include "framework/common_controls.h"
#include "framework/data_exchange.h"
#include "framework/property_sheet.h"
#include "res/resource.h"
#include "tests/support/lumo_test.h"
#include "tests/support/modal_script.h"

// Suites are not named PropertySheet: the Windows headers define that name as a macro.
namespace {

const int kApplyButton = 0x3021;
const int kHelpButton = 9;

// Counts what the sheet tells it; the first settings page's edit field is an integer 0..100.
class Page : public fw::CPropertyPage {
public:
    explicit Page(UINT id) : fw::CPropertyPage(id) {}
    int inits = 0, activations = 0, oks = 0, cancels = 0, rate = 70;

protected:
    BOOL OnInitDialog() override { ++inits; return fw::CPropertyPage::OnInitDialog(); }
    BOOL OnSetActive() override { ++activations; return fw::CPropertyPage::OnSetActive(); }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    void DoDataExchange(fw::CDataExchange& dx) override {
        if (TemplateId() != IDD_PROP_MAIN) return;
        fw::DDX_Int(dx, IDC_RATE_EDIT, rate);
        fw::DDV_MinMaxInt(dx, rate, 0, 100);
    }
};

struct Sheet {
    Page main{IDD_PROP_MAIN}, mouse{IDD_PROP_MOUSE}, plugin{IDD_PROP_PLUGIN};
    fw::CPropertySheet sheet;
    Sheet() {
        fw::InitCommonControlsOnce();
        sheet.AddPage(&main);
        sheet.AddPage(&mouse);
        sheet.AddPage(&plugin);
        sheet.SetTitle("ルーモの設定");
    }
    HWND Current() const { return reinterpret_cast<HWND>(SendMessageA(sheet.Hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0)); }
    void Select(int index) const { SendMessageA(sheet.Hwnd(), PSM_SETCURSEL, index, 0); }
    void Press(int button) const { SendMessageA(sheet.Hwnd(), PSM_PRESSBUTTON, button, 0); }
    bool Open() const { return sheet.Hwnd() && IsWindowVisible(sheet.Hwnd()); }
};

bool Shows(HWND dlg, int id) { return GetDlgItem(dlg, id) && IsWindowVisible(GetDlgItem(dlg, id)); }

TEST(PropSheet, PagesCreatedWhenShownAndOkReachesThem) {
    Sheet s;
    std::string title;
    bool apply = true, help = true, ok = false, cancel = false;
    HWND firstPage = nullptr;
    lt::ModalScript script({
        [&] {
            if (!s.Open()) return false;
            title = lt::WindowText(s.sheet.Hwnd());
            apply = Shows(s.sheet.Hwnd(), kApplyButton);
            help = Shows(s.sheet.Hwnd(), kHelpButton);
            ok = Shows(s.sheet.Hwnd(), IDOK);
            cancel = Shows(s.sheet.Hwnd(), IDCANCEL);
            firstPage = s.main.Hwnd();
            return true;
        },
        [&] {
            EXPECT_EQ(0, s.mouse.inits) << "a page is created only when first shown";
            s.Select(1);
            return true;
        },
        [&] {
            EXPECT_EQ(s.mouse.Hwnd(), s.Current());
            s.Press(PSBTN_OK);
            return true;
        },
    });
    EXPECT_EQ(IDOK, s.sheet.DoModal(nullptr));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("ルーモの設定", title);
    EXPECT_FALSE(apply) << "no Apply button";
    EXPECT_FALSE(help) << "no Help button";
    EXPECT_TRUE(ok);
    EXPECT_TRUE(cancel);
    EXPECT_NE(nullptr, firstPage);
    EXPECT_EQ(1, s.main.oks);
    EXPECT_EQ(1, s.mouse.oks);
    EXPECT_EQ(0, s.plugin.oks) << "a page never shown gets no OK";
    EXPECT_EQ(0, s.plugin.inits);
    EXPECT_EQ(nullptr, s.sheet.Hwnd());
    EXPECT_EQ(nullptr, s.main.Hwnd()) << "the page windows go with the sheet";

    // The page objects serve the next run; Cancel reaches the pages created in it.
    lt::ModalScript again({[&] {
        if (!s.Open()) return false;
        s.Press(PSBTN_CANCEL);
        return true;
    }});
    EXPECT_EQ(IDCANCEL, s.sheet.DoModal(nullptr));
    EXPECT_EQ(2, s.main.inits);
    EXPECT_EQ(1, s.main.cancels);
    EXPECT_EQ(0, s.mouse.cancels);
    EXPECT_EQ(1, s.main.oks);
}

TEST(PropSheet, InvalidPageKeepsActivationAndOkWaits) {
    Sheet s;
    size_t boxesAfterSwitch = 0, boxesAfterOk = 0;
    bool stayedOnSwitch = false, stayedOnOk = false;
    std::string reloaded;
    lt::ModalScript* self = nullptr;
    lt::ModalScript script({
        [&] {
            if (!s.Open() || !s.main.Hwnd()) return false;
            SetDlgItemTextA(s.main.Hwnd(), IDC_RATE_EDIT, "101");
            s.Select(1);
            stayedOnSwitch = s.Current() == s.main.Hwnd() && s.mouse.Hwnd() == nullptr;
            boxesAfterSwitch = self->Boxes().size();
            return true;
        },
        [&] {
            s.Press(PSBTN_OK);
            return true;
        },
        [&] {
            stayedOnOk = s.Open() && s.Current() == s.main.Hwnd();
            boxesAfterOk = self->Boxes().size();
            // A valid entry is read on leaving; the members go back into the controls on returning.
            SetDlgItemTextA(s.main.Hwnd(), IDC_RATE_EDIT, "33");
            s.Select(1);
            return true;
        },
        [&] {
            EXPECT_EQ(33, s.main.rate);
            s.main.rate = 12;
            s.Select(0);
            reloaded = lt::WindowText(GetDlgItem(s.main.Hwnd(), IDC_RATE_EDIT));
            SetDlgItemTextA(s.main.Hwnd(), IDC_RATE_EDIT, "40");
            s.Press(PSBTN_OK);
            return true;
        },
    });
    self = &script;
    EXPECT_EQ(IDOK, s.sheet.DoModal(nullptr));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(stayedOnSwitch) << "an invalid page is not left";
    EXPECT_EQ(1u, boxesAfterSwitch);
    EXPECT_TRUE(stayedOnOk) << "OK does not close the sheet over an invalid page";
    EXPECT_EQ(2u, boxesAfterOk);
    for (const std::string& box : script.Boxes()) EXPECT_EQ("0 から 100 までの整数を入力してください。", box);
    EXPECT_EQ("12", reloaded);
    EXPECT_EQ(40, s.main.rate);
    EXPECT_EQ(2, s.main.activations);
    EXPECT_EQ(1, s.main.oks);
    EXPECT_EQ(1, s.mouse.oks);
}

// OK and Cancel are the sheet's: a page's own IDOK / IDCANCEL commands neither
// end the run nor reach the page's OK and Cancel handlers.
TEST(PropSheet, PageCommandsOkAndCancelAreNotTheSheets) {
    Sheet s;
    bool open = false;
    lt::ModalScript script({
        [&] {
            if (!s.Open() || !s.main.Hwnd()) return false;
            for (int id : {IDOK, IDCANCEL}) SendMessageA(s.main.Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            return true;
        },
        [&] {
            open = s.Open();
            s.Press(PSBTN_CANCEL);
            return true;
        },
    });
    EXPECT_EQ(IDCANCEL, s.sheet.DoModal(nullptr));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(open);
    EXPECT_EQ(0, s.main.oks);
    EXPECT_EQ(1, s.main.cancels) << "only the sheet's own Cancel";
}

}  // namespace
