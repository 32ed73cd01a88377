// A plugin that shows a message box inside a pass: the box's modal loop takes
// the scan's timer and the hook's notices, which must not run the same pass
// again inside it. One box per call, one at a time, and Lumo answering after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class PluginBoxes : public lt::LumoFixture {};

TEST_F(PluginBoxes, OneBoxPerCallInEveryPassKind) {
    enum Trigger { kTicks, kNewTranslucentWindow, kToggle };
    struct Row {
        const char* pass;
        Trigger trigger;
    } rows[] = {
        {"BeforeScan", kTicks},
        {"AfterScan", kTicks},
        {"BeforeScanWindow", kTicks},
        {"AfterScanWindow", kTicks},
        {"BeforeSetStatus", kNewTranslucentWindow},
        {"AfterSetStatus", kNewTranslucentWindow},
        {"MouseClick", kToggle},
    };
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoBoxTarget"), "AutoLayeredMode", 1);
    const int kCalls = 3;  // the first calls show a box, later ones none
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pass);
        const std::string pass = row.pass, copy = "boxes_" + pass;
        const std::string path = lt::TestPluginCopy(copy.c_str());
        lt::RegWriteDword(lt::TestPluginKey(copy), (pass + "Box").c_str(), 1);
        lt::RegWriteDword(lt::TestPluginKey(copy), (pass + "Times").c_str(), kCalls);
        options.plugins = {path};
        lt::HelperWindow target;
        if (row.trigger != kNewTranslucentWindow) {
            target = lt::StartHelper("box target", "--class LumoBoxOther");
            ASSERT_NE(nullptr, target.hwnd);
        }
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        if (row.trigger == kNewTranslucentWindow) {
            target = lt::StartHelper("box target", "--class LumoBoxTarget");
            ASSERT_NE(nullptr, target.hwnd);
        }

        // Each box stays up a while, long enough for dozens of ticks and notices.
        int answered = 0, mostAtOnce = 0;
        for (int round = 0; round < kCalls; ++round) {
            lt::Process tool;  // waits for lumo up to its own bound while the box is up
            if (row.trigger == kToggle) {
                ASSERT_TRUE(lt::MakeForeground(target.hwnd));
                ASSERT_TRUE(tool.Start("lumotoggle.exe"));
            }
            std::vector<HWND> boxes;
            if (!lt::WaitUntil([&] {
                    boxes = lt::FindWindows(Pid(), "#32770", "LumoTestPlugin");
                    return !boxes.empty();
                }, 5000))
                break;
            lt::PumpFor(800);
            boxes = lt::FindWindows(Pid(), "#32770", "LumoTestPlugin");
            mostAtOnce = std::max(mostAtOnce, static_cast<int>(boxes.size()));
            for (HWND box : boxes) {
                lt::PressButton(box, IDOK);
                EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 5000));
                ++answered;
            }
            tool.Wait(5000);
        }
        const int calls = static_cast<int>(lt::TestPluginValue(copy, pass + "Calls"));
        EXPECT_EQ(1, mostAtOnce) << "one box at a time";
        EXPECT_EQ(std::min(calls, kCalls), answered) << "a box for each of the first calls, of " << calls;
        DWORD_PTR ignored = 0;
        EXPECT_TRUE(SendMessageTimeoutA(lumo.main, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored)) << "Lumo answers";
        EXPECT_TRUE(lumo.proc.Running());
        lumo.proc.Kill();
        target.Close();
    }
}

}  // namespace
