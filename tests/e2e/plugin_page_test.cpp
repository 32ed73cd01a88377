// The plugin page of the settings sheet, with plugins built for the tests:
// copies of tplugin.dll under other names, so each has its own id and settings.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include "tests/support/remote_controls.h"
#include "tests/support/settings_sheet.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

const char kCopyQuestion[] = "このファイルをプラグインフォルダにコピーしますか？\n(コピーしなくても使用できます)";
const char kCopyFailed[] = "今はコピーできませんでした。コピーせずに続行します。";
const char kRefused[] =
    "追加できませんでした。以下の原因が考えられます\n1.指定したファイルがルーモのプラグインではない\n"
    "2.既にこのプラグインがリストにある\n3.このバージョンでサポートされていないプラグインである";
const char kTooMany[] = "プラグインは同時に10個以上使えません。";
const char kNoSettings[] = "このプラグインには設定できる項目がありません。";

std::string ConfigKey(const std::string& plugin) { return "Software\\LumoTest\\Plugin\\" + plugin; }

bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A copy of the program in the sandbox, so its plugins folder is the test's own.
class PluginPage : public lt::LumoFixture {
protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_dir = std::string(temp) + "lumo-run\\";
        CreateDirectoryA(m_dir.c_str(), nullptr);
        CreateDirectoryA(Source("").c_str(), nullptr);
        lt::RegWriteDword(lt::Key("Plugins"), "SettingVersion", 100);
        options.exe = lt::ProgramCopy("lumo-run");
        ASSERT_EQ(m_dir + "lumo.exe", options.exe);
    }

    // A plugin of its own name (id "lumotest.<name>") outside the plugins folder.
    std::string Plugin(const std::string& name) {
        std::string path = Source(name + ".dll");
        EXPECT_TRUE(CopyFileA(lt::BinPath("tplugin.dll").c_str(), path.c_str(), FALSE)) << path;
        return path;
    }
    std::string Source(const std::string& file) const { return m_dir + "src\\" + file; }
    // The plugins folder of the running copy of the program.
    std::string Folder() const { return m_dir + "plugins"; }

    // Every FileName value; "<missing>" or "<type N size M>" for one that is no plain REG_SZ.
    std::vector<std::string> Stored() const {
        std::vector<std::string> values;
        for (int i = 1; i <= 10; ++i) {
            std::string name = "FileName" + std::to_string(i), text;
            DWORD size = 0;
            DWORD type = lt::RegValueType(lt::Key("Plugins"), name.c_str(), &size);
            if (type == REG_NONE) { values.push_back("<missing>"); continue; }
            lt::RegReadString(lt::Key("Plugins"), name.c_str(), &text);
            if (type != REG_SZ || size != text.size() + 1)
                text = "<type " + std::to_string(type) + " size " + std::to_string(size) + ">";
            values.push_back(text);
        }
        return values;
    }

    void OpenPage() {
        sheet = lt::OpenSettingsSheet(lumo);
        ASSERT_NE(nullptr, sheet);
        page = lt::ShowPage(sheet, 2);
        ASSERT_NE(nullptr, page);
        list = GetDlgItem(page, IDC_PLUGIN_LIST);
    }
    Rows ListRows() const { return lt::ListViewRows(list, 6); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : ListRows()) names.push_back(row[0]);
        return names;
    }
    // Clicks a page button that opens no box: sent, so the page has done all
    // the click does when it returns. One that may open a box is posted with
    // lt::PressButton (a send would wait for the box).
    void Click(int id) {
        lt::SendBounded(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)),
                        10000);
    }
    void CloseSheet(int button) {
        lt::PressSheetButton(sheet, button);
        ASSERT_TRUE(lt::WaitSheetClosed(sheet));
        lt::SendBounded(lumo.main, WM_NULL, 0, 0, 10000);
    }

    HWND sheet = nullptr, page = nullptr, list = nullptr;

private:
    std::string m_dir;
};

std::vector<std::string> Row(const std::string& name, const std::string& path) {
    return {"Test plugin " + name, path, "lumotest." + name, "1.0", "author of " + name, "what " + name + " does"};
}

// Listed: what probes as a plugin of this version, InitPlugin or not. Left out:
// a missing file, an empty entry, a plugin that no longer reports version 100.
// Texts that fill their buffers without a zero end at the buffer's end.
TEST_F(PluginPage, ListsWhatProbesAndOkWritesIt) {
    const std::string p1 = Plugin("p1"), full = Plugin("full"), newer = Plugin("newer"), p3 = Plugin("p3");
    const std::string noinit = lt::BinPath("noinit.dll");
    lt::RegWriteDword(ConfigKey("full"), "FullInfo", 1);
    lt::RegWriteDword(ConfigKey("newer"), "Version", 101);
    lt::ListPlugins({p1, Source("missing.dll"), "", full, newer, noinit, p3});
    StartLumo();
    OpenPage();

    const Rows rows = ListRows();
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(Row("p1", p1), rows[0]);
    EXPECT_EQ((std::vector<std::string>{std::string(256, 'N'), full, std::string(256, 'I'), std::string(256, 'V'),
                                        std::string(256, 'A'), std::string(256, 'D')}),
              rows[1]);
    EXPECT_EQ(Row("noinit", noinit), rows[2]);
    EXPECT_EQ(Row("p3", p3), rows[3]);
    const int widths[] = {400, 0, 0, 0, 0, 0};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(widths[col], lt::SendBounded(list, LVM_GETCOLUMNWIDTH, col, 0)) << "column " << col;

    CloseSheet(PSBTN_OK);
    EXPECT_EQ((std::vector<std::string>{p1, full, noinit, p3, "", "", "", "", "", ""}), Stored());
}

// An entry that is not an absolute path names a file of the plugins folder, as
// the loader takes it: listed with its full path, which OK writes back.
TEST_F(PluginPage, RelativeEntryIsListedFromThePluginsFolder) {
    CreateDirectoryA(Folder().c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(lt::BinPath("tplugin.dll").c_str(), (Folder() + "\\p1.dll").c_str(), FALSE));
    lt::ListPlugins({"p1.dll"});
    StartLumo();
    OpenPage();
    const Rows rows = ListRows();
    ASSERT_EQ(1u, rows.size()) << "the entry is listed";
    EXPECT_TRUE(SamePath(Folder() + "\\p1.dll", rows[0][1])) << rows[0][1];
    CloseSheet(PSBTN_OK);
    EXPECT_TRUE(SamePath(Folder() + "\\p1.dll", Stored()[0])) << "kept, as its full path: " << Stored()[0];
}

// Adds through the open-file dialog, one after another in one run of the sheet.
TEST_F(PluginPage, AddsThroughTheFileDialog) {
    struct Add { const char* name; std::string file; int answer; const char* box; std::string stored; };
    const std::string p1 = Plugin("p1"), p2 = Plugin("p2"), p3 = Plugin("p3");
    const std::string junk = Source("notaplugin.dll");
    HANDLE f = CreateFileA(junk.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    CloseHandle(f);
    // A folder where the copy of p3 would go makes that copy fail.
    CreateDirectoryA(Folder().c_str(), nullptr);
    CreateDirectoryA((Folder() + "\\p3.dll").c_str(), nullptr);
    const Add adds[] = {
        {"No keeps the chosen path", p1, IDNO, "", p1},
        {"Yes copies into the plugins folder", p2, IDYES, "", Folder() + "\\p2.dll"},
        {"the same id again is refused after the question", p1, IDYES, kRefused, ""},
        {"a library that is no plugin is refused", junk, IDNO, kRefused, ""},
        {"a failed copy keeps the chosen path", p3, IDYES, kCopyFailed, p3},
    };
    StartLumo();
    OpenPage();
    std::vector<std::string> expected;
    for (const Add& a : adds) {
        SCOPED_TRACE(a.name);
        lt::PressButton(page, IDC_PLUGIN_ADD);
        HWND dialog = lt::FindFileDialog(Pid());
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("プラグインファイル", lt::ControlText(GetDlgItem(dialog, 0x470))) << "the file type";
        HWND readOnly = GetDlgItem(dialog, 0x410);
        EXPECT_TRUE(!readOnly || !IsWindowVisible(readOnly)) << "no read-only box";
        ASSERT_TRUE(lt::ChooseFile(dialog, a.file));
        HWND question = lt::FindBox(Pid());
        ASSERT_NE(nullptr, question);
        EXPECT_EQ(kCopyQuestion, lt::BoxText(question));
        ASSERT_TRUE(lt::AnswerBox(question, a.answer));
        EXPECT_EQ(a.box, lt::TakeBox(Pid(), *a.box ? 10000 : 1000));
        if (a.answer == IDYES && std::string(a.box) != kCopyFailed) {
            const char* base = std::strrchr(a.file.c_str(), '\\') + 1;
            EXPECT_TRUE(Exists(Folder() + "\\" + base)) << "the copy is made";
        }
        if (!a.stored.empty()) expected.push_back(a.stored);
        const Rows rows = ListRows();
        ASSERT_EQ(expected.size(), rows.size());
        EXPECT_TRUE(SamePath(expected.back(), rows.back()[1])) << rows.back()[1];
    }
    CloseSheet(PSBTN_OK);
    const std::vector<std::string> stored = Stored();
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(SamePath(i < expected.size() ? expected[i] : "", stored[i])) << "FileName" << i + 1 << ": " << stored[i];
}

TEST_F(PluginPage, TenthRowIsAddedEleventhRefusedBeforeTheDialog) {
    StartLumo();
    std::vector<std::string> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back(Plugin("p" + std::to_string(i)));
    lt::ListPlugins(nine);  // read when the page opens; the running program keeps its own plugins
    const std::string tenth = Plugin("p10");
    OpenPage();
    ASSERT_EQ(9, lt::ListViewCount(list));

    lt::PressButton(page, IDC_PLUGIN_ADD);
    HWND dialog = lt::FindFileDialog(Pid());
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(lt::ChooseFile(dialog, tenth));
    HWND question = lt::FindBox(Pid());
    ASSERT_NE(nullptr, question);
    ASSERT_TRUE(lt::AnswerBox(question, IDNO));
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::ListViewCount(list) == 10; }, 5000));

    lt::PressButton(page, IDC_PLUGIN_ADD);
    EXPECT_EQ(kTooMany, lt::TakeBox(Pid()));
    EXPECT_EQ(nullptr, lt::FindFileDialog(Pid(), 1000)) << "no file dialog";
    EXPECT_EQ(10, lt::ListViewCount(list));
    CloseSheet(PSBTN_OK);
    EXPECT_EQ(tenth, Stored()[9]);
}

TEST_F(PluginPage, DownExchangesTheFirstTwoRowsAndOkWritesTheOrder) {
    const std::string p1 = Plugin("p1"), p2 = Plugin("p2"), p3 = Plugin("p3");
    lt::ListPlugins({p1, p2, p3});
    StartLumo();
    OpenPage();
    lt::SelectListViewRows(list, {0});
    Click(IDC_PLUGIN_DOWN);
    EXPECT_EQ((Rows{Row("p2", p2), Row("p1", p1), Row("p3", p3)}), ListRows());
    EXPECT_EQ(1, lt::ListViewSelected(list)) << "the moved row stays selected";
    CloseSheet(PSBTN_OK);
    EXPECT_EQ((std::vector<std::string>{p2, p1, p3, "", "", "", "", "", "", ""}), Stored());
}

// A double click shows the selected row; with none, the box has empty fields.
TEST_F(PluginPage, DoubleClickShowsTheInformation) {
    const std::string p1 = Plugin("p1");
    lt::ListPlugins({p1});
    StartLumo();
    OpenPage();
    struct Case { int select; std::string caption, text; };
    const Case cases[] = {
        {0, "Test plugin p1の情報",
         "ファイル名 : " + p1 + "\n名前 : Test plugin p1\nバージョン : 1.0\n作者 : author of p1\n説明 :\nwhat p1 does"},
        {-1, "の情報", "ファイル名 : \n名前 : \nバージョン : \n作者 : \n説明 :\n"},
    };
    RECT rc{};
    GetClientRect(list, &rc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        lt::SelectListViewRows(list, c.select < 0 ? std::vector<int>{} : std::vector<int>{c.select});
        PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, rc.bottom - 10));
        HWND box = lt::FindBox(Pid());
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(c.caption, lt::WindowText(box));
        EXPECT_EQ(c.text, lt::BoxText(box));
        ASSERT_TRUE(lt::AnswerBox(box, IDOK));
    }
    CloseSheet(PSBTN_CANCEL);
}

// "設定" runs the selected plugin's own dialog (slot 0); without a row there is nothing to run.
TEST_F(PluginPage, SettingsButtonRunsThePluginsDialog) {
    const std::string p1 = Plugin("p1");
    lt::ListPlugins({p1});
    StartLumo();
    OpenPage();
    lt::PressButton(page, IDC_PLUGIN_SETTINGS);
    EXPECT_EQ(kNoSettings, lt::TakeBox(Pid()));
    DWORD slot = 99;
    EXPECT_FALSE(lt::RegReadDword(ConfigKey("p1"), "ShowSettingDialogSlot", &slot));

    lt::SelectListViewRows(list, {0});
    lt::PressButton(page, IDC_PLUGIN_SETTINGS);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::RegReadDword(ConfigKey("p1"), "ShowSettingDialogSlot", &slot); }, 5000));
    EXPECT_EQ(0u, slot);
    EXPECT_EQ("", lt::TakeBox(Pid(), 1000));
    CloseSheet(PSBTN_CANCEL);
}

// A fault in the page's own calls (GetInformation when it lists, ShowSettingDialog)
// is named once; the faulting plugin's passes stop, the page and the others go on.
TEST_F(PluginPage, FaultsInThePagesCallsAreNamedOnce) {
    const std::string p1 = Plugin("p1"), p2 = Plugin("p2"), p3 = Plugin("p3");
    lt::ListPlugins({p1, p2, p3});
    options.waitInputIdle = true;  // the start's own calls are done before the faults are set
    StartLumo();
    lt::RegWriteDword(ConfigKey("p2"), "GetInformationFault", 1);
    lt::RegWriteDword(ConfigKey("p1"), "ShowSettingDialogFault", 1);
    // The page lists its plugins when it is made: the box may come before the sheet shows.
    Choose({VK_END, VK_UP, VK_UP, VK_UP, VK_RETURN});  // 設定(&C)
    std::vector<std::string> boxes;
    ASSERT_TRUE(lt::WaitUntil([&] {
        if (lt::FindBox(Pid(), 0)) boxes.push_back(lt::TakeBox(Pid(), 0));
        sheet = lt::VisibleWindow(Pid(), "#32770", lt::kSheetTitle);
        return sheet && lt::CurrentPage(sheet);
    }, 15000));
    page = lt::ShowPage(sheet, 2);
    ASSERT_NE(nullptr, page);
    if (boxes.empty()) boxes.push_back(lt::TakeBox(Pid()));
    EXPECT_EQ(std::vector<std::string>{lt::PluginFaultText("p2.dll", p2)}, boxes);
    list = GetDlgItem(page, IDC_PLUGIN_LIST);
    EXPECT_EQ((std::vector<std::string>{"Test plugin p1", "Test plugin p3"}), Names());

    lt::SelectListViewRows(list, {0});
    lt::PressButton(page, IDC_PLUGIN_SETTINGS);
    EXPECT_EQ(lt::PluginFaultText("Test plugin p1", p1), lt::TakeBox(Pid()));
    EXPECT_EQ("", lt::TakeBox(Pid(), 1000)) << "no other box";
    lt::PressButton(page, IDC_PLUGIN_SETTINGS);
    EXPECT_EQ("", lt::TakeBox(Pid(), 1000)) << "named once";
    CloseSheet(PSBTN_CANCEL);

    DWORD before[3] = {}, after[3] = {};
    for (int i = 0; i < 3; ++i) lt::RegReadDword(ConfigKey("p" + std::to_string(i + 1)), "BeforeScanCalls", &before[i]);
    lt::PumpFor(500);
    for (int i = 0; i < 3; ++i) lt::RegReadDword(ConfigKey("p" + std::to_string(i + 1)), "BeforeScanCalls", &after[i]);
    EXPECT_EQ(before[0], after[0]) << "p1 stopped";
    EXPECT_EQ(before[1], after[1]) << "p2 stopped";
    EXPECT_LT(before[2], after[2]) << "p3 goes on";
    const std::string none = "<missing>";
    EXPECT_EQ((std::vector<std::string>{p1, p2, p3, none, none, none, none, none, none, none}), Stored())
        << "the list is kept";
}

TEST_F(PluginPage, OkAfterDeletingEveryRowWritesTenEmptyValues) {
    lt::ListPlugins({Plugin("p1"), Plugin("p2")});
    StartLumo();
    OpenPage();
    Click(IDC_PLUGIN_DELETE);
    EXPECT_EQ(2, lt::ListViewCount(list)) << "nothing selected, nothing deleted";
    for (int left = 1; left >= 0; --left) {
        lt::SelectListViewRows(list, {0});
        Click(IDC_PLUGIN_DELETE);
        EXPECT_EQ(left, lt::ListViewCount(list));
    }
    CloseSheet(PSBTN_OK);
    EXPECT_EQ(std::vector<std::string>(10, ""), Stored());
}

}  // namespace
