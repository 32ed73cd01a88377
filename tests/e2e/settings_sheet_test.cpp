// The settings sheet opened from the tray menu, driven from outside as a user
// would, and what it leaves in the registry and the running program.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"
#include "tests/support/settings_sheet.h"

namespace {

const int kApplyButton = 0x3021;
const int kHelpButton = 9;
const char kIntegerMessage[] = "整数を入力してください。";
const char kRangeMessage[] = "0 から 100 までの整数を入力してください。";

class SettingsSheet : public lt::LumoFixture {
protected:
    HWND Open() {
        HWND sheet = lt::OpenSettingsSheet(lumo);
        EXPECT_NE(nullptr, sheet) << "the sheet did not open";
        return sheet;
    }
    // Presses OK or Cancel and waits until the sheet and the command are done.
    void Close(HWND sheet, int button) {
        lt::PressSheetButton(sheet, button);
        ASSERT_TRUE(lt::WaitSheetClosed(sheet));
        lt::SendBounded(lumo.main, WM_NULL, 0, 0, 10000);
    }
    // The alpha a window toggled through the tray menu gets: the main window's default rate.
    int ToggledAlpha(HWND window) {
        Choose({VK_HOME, VK_RETURN});
        int alpha = -1;
        lt::WaitUntil([&] { return (alpha = lt::Alpha(window)) >= 0; }, 10000);
        Choose({VK_HOME, VK_RETURN});  // and back to opaque
        lt::WaitUntil([&] { return !lt::Layered(window); }, 10000);
        return alpha;
    }
    // A plugin that counts its loads, listed first.
    void ListCountingPlugin() { options.plugins = {lt::PluginPath("tplugin")}; }
    static DWORD Loads() {
        DWORD n = 0;
        lt::RegReadDword("Software\\LumoTest\\Plugin\\tplugin", "Loads", &n);
        return n;
    }
};

int Check(HWND page, int id) { return static_cast<int>(lt::SendBounded(GetDlgItem(page, id), BM_GETCHECK, 0, 0)); }
bool Shown(HWND dlg, int id) { return GetDlgItem(dlg, id) && IsWindowVisible(GetDlgItem(dlg, id)); }
int SliderPos(HWND page) { return lt::SliderPos(GetDlgItem(page, IDC_RATE_SLIDER)); }

DWORD Stored(const char* key, const char* name) {
    DWORD v = 0xDEAD;
    if (lt::RegValueType(lt::Key(key), name) != REG_DWORD) return 0xBAD;
    lt::RegReadDword(lt::Key(key), name, &v);
    return v;
}

// Every value of the keys, as type and bytes.
std::map<std::string, std::string> Snapshot(const std::vector<std::string>& keys) {
    std::map<std::string, std::string> all;
    for (const std::string& key : keys) {
        for (const std::string& name : lt::RegValueNames(lt::Key(key))) {
            DWORD size = 0;
            DWORD type = lt::RegValueType(lt::Key(key), name.c_str(), &size);
            std::string data;
            DWORD dw = 0;
            if (type == REG_DWORD && lt::RegReadDword(lt::Key(key), name.c_str(), &dw)) data = std::to_string(dw);
            else lt::RegReadString(lt::Key(key), name.c_str(), &data);
            all[key + "\\" + name] = std::to_string(type) + ":" + std::to_string(size) + ":" + data;
        }
    }
    return all;
}

TEST_F(SettingsSheet, ShowsItsPagesAndTheDefaultsAndStoresThem) {
    StartLumo();
    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(lt::kSheetTitle, lt::WindowText(sheet));
    EXPECT_EQ((std::vector<std::string>{"半透明化", "マウス", "プラグイン"}),
              lt::TabTexts(FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr)));
    EXPECT_TRUE(Shown(sheet, IDOK));
    EXPECT_TRUE(Shown(sheet, IDCANCEL));
    EXPECT_FALSE(Shown(sheet, kApplyButton));
    EXPECT_FALSE(Shown(sheet, kHelpButton));

    HWND main = lt::CurrentPage(sheet);
    EXPECT_EQ("70", lt::ControlText(GetDlgItem(main, IDC_RATE_EDIT)));
    EXPECT_EQ(70, SliderPos(main));
    struct Box { HWND page; int id; int checked; };
    HWND mouse = lt::ShowPage(sheet, 1);
    ASSERT_NE(nullptr, mouse);
    const Box defaults[] = {
        {main, IDC_DIALOG_FIRST, 1}, {main, IDC_DISLAYER_END, 0}, {main, IDC_HIDE_DISABLED, 1},
        {main, IDC_SHOW_NOTIFICATION, 1}, {mouse, IDC_USE_MOUSE, 1}, {mouse, IDC_USE_MOUSE_DEFAULT, 1},
        {mouse, IDC_USE_MOUSE_ALT, 0}, {mouse, IDC_USE_MOUSE_CTRL, 1}, {mouse, IDC_USE_MOUSE_SHIFT, 1},
    };
    for (const Box& b : defaults) EXPECT_EQ(b.checked, Check(b.page, b.id)) << "control " << b.id;

    // Without the wheel button the details are disabled, and kept.
    const int details[] = {IDC_USE_MOUSE_DEFAULT, IDC_USE_MOUSE_ALT, IDC_USE_MOUSE_CTRL, IDC_USE_MOUSE_SHIFT};
    for (int id : details) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(mouse, id))) << id;
    lt::SendBounded(GetDlgItem(mouse, IDC_USE_MOUSE), BM_CLICK, 0, 0);
    for (int id : details) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(mouse, id))) << id;
    Close(sheet, PSBTN_OK);

    struct Value { const char* key; const char* name; DWORD value; };
    const Value stored[] = {
        {"Mouse", "UseMouse", 0}, {"Mouse", "UseMouseDefault", 1}, {"Mouse", "UseMouseAlt", 0},
        {"Mouse", "UseMouseCtrl", 1}, {"Mouse", "UseMouseShift", 1},
        {"Setting", "AutoLayerDialogFirst", 1}, {"Setting", "AutoDisLayerEnd", 0},
        {"Setting", "ShowNotification", 1}, {"Setting", "HideDisabledMenuItem", 1},
        {"Setting", "DefaultLayeredRate", 70},
    };
    for (const Value& v : stored) EXPECT_EQ(v.value, Stored(v.key, v.name)) << v.key << "\\" << v.name;
}

// What the rate field says to each entry: at once, on OK and on a page switch,
// which both keep the sheet open on its first page.
TEST_F(SettingsSheet, RateEntryIsValidatedAndKeepsTheSheetOpen) {
    struct Entry { const char* typed; const char* atOnce; int slider; const char* onLeaving; };
    const Entry entries[] = {
        {"-", kIntegerMessage, 70, kIntegerMessage},
        {"101", kRangeMessage, 100, kRangeMessage},
        {"", "", 0, kIntegerMessage},
    };
    StartLumo();
    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    HWND page = lt::CurrentPage(sheet);
    HWND edit = GetDlgItem(page, IDC_RATE_EDIT);
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string("typed \"") + e.typed + "\"");
        lt::TypeInto(edit, e.typed);
        EXPECT_EQ(e.atOnce, lt::TakeBox(Pid(), *e.atOnce ? 10000 : 1000));
        // The typed keys are posted: without a box nothing shows they have been handled.
        EXPECT_TRUE(lt::WaitUntil([&] { return SliderPos(page) == e.slider; }, 5000)) << SliderPos(page);
        lt::PressSheetButton(sheet, PSBTN_OK);
        EXPECT_EQ(e.onLeaving, lt::TakeBox(Pid()));
        PostMessageA(sheet, PSM_SETCURSEL, 1, 0);
        EXPECT_EQ(e.onLeaving, lt::TakeBox(Pid()));
        lt::PumpFor(300);
        EXPECT_TRUE(IsWindowVisible(sheet));
        EXPECT_EQ(page, lt::CurrentPage(sheet));
        EXPECT_EQ(e.typed, lt::ControlText(edit));
    }
    lt::TypeInto(edit, "30");
    EXPECT_TRUE(lt::WaitUntil([&] { return SliderPos(page) == 30; }, 5000)) << SliderPos(page);
    Close(sheet, PSBTN_OK);
    EXPECT_EQ(30u, Stored("Setting", "DefaultLayeredRate"));
}

// Drags the slider's thumb with the real pointer and lets go until it rests at
// `target`; each release writes the edit field. False when it never got there.
bool DragSlider(HWND slider, HWND edit, int target) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const RECT thumb = lt::SliderThumb(slider), channel = lt::SliderChannel(slider);
        const POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        const int pos = lt::SliderPos(slider);
        if (pos == target && attempt > 0) return true;
        const LONG x = from.x + (target - pos) * (channel.right - channel.left) / 100;
        if (!lt::Drag(from, POINT{x, from.y}, [&] {
                return lt::ControlText(edit) == std::to_string(lt::SliderPos(slider));
            }))
            return false;
    }
    return lt::SliderPos(slider) == target;
}

// A mouse drag shows in the edit field and is stored; a keyboard move is not.
TEST_F(SettingsSheet, SliderDragSetsTheRateKeysDoNot) {
    lt::HelperWindow window = lt::StartHelper("透明度を見る窓", "--pos 700 100 300 200");
    ASSERT_NE(nullptr, window.hwnd);
    StartLumo();
    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    HWND page = lt::CurrentPage(sheet);
    HWND slider = GetDlgItem(page, IDC_RATE_SLIDER);
    for (int i = 0; i < 5; ++i) {
        PostMessageA(slider, WM_KEYDOWN, VK_RIGHT, 1);
        PostMessageA(slider, WM_KEYUP, VK_RIGHT, 0xC0000001);
    }
    ASSERT_TRUE(lt::WaitUntil([&] { return SliderPos(page) == 75; }, 5000)) << SliderPos(page);
    EXPECT_EQ("70", lt::ControlText(GetDlgItem(page, IDC_RATE_EDIT)));
    Close(sheet, PSBTN_OK);
    EXPECT_EQ(70u, Stored("Setting", "DefaultLayeredRate"));

    sheet = Open();
    ASSERT_NE(nullptr, sheet);
    page = lt::CurrentPage(sheet);
    ASSERT_TRUE(DragSlider(GetDlgItem(page, IDC_RATE_SLIDER), GetDlgItem(page, IDC_RATE_EDIT), 55));
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::ControlText(GetDlgItem(page, IDC_RATE_EDIT)) == "55"; }, 5000))
        << lt::ControlText(GetDlgItem(page, IDC_RATE_EDIT));
    Close(sheet, PSBTN_OK);
    EXPECT_EQ(55u, Stored("Setting", "DefaultLayeredRate"));
    EXPECT_EQ(140, ToggledAlpha(window.hwnd)) << "the main window takes over the rate";
}

// After OK the tray menu follows the stored switch at once: a window that may not be
// made translucent is listed grayed (choosing it does nothing) instead of left out.
TEST_F(SettingsSheet, MenuFollowsHideDisabledItemsAfterOk) {
    lt::HelperWindow plain = lt::StartHelper("普通の窓", "--pos 700 100 300 200");
    lt::HelperWindow disabled = lt::StartHelper("ファイルを開く", "--class #32770 --defview --pos 650 80 300 200");
    ASSERT_NE(nullptr, plain.hwnd);
    ASSERT_NE(nullptr, disabled.hwnd);
    StartLumo();
    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    lt::SendBounded(GetDlgItem(lt::CurrentPage(sheet), IDC_HIDE_DISABLED), BM_CLICK, 0, 0);
    Close(sheet, PSBTN_OK);
    EXPECT_EQ(0u, Stored("Setting", "HideDisabledMenuItem"));
    Choose({VK_HOME, VK_RETURN});
    lt::PumpFor(500);
    EXPECT_FALSE(lt::Layered(plain.hwnd)) << "the first item is the grayed one";
}

// "設定(&C)" chosen while the sheet is open brings that sheet forward; it still works.
TEST_F(SettingsSheet, ChosenAgainWhileOpenKeepsTheOneSheet) {
    StartLumo();
    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu);
    lt::PressKeys(menu, {VK_END, VK_UP, VK_UP, VK_UP, VK_RETURN});
    ASSERT_TRUE(lt::WaitMenuClosed(Pid()));
    lt::PumpFor(1000);
    EXPECT_EQ(1u, lt::FindWindows(Pid(), "#32770", lt::kSheetTitle).size());
    EXPECT_TRUE(IsWindowVisible(sheet));
    lt::TypeInto(GetDlgItem(lt::CurrentPage(sheet), IDC_RATE_EDIT), "45");
    Close(sheet, PSBTN_OK);
    EXPECT_EQ(45u, Stored("Setting", "DefaultLayeredRate"));
    EXPECT_TRUE(lumo.proc.Running());
}

// Cancel after changes on every page: the registry, the main window's rate and the plugins stay.
TEST_F(SettingsSheet, CancelChangesNothing) {
    lt::RegWriteDword(lt::Key("Setting"), "DefaultLayeredRate", 40);
    lt::RegWriteDword(lt::Key("Mouse"), "UseMouseAlt", 1);
    ListCountingPlugin();
    lt::HelperWindow window = lt::StartHelper("透明度を見る窓", "--pos 700 100 300 200");
    ASSERT_NE(nullptr, window.hwnd);
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([] { return Loads() == 1; }, 10000)) << Loads();
    const auto before = Snapshot({"Setting", "Mouse", "Plugins"});

    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    HWND main = lt::CurrentPage(sheet);
    lt::TypeInto(GetDlgItem(main, IDC_RATE_EDIT), "55");
    lt::SendBounded(GetDlgItem(main, IDC_DISLAYER_END), BM_CLICK, 0, 0);
    HWND mouse = lt::ShowPage(sheet, 1);
    ASSERT_NE(nullptr, mouse);
    lt::SendBounded(GetDlgItem(mouse, IDC_USE_MOUSE), BM_CLICK, 0, 0);
    HWND plugins = lt::ShowPage(sheet, 2);
    ASSERT_NE(nullptr, plugins);
    HWND list = GetDlgItem(plugins, IDC_PLUGIN_LIST);
    ASSERT_EQ(1, lt::ListViewCount(list));
    lt::SelectListViewRows(list, {0});
    lt::PressButton(plugins, IDC_PLUGIN_DELETE);
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::ListViewCount(list) == 0; }, 5000));
    Close(sheet, PSBTN_CANCEL);

    EXPECT_EQ(before, Snapshot({"Setting", "Mouse", "Plugins"}));
    EXPECT_EQ(1u, Loads()) << "no reload";
    EXPECT_EQ(102, ToggledAlpha(window.hwnd)) << "the main window keeps its rate";
}

// OK reloads the plugins when the plugin page was not shown in the run or one
// of its list commands was used, even one that moved nothing.
TEST_F(SettingsSheet, OkReloadsPluginsUnlessThePageWasShownAndLeftAlone) {
    struct Run { const char* name; bool showPage; int command; DWORD loadsAfter; };
    const Run runs[] = {
        {"page shown, no command", true, 0, 1},
        {"page not shown", false, 0, 2},
        {"down on the last row", true, IDC_PLUGIN_DOWN, 3},
        {"up on the first row", true, IDC_PLUGIN_UP, 4},
    };
    ListCountingPlugin();
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([] { return Loads() == 1; }, 10000)) << Loads();
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        HWND sheet = Open();
        ASSERT_NE(nullptr, sheet);
        if (r.showPage) {
            HWND page = lt::ShowPage(sheet, 2);
            ASSERT_NE(nullptr, page);
            HWND list = GetDlgItem(page, IDC_PLUGIN_LIST);
            if (r.command) {
                lt::SelectListViewRows(list, {0});
                lt::PressButton(page, r.command);
                lt::SendBounded(page, WM_NULL, 0, 0);
                EXPECT_EQ(0, lt::ListViewSelected(list));
            }
        }
        Close(sheet, PSBTN_OK);
        EXPECT_EQ(r.loadsAfter, Loads());
        std::string first;
        EXPECT_TRUE(lt::RegReadString(lt::Key("Plugins"), "FileName1", &first));
        EXPECT_EQ(lt::BinPath("tplugin.dll"), first);
    }
}

// The pictures of docs/ (scripts/screenshots.sh): each page of the sheet.
TEST_F(SettingsSheet, ScreenshotsForDocs) {
    // The default settings: no plugin listed.
    StartLumo();
    HWND sheet = Open();
    ASSERT_NE(nullptr, sheet);
    SetCursorPos(1200, 900);
    const char* const shots[] = {"settings-main.bmp", "settings-mouse.bmp", "settings-plugins.bmp"};
    for (int i = 0; i < 3; ++i) {
        HWND page = lt::ShowPage(sheet, i);
        ASSERT_NE(nullptr, page);
        lt::PumpFor(500);
        RECT rc{};
        GetWindowRect(sheet, &rc);
        EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath(shots[i]), rc)) << shots[i];
    }
    Close(sheet, PSBTN_CANCEL);
}

}  // namespace
