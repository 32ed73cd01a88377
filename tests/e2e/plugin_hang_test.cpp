// A plugin that never returns, from a pass or from its library's attach: the
// watchdog ends the run itself, with what the program made translucent
// restored, the icon gone and IsRunning 0; the plugin stays out of later runs,
// named once, until the user takes it back in on the plugin list page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hook/lumo_contract.h"
#include "res/resource.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"
#include "tests/support/settings_sheet.h"

namespace {

const DWORD kHungExit = 0x4C48;
const char kRecord[] = "LumoHangTarget";

std::string StoppedKey() { return lt::Key("Plugins") + "\\Stopped"; }

std::string HangText(const std::string& name, const std::string& path) {
    return "プラグイン「" + name + "」（" + path +
           "）が応答しなくなったため、ルーモを終了しました。\n半透明にしたウィンドウは元に戻しました。"
           "このプラグインは、［設定］の［プラグイン］で使うように戻すまで読み込みません。";
}
std::string LeftOutText(const std::string& path) {
    return "前回、次のプラグインが応答しなくなったため、読み込みませんでした。\n\n" + path +
           "\n\n［設定］の［プラグイン］で、使うように戻せます。";
}

class PluginHang : public lt::LumoFixture {
protected:
    void SetUp() override {
        lt::RegWriteDword(lt::RecordKey("WindowList", kRecord), "AutoLayeredMode", 1);
        target = lt::StartHelper("hang target", std::string("--class ") + kRecord);
        ASSERT_NE(nullptr, target.hwnd);
    }
    DWORD Running() const {
        DWORD running = 9;
        lt::RegReadDword(lt::Key("Setting"), "IsRunning", &running);
        return running;
    }
    // After the run a hang ended: the program runs without the plugin and says nothing more.
    void ExpectLaterStartsLeaveItOut(const std::string& copy, const char* counted) {
        const DWORD before = lt::TestPluginValue(copy, counted);
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd); }, 10000)) << "the scan works";
        EXPECT_EQ(nullptr, lt::FindMessageBox(Pid(), 1500)) << "told once only";
        EXPECT_EQ(before, lt::TestPluginValue(copy, counted)) << "not loaded";
        EXPECT_TRUE(lumo.proc.Running());
    }

    lt::HelperWindow target;
};

// A pass that never returns, once the window is translucent: the box names the
// plugin after the windows are back, and the run ends when it is answered.
TEST_F(PluginHang, PassThatNeverReturnsEndsTheRunCleanly) {
    const char* const passes[] = {"BeforeScan", "AfterScanWindow"};
    for (const std::string pass : passes) {
        SCOPED_TRACE(pass);
        target.Close();  // a window of this run's own making
        target = lt::StartHelper("hang target", std::string("--class ") + kRecord);
        ASSERT_NE(nullptr, target.hwnd);
        const std::string copy = "hang_" + pass, path = lt::TestPluginCopy(copy.c_str());
        options.plugins = {path};
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd); }, 10000));
        HWND main = lumo.main;
        lt::RegWriteDword(lt::TestPluginKey(copy), (pass + "SpinMs").c_str(), 600000);
        lt::RegWriteDword(lt::TestPluginKey(copy), (pass + "Fault").c_str(), 2);
        lt::HelperWindow newcomer;  // a window for the pass to meet
        if (pass == "AfterScanWindow") newcomer = lt::StartHelper("hang newcomer", std::string("--class ") + kRecord);

        HWND box = lt::FindMessageBox(Pid(), 20000);
        ASSERT_NE(nullptr, box) << "the hang is named without waiting for the call";
        EXPECT_EQ(HangText("Test plugin " + copy, path), lt::ReadMessageBox(box).text);
        EXPECT_FALSE(lt::Layered(target.hwnd)) << "restored before the box";
        EXPECT_EQ(0u, Running());
        EXPECT_FALSE(lt::TrayIconShown(main));
        lt::PressButton(box, IDOK);
        EXPECT_EQ(kHungExit, lumo.proc.Wait(10000));
        DWORD stopped = 0;
        EXPECT_TRUE(lt::RegReadDword(StoppedKey(), path.c_str(), &stopped));
        EXPECT_EQ(2u, stopped) << "recorded, and told";

        lt::RegDeleteTree(lt::TestPluginKey(copy));  // were it loaded again, it would not hang
        ASSERT_NO_FATAL_FAILURE(ExpectLaterStartsLeaveItOut(copy, (pass + "Calls").c_str()));
        lumo.proc.Kill();
    }
}

// A library whose attach never returns hangs the start before the hooks and
// the scan: no box can be shown then, so the next start names it, once; the
// plugin page lists it marked and takes it back in.
TEST_F(PluginHang, LibraryThatNeverLoadsIsLeftOutThenTakenBack) {
    const std::string copy = "hang_attach", path = lt::TestPluginCopy(copy.c_str());
    options.plugins = {path};
    lt::RegWriteDword(lt::TestPluginKey(copy), "DllMainSpinMs", 600000);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    EXPECT_EQ(kHungExit, lumo.proc.Wait(20000)) << "the run is ended";
    EXPECT_EQ(0u, Running());

    lt::RegDeleteTree(lt::TestPluginKey(copy));
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    HWND box = lt::FindMessageBox(Pid(), 10000);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(LeftOutText(path), lt::ReadMessageBox(box).text);
    lt::PressButton(box, IDOK);
    EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 5000));
    EXPECT_EQ(0u, lt::TestPluginValue(copy, "Loads"));
    ASSERT_NO_FATAL_FAILURE(ExpectLaterStartsLeaveItOut(copy, "Loads"));

    HWND sheet = lt::OpenSettingsSheet(lumo);
    ASSERT_NE(nullptr, sheet);
    HWND page = lt::ShowPage(sheet, 2);
    ASSERT_NE(nullptr, page);
    HWND list = GetDlgItem(page, IDC_PLUGIN_LIST);
    const std::vector<std::vector<std::string>> rows = lt::ListViewRows(list, 2);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(copy + ".dll（停止中）", rows[0][0]);
    EXPECT_EQ(path, rows[0][1]);
    lt::SelectListViewRows(list, {0});
    lt::PressButton(page, IDC_PLUGIN_SETTINGS);
    HWND question = lt::FindBox(Pid());
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("このプラグインは、応答しなくなったため停止しています。\n使うように戻しますか？", lt::BoxText(question));
    ASSERT_TRUE(lt::AnswerBox(question, IDYES));
    lt::PressSheetButton(sheet, PSBTN_OK);
    ASSERT_TRUE(lt::WaitSheetClosed(sheet));
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::TestPluginValue(copy, "Loads") == 1; }, 10000)) << "loaded at OK";
    DWORD stopped = 0;
    EXPECT_FALSE(lt::RegReadDword(StoppedKey(), path.c_str(), &stopped)) << "its record is gone";
}

// A plugin's own box left open past the bounds is no hang: the main window
// still answers through its modal loop.
TEST_F(PluginHang, OwnBoxLeftOpenIsNoHang) {
    const std::string copy = "hang_box", path = lt::TestPluginCopy(copy.c_str());
    lt::RegWriteDword(lt::TestPluginKey(copy), "BeforeScanBox", 1);
    lt::RegWriteDword(lt::TestPluginKey(copy), "BeforeScanTimes", 1);
    options.plugins = {path};
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    std::vector<HWND> boxes;
    ASSERT_TRUE(lt::WaitUntil([&] { return !(boxes = lt::FindWindows(Pid(), "#32770", "LumoTestPlugin")).empty(); },
                              10000));
    lt::PumpFor(8000);
    EXPECT_TRUE(lumo.proc.Running());
    EXPECT_EQ(1u, lt::FindWindows(Pid(), "#32770", LUMO_MAIN_WINDOW_TITLE).size()) << "the main window, no box of lumo's";
    lt::PressButton(boxes[0], IDOK);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd); }, 10000)) << "the scan goes on";
    EXPECT_TRUE(lumo.proc.Running());
}

}  // namespace
