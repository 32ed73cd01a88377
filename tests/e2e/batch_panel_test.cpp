// The batch change panel as a user drives it: opened from the tray menu, rows
// selected in its list, the slider dragged with the real pointer, a row
// double-clicked; the windows are helper windows of another program.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"

namespace {

const char kPanelCaption[] = "まとめて変更パネル";
const char kSettingSuffix[] = " - 半透明化の設定";
const char kPlugin[] = "Software\\LumoTest\\Plugin\\tplugin";
// From a fresh menu: 終了, バージョン情報, その他, 設定, then the panel above the separator.
const std::vector<UINT> kPanelItem = {VK_END, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN};

std::string Record(const char* cls) { return lt::RecordKey("WindowList", cls); }

DWORD LastLayered(const char* cls) {
    DWORD v = 9;
    return lt::RegReadDword(Record(cls), "IsLastLayered", &v) ? v : 9;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += "[" + t + "]";
    return all;
}

// Where the pointer lets go of the slider's thumb.
enum class Drop { Here, AboveTop, BelowBottom };

class BatchPanel : public lt::LumoFixture {
protected:
    void LoadTestPlugin() { options.plugins = {lt::PluginPath("tplugin")}; }
    // The tray menu's command; the new panel's list and slider.
    void OpenPanel() {
        HWND old = panel;
        ASSERT_NO_FATAL_FAILURE(Choose(kPanelItem));
        ASSERT_TRUE(lt::WaitUntil([&] {
            for (HWND h : lt::FindWindows(Pid(), "#32770", kPanelCaption))
                if (h != old && IsWindowVisible(h)) { panel = h; return true; }
            return false;
        }, 10000)) << "the panel did not open";
        list = GetDlgItem(panel, IDC_BATCH_LIST);
        slider = GetDlgItem(panel, IDC_BATCH_SLIDER);
        Sync();
    }
    // Returns once the panel's thread is free again, or is waiting on a send
    // of its own to another program (it answers sends meanwhile).
    void Sync() {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    }
    std::vector<std::string> Rows() const { return lt::ListViewTexts(list); }
    // The panel is shown before its list is filled, and a Sync() is answered
    // while the fill waits on a window's icon: rows can still be coming.
    bool WaitRows(const std::string& joined) const {
        return lt::WaitUntil([&] { return Joined(Rows()) == joined; }, 10000);
    }
    void Select(const std::vector<const char*>& titles) {
        lt::WaitUntil([&] {
            for (const char* title : titles)
                if (lt::ListViewRow(list, title) < 0) return false;
            return true;
        }, 10000);
        std::vector<int> rows;
        for (const char* title : titles) {
            rows.push_back(lt::ListViewRow(list, title));
            ASSERT_NE(-1, rows.back()) << title << " not listed in " << Joined(Rows());
        }
        ASSERT_TRUE(lt::SelectListViewRows(list, rows));
        Sync();
    }
    // Sent, not posted: a send is answered before any posted message, so a
    // Sync() after a post could return before the rebuild even began.
    // Returns once the rebuild's first slice is in; WaitRows() sees the rest.
    void Refresh() {
        DWORD_PTR ignored = 0;
        ASSERT_TRUE(SendMessageTimeoutA(panel, WM_COMMAND, MAKEWPARAM(IDC_BATCH_REFRESH, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(GetDlgItem(panel, IDC_BATCH_REFRESH)),
                                        SMTO_ABORTIFHUNG, 20000, &ignored))
            << "the refresh did not finish";
    }
    // Puts the thumb at `start` (which notifies nobody), then presses it with
    // the pointer and lets go where `drop` says.
    void ReleaseSlider(int start, Drop drop) {
        SendMessageA(slider, TBM_SETPOS, TRUE, start);
        RECT thumb = lt::SliderThumb(slider), track{};
        GetWindowRect(slider, &track);
        POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        POINT to = from;
        if (drop == Drop::AboveTop) to.y = track.top - 30;
        if (drop == Drop::BelowBottom) to.y = track.bottom + 30;
        ASSERT_TRUE(lt::PointerDrag(slider, from, to)) << "the thumb did not take the drag";
        Sync();
    }
    void DoubleClickRow(const char* title) {
        int row = lt::ListViewRow(list, title);
        ASSERT_NE(-1, row) << title;
        RECT rc = lt::ListViewRowRect(list, row);
        ASSERT_TRUE(lt::PointerDoubleClick(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
    }

    HWND panel = nullptr, list = nullptr, slider = nullptr;
};

// Only windows the panel can change, front to back; a window that stopped
// answering is listed too and does not hold the panel up. Each opening
// replaces the last panel, owned by the main window.
TEST_F(BatchPanel, ListsTheChangeableWindowsFrontToBack) {
    lt::RegWriteDword(Record("LumoBatchNoMenu"), "DisableMenu", 1);
    lt::RegWriteDword(Record("LumoBatchHidden"), "HideMenuItem", 1);
    const char* const args = "--pos 420 60 300 200";
    lt::HelperWindow hung = lt::StartHelper("止まった窓", std::string("--hang-after 300 ") + args);
    lt::HelperWindow back = lt::StartHelper("後ろの窓", args);
    std::vector<lt::HelperWindow> unlisted;
    for (const char* a : {"--hidden", "--disabled", "--class LumoBatchNoMenu", "--class LumoBatchHidden",
                          "--class #32770 --defview", "--class #32770 --item-dialog DUIViewWndClassName",
                          "--per-pixel 30"})
        unlisted.push_back(lt::StartHelper(std::string("載らない窓 ") + a, std::string(a) + " " + args));
    lt::HelperWindow front = lt::StartHelper("前の窓", args);
    ASSERT_NE(nullptr, front.hwnd);
    for (const lt::HelperWindow& w : unlisted) ASSERT_NE(nullptr, w.hwnd);
    lt::PumpFor(500);
    StartLumo();

    const DWORD start = GetTickCount();
    OpenPanel();
    EXPECT_TRUE(WaitRows("[前の窓][後ろの窓][止まった窓]")) << Joined(Rows());
    EXPECT_LT(GetTickCount() - start, 8000u) << "the list is complete in time";
    EXPECT_EQ(lumo.main, GetWindow(panel, GW_OWNER));
    EXPECT_TRUE(GetWindowLongA(panel, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    HWND first = panel;
    OpenPanel();
    EXPECT_FALSE(IsWindow(first)) << "the earlier panel is destroyed";
    EXPECT_EQ(1u, lt::FindWindows(lumo.proc.Pid(), "#32770", kPanelCaption).size());
}

// The slider shows 100 - the mean rate of the selected rows.
TEST_F(BatchPanel, SelectionPutsTheSliderAtTheMeanRate) {
    // Own rates 70 and 80 read back as 69 and 80 from the alphas 178 and 204.
    for (auto [cls, rate] : {std::pair<const char*, DWORD>{"LumoBatch70", 70}, {"LumoBatch80", 80}}) {
        lt::RegWriteDword(Record(cls), "AutoLayeredMode", 1);
        lt::RegWriteDword(Record(cls), "IsUseUniqueTransparentRate", 1);
        lt::RegWriteDword(Record(cls), "UniqueLayeredRate", rate);
    }
    lt::HelperWindow at69 = lt::StartHelper("率69の窓", "--class LumoBatch70 --pos 420 60 300 200");
    lt::HelperWindow at80 = lt::StartHelper("率80の窓", "--class LumoBatch80 --pos 440 80 300 200");
    lt::HelperWindow opaque = lt::StartHelper("不透明の窓", "--pos 460 100 300 200");
    ASSERT_NE(nullptr, opaque.hwnd);
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Alpha(at69.hwnd) == 178 && lt::Alpha(at80.hwnd) == 204; }, 10000));
    OpenPanel();
    struct { std::vector<const char*> titles; int position; } cases[] = {
        {{"率69の窓", "率80の窓"}, 25},
        {{"不透明の窓"}, 0},
        {{"率69の窓"}, 31},
        {{"率69の窓", "率80の窓", "不透明の窓"}, 17},
    };
    for (auto& c : cases) {
        Select(c.titles);
        EXPECT_EQ(c.position, lt::SliderPos(slider)) << c.titles.size() << " rows from " << c.titles[0];
    }
    EXPECT_EQ(178, lt::Alpha(at69.hwnd)) << "selecting changes no window";
    EXPECT_EQ(204, lt::Alpha(at80.hwnd));
    EXPECT_FALSE(lt::Layered(opaque.hwnd));
}

// Releasing the slider applies its position to every selected window.
struct ReleaseCase {
    const char* name;
    int start;
    Drop drop;
    int shown;  // the slider's position afterwards
    int alpha;  // -1: opaque
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class BatchPanelRelease : public BatchPanel, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BatchPanelRelease, AppliesToEverySelectedWindow) {
    const ReleaseCase& c = GetParam();
    lt::RegWriteDword(Record("LumoBatchA"), "AutoLayeredMode", 1);
    lt::HelperWindow layered = lt::StartHelper("半透明の窓", "--class LumoBatchA --pos 420 60 300 200");
    // A 64-bit program's window beside a 32-bit one's: both listed, both changed alike.
    lt::HelperWindow opaque = lt::StartHelper(64, "不透明の窓", "--class LumoBatchB --pos 440 80 300 200");
    lt::HelperWindow other = lt::StartHelper("選ばない窓", "--class LumoBatchC --pos 460 100 300 200");
    ASSERT_NE(nullptr, other.hwnd);
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(layered.hwnd); }, 10000));
    OpenPanel();
    Select({"半透明の窓", "不透明の窓"});

    ReleaseSlider(c.start, c.drop);
    EXPECT_EQ(c.shown, lt::SliderPos(slider));
    for (HWND h : {layered.hwnd, opaque.hwnd}) {
        if (c.alpha < 0) {
            EXPECT_TRUE(lt::WaitUntil([&] { return !lt::Layered(h); }, 5000)) << lt::WindowText(h);
        } else {
            EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(h) == c.alpha; }, 5000))
                << lt::WindowText(h) << " alpha " << lt::Alpha(h);
        }
    }
    // Saved just after each window changes: the send that waits on a window
    // lets the program answer other sends, so a window can be seen changed first.
    const DWORD last = c.alpha < 0 ? 0 : 1;
    for (const char* cls : {"LumoBatchA", "LumoBatchB"})
        EXPECT_TRUE(lt::WaitUntil([&] { return LastLayered(cls) == last; }, 5000)) << cls << " " << LastLayered(cls);
    EXPECT_FALSE(lt::Layered(other.hwnd)) << "the unselected window stays as it was";
    EXPECT_EQ(9u, LastLayered("LumoBatchC"));
    DWORD rate = 0;
    EXPECT_FALSE(lt::RegReadDword(Record("LumoBatchA"), "UniqueLayeredRate", &rate) && rate != 0)
        << "the applied rate is not stored";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchPanelRelease,
    ::testing::Values(ReleaseCase{"TopMakesOpaque", 40, Drop::AboveTop, 0, -1},
                      ReleaseCase{"BottomCountsAs95", 40, Drop::BelowBottom, 100, 12},
                      ReleaseCase{"At97CountsAs95", 97, Drop::Here, 97, 12},
                      ReleaseCase{"At40GivesRate60", 40, Drop::Here, 40, 153}),
    [](const ::testing::TestParamInfo<ReleaseCase>& param) { return std::string(param.param.name); });

// A window the engine must leave alone does not stop the others.
TEST_F(BatchPanel, RefusedWindowsAreLeftAloneAndTheRestChange) {
    LoadTestPlugin();
    lt::RegWriteDword(Record("LumoBatchLocked"), "DisableSetting", 1);
    lt::HelperWindow locked = lt::StartHelper("設定不可の窓", "--class LumoBatchLocked --pos 420 60 300 200");
    lt::HelperWindow vetoed = lt::StartHelper("拒まれる窓", "--class LumoBatchVetoed --pos 440 80 300 200");
    lt::HelperWindow plain = lt::StartHelper("変わる窓", "--class LumoBatchPlain --pos 460 100 300 200");
    ASSERT_NE(nullptr, plain.hwnd);
    lt::RegWriteDword(kPlugin, "Window", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(vetoed.hwnd)));
    lt::RegWriteDword(kPlugin, "BeforeSetStatusContinue", 0);
    StartLumo();
    OpenPanel();
    Select({"設定不可の窓", "拒まれる窓", "変わる窓"});
    ReleaseSlider(40, Drop::Here);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(plain.hwnd) == 153; }, 5000)) << lt::Alpha(plain.hwnd);
    EXPECT_FALSE(lt::Layered(locked.hwnd));
    EXPECT_FALSE(lt::Layered(vetoed.hwnd));
    DWORD calls = 0;
    EXPECT_TRUE(lt::RegReadDword(kPlugin, "BeforeSetStatusCalls", &calls) && calls >= 1) << "the plugin was asked";
}

TEST_F(BatchPanel, ReleaseWithNoSelectionChangesNothing) {
    lt::RegWriteDword(Record("LumoBatchA"), "AutoLayeredMode", 1);
    lt::HelperWindow layered = lt::StartHelper("半透明の窓", "--class LumoBatchA --pos 420 60 300 200");
    lt::HelperWindow opaque = lt::StartHelper("不透明の窓", "--class LumoBatchB --pos 440 80 300 200");
    ASSERT_NE(nullptr, opaque.hwnd);
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Alpha(layered.hwnd) == 178; }, 10000));
    const DWORD lastBefore = LastLayered("LumoBatchA");
    OpenPanel();
    ReleaseSlider(40, Drop::Here);
    lt::PumpFor(300);
    EXPECT_EQ(178, lt::Alpha(layered.hwnd));
    EXPECT_FALSE(lt::Layered(opaque.hwnd));
    EXPECT_EQ(lastBefore, LastLayered("LumoBatchA"));
    EXPECT_EQ(9u, LastLayered("LumoBatchB"));
}

// Only letting go of the mouse applies: keys move the thumb and nothing else.
TEST_F(BatchPanel, KeyboardMovesChangeNothing) {
    lt::HelperWindow w = lt::StartHelper("鍵の窓", "--class LumoBatchA --pos 420 60 300 200");
    ASSERT_NE(nullptr, w.hwnd);
    StartLumo();
    OpenPanel();
    Select({"鍵の窓"});
    // Sent, so each key has been handled, with all it notifies, when its send
    // returns: a Sync() would be answered before posted keys.
    for (UINT key : {VK_END, VK_UP}) {
        lt::SendBounded(slider, WM_KEYDOWN, key, 1, 10000);
        lt::SendBounded(slider, WM_KEYUP, key, 0xC0000001, 10000);
    }
    lt::PumpFor(300);
    EXPECT_EQ(99, lt::SliderPos(slider)) << "the keys reached the slider";
    EXPECT_FALSE(lt::Layered(w.hwnd));
    EXPECT_EQ(9u, LastLayered("LumoBatchA"));
}

// A listed window that closes: its row still stands until the refresh, and
// acting on it leaves it out while the other selected rows are served.
TEST_F(BatchPanel, ClosedWindowIsSkippedUntilRefreshRemovesIt) {
    LoadTestPlugin();
    lt::HelperWindow closing = lt::StartHelper("閉じる窓", "--class LumoBatchA --pos 420 60 300 200");
    lt::HelperWindow staying = lt::StartHelper("残る窓", "--class LumoBatchB --pos 440 80 300 200");
    ASSERT_NE(nullptr, staying.hwnd);
    StartLumo();
    OpenPanel();
    ASSERT_TRUE(WaitRows("[残る窓][閉じる窓]")) << Joined(Rows());
    closing.Close();
    EXPECT_EQ("[残る窓][閉じる窓]", Joined(Rows()));

    Select({"閉じる窓", "残る窓"});
    ReleaseSlider(40, Drop::Here);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(staying.hwnd) == 153; }, 5000)) << lt::Alpha(staying.hwnd);
    Sync();  // the closed window's row comes after it
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(Record(""), "IsLastLayered"))
        << "nothing saved for a window without a name";

    // Input is handled in order: once the second double click has run its
    // command, the first one has been handled too.
    DoubleClickRow("閉じる窓");
    DoubleClickRow("残る窓");
    DWORD calls = 0;
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::RegReadDword(kPlugin, "MouseClickCalls", &calls) && calls > 0; }, 5000));
    Sync();
    EXPECT_EQ(1u, calls) << "no window command for the closed window";

    ASSERT_NO_FATAL_FAILURE(Refresh());
    EXPECT_TRUE(WaitRows("[残る窓]")) << Joined(Rows());
    EXPECT_TRUE(lumo.proc.Running());
}

// A double click runs the window command for the row, which opens the
// window's settings dialog unless a plugin stops it in its MouseClick pass.
class BatchPanelDoubleClick : public BatchPanel, public ::testing::WithParamInterface<int> {};

TEST_P(BatchPanelDoubleClick, OpensTheSettingsDialogUnlessAPluginStopsIt) {
    const int proceed = GetParam();
    LoadTestPlugin();
    lt::HelperWindow target = lt::StartHelper("設定する窓", "--class LumoBatchA --pos 420 60 300 200");
    lt::HelperWindow other = lt::StartHelper("ほかの窓", "--class LumoBatchB --pos 440 80 300 200");
    ASSERT_NE(nullptr, other.hwnd);
    lt::RegWriteDword(kPlugin, "Window", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(target.hwnd)));
    lt::RegWriteDword(kPlugin, "MouseClickContinue", static_cast<DWORD>(proceed));
    StartLumo();
    OpenPanel();

    DoubleClickRow("設定する窓");
    DWORD calls = 0;
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::RegReadDword(kPlugin, "MouseClickCalls", &calls) && calls == 1; }, 5000))
        << "the MouseClick pass ran once for the row's window: " << calls;
    Sync();  // the command that ran the pass has finished
    const std::string caption = std::string("設定する窓") + kSettingSuffix;
    if (proceed) {
        HWND dialog = lt::WaitForWindow(lumo.proc.Pid(), "#32770", caption.c_str(), 5000);
        ASSERT_NE(nullptr, dialog) << "the settings dialog opens";
        EXPECT_TRUE(IsWindowVisible(dialog));
    } else {
        EXPECT_TRUE(lt::FindWindows(lumo.proc.Pid(), "#32770", caption.c_str()).empty()) << "the plugin stopped the command";
    }
    EXPECT_TRUE(lt::FindWindows(lumo.proc.Pid(), "#32770", (std::string("ほかの窓") + kSettingSuffix).c_str()).empty());
}

INSTANTIATE_TEST_SUITE_P(Plugin, BatchPanelDoubleClick, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param ? "Continues" : "ClearsContinue";
                         });

// The panel changes the rate only: a stored colour key stays in use.
TEST_F(BatchPanel, StoredColourKeyStaysInUse) {
    const COLORREF key = RGB(0, 255, 0);
    lt::RegWriteDword(Record("LumoBatchKeyed"), "IsUseColorKey", 1);
    lt::RegWriteDword(Record("LumoBatchKeyed"), "ColorKey", key);
    lt::HelperWindow keyed = lt::StartHelper("色の窓", "--class LumoBatchKeyed --pos 420 60 300 200");
    ASSERT_NE(nullptr, keyed.hwnd);
    StartLumo();
    OpenPanel();
    Select({"色の窓"});
    ReleaseSlider(40, Drop::Here);
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Alpha(keyed.hwnd) == 153; }, 5000)) << lt::Alpha(keyed.hwnd);
    COLORREF read = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(keyed.hwnd, &read, &alpha, &flags));
    EXPECT_EQ(static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA), flags);
    EXPECT_EQ(key, read);
}

TEST_F(BatchPanel, ScreenshotForDocs) {
    // The default settings, two rows selected.
    const std::vector<lt::DemoWindow> shown = {
        {"作業メモ.txt - テキストエディタ", 420, 60, 420, 300},
        {"議事録.txt - テキストエディタ", 460, 100, 420, 300},
        {"売上集計.csv - 表計算", 500, 140, 420, 300},
        {"ホームページ - ブラウザ", 540, 180, 420, 300},
        {"コマンド プロンプト", 580, 220, 420, 300},
    };
    options.plugins = {lt::PlanDemoWindows(shown)};
    StartLumo();
    for (HWND h : lt::WaitForDemoWindows(Pid(), shown)) ASSERT_NE(nullptr, h);
    OpenPanel();
    ASSERT_TRUE(lt::MakeForeground(panel));
    Select({"議事録.txt - テキストエディタ", "作業メモ.txt - テキストエディタ"});
    lt::PumpFor(500);
    RECT rc{};
    GetWindowRect(panel, &rc);
    InflateRect(&rc, 8, 8);
    if (rc.left < 0) rc.left = 0;
    if (rc.top < 0) rc.top = 0;
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("batch-panel.bmp"), rc));
}

}  // namespace
