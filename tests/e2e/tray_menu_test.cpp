// The tray menu driven as a user drives it: the real tray callback opens the
// menu, posted keys choose an item.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

const char kExitQuestion[] = "全てのウィンドウの半透明化を解除しますか？";
const char kTaskbar[] = "タスクバー";
const int kDefaultAlpha = 178;  // DefaultLayeredRate 70

// Keys from a freshly opened menu (nothing highlighted) to an item.
const std::vector<UINT> kFirstItem = {VK_HOME, VK_RETURN};
const std::vector<UINT> kExit = {VK_END, VK_RETURN};
const std::vector<UINT> kVersion = {VK_END, VK_UP, VK_RETURN};
// その他 (third from the end), then the fourth item of the submenu.
const std::vector<UINT> kQuestionnaire = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
const std::vector<UINT> kHelp = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_RETURN};
const std::vector<UINT> kWeb = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
const std::vector<UINT> kMail = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_END, VK_RETURN};

// Not the first start, so no help window joins the window list.
class TrayMenu : public lt::LumoFixture {
protected:
    HWND Taskbar() const { return FindWindowA("Shell_TrayWnd", nullptr); }
};

TEST_F(TrayMenu, OnlyTheRightButtonOpensIt) {
    StartLumo();
    for (UINT mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
                       WM_MBUTTONDOWN})
        PostMessageA(lumo.main, WM_USER + 5, 166, mouse);
    lt::PumpFor(700);
    EXPECT_TRUE(lt::MenuWindows(Pid()).empty());
    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu);
    lt::PressKeys(menu, {VK_ESCAPE});
    EXPECT_TRUE(lt::WaitMenuClosed(Pid()));
    EXPECT_TRUE(IsWindow(lumo.main));
}

// Right-clicks that arrive while the menu is shown open no second one; once it
// is closed the next one opens it again.
TEST_F(TrayMenu, OneMenuAtATime) {
    StartLumo();
    for (int i = 0; i < 50; ++i) PostMessageA(lumo.main, WM_USER + 5, 166, WM_RBUTTONDOWN);
    ASSERT_TRUE(lt::WaitUntil([&] { return !lt::MenuWindows(Pid()).empty(); }, 5000));
    lt::PumpFor(1500);
    const std::vector<HWND> menus = lt::MenuWindows(Pid());
    ASSERT_EQ(1u, menus.size());
    lt::PressKeys(menus.front(), {VK_ESCAPE});
    ASSERT_TRUE(lt::WaitMenuClosed(Pid()));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::MenuWindows(Pid()).empty()) << "no right-click was kept for later";

    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu) << "the guard is released";
    lt::PressKeys(menu, {VK_ESCAPE});
    EXPECT_TRUE(lt::WaitMenuClosed(Pid()));
}

class TrayMenuOfBoth : public lt::HelperBitsFixture {};

TEST_P(TrayMenuOfBoth, WindowItemTogglesItsWindow) {
    lt::HelperWindow w = Helper("切り替える窓");
    ASSERT_NE(nullptr, w.hwnd);
    StartLumo();
    Choose(kFirstItem);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(w.hwnd) == kDefaultAlpha; }, 10000)) << lt::Alpha(w.hwnd);
    Choose(kFirstItem);
    EXPECT_TRUE(lt::WaitUntil([&] { return !lt::Layered(w.hwnd); }, 10000));
    // The state is saved just after the window changes.
    DWORD last = 9;
    EXPECT_TRUE(lt::WaitUntil([&] {
        return lt::RegReadDword(lt::RecordKey("WindowList", "LumoTestWindow"), "IsLastLayered", &last) && last == 0;
    }, 10000)) << last;
}

LT_OVER_HELPER_BITS(TrayMenuOfBoth);

// A title's '&' is no mnemonic: typing the letter after it chooses nothing.
TEST_F(TrayMenu, TitleWithAnAmpersandIsNoMnemonic) {
    lt::HelperWindow w = lt::StartHelper("Q&W");
    ASSERT_NE(nullptr, w.hwnd);
    StartLumo();
    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu);
    PostMessageA(menu, WM_CHAR, 'w', 1);
    lt::PumpFor(500);
    EXPECT_FALSE(lt::MenuWindows(Pid()).empty()) << "the menu stays open";
    lt::PressKeys(menu, {VK_ESCAPE});
    ASSERT_TRUE(lt::WaitMenuClosed(Pid()));
    lt::PumpFor(300);
    EXPECT_FALSE(lt::Layered(w.hwnd));
}

// Which windows the list holds, seen through the first item: choosing a grayed
// item changes nothing (the plain window is the second item then), a window
// that is not listed lets the plain window below it come first.
struct ListCase {
    const char* name;
    DWORD hideDisabled;
    const char* topArgs;     // the window on top of the plain one
    const char* recordKey;   // its record, with one value set to 1 (or null)
    const char* recordValue;
    bool topGrayed;          // else: not listed
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class TrayMenuList : public TrayMenu, public ::testing::WithParamInterface<ListCase> {};

TEST_P(TrayMenuList, FirstItem) {
    const ListCase& c = GetParam();
    lt::RegWriteDword(lt::Key("Setting"), "HideDisabledMenuItem", c.hideDisabled);
    if (c.recordKey) lt::RegWriteDword(lt::Key(c.recordKey), c.recordValue, 1);
    lt::HelperWindow plain = lt::StartHelper("普通の窓", "--pos 50 50 300 200");
    lt::HelperWindow top = lt::StartHelper("上の窓", c.topArgs);
    ASSERT_NE(nullptr, plain.hwnd);
    ASSERT_NE(nullptr, top.hwnd);
    const bool topLayered = lt::Layered(top.hwnd);  // one that draws itself, and stays so
    StartLumo();

    Choose(kFirstItem);
    if (c.topGrayed) {
        lt::PumpFor(500);
        EXPECT_FALSE(lt::Layered(plain.hwnd)) << "the grayed first item does nothing";
        Choose({VK_HOME, VK_DOWN, VK_RETURN});
    }
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(plain.hwnd) == kDefaultAlpha; }, 10000)) << "the plain window is chosen";
    EXPECT_EQ(topLayered, lt::Layered(top.hwnd));
    DWORD failures = 0;
    EXPECT_FALSE(lt::RegReadDword("Software\\LumoTest\\PerPixel\\上の窓", "Failures", &failures)) << "its drawing went on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayMenuList,
    ::testing::Values(
        ListCase{"FileDialogGrayed", 0, "--class #32770 --defview", nullptr, nullptr, true},
        ListCase{"FileDialogHidden", 1, "--class #32770 --defview", nullptr, nullptr, false},
        ListCase{"ItemDialogGrayed", 0, "--class #32770 --item-dialog DUIViewWndClassName", nullptr, nullptr, true},
        ListCase{"DrawsItselfGrayed", 0, "--class LumoDrawnItem --per-pixel 30", nullptr, nullptr, true},
        ListCase{"DrawsItselfHidden", 1, "--class LumoDrawnItem --per-pixel 30", nullptr, nullptr, false},
        ListCase{"HideMenuItem", 0, "--class LumoHiddenItem", "WindowList\\LumoHiddenItem", "HideMenuItem", false},
        ListCase{"DisableMenuGrayedWithHideOn", 1, "--class LumoGrayItem", "WindowList\\LumoGrayItem", "DisableMenu", true}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

TEST_F(TrayMenu, TaskbarItemFlipsAndFlipsBackCtrlDoesNothing) {
    StartLumo();
    const std::string record = lt::RecordKey("Special", kTaskbar);
    ASSERT_NE(nullptr, Taskbar());
    auto lastLayered = [&] {
        DWORD v = 9;
        return lt::RegReadDword(record, "IsLastLayered", &v) ? static_cast<int>(v) : -1;
    };

    Choose(kFirstItem);  // no window items: the menu begins with タスクバー
    EXPECT_EQ(1, lastLayered());
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(Taskbar()); }, 10000)) << "the scan follows the flag";

    // Pressed while the menu is open, so the menu's own thread sees it before the
    // posted keys. The menu chooses on the character CR, which Return with Ctrl
    // held does not make (it makes LF): post the CR itself.
    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu);
    lt::SendKey(VK_CONTROL, true);
    lt::PumpFor(300);
    lt::PressKeys(menu, {VK_HOME});
    PostMessageA(menu, WM_CHAR, '\r', 1);
    EXPECT_TRUE(lt::WaitMenuClosed(Pid()));
    lt::SendKey(VK_CONTROL, false);
    lt::PumpFor(300);
    EXPECT_EQ(1, lastLayered()) << "with Ctrl held nothing changes";
    EXPECT_TRUE(lt::Layered(Taskbar()));

    Choose(kFirstItem);
    EXPECT_EQ(0, lastLayered());
    EXPECT_TRUE(lt::WaitUntil([&] { return !lt::Layered(Taskbar()); }, 10000));
}

TEST_F(TrayMenu, VersionDialogOpensAndCloses) {
    StartLumo();
    Choose(kVersion);
    HWND about = lt::WaitForWindow(Pid(), "#32770", "ルーモのバージョン情報");
    ASSERT_NE(nullptr, about);
    EXPECT_EQ(lumo.main, GetWindow(about, GW_OWNER));
    lt::PressButton(about, IDOK);
    EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(about); }, 5000));
    EXPECT_TRUE(lumo.proc.Running());
}

struct ExitCase {
    const char* name;
    DWORD autoDisLayerEnd;
    int answer;      // 0: no question expected
    bool restored;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class TrayMenuExit : public TrayMenu, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TrayMenuExit, RestoresOrAsks) {
    const ExitCase& c = GetParam();
    lt::RegWriteDword(lt::Key("Setting"), "AutoDisLayerEnd", c.autoDisLayerEnd);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoTestWindow"), "AutoLayeredMode", 1);
    lt::RegWriteDword(lt::RecordKey("Special", kTaskbar), "IsLastLayered", 1);
    lt::HelperWindow w = lt::StartHelper("半透明の窓"), w64 = lt::StartHelper(64, "半透明の64ビットの窓");
    ASSERT_NE(nullptr, w.hwnd);
    ASSERT_NE(nullptr, w64.hwnd);
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(w.hwnd) && lt::Layered(w64.hwnd) && lt::Layered(Taskbar()); },
                              5000));
    DWORD message = 0;
    ASSERT_TRUE(lt::RegReadDword(lt::Key("Setting"), "Message", &message));

    Choose(kExit);
    if (c.answer) {
        HWND box = lt::FindMessageBox(Pid());
        ASSERT_NE(nullptr, box);
        lt::MessageBoxInfo info = lt::ReadMessageBox(box);
        EXPECT_EQ("ルーモ", info.caption);
        EXPECT_EQ(kExitQuestion, info.text);
        EXPECT_TRUE(info.questionIcon);
        EXPECT_TRUE(lt::Layered(w.hwnd) && lt::Layered(w64.hwnd)) << "nothing restored before the answer";
        lt::PressButton(box, c.answer);
    }
    ASSERT_NE(static_cast<DWORD>(STILL_ACTIVE), lumo.proc.Wait(10000)) << "the program ends";
    EXPECT_EQ(!c.restored, lt::Layered(w.hwnd));
    EXPECT_EQ(!c.restored, lt::Layered(w64.hwnd)) << "a 64-bit program's window";
    EXPECT_EQ(!c.restored, lt::Layered(Taskbar()));
    DWORD running = 9, after = 0;
    EXPECT_TRUE(lt::RegReadDword(lt::Key("Setting"), "IsRunning", &running));
    EXPECT_EQ(0u, running);
    EXPECT_TRUE(lt::RegReadDword(lt::Key("Setting"), "Message", &after));
    EXPECT_EQ(message, after);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayMenuExit,
                         ::testing::Values(ExitCase{"AutoDisLayerEndRestoresUnasked", 1, 0, true},
                                           ExitCase{"AskedYesRestores", 0, IDYES, true},
                                           ExitCase{"AskedNoKeeps", 2, IDNO, false}),
                         [](const ::testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

// Windows this run made translucent are restored at exit even when they are
// no longer eligible: hidden (a program gone to the tray) or disabled (behind a
// modal dialog). A layered window the program never touched keeps its alpha.
TEST_F(TrayMenu, ExitRestoresHiddenAndDisabledWindowsItMadeTranslucent) {
    lt::RegWriteDword(lt::Key("Setting"), "AutoDisLayerEnd", 1);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoTestWindow"), "AutoLayeredMode", 1);
    lt::HelperWindow hidden = lt::StartHelper("隠れる窓"), disabled = lt::StartHelper("無効になる窓");
    ASSERT_NE(nullptr, hidden.hwnd);
    ASSERT_NE(nullptr, disabled.hwnd);
    StartLumo();
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(hidden.hwnd) && lt::Layered(disabled.hwnd); }, 5000));
    // Hidden before the program met it, layered by its own program.
    lt::HelperWindow foreign = lt::StartHelper("よその半透明", "--class LumoForeign --hidden --layered 100");
    ASSERT_NE(nullptr, foreign.hwnd);

    ShowWindowAsync(hidden.hwnd, SW_HIDE);
    EnableWindow(disabled.hwnd, FALSE);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindowVisible(hidden.hwnd) && !IsWindowEnabled(disabled.hwnd); }, 5000));
    Choose(kExit);
    ASSERT_NE(static_cast<DWORD>(STILL_ACTIVE), lumo.proc.Wait(10000)) << "the program ends";
    EXPECT_FALSE(lt::Layered(hidden.hwnd));
    EXPECT_FALSE(lt::Layered(disabled.hwnd));
    EXPECT_EQ(100, lt::Alpha(foreign.hwnd)) << "a window the program never touched";
}

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "(no clipboard)";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

class TrayMenuQuestionnaire : public TrayMenu, public ::testing::WithParamInterface<int> {};

TEST_P(TrayMenuQuestionnaire, CopiesOnYesAndOpensMailEitherWay) {
    const int answer = GetParam();
    ASSERT_TRUE(lt::RedirectProtocol("mailto"));
    SetClipboardText("前の内容");
    StartLumo();
    Choose(kQuestionnaire);
    HWND box = lt::FindMessageBox(Pid());
    ASSERT_NE(nullptr, box);
    lt::MessageBoxInfo info = lt::ReadMessageBox(box);
    EXPECT_EQ("アンケート項目をクリップボードにコピーしますか？", info.text);
    EXPECT_TRUE(info.exclamationIcon);
    lt::PressButton(box, answer);

    HWND mail = lt::WaitForWindow(0, nullptr, "mailto:Torvane <lumo@torvane.example>?subject=ルーモアンケート回答");
    EXPECT_NE(nullptr, mail) << "the mail program opens";
    std::string clip = ClipboardText();
    if (answer == IDYES) {
        EXPECT_EQ(0u, clip.find("アンケートの項目\r\n1.用途")) << clip;
        const std::string tail = "\r\n6.使用しているバージョン:\r\nVersion 4.33";
        EXPECT_EQ(tail, clip.substr(clip.size() - tail.size())) << clip;
    } else {
        EXPECT_EQ("前の内容", clip);
    }
    if (mail) PostMessageA(mail, WM_CLOSE, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, TrayMenuQuestionnaire, ::testing::Values(IDYES, IDNO),
                         [](const ::testing::TestParamInfo<int>& param) { return param.param == IDYES ? "Yes" : "No"; });

// (Wine's help viewer ignores the show command, so "maximised" is not checked.)
TEST_F(TrayMenu, HelpWebAndMailOpenTheirTargets) {
    ASSERT_TRUE(lt::RedirectProtocol("https"));
    ASSERT_TRUE(lt::RedirectProtocol("mailto"));
    StartLumo();
    struct { const std::vector<UINT>* keys; const char* cls; const char* title; } cases[] = {
        {&kHelp, "HH Parent", nullptr},
        {&kWeb, nullptr, "https://torvane.example/lumo/"},
        {&kMail, nullptr, "mailto:Torvane <lumo@torvane.example>"},
    };
    for (auto& c : cases) {
        const char* what = c.cls ? c.cls : c.title;
        Choose(*c.keys);
        HWND opened = nullptr;
        lt::WaitUntil([&] {
            for (HWND w : lt::FindWindows(0, c.cls, c.title))
                if (IsWindowVisible(w) || !c.cls) { opened = w; return true; }
            return false;
        }, 30000);
        EXPECT_NE(nullptr, opened) << what;
        if (opened) PostMessageA(opened, WM_CLOSE, 0, 0);
    }
}

RECT AroundMenus(DWORD pid) {
    RECT all{0, 0, 0, 0};
    for (HWND menu : lt::MenuWindows(pid)) {
        RECT rc;
        GetWindowRect(menu, &rc);
        UnionRect(&all, &all, &rc);
    }
    InflateRect(&all, 16, 16);
    return all;
}

TEST_F(TrayMenu, ScreenshotsForDocs) {
    // The default settings, and one window made translucent from this menu.
    const std::vector<lt::DemoWindow> shown = {
        {"プロジェクト計画書（第3版）最終確認用の下書き.txt - テキストエディタ", 80, 80, 500, 300},
        {"議事録.txt - テキストエディタ", 120, 120, 420, 300},
        {"作業メモ.txt - テキストエディタ", 160, 160, 420, 300},
    };
    options.plugins = {lt::PlanDemoWindows(shown)};
    StartLumo();
    const std::vector<HWND> windows = lt::WaitForDemoWindows(Pid(), shown);
    for (HWND h : windows) ASSERT_NE(nullptr, h);
    Choose({VK_HOME, VK_DOWN, VK_RETURN});  // the second window from the front
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(windows[1]); }, 5000));

    SetCursorPos(640, 300);
    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu);
    lt::PressKeys(menu, {VK_HOME, VK_DOWN, VK_DOWN}, 300);  // the long title highlighted
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("tray-menu.bmp"), AroundMenus(Pid())));

    lt::PressKeys(menu, {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN}, 300);
    ASSERT_EQ(2u, lt::MenuWindows(Pid()).size()) << "the submenu is open";
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("tray-submenu.bmp"), AroundMenus(Pid())));
    lt::PressKeys(menu, {VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(lt::WaitMenuClosed(Pid()));
}

}  // namespace
