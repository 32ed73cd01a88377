// Plugins that fault in a call or fill more than their information record: the
// plugin is stopped and named once, the others and the engine go on as if it
// were not there. Each case uses a copy of the configurable test plugin of its
// own (HKCU\Software\LumoTest\Plugin\<copy>), since a library that faulted
// stays out for the rest of the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/layered.h"
#include "framework/guarded_call.h"
#include "plugins/plugin.h"
#include "tests/support/engine_rig.h"
#include "tests/support/lumo_test.h"

namespace {

DWORD HandleValue(HWND h) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h)); }
// The fault message is shown from the message loop of the thread that ran the call.
constexpr int kPumpMs = 400;

class PluginFaults : public ::testing::Test {
protected:
    void SetUp() override {
        target = lt::StartHelper("fault target", "--class LumoFaultTarget");
        ASSERT_NE(nullptr, target.hwnd);
        lt::RegWriteDword(lt::TestPluginKey("tplugin"), "Window", HandleValue(target.hwnd));
    }
    // `faulty` (a fresh copy) in slot 1, the plain test plugin in slot 2.
    std::string LoadWithFaulty(const std::string& faulty) {
        const std::string path = lt::TestPluginCopy(faulty.c_str());
        lt::RegWriteDword(lt::TestPluginKey(faulty), "Window", HandleValue(target.hwnd));
        lt::ListPlugins({path, lt::PluginPath("tplugin")});
        rig.plugins.LoadPlugins();
        return path;
    }
    int SetStatusOn(int layered) {
        CWindowSetting setting;
        setting.Load(lt::ClassName(target.hwnd).c_str(), lt::WindowText(target.hwnd).c_str());
        return engine.SetStatus(target.hwnd, layered, setting, 0);
    }

    lt::EngineRig rig;
    CEngine& engine = rig.engine;
    lt::HelperWindow target;
};

// The faulting plugin first sets what would stop or change the operation; the
// fault undoes that, so each operation ends as it would without the plugin.
TEST_F(PluginFaults, AFaultInAPassIsUndoneAndStopsThatPluginOnly) {
    enum Op { kTick, kScanWindow, kSetStatus, kCommand };
    struct Row {
        const char* pass;
        Op op;
        const char* flag;  // set by the plugin before it faults
        DWORD value;
    } rows[] = {
        {"BeforeScan", kTick, "Continue", 0},
        {"AfterScan", kTick, nullptr, 0},
        {"BeforeScanWindow", kScanWindow, "Continue", 0},
        {"AfterScanWindow", kScanWindow, "Apply", 1},
        {"BeforeSetStatus", kSetStatus, "Continue", 0},
        {"AfterSetStatus", kSetStatus, "Apply", 1},
        {"MouseClick", kCommand, "Continue", 0},
    };
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoFaultTarget"), "AutoLayeredMode", 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pass);
        const std::string pass = r.pass, faulty = "faulty_" + pass;
        const std::string path = LoadWithFaulty(faulty);
        ASSERT_EQ(TRUE, rig.plugins.Slot(0).m_bLoaded);
        lt::RegDeleteTree(lt::TestPluginKey("tplugin"));
        lt::RegWriteDword(lt::TestPluginKey("tplugin"), "Window", HandleValue(target.hwnd));
        if (r.flag) lt::RegWriteDword(lt::TestPluginKey(faulty), (pass + r.flag).c_str(), r.value);
        lt::RegWriteDword(lt::TestPluginKey(faulty), (pass + "Layered").c_str(), 0);  // an applied status would be opaque
        lt::RegWriteDword(lt::TestPluginKey(faulty), (pass + "Fault").c_str(), 1);
        SetLayered(target.hwnd, 0, 0, 0, 0, 1);
        engine.ForgetWindow(target.hwnd);

        auto operate = [&] {
            switch (r.op) {
            case kTick: engine.ScanTick(); break;
            case kScanWindow: engine.ScanWindow(target.hwnd); break;
            case kSetStatus: SetStatusOn(1); break;
            case kCommand: engine.RunCommand(MakeWindowCommand(target.hwnd, ORIGIN_TOGGLE, ModifierKeys())); break;
            }
        };
        std::vector<std::string> boxes = lt::AnswerBoxesWhile(operate, kPumpMs);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(lt::PluginFaultText("Test plugin " + faulty, path), boxes[0]);
        EXPECT_TRUE(lt::Layered(target.hwnd)) << "the operation went on as without the plugin";
        EXPECT_EQ(1u, lt::TestPluginValue(faulty, pass + "Calls"));
        EXPECT_EQ(1u, lt::TestPluginValue("tplugin", pass + "Calls")) << "the next slot still takes the pass";
        EXPECT_EQ(0, engine.SetStatusDepth());

        SetLayered(target.hwnd, 0, 0, 0, 0, 1);
        engine.ForgetWindow(target.hwnd);
        EXPECT_TRUE(lt::AnswerBoxesWhile(operate, kPumpMs).empty()) << "named once";
        EXPECT_EQ(1u, lt::TestPluginValue(faulty, pass + "Calls")) << "not called again";
        EXPECT_EQ(2u, lt::TestPluginValue("tplugin", pass + "Calls"));
        EXPECT_EQ(nullptr, rig.plugins.Slot(0).Entry(PluginPass::BeforeScan)) << "every entry point is stopped";
        rig.plugins.UnloadPlugins();
    }
}

// A fault in a call nested inside the same plugin's own call (its callback's
// change runs BeforeSetStatus): the inner call ends, the outer one returns
// into code that must still be there, and the change is made.
TEST_F(PluginFaults, AFaultNestedInsideTheSamePluginsCall) {
    const std::string faulty = "faulty_nested";
    const std::string path = LoadWithFaulty(faulty);
    lt::RegWriteDword(lt::TestPluginKey(faulty), "MouseClickRequest", LUMO_REQ_SET_LAYERED);
    lt::RegWriteDword(lt::TestPluginKey(faulty), "MouseClickArg4", 1);
    lt::RegWriteDword(lt::TestPluginKey(faulty), "MouseClickContinue", 0);  // the command itself is left to the request
    lt::RegWriteDword(lt::TestPluginKey(faulty), "BeforeSetStatusContinue", 0);
    lt::RegWriteDword(lt::TestPluginKey(faulty), "BeforeSetStatusFault", 1);
    std::vector<std::string> boxes =
        lt::AnswerBoxesWhile([&] { engine.RunCommand(MakeWindowCommand(target.hwnd, ORIGIN_TOGGLE, ModifierKeys())); }, kPumpMs);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(lt::PluginFaultText("Test plugin " + faulty, path), boxes[0]);
    EXPECT_EQ(1u, lt::TestPluginValue(faulty, "MouseClickResult")) << "the outer call went on after its request";
    EXPECT_TRUE(lt::Layered(target.hwnd));
    EXPECT_EQ(0, engine.SetStatusDepth());
    EXPECT_EQ(nullptr, rig.plugins.Slot(0).Entry(PluginPass::MouseClick));
    EXPECT_NE(nullptr, rig.plugins.Slot(1).Entry(PluginPass::MouseClick));
}

// Stack overflows in three plugins' passes of one tick. The first uses the
// thread's guard page up; unless it is armed again, the next overflow finds no
// room for its exception and ends the user-interface thread without a word.
TEST_F(PluginFaults, StackOverflowsInPassesOfSeveralPlugins) {
    const char* const passes[] = {"BeforeScan", "BeforeScanWindow", "AfterScan"};
    std::vector<std::string> paths;
    for (const char* pass : passes) {
        const std::string copy = std::string("overflow_") + pass;
        paths.push_back(lt::TestPluginCopy(copy.c_str()));
        lt::RegWriteDword(lt::TestPluginKey(copy), "Window", HandleValue(target.hwnd));
        lt::RegWriteDword(lt::TestPluginKey(copy), (std::string(pass) + "Fault").c_str(), 3);
    }
    std::vector<std::string> listed = paths;
    listed.push_back(lt::PluginPath("tplugin"));
    lt::ListPlugins(listed);
    rig.plugins.LoadPlugins();
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoFaultTarget"), "AutoLayeredMode", 1);

    std::vector<std::string> boxes = lt::AnswerBoxesWhile([&] { engine.ScanTick(); }, kPumpMs);
    ASSERT_EQ(3u, boxes.size());
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(lt::PluginFaultText(std::string("Test plugin overflow_") + passes[i], paths[i]), boxes[i]);
    EXPECT_TRUE(lt::Layered(target.hwnd)) << "the tick went on";
    EXPECT_EQ(0, engine.SetStatusDepth());
    EXPECT_TRUE(lt::AnswerBoxesWhile([&] { engine.ScanTick(); }, kPumpMs).empty());
    EXPECT_EQ(2u, lt::TestPluginValue("tplugin", "BeforeScanCalls")) << "the plain plugin goes on";
}

// A stopped library stays out for the run under any other spelling of its
// path a list may hold: the file is compared, not the text.
TEST_F(PluginFaults, StaysStoppedUnderEverySpellingOfItsPath) {
    const std::string faulty = "faulty_spelling";
    const std::string path = LoadWithFaulty(faulty);
    lt::RegWriteDword(lt::TestPluginKey(faulty), "BeforeScanFault", 1);
    ASSERT_EQ(1u, lt::AnswerBoxesWhile([&] { engine.ScanTick(); }, kPumpMs).size());
    const size_t slash = path.find_last_of('\\');
    const std::string folder = path.substr(0, slash), file = path.substr(slash + 1);
    CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
    std::string upper = path;
    CharUpperA(&upper[0]);
    std::string forward = path;
    for (char& c : forward) if (c == '\\') c = '/';
    struct Row {
        const char* name;
        std::string spelling;
    } rows[] = {
        {"through a subfolder and back", folder + "\\sub\\..\\" + file},
        {"another case", upper},
        {"forward slashes", forward},
        {"a doubled separator", folder + "\\\\" + file},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        lt::ListPlugins({r.spelling, lt::PluginPath("tplugin")});
        rig.plugins.LoadPlugins();
        EXPECT_FALSE(rig.plugins.Slot(0).m_bLoaded) << r.spelling;
        EXPECT_TRUE(lt::AnswerBoxesWhile([&] { engine.ScanTick(); }, kPumpMs).empty()) << "named once";
        EXPECT_EQ(1u, lt::TestPluginValue(faulty, "BeforeScanCalls")) << "never called again";
        rig.plugins.UnloadPlugins();
    }
}

// GetPluginVersion and GetInformation at load: a fault leaves the slot empty
// and is named once (by the file, the plugin's name being unknown); writing
// past the record lands in room kept for it and harms nothing. The library is
// in slots 1 and 10, the plain plugin in slot 2 between them.
TEST_F(PluginFaults, LoadFaultsAndRecordOverruns) {
    struct Row {
        const char* copy;
        const char* value;
        DWORD data;
        bool loads;
    } rows[] = {
        {"info_null", "GetInformationFault", 1, false},
        {"version_null", "GetPluginVersionFault", 1, false},
        {"info_2k", "InfoOverrun", 2048, true},
        {"info_64k", "InfoOverrun", 64 * 1024, true},
        {"info_1m", "InfoOverrun", 1024 * 1024, false},  // past the room: faults at its end
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.copy);
        const std::string path = lt::TestPluginCopy(r.copy);
        lt::RegWriteDword(lt::TestPluginKey(r.copy), r.value, r.data);
        lt::RegWriteString(lt::Key("Plugins"), "FileName1", path);
        lt::RegWriteString(lt::Key("Plugins"), "FileName2", lt::PluginPath("tplugin"));
        lt::RegWriteString(lt::Key("Plugins"), "FileName10", path);
        std::vector<std::string> boxes = lt::AnswerBoxesWhile([&] { rig.plugins.LoadPlugins(); }, kPumpMs);
        for (int slot : {0, 9}) {
            EXPECT_EQ(r.loads ? TRUE : FALSE, rig.plugins.Slot(slot).m_bLoaded) << "slot " << slot + 1;
            EXPECT_EQ(slot + 1, rig.plugins.Slot(slot).m_nSlot);
        }
        EXPECT_EQ(TRUE, rig.plugins.Slot(1).m_bLoaded);
        EXPECT_STREQ("Test plugin tplugin", rig.plugins.Slot(1).m_info.szName);
        if (r.loads) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(std::string("Test plugin ") + r.copy, rig.plugins.Slot(9).m_info.szName);
        } else {
            ASSERT_EQ(1u, boxes.size()) << "one box for both slots";
            EXPECT_EQ(lt::PluginFaultText(std::string(r.copy) + ".dll", path), boxes[0]);
        }
        PluginInfo info;
        int probed = -1;
        EXPECT_TRUE(lt::AnswerBoxesWhile([&] { probed = ProbePlugin(&info, path.c_str()); }, kPumpMs).empty()) << "named once";
        EXPECT_EQ(r.loads ? 1 : 0, probed);
        rig.plugins.UnloadPlugins();
    }
}

// A fault caught at a plugin's boundary can end frames of ours that its
// callback entered: here the change the plugin asked for is ended inside its
// AfterSetStatus pass. Nothing of that change or its pass may stay counted as
// under way: no change in progress (a dying run's restore would wait out its
// bound for it), and no pass on the stack (every later tick would take itself
// for one nested in a pass, and every later change would leave out its
// AfterSetStatus pass as if nested in one).
class FaultInsideItsOwnChange : public IPluginPasses {
public:
    FaultInsideItsOwnChange(CEngine& engine, HWND target) : m_engine(engine), m_target(target) {}
    void RunPass(PluginPass pass, const PassArgs&) override {
        ++calls[static_cast<int>(pass)];
        if (pass == PluginPass::MouseClick) {
            auto change = [&] { return m_engine.SetStatus(m_target, 1, CWindowSetting(), 0); };
            int result = 0;
            fw::CallFault fault;
            faulted = !fw::Guarded(change, &result, &fault);
        } else if (pass == PluginPass::AfterSetStatus && faultOnce) {
            faultOnce = false;  // the guard stands only around the callback's change
            RaiseException(0xE04C0001, 0, 0, nullptr);
        }
    }
    bool Handles(PluginPass pass) const override {
        return pass == PluginPass::MouseClick || pass == PluginPass::AfterSetStatus || pass == PluginPass::BeforeScan;
    }
    int Calls(PluginPass pass) const { return calls[static_cast<int>(pass)]; }
    bool faulted = false;
    bool faultOnce = true;

private:
    int calls[static_cast<int>(PluginPass::Count)] = {};
    CEngine& m_engine;
    HWND m_target;
};

TEST(PluginFaultFrames, ACallbacksChangeEndedByAFaultLeavesNothingUnderWay) {
    lt::HelperWindow target = lt::StartHelper("fault frames", "--class LumoFaultFrames");
    ASSERT_NE(nullptr, target.hwnd);
    CEngine engine;
    FaultInsideItsOwnChange plugin(engine, target.hwnd);
    engine.SetPlugins(&plugin);
    engine.RunCommand(MakeWindowCommand(target.hwnd, ORIGIN_TOGGLE, ModifierKeys()));
    ASSERT_TRUE(plugin.faulted);
    EXPECT_EQ(0, engine.SetStatusDepth());
    EXPECT_FALSE(engine.ChangeInProgress());
    EXPECT_EQ(2, plugin.Calls(PluginPass::AfterSetStatus)) << "the command's own change ran its pass";

    engine.ScanTick();
    EXPECT_EQ(1, plugin.Calls(PluginPass::BeforeScan)) << "the scan goes on";
    const int after = plugin.Calls(PluginPass::AfterSetStatus);
    engine.SetStatus(target.hwnd, 0, CWindowSetting(), 0);
    EXPECT_EQ(after + 1, plugin.Calls(PluginPass::AfterSetStatus)) << "a change runs its AfterSetStatus pass";
    engine.SetPlugins(nullptr);
}

}  // namespace
