// What the engine does with the flags and records plugins hand back, the host
// callback, and the sample plugin. Engine operations run in-process on a
// bare engine and plugin host against windows of the helper program; the plugin is the
// configurable test plugin (HKCU\Software\LumoTest\Plugin\tplugin), which
// acts only for the window named by its "Window" value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/layered.h"
#include "plugins/plugin.h"
#include "tests/support/engine_rig.h"
#include "tests/support/lumo_test.h"

namespace {

const std::string kCfg = "Software\\LumoTest\\Plugin\\tplugin";
DWORD HandleValue(HWND h) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h)); }


class PluginPasses : public ::testing::Test {
protected:
    void SetUp() override {
        target = lt::StartHelper("plug target", "--class LumoPlugTarget");
        other = lt::StartHelper("plug other", "--class LumoPlugOther");
        ASSERT_NE(nullptr, target.hwnd);
        ASSERT_NE(nullptr, other.hwnd);
        Set("Window", HandleValue(target.hwnd));
        lt::RegWriteString(lt::Key("Plugins"), "FileName1", lt::PluginPath("tplugin"));
        rig.plugins.LoadPlugins();
        ASSERT_EQ(TRUE, rig.plugins.Slot(0).m_bLoaded);
    }
    void TearDown() override { rig.plugins.UnloadPlugins(); }

    static void Set(const std::string& name, DWORD value) { lt::RegWriteDword(kCfg, name.c_str(), value); }
    static DWORD Calls(const char* pass) {
        DWORD n = 0;
        lt::RegReadDword(kCfg, (std::string(pass) + "Calls").c_str(), &n);
        return n;
    }
    // Forget counts and behaviour, keep the window filter; make both windows opaque.
    void ResetRound() {
        lt::RegDeleteTree(kCfg);
        Set("Window", HandleValue(target.hwnd));
        lt::RegDeleteTree(lt::Key("WindowList"));
        SetLayered(target.hwnd, 0, 0, 0, 0, 1);
        SetLayered(other.hwnd, 0, 0, 0, 0, 1);
        engine.ForgetWindow(target.hwnd);
        engine.ForgetWindow(other.hwnd);
    }
    int SetStatusOn(HWND hwnd, int layered, int save) {
        CWindowSetting setting;
        setting.Load(lt::ClassName(hwnd).c_str(), lt::WindowText(hwnd).c_str());
        return engine.SetStatus(hwnd, layered, setting, save);
    }
    BOOL Handled(HWND hwnd) const {
        const CWindowState* state = engine.FindState(hwnd);
        return state ? state->m_bHandled : FALSE;
    }
    std::string TargetRecord() const { return lt::RecordKey("WindowList", "LumoPlugTarget"); }

    lt::EngineRig rig;
    CEngine& engine = rig.engine;
    lt::HelperWindow target, other;
};

TEST_F(PluginPasses, BeforeScanContinueZeroSkipsThatTickOnly) {
    lt::RegWriteDword(TargetRecord(), "AutoLayeredMode", 1);
    Set("BeforeScanContinue", 0);
    Set("BeforeScanTimes", 1);
    engine.ScanTick();
    EXPECT_EQ(1u, Calls("BeforeScan"));
    EXPECT_EQ(0u, Calls("BeforeScanWindow")) << "no scan";
    EXPECT_EQ(0u, Calls("AfterScan")) << "no AfterScan pass";
    EXPECT_FALSE(lt::Layered(target.hwnd));

    engine.ScanTick();
    EXPECT_EQ(2u, Calls("BeforeScan"));
    EXPECT_EQ(1u, Calls("AfterScan")) << "the next tick asks again with continue 1";
    EXPECT_TRUE(lt::Layered(target.hwnd));
}

TEST_F(PluginPasses, BeforeScanWindowContinueZeroLeavesTheWindowAlone) {
    lt::RegWriteDword(TargetRecord(), "AutoLayeredMode", 1);
    Set("BeforeScanWindowContinue", 0);
    Set("BeforeScanWindowTimes", 1);
    engine.ScanWindow(target.hwnd);
    EXPECT_FALSE(lt::Layered(target.hwnd));
    EXPECT_EQ(FALSE, Handled(target.hwnd));
    EXPECT_EQ(0u, Calls("AfterScanWindow"));

    engine.ScanWindow(target.hwnd);
    EXPECT_TRUE(lt::Layered(target.hwnd));
    EXPECT_EQ(TRUE, Handled(target.hwnd));
    EXPECT_EQ(1u, Calls("AfterScanWindow"));
}

TEST_F(PluginPasses, MouseClickContinueZeroCancelsTheToggle) {
    Set("MouseClickContinue", 0);
    Set("MouseClickTimes", 1);
    engine.RunCommand(MakeWindowCommand(target.hwnd, ORIGIN_TOGGLE, ModifierKeys()));
    EXPECT_EQ(1u, Calls("MouseClick"));
    EXPECT_FALSE(lt::Layered(target.hwnd));
    EXPECT_EQ(0u, Calls("BeforeSetStatus"));

    engine.RunCommand(MakeWindowCommand(target.hwnd, ORIGIN_TOGGLE, ModifierKeys()));
    EXPECT_TRUE(lt::Layered(target.hwnd));
}

// BeforeSetStatus, with SetStatus(target, translucent, default record, save).
TEST_F(PluginPasses, BeforeSetStatusFlagsDecideTheChange) {
    const int kAsked = RateToAlpha(70);  // the default rate SetStatus is given
    struct Row {
        const char* name;
        int apply, cont;
        int layered, rate;  // written into the requested status; -1: left alone
        bool otherWindow;   // requested hWnd changed to the other window
        bool expectLayered;
        int expectAlpha;     // -1: not layered
        DWORD expectAfter;   // AfterSetStatus calls
        int expectSaved;     // IsLastLayered written; -1: nothing written
    } rows[] = {
        {"apply 0 + continue 0 vetoes", 0, 0, -1, 30, false, false, -1, 0, -1},
        {"apply 1 + continue 0 uses the requested values", 1, 0, -1, 30, false, true, RateToAlpha(30), 1, 1},
        {"apply 1 requesting opaque saves opaque", 1, 1, 0, -1, false, false, -1, 1, 0},
        {"apply 2 + continue 0 uses the given values", 2, 0, -1, 30, false, true, kAsked, 1, 1},
        {"apply 0 + continue 1 uses the given values", 0, 1, -1, 30, false, true, kAsked, 1, 1},
        {"a changed hWnd is not read back", 1, 1, -1, 30, true, true, RateToAlpha(30), 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetRound();
        Set("BeforeSetStatusApply", static_cast<DWORD>(r.apply));
        Set("BeforeSetStatusContinue", static_cast<DWORD>(r.cont));
        if (r.layered >= 0) Set("BeforeSetStatusLayered", static_cast<DWORD>(r.layered));
        if (r.rate >= 0) Set("BeforeSetStatusRate", static_cast<DWORD>(r.rate));
        if (r.otherWindow) Set("BeforeSetStatusHWnd", HandleValue(other.hwnd));

        EXPECT_EQ(1, SetStatusOn(target.hwnd, 1, 1));
        EXPECT_EQ(1u, Calls("BeforeSetStatus"));
        EXPECT_EQ(r.expectLayered, lt::Layered(target.hwnd));
        EXPECT_EQ(r.expectAlpha, lt::Alpha(target.hwnd));
        EXPECT_FALSE(lt::Layered(other.hwnd)) << "the other window is never touched";
        EXPECT_EQ(r.expectAfter, Calls("AfterSetStatus"));
        DWORD saved = 99;
        bool written = lt::RegReadDword(TargetRecord(), "IsLastLayered", &saved);
        EXPECT_EQ(r.expectSaved >= 0, written);
        if (r.expectSaved >= 0) {
            EXPECT_EQ(static_cast<DWORD>(r.expectSaved), saved);
        }
    }
}

// A vetoed automatic change is tried again, but not at every tick: the pause
// grows with each veto, and the window is handled once the plugin lets it be.
TEST_F(PluginPasses, VetoedAutomaticChangeIsRetriedAfterAGrowingPause) {
    lt::RegWriteDword(TargetRecord(), "AutoLayeredMode", 1);
    Set("BeforeSetStatusApply", 0);
    Set("BeforeSetStatusContinue", 0);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000) {
        engine.ScanWindow(target.hwnd);
        Sleep(5);
    }
    const DWORD tries = Calls("BeforeSetStatus");
    EXPECT_GE(tries, 3u) << "retried within the second";
    EXPECT_LE(tries, 6u) << "not at every one of about 150 scans";
    EXPECT_FALSE(lt::Layered(target.hwnd));
    EXPECT_EQ(FALSE, Handled(target.hwnd));

    Set("BeforeSetStatusContinue", 1);
    EXPECT_TRUE(lt::WaitUntil(
        [&] {
            engine.ScanWindow(target.hwnd);
            return Handled(target.hwnd) == TRUE;
        },
        3000));
    EXPECT_TRUE(lt::Layered(target.hwnd));
}

// Outside BeforeSetStatus, an edited hWnd is where ApplyStatus acts.
TEST_F(PluginPasses, ApplyActsOnTheWindowThePluginNames) {
    enum Op { kScan, kSetStatus, kCommand };
    struct Row {
        const char* pass;
        Op op;
        int cont;             // -1: left alone
        bool targetLayered;   // what the operation itself leaves on the target
    } rows[] = {
        {"BeforeScanWindow", kScan, 0, false},
        {"AfterScanWindow", kScan, -1, false},
        {"AfterSetStatus", kSetStatus, -1, true},
        {"MouseClick", kCommand, 0, false},
        {"MouseClick", kCommand, 1, true},
    };
    auto run = [this](Op op) {
        if (op == kScan) engine.ScanWindow(target.hwnd);
        if (op == kSetStatus) SetStatusOn(target.hwnd, 1, 0);
        if (op == kCommand) engine.RunCommand(MakeWindowCommand(target.hwnd, ORIGIN_TOGGLE, ModifierKeys()));
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.pass) + " continue " + std::to_string(r.cont));
        ResetRound();
        std::string p = r.pass;
        Set(p + "HWnd", HandleValue(other.hwnd));
        Set(p + "Layered", 1);
        Set(p + "Rate", 30);
        Set(p + "Apply", 1);
        Set(p + "Times", 1);
        if (r.cont >= 0) Set(p + "Continue", static_cast<DWORD>(r.cont));
        run(r.op);
        EXPECT_EQ(1u, Calls(r.pass));
        EXPECT_EQ(RateToAlpha(30), lt::Alpha(other.hwnd)) << "applied to the other window";
        EXPECT_EQ(r.targetLayered, lt::Layered(target.hwnd));
    }
}

TEST_F(PluginPasses, AfterSetStatusApplyRunsOneMoreChange) {
    Set("AfterSetStatusRate", 40);
    Set("AfterSetStatusApply", 1);
    Set("AfterSetStatusTimes", 1);
    SetStatusOn(target.hwnd, 1, 0);
    EXPECT_EQ(RateToAlpha(40), lt::Alpha(target.hwnd));
    EXPECT_EQ(2u, Calls("BeforeSetStatus"));
    EXPECT_EQ(2u, Calls("AfterSetStatus"));
    EXPECT_FALSE(lt::RegKeyExists(TargetRecord())) << "ApplyStatus writes nothing";
}

// A plugin that asks for another change on every AfterSetStatus.
TEST_F(PluginPasses, SetStatusNestingIsBounded) {
    struct Row {
        const char* name;
        const char* value;
        DWORD arg;
    } rows[] = {{"apply every time", "AfterSetStatusApply", 1}, {"status request every time", "AfterSetStatusRequest", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetRound();
        Set(r.value, r.arg);
        Set("AfterSetStatusArg4", 1);
        Set("AfterSetStatusTimes", 50);  // without a bound: a count of 50, not a stack overflow
        EXPECT_EQ(1, SetStatusOn(target.hwnd, 1, 0));
        EXPECT_EQ(static_cast<DWORD>(CEngine::kMaxSetStatusDepth), Calls("BeforeSetStatus"));
        EXPECT_EQ(static_cast<DWORD>(CEngine::kMaxSetStatusDepth), Calls("AfterSetStatus"));
        EXPECT_EQ(0, engine.SetStatusDepth());
        EXPECT_TRUE(lt::Layered(target.hwnd));

        SetStatusOn(target.hwnd, 0, 0);
        EXPECT_EQ(static_cast<DWORD>(2 * CEngine::kMaxSetStatusDepth), Calls("BeforeSetStatus"))
            << "the bound is per change, not used up";
    }
}

TEST_F(PluginPasses, SameLibraryInTwoSlotsIsCalledTwicePerPass) {
    lt::RegWriteString(lt::Key("Plugins"), "FileName4", lt::PluginPath("tplugin"));
    rig.plugins.LoadPlugins();
    int cont = 1;
    PassArgs args;
    args.pContinue = &cont;
    rig.plugins.RunPass(PluginPass::BeforeScan, args);
    rig.plugins.RunPass(PluginPass::AfterScan, PassArgs());
    std::string slots;
    EXPECT_TRUE(lt::RegReadString(kCfg, "BeforeScanSlots", &slots));
    EXPECT_EQ("1,4,", slots);
    EXPECT_EQ(2u, Calls("AfterScan"));
}

// The callback as a plugin in slot 1 calls it, with the context the host handed it.
class PluginCallback : public ::testing::Test {
protected:
    void SetUp() override {
        target = lt::StartHelper("plug target", "--class LumoPlugTarget");
        ASSERT_NE(nullptr, target.hwnd);
        lt::RegWriteString(lt::Key("Plugins"), "FileName1", lt::PluginPath("tplugin"));
        rig.plugins.LoadPlugins();
        context = rig.plugins.ContextOf(0);
        ASSERT_NE(nullptr, context);
    }
    int Call(int code, HWND hwnd, DWORD arg4 = 0, DWORD arg5 = 0) {
        return PluginHostCallback(context, code, hwnd, arg4, arg5);
    }
    static DWORD Text(const char* s) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(s)); }

    lt::EngineRig rig;
    CEngine& engine = rig.engine;
    PluginContext* context = nullptr;
    lt::HelperWindow target;
};

TEST_F(PluginCallback, QueryAndSetTranslucency) {
    EXPECT_EQ(0, Call(LUMO_REQ_IS_LAYERED, target.hwnd));
    EXPECT_EQ(1, Call(LUMO_REQ_SET_LAYERED, target.hwnd, 1));
    EXPECT_EQ(1, Call(LUMO_REQ_IS_LAYERED, target.hwnd));
    EXPECT_EQ(RateToAlpha(70), lt::Alpha(target.hwnd));
    const CWindowState* state = engine.FindState(target.hwnd);
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(TRUE, state->m_bHandled) << "the scan leaves the window alone from now on";
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", "LumoPlugTarget"))) << "nothing saved";

    EXPECT_EQ(1, Call(LUMO_REQ_SET_LAYERED, target.hwnd, 7)) << "anything but 1 means opaque";
    EXPECT_EQ(0, Call(LUMO_REQ_IS_LAYERED, target.hwnd));

    lt::HelperWindow hidden = lt::StartHelper("plug hidden", "--class LumoPlugHidden --hidden");
    ASSERT_NE(nullptr, hidden.hwnd);
    EXPECT_EQ(1, Call(LUMO_REQ_SET_LAYERED, hidden.hwnd, 1));
    EXPECT_FALSE(lt::Layered(hidden.hwnd)) << "an ineligible window is left alone";
    EXPECT_EQ(nullptr, engine.FindState(hidden.hwnd));
}

TEST_F(PluginCallback, WritesIntoTheWindowsSettingsKey) {
    lt::HelperWindow dialog = lt::StartHelper("plug dialog", "--class #32770");
    ASSERT_NE(nullptr, dialog.hwnd);
    const char* text = "設定値";
    struct Row {
        const char* name;
        HWND hwnd;
        std::string key;
        int code;
        DWORD arg5;
        int answer;
        DWORD type;  // REG_NONE: no value written
    } rows[] = {
        {"10 writes a number", target.hwnd, lt::RecordKey("WindowList", "LumoPlugTarget"), 10, 7, 1, REG_DWORD},
        {"10 on a dialog box (keyed by title)", dialog.hwnd, lt::RecordKey("DialogList", "plug dialog"), 10, 7, 1, REG_DWORD},
        {"11 creates the key and answers 0", target.hwnd, lt::RecordKey("WindowList", "LumoPlugTarget"), 11, 7, 0, REG_NONE},
        {"12 writes a text", target.hwnd, lt::RecordKey("WindowList", "LumoPlugTarget"), 12, Text(text), 1, REG_SZ},
        {"13 is 12 answering 4", target.hwnd, lt::RecordKey("WindowList", "LumoPlugTarget"), 13, Text(text), 4, REG_SZ},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        lt::RegDeleteTree(r.key);
        EXPECT_EQ(r.answer, Call(r.code, r.hwnd, Text("PluginValue"), r.arg5));
        EXPECT_TRUE(lt::RegKeyExists(r.key)) << "created when missing";
        DWORD size = 0;
        EXPECT_EQ(r.type, lt::RegValueType(r.key, "PluginValue", &size));
        if (r.type == REG_DWORD) {
            DWORD v = 0;
            lt::RegReadDword(r.key, "PluginValue", &v);
            EXPECT_EQ(7u, v);
        }
        if (r.type == REG_SZ) {
            std::string s;
            lt::RegReadString(r.key, "PluginValue", &s);
            EXPECT_EQ(text, s);
            EXPECT_EQ(std::strlen(text) + 1, size) << "length with the terminating NUL";
        }
    }
}

// The header allows the callback on the thread that calls the plugin only; from a
// plugin's own thread every code answers 0 and changes nothing, however often,
// and the calls on the right thread work as before afterwards.
TEST_F(PluginCallback, AnswersNothingOnAPluginsOwnThread) {
    const std::string record = lt::RecordKey("WindowList", "LumoPlugTarget");
    lt::RegDeleteTree(record);
    int nonZero = 0;
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            for (int code : {LUMO_REQ_IS_LAYERED, LUMO_REQ_SET_LAYERED, LUMO_REQ_SAVE_DWORD, LUMO_REQ_SAVE_STRING})
                if (Call(code, target.hwnd, code == LUMO_REQ_SET_LAYERED ? 1 : Text("PluginValue"), Text("x")) != 0)
                    ++nonZero;
        }
    });
    other.join();
    EXPECT_EQ(0, nonZero);
    EXPECT_FALSE(lt::Layered(target.hwnd));
    EXPECT_FALSE(lt::RegKeyExists(record));
    EXPECT_EQ(nullptr, engine.FindState(target.hwnd));

    EXPECT_EQ(1, Call(LUMO_REQ_SET_LAYERED, target.hwnd, 1));
    EXPECT_TRUE(lt::Layered(target.hwnd));
    EXPECT_EQ(1, Call(LUMO_REQ_SET_LAYERED, target.hwnd, 0));
    EXPECT_FALSE(lt::Layered(target.hwnd));
}

TEST_F(PluginCallback, UnknownCodesDoNothing) {
    for (int code : {0, 3, 9, 14, 100, -1}) {
        EXPECT_EQ(0, Call(code, target.hwnd, 1, 1)) << "code " << code;
        EXPECT_FALSE(lt::Layered(target.hwnd)) << "code " << code;
    }
    EXPECT_FALSE(lt::RegKeyExists(lt::Key("WindowList")));
    EXPECT_EQ(nullptr, engine.FindState(target.hwnd));
}

// A context the host did not hand out, or no longer holds, gets no answer and
// changes nothing: its pHost is whatever the plugin put there.
TEST_F(PluginCallback, ContextsNotHandedOutGetNoAnswer) {
    SetLayered(target.hwnd, 1, 50, 0, 0, 1);
    ASSERT_TRUE(lt::Layered(target.hwnd));
    lt::EngineRig other;
    other.plugins.LoadPlugins();
    PluginContext* stale = other.plugins.ContextOf(0);
    ASSERT_NE(nullptr, stale);
    other.plugins.UnloadPlugins();
    PluginContext forged{1, &rig.plugins}, copy = *context;
    struct Row {
        const char* name;
        PluginContext* context;
    } rows[] = {{"null", nullptr}, {"forged", &forged}, {"a copy of a live one", &copy}, {"unloaded slot", stale}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(0, PluginHostCallback(row.context, LUMO_REQ_IS_LAYERED, target.hwnd, 0, 0));
        EXPECT_EQ(0, PluginHostCallback(row.context, LUMO_REQ_SET_LAYERED, target.hwnd, 0, 0));
        EXPECT_TRUE(lt::Layered(target.hwnd));
        EXPECT_EQ(0, PluginHostCallback(row.context, LUMO_REQ_SAVE_DWORD, target.hwnd, Text("PluginValue"), 7));
        EXPECT_EQ(0, PluginHostCallback(row.context, LUMO_REQ_SAVE_STRING, target.hwnd, Text("PluginValue"), Text("x")));
        EXPECT_FALSE(lt::RegKeyExists(lt::Key("WindowList")));
    }
    EXPECT_EQ(1, Call(LUMO_REQ_IS_LAYERED, target.hwnd)) << "the handed-out context still answers";
}

// The SDK's sample plugin, loaded behind the configurable one.
TEST(KeepRateSample, KeepsChosenClassesAtTheirRate) {
    lt::HelperWindow kept = lt::StartHelper("kept", "--class LumoKeptClass");
    lt::HelperWindow loose = lt::StartHelper("loose", "--class LumoLooseClass");
    ASSERT_NE(nullptr, kept.hwnd);
    ASSERT_NE(nullptr, loose.hwnd);
    lt::RegWriteDword("Software\\LumoPlugins\\KeepRate", "LumoKeptClass", 45);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoKeptClass"), "IsUseUniqueTransparentRate", 1);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoKeptClass"), "UniqueLayeredRate", 90);
    lt::RegWriteString(lt::Key("Plugins"), "FileName1", lt::PluginPath("tplugin"));
    lt::RegWriteString(lt::Key("Plugins"), "FileName2", lt::PluginPath("keeprate"));
    lt::RegWriteDword(kCfg, "Window", HandleValue(kept.hwnd));
    lt::EngineRig rig;
    CEngine& engine = rig.engine;
    rig.plugins.LoadPlugins();
    ASSERT_EQ(TRUE, rig.plugins.Slot(1).m_bLoaded);

    auto set = [&](HWND h, int layered) {
        CWindowSetting s;
        s.Load(lt::ClassName(h).c_str(), lt::WindowText(h).c_str());
        engine.SetStatus(h, layered, s, 0);
    };
    set(kept.hwnd, 1);
    EXPECT_EQ(RateToAlpha(45), lt::Alpha(kept.hwnd)) << "the configured rate wins over the record's own";
    set(loose.hwnd, 1);
    EXPECT_EQ(RateToAlpha(70), lt::Alpha(loose.hwnd)) << "other classes keep theirs";
    set(kept.hwnd, 0);
    EXPECT_FALSE(lt::Layered(kept.hwnd)) << "opaque changes are left alone";

    lt::RegWriteDword(kCfg, "BeforeSetStatusApply", 0);
    lt::RegWriteDword(kCfg, "BeforeSetStatusContinue", 0);
    set(kept.hwnd, 1);
    EXPECT_FALSE(lt::Layered(kept.hwnd)) << "a veto of an earlier slot stands";
    rig.plugins.UnloadPlugins();
}

// A plugin's box takes the hook's notices in its modal loop: a window's
// creation or activation noticed there waits for the next tick, as the tick
// itself does, or its change would run the same pass inside the pass, a box each.
class NoticeInsideAPass : public IPluginPasses {
public:
    NoticeInsideAPass(CEngine& engine, HWND noticed) : m_engine(engine), m_noticed(noticed) {}
    void RunPass(PluginPass pass, const PassArgs&) override {
        if (pass == PluginPass::BeforeSetStatus && ++calls == 1) m_engine.ShownByNotice(m_noticed);
    }
    bool Handles(PluginPass pass) const override { return pass == PluginPass::BeforeSetStatus; }
    int calls = 0;

private:
    CEngine& m_engine;
    HWND m_noticed;
};

TEST(PluginPassNesting, ANoticeTakenInsideAPassWaitsForTheNextTick) {
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoNoticeInside"), "AutoLayeredMode", 1);
    lt::HelperWindow first = lt::StartHelper("noticed first", "--class LumoNoticeInside");
    lt::HelperWindow second = lt::StartHelper("noticed inside", "--class LumoNoticeInside");
    ASSERT_NE(nullptr, first.hwnd);
    ASSERT_NE(nullptr, second.hwnd);
    CEngine engine;
    NoticeInsideAPass plugin(engine, second.hwnd);
    engine.SetPlugins(&plugin);
    engine.ShownByNotice(first.hwnd);
    EXPECT_EQ(1, plugin.calls) << "no pass ran inside the pass";
    EXPECT_TRUE(lt::Layered(first.hwnd));
    EXPECT_FALSE(lt::Layered(second.hwnd));
    engine.ScanTick();
    EXPECT_TRUE(lt::Layered(second.hwnd)) << "met by the next tick";
    engine.SetPlugins(nullptr);
}

}  // namespace
