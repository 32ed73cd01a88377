// The per-window settings dialog, opened as a user opens it (Shift with a real
// wheel click on a title bar, Shift on the tray menu's taskbar item) and driven
// through its buttons and its own keyboard handling.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"

namespace {

const char kSuffix[] = " - 半透明化の設定";
const char kTitle[] = "設定の的";
const char kClass[] = "LumoSettingTarget";
const int kCut = 73;  // pixels between the compact and the extended form
enum { kKeepLast = 1004, kEveryStart = 1005, kNever = 1006, kAdvanced = 1007, kOwnRate = 1008, kSlider = 1000 };

int Height(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
}

INT_PTR CALLBACK PlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The full height of template 132, from lumo.exe's own resources.
int TemplateHeight() {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    HMODULE exe = LoadLibraryExA(lt::BinPath("lumo.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HWND dlg = CreateDialogParamA(exe, MAKEINTRESOURCEA(132), nullptr, PlainProc, 0);
    int h = dlg ? Height(dlg) : -1;
    if (dlg) DestroyWindow(dlg);
    if (exe) FreeLibrary(exe);
    return h;
}

bool Checked(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Shown(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != FALSE; }
// A click through the button itself, so it runs the dialog's own handling.
// Sent: the dialog has done all the click does when it returns (the extension
// resizes first and shows its controls after, which a poll could see half done).
void Click(HWND dlg, int id) { lt::SendBounded(GetDlgItem(dlg, id), BM_CLICK, 0, 0, 10000); }
void Escape(HWND dlg) {
    PostMessageA(GetDlgItem(dlg, kAdvanced), WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(GetDlgItem(dlg, kAdvanced), WM_KEYUP, VK_ESCAPE, 0xC0000001);
}
bool Hidden(HWND dlg) { return lt::WaitUntil([&] { return !IsWindowVisible(dlg); }, 5000); }
DWORD Value(const std::string& key, const char* name) {
    DWORD v = 0xDEAD;
    lt::RegReadDword(key, name, &v);
    return v;
}

const char* const kRecordValues[] = {"ColorKey", "IsUseColorKey", "UniqueLayeredRate", "IsUseUniqueTransparentRate",
                                     "AutoLayeredMode", "SettingVersion", "DisableBeforeShow", "HideMenuItem",
                                     "DisableMenu", "DisableSetting", "AvalableTitlebar", "IsLastLayered"};

class WindowSettingDialog : public lt::LumoFixture {
protected:
    void StartWith(DWORD mode, DWORD ownRate, DWORD rate) {
        lt::RegWriteDword(Record(), "AutoLayeredMode", mode);
        lt::RegWriteDword(Record(), "IsUseUniqueTransparentRate", ownRate);
        lt::RegWriteDword(Record(), "UniqueLayeredRate", rate);
        lt::RegWriteDword(Record(), "IsUseColorKey", 1);
        lt::RegWriteDword(Record(), "ColorKey", 0x00FF00);
        // Activations apply nothing (the dialog activates the target again as it closes):
        // only the first scan and the user's commands load the record.
        lt::RegWriteDword(Record(), "DisableBeforeShow", 1);
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        target = lt::StartHelper(kTitle, std::string("--class ") + kClass + " --count-input --pos 400 300 500 350");
        ASSERT_NE(nullptr, target.hwnd);
    }
    static std::string Record() { return lt::RecordKey("WindowList", kClass); }
    HWND Dialog(const std::string& caption) const {
        return lt::VisibleWindow(Pid(), "#32770", caption.c_str());
    }
    // Shift and a wheel click on the target's title bar, in the foreground window as a user has it.
    HWND Open() {
        const std::string caption = std::string(kTitle) + kSuffix;
        HWND before = Dialog(caption), opened = nullptr;
        bool ok = WheelClick(lt::kShift, [&] {
            HWND d = Dialog(caption);
            if (d && d != before) opened = d;
            return opened != nullptr;
        });
        return ok ? opened : nullptr;
    }
    bool WheelClick(unsigned keys, const std::function<bool()>& done) {
        if (!lt::MakeForeground(target.hwnd)) return false;
        POINT pt = lt::TitleBarPoint(target.hwnd);
        pt.x += 12 * (m_nClicks++ % 8);  // no double click
        return lt::MiddleClick(target.hwnd, pt, keys, done);
    }
    // A plain wheel click toggles the window, with its record loaded anew.
    bool Toggle() {
        const bool was = lt::Layered(target.hwnd);
        return WheelClick(lt::kNoKey, [&] { return lt::Layered(target.hwnd) != was; });
    }

    lt::HelperWindow target;
    int m_nClicks = 0;
};

TEST_F(WindowSettingDialog, OpensCompactExtendsAndOkStoresTheRecord) {
    ASSERT_NO_FATAL_FAILURE(StartWith(2, 0, 33));
    const int full = TemplateHeight();
    ASSERT_GT(full, kCut);
    HWND dlg = Open();
    ASSERT_NE(nullptr, dlg);
    EXPECT_TRUE(Checked(dlg, kNever)) << "the record's mode 2";
    EXPECT_FALSE(Checked(dlg, kKeepLast));
    EXPECT_FALSE(Checked(dlg, kEveryStart));
    EXPECT_TRUE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(full - kCut, Height(dlg)) << "compact";
    EXPECT_FALSE(Shown(dlg, kOwnRate));
    EXPECT_FALSE(Shown(dlg, kSlider));
    EXPECT_TRUE(Shown(dlg, IDOK));
    EXPECT_EQ("詳細設定(&A) >", lt::WindowText(GetDlgItem(dlg, kAdvanced)));
    EXPECT_EQ(70, lt::SliderPos(GetDlgItem(dlg, kSlider))) << "an opaque window: the default rate";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kSlider))) << "no own rate";

    Click(dlg, kAdvanced);
    EXPECT_TRUE(lt::WaitUntil([&] { return Height(dlg) == full; }, 5000)) << "73 pixels more";
    EXPECT_TRUE(Shown(dlg, kOwnRate));
    EXPECT_TRUE(Shown(dlg, kSlider));
    EXPECT_FALSE(Shown(dlg, IDOK));
    EXPECT_TRUE(Shown(dlg, IDCANCEL));
    EXPECT_EQ("詳細設定(&A) <", lt::WindowText(GetDlgItem(dlg, kAdvanced)));

    Click(dlg, kAdvanced);
    EXPECT_TRUE(lt::WaitUntil([&] { return Height(dlg) == full - kCut; }, 5000)) << "and back";
    EXPECT_FALSE(Shown(dlg, kSlider));
    EXPECT_TRUE(Shown(dlg, IDOK));
    EXPECT_EQ("詳細設定(&A) >", lt::WindowText(GetDlgItem(dlg, kAdvanced)));

    Click(dlg, kEveryStart);
    ASSERT_TRUE(lt::WaitUntil([&] { return Checked(dlg, kEveryStart); }, 5000));
    Click(dlg, IDOK);
    ASSERT_TRUE(Hidden(dlg));
    EXPECT_EQ(1u, Value(Record(), "AutoLayeredMode"));
    EXPECT_EQ(0u, Value(Record(), "IsUseUniqueTransparentRate"));
    EXPECT_EQ(70u, Value(Record(), "UniqueLayeredRate")) << "the hidden slider's position is stored";
    EXPECT_EQ(1u, Value(Record(), "IsUseColorKey"));
    EXPECT_EQ(0x00FF00u, Value(Record(), "ColorKey"));
    for (const char* name : kRecordValues)
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), lt::RegValueType(Record(), name)) << name << ": the whole record";
    lt::PumpFor(300);
    EXPECT_FALSE(lt::Layered(target.hwnd)) << "nothing applied to the window";
}

TEST_F(WindowSettingDialog, SecondOkAndEscStoreToo) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 1, 40));
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == 102; }, 10000));
    HWND first = Open();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(Checked(first, kEveryStart));
    EXPECT_TRUE(Checked(first, kOwnRate));
    HWND slider = GetDlgItem(first, kSlider);
    EXPECT_EQ(40, lt::SliderPos(slider)) << "the record's own rate";
    EXPECT_TRUE(IsWindowEnabled(slider));

    Click(first, kAdvanced);
    ASSERT_TRUE(lt::WaitUntil([&] { return Shown(first, kSlider); }, 5000));
    SendMessageA(slider, TBM_SETPOS, TRUE, 25);
    Click(first, kOwnRate);
    EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindowEnabled(slider); }, 5000)) << "unchecked disables the slider";
    Click(first, IDCANCEL);  // the second "OK"
    ASSERT_TRUE(Hidden(first));
    EXPECT_EQ(1u, Value(Record(), "AutoLayeredMode"));
    EXPECT_EQ(0u, Value(Record(), "IsUseUniqueTransparentRate"));
    EXPECT_EQ(25u, Value(Record(), "UniqueLayeredRate")) << "stored from the disabled slider";
    lt::PumpFor(300);
    EXPECT_EQ(102, lt::Alpha(target.hwnd)) << "nothing applied to the window";
    ASSERT_TRUE(Toggle());
    ASSERT_TRUE(Toggle());
    // The style comes before the alpha: the toggle is seen before its rate is set.
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == 178; }, 5000))
        << "the next load of the record: no own rate, the default rate: " << lt::Alpha(target.hwnd);

    HWND second = Open();
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(IsWindow(first)) << "the next opening destroys the old dialog";
    EXPECT_EQ(69, lt::SliderPos(GetDlgItem(second, kSlider))) << "no own rate: the window's current rate";
    Click(second, kNever);
    ASSERT_TRUE(lt::WaitUntil([&] { return Checked(second, kNever); }, 5000));
    Escape(second);
    ASSERT_TRUE(Hidden(second)) << "Esc closes it";
    EXPECT_EQ(2u, Value(Record(), "AutoLayeredMode")) << "and stores like OK";
    EXPECT_EQ(69u, Value(Record(), "UniqueLayeredRate"));
    EXPECT_EQ(1u, Value(Record(), "IsUseColorKey"));
    lt::PumpFor(300);
    EXPECT_EQ(178, lt::Alpha(target.hwnd)) << "nothing applied to the window";
}

// Shift on the tray menu's taskbar item: the taskbar's record with the default rate, not topmost.
// The keys decide by what the user holds when choosing, not by what the
// program's own thread last saw: a dialog of the program that had the keyboard
// before must not make a Shift held at the menu count as released.
TEST_F(WindowSettingDialog, ShiftAtTheTrayChoiceCountsAfterADialogHadTheKeyboard) {
    lt::RegWriteDword(Record(), "HideMenuItem", 1);  // the tray menu then begins with タスクバー
    ASSERT_NO_FATAL_FAILURE(StartWith(0, 0, 50));
    HWND dlg = Open();
    ASSERT_NE(nullptr, dlg);
    Click(dlg, IDOK);
    ASSERT_TRUE(Hidden(dlg));

    // Held down from before the menu opens, while another program has the keyboard.
    ASSERT_TRUE(lt::MakeForeground(target.hwnd));
    lt::SendKey(VK_SHIFT, true);
    HWND menu = lt::OpenTrayMenu(lumo);
    EXPECT_NE(nullptr, menu);
    lt::PressKeys(menu, {VK_HOME});
    PostMessageA(menu, WM_CHAR, '\r', 1);
    EXPECT_TRUE(lt::WaitMenuClosed(lumo.proc.Pid()));
    HWND taskbar = lt::WaitForWindow(lumo.proc.Pid(), "#32770", "タスクバー - 半透明化の設定", 5000);
    lt::SendKey(VK_SHIFT, false);
    EXPECT_NE(nullptr, taskbar);
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("Special", "タスクバー")) &&
                 Value(lt::RecordKey("Special", "タスクバー"), "IsLastLayered") == 1)
        << "the taskbar was toggled instead";
}

class TaskbarSettings : public lt::LumoFixture {};

TEST_F(TaskbarSettings, ShiftOnTheTaskbarItemOpensItsDialog) {
    lt::RegWriteDword(lt::Key("Setting"), "DefaultLayeredRate", 55);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu);
    // Held while the menu is open, so the menu's thread sees it before the posted keys.
    lt::SendKey(VK_SHIFT, true);
    lt::PumpFor(300);
    lt::PressKeys(menu, {VK_HOME});  // no window items: the menu begins with タスクバー
    PostMessageA(menu, WM_CHAR, '\r', 1);
    EXPECT_TRUE(lt::WaitMenuClosed(Pid()));
    HWND dlg = lt::WaitForWindow(Pid(), "#32770", "タスクバー - 半透明化の設定", 5000);
    lt::SendKey(VK_SHIFT, false);
    ASSERT_NE(nullptr, dlg);
    EXPECT_FALSE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(55, lt::SliderPos(GetDlgItem(dlg, kSlider))) << "the default rate";
    Escape(dlg);
    ASSERT_TRUE(Hidden(dlg));
    const std::string record = lt::RecordKey("Special", "タスクバー");
    EXPECT_EQ(55u, Value(record, "UniqueLayeredRate"));
    EXPECT_EQ(0u, Value(record, "IsLastLayered")) << "the taskbar's flag is left alone";
}

}  // namespace
