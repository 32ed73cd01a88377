// Plugins that fault or never return inside the real program: it keeps running,
// names the plugin once, stops calling it and still restores at exit. Each
// faulting plugin is a copy of the configurable test plugin (lt::TestPluginCopy).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/settings_sheet.h"

namespace {


// KeepRate (slot 2 unless told) keeps windows of class LumoKeptClass at rate 45 (alpha 114).
class PluginFaultRun : public lt::LumoFixture {
protected:
    void SetUp() override {
        lt::RegWriteDword(lt::Key("Setting"), "AutoDisLayerEnd", 1);
        lt::RegWriteDword("Software\\LumoPlugins\\KeepRate", "LumoKeptClass", 45);
        lt::RegWriteDword(lt::RecordKey("WindowList", "LumoKeptClass"), "AutoLayeredMode", 1);
    }
    // Before the start: the window passes have a window to run for from the first tick.
    void StartKept() {
        kept = lt::StartHelper("kept", "--class LumoKeptClass");
        ASSERT_NE(nullptr, kept.hwnd);
    }
    void ExpectKeptAndRestoredAtExit() {
        EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(kept.hwnd) == 114; }, 10000))
            << "the scan and the other plugin go on; alpha " << lt::Alpha(kept.hwnd);
        HWND menu = lt::OpenTrayMenu(lumo);
        ASSERT_NE(nullptr, menu) << "the tray icon is there";
        lt::PressKeys(menu, {VK_END, VK_RETURN});  // 終了(&X)
        EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), lumo.proc.Wait(10000)) << "the exit completes";
        EXPECT_FALSE(lt::Layered(kept.hwnd)) << "restored at exit";
        kept.Close();
    }

    lt::HelperWindow kept;
};

// A null write in a scan pass, and a BeforeScan that spins past the watchdog's
// bound without answering: each named once, never called again.
TEST_F(PluginFaultRun, ScanPassThatFaultsOrNeverReturns) {
    struct Row {
        const char* copy;
        const char* pass;
        const char* value;
        int boxWithinMs;
    } rows[] = {
        {"scan_fault", "BeforeScanWindow", "BeforeScanWindowFault", 10000},
        {"scan_spin", "BeforeScan", "BeforeScanFault", 20000},  // value 2 below: spins 4.5 s
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.copy);
        const std::string path = lt::TestPluginCopy(r.copy);
        lt::RegWriteDword(lt::TestPluginKey(r.copy), r.value, std::string(r.copy) == "scan_spin" ? 2 : 1);
        options.plugins = {path, lt::PluginPath("keeprate")};
        ASSERT_NO_FATAL_FAILURE(StartKept());
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        EXPECT_EQ(lt::PluginFaultText("Test plugin " + std::string(r.copy), path), lt::TakeBox(Pid(), r.boxWithinMs));
        EXPECT_EQ(1u, lt::TestPluginValue(r.copy, std::string(r.pass) + "Calls"));
        EXPECT_EQ("", lt::TakeBox(Pid(), 1500)) << "named once";
        EXPECT_EQ(1u, lt::TestPluginValue(r.copy, std::string(r.pass) + "Calls")) << "not called again";
        ASSERT_TRUE(lumo.proc.Running());
        ExpectKeptAndRestoredAtExit();
    }
}

// Stack overflows in two plugins' scan passes of one run: the second used to
// find the guard page spent by the first and end the user-interface thread
// without a word, leaving the windows as they were.
TEST_F(PluginFaultRun, StackOverflowsInTwoPluginsScanPasses) {
    const char* const passes[] = {"BeforeScan", "BeforeScanWindow"};
    std::vector<std::string> paths;
    for (const char* pass : passes) {
        const std::string copy = std::string("overflow_") + pass;
        paths.push_back(lt::TestPluginCopy(copy.c_str()));
        lt::RegWriteDword(lt::TestPluginKey(copy), (std::string(pass) + "Fault").c_str(), 3);
    }
    options.plugins = {paths[0], paths[1], lt::PluginPath("keeprate")};
    ASSERT_NO_FATAL_FAILURE(StartKept());
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(lt::PluginFaultText(std::string("Test plugin overflow_") + passes[i], paths[i]), lt::TakeBox(Pid()));
    EXPECT_EQ("", lt::TakeBox(Pid(), 1500)) << "each named once";
    ASSERT_TRUE(lumo.proc.Running());
    ExpectKeptAndRestoredAtExit();
}

// BeforeSetStatus reached by the toggle tool's message from another process:
// the fault used to be swallowed there and leave the nesting depth raised, so
// that after four toggles nothing changed any more.
TEST_F(PluginFaultRun, ToggleThroughAFaultingBeforeSetStatus) {
    const std::string path = lt::TestPluginCopy("toggle_fault");
    lt::RegWriteDword(lt::TestPluginKey("toggle_fault"), "BeforeSetStatusContinue", 0);  // a veto the fault undoes
    lt::RegWriteDword(lt::TestPluginKey("toggle_fault"), "BeforeSetStatusFault", 1);
    options.plugins = {path};
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow h = lt::StartHelper("Toggle target", "--class LumoToggleTarget");
    ASSERT_NE(nullptr, h.hwnd);
    lt::PumpFor(300);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(lt::MakeForeground(h.hwnd));
        lt::Process toggle;
        ASSERT_TRUE(toggle.Start("lumotoggle.exe"));
        EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), toggle.Wait(10000));
        EXPECT_EQ(i % 2 == 0, lt::Layered(h.hwnd));
        if (i == 0) {
            EXPECT_EQ(lt::PluginFaultText("Test plugin toggle_fault", path), lt::TakeBox(Pid()));
        }
    }
    EXPECT_EQ(1u, lt::TestPluginValue("toggle_fault", "BeforeSetStatusCalls"));
    EXPECT_EQ("", lt::TakeBox(Pid(), 500));
}

// GetInformation at the start: writing past the record (2 KB from slot 10 once
// overwrote the main window's members) harms nothing; a fault is named by the file.
TEST_F(PluginFaultRun, InformationOverrunsAndFaultsAtTheStart) {
    struct Row {
        const char* copy;
        int slot;
        const char* value;
        DWORD data;
        bool named;
    } rows[] = {
        {"info_2k", 10, "InfoOverrun", 2048, false},
        {"info_64k", 1, "InfoOverrun", 64 * 1024, false},
        {"info_null", 10, "GetInformationFault", 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.copy);
        const std::string path = lt::TestPluginCopy(r.copy);
        lt::RegWriteDword(lt::TestPluginKey(r.copy), r.value, r.data);
        options.plugins.assign(10, "");
        options.plugins[r.slot - 1] = path;
        options.plugins[r.slot == 1 ? 1 : 0] = lt::PluginPath("keeprate");
        ASSERT_NO_FATAL_FAILURE(StartKept());
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        EXPECT_EQ(r.named ? lt::PluginFaultText(std::string(r.copy) + ".dll", path) : "", lt::TakeBox(Pid(), r.named ? 10000 : 1500));
        lt::PumpFor(300);
        EXPECT_EQ(!r.named, lt::TestPluginValue(r.copy, "BeforeScanCalls") > 0) << "loaded only when it did not fault";
        ASSERT_TRUE(lumo.proc.Running());
        ExpectKeptAndRestoredAtExit();
    }
}

}  // namespace
