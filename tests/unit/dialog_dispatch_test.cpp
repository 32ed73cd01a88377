#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>

#include "framework/common_controls.h"
#include "framework/dialog.h"
#include "res/resource.h"

namespace {

// Logs which handler a control's message reached, over the batch panel's template.
class Probe : public fw::CDialog {
public:
    Probe() : fw::CDialog(IDD_BATCH_PANEL) {}
    std::string log;

protected:
    bool OnCommand(UINT id, UINT code) override {
        log += "command " + std::to_string(id) + "/" + std::to_string(code) + ";";
        if (id == IDC_BATCH_REFRESH && code == BN_CLICKED) return true;
        return fw::CDialog::OnCommand(id, code);
    }
    bool OnNotify(UINT id, NMHDR& hdr, LRESULT& result) override {
        log += "notify " + std::to_string(id) + "/" + std::to_string(static_cast<int>(hdr.code)) + ";";
        if (id == IDC_BATCH_LIST && hdr.code == static_cast<UINT>(NM_DBLCLK)) {
            result = 7;
            return true;
        }
        return fw::CDialog::OnNotify(id, hdr, result);
    }
    bool OnSliderReleased(UINT id) override {
        log += "released " + std::to_string(id) + ";";
        return id == IDC_BATCH_SLIDER;
    }
    bool OnMessage(UINT msg, WPARAM, LPARAM, LRESULT&) override {
        if (msg == WM_COMMAND || msg == WM_NOTIFY) log += "message;";
        return false;
    }
    void OnCancel() override { log += "cancel;"; }
};

TEST(DialogDispatch, CommandsAndNotificationsReachTheirHandlersOnce) {
    fw::InitCommonControlsOnce();
    Probe dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    const int kRefresh = IDC_BATCH_REFRESH, kList = IDC_BATCH_LIST, kSlider = IDC_BATCH_SLIDER;
    const std::string refresh = std::to_string(kRefresh), list = std::to_string(kList);
    const std::string slider = std::to_string(kSlider);
    const std::string released = std::to_string(static_cast<int>(NM_RELEASEDCAPTURE));
    const std::string dblclk = std::to_string(static_cast<int>(NM_DBLCLK));
    struct Case {
        const char* name;
        UINT msg;
        int id;
        UINT code;
        LRESULT answer;
        std::string log;
    } cases[] = {
        {"a click taken", WM_COMMAND, kRefresh, BN_CLICKED, 0, "command " + refresh + "/0;"},
        {"another code of the same button", WM_COMMAND, kRefresh, BN_SETFOCUS, 0,
         "command " + refresh + "/6;message;"},
        {"Cancel clicked: the default handler", WM_COMMAND, IDCANCEL, BN_CLICKED, 0, "command 2/0;cancel;"},
        {"Cancel from an accelerator is no click", WM_COMMAND, IDCANCEL, 1, 0, "command 2/1;message;"},
        {"the slider let go", WM_NOTIFY, kSlider, NM_RELEASEDCAPTURE, 0,
         "notify " + slider + "/" + released + ";released " + slider + ";"},
        {"the list's capture is no slider's", WM_NOTIFY, kList, NM_RELEASEDCAPTURE, 0,
         "notify " + list + "/" + released + ";released " + list + ";message;"},
        {"a notification's result is the answer", WM_NOTIFY, kList, NM_DBLCLK, 7, "notify " + list + "/" + dblclk + ";"},
    };
    for (const Case& c : cases) {
        dlg.log.clear();
        HWND control = GetDlgItem(dlg.Hwnd(), c.id);
        LRESULT answer;
        if (c.msg == WM_COMMAND) {
            answer = SendMessageA(dlg.Hwnd(), WM_COMMAND, MAKEWPARAM(c.id, c.code), reinterpret_cast<LPARAM>(control));
        } else {
            NMHDR hdr = {control, static_cast<UINT_PTR>(c.id), c.code};
            answer = SendMessageA(dlg.Hwnd(), WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&hdr));
        }
        EXPECT_EQ(c.log, dlg.log) << c.name;
        EXPECT_EQ(c.answer, answer) << c.name;
    }
    dlg.log.clear();
    SendMessageA(dlg.Hwnd(), WM_NOTIFY, 0, 0);
    EXPECT_EQ("message;", dlg.log) << "a notification without its header is left alone";
}

}  // namespace
