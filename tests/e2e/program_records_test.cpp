// Records per program for window classes that many programs share or that
// change at every run: copies of the test helper under other file names stand
// for the programs.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

// Every key below `key`, as paths below HKCU.
void CollectKeys(const std::string& key, std::vector<std::string>& out) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return;
    std::vector<std::string> subs;
    char name[512];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof(name);
        if (RegEnumKeyExA(h, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subs.push_back(key + "\\" + name);
    }
    RegCloseKey(h);
    for (const std::string& sub : subs) {
        out.push_back(sub);
        CollectKeys(sub, out);
    }
}

// The same as one text, a key a line.
std::string KeyList() {
    std::vector<std::string> keys;
    CollectKeys(lt::kRoot, keys);
    std::string all;
    for (const std::string& k : keys) all += k + "\n";
    return all;
}

class ProgramRecords : public lt::LumoFixture {
protected:
    static lt::HelperWindow Start(const std::string& file, const std::string& cls) {
        return lt::StartHelper(file, "--class \"" + cls + "\"", 10000, lt::HelperCopy(file));
    }
    static void Toggle(HWND hwnd) {
        ASSERT_TRUE(lt::MakeForeground(hwnd));
        EXPECT_EQ(0u, lt::RunToggle());
    }
};

const std::string kGuids[] = {"1f0e6a2c-3b4d-4e5f-8a9b-0c1d2e3f4a5b", "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d",
                              "2c3d4e5f-6a7b-4c8d-9e0f-1a2b3c4d5e6f", "7e6d5c4b-3a29-4817-a6b5-c4d3e2f1a0b9"};
std::string Wpf(int run) { return "HwndWrapper[DefaultDomain;;" + kGuids[run] + "]"; }

// Toggling one program changes neither another program's window nor its
// record, and the next start gives each program what it was left in, though a
// WPF class has a new GUID at every run. Programs of an ordinary class still
// share the class's record.
TEST_F(ProgramRecords, EachProgramKeepsItsOwnStateAcrossARestart) {
    struct Row {
        const char* file;
        std::string cls[2];  // at the first run, at the second
        bool toggled;
        bool translucentNextRun;
    } rows[] = {
        {"browser.exe", {"Chrome_WidgetWin_1", "Chrome_WidgetWin_1"}, false, false},
        {"editor.exe", {"Chrome_WidgetWin_1", "Chrome_WidgetWin_1"}, true, true},
        {"notes.exe", {Wpf(0), Wpf(1)}, true, true},
        {"todo.exe", {Wpf(2), Wpf(3)}, false, false},
        {"plain1.exe", {"LumoPlainShared", "LumoPlainShared"}, true, true},
        {"plain2.exe", {"LumoPlainShared", "LumoPlainShared"}, false, true},
    };
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    std::vector<lt::HelperWindow> windows;
    for (const Row& r : rows) {
        windows.push_back(Start(r.file, r.cls[0]));
        ASSERT_NE(nullptr, windows.back().hwnd) << r.file;
    }
    lt::PumpFor(300);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!rows[i].toggled) continue;
        ASSERT_NO_FATAL_FAILURE(Toggle(windows[i].hwnd)) << rows[i].file;
    }
    lt::PumpFor(300);
    for (size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(rows[i].toggled, lt::Layered(windows[i].hwnd)) << rows[i].file;

    std::vector<std::string> keys;
    CollectKeys(lt::kRoot, keys);
    const std::vector<std::string> records = {
        lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\editor.exe"),
        lt::RecordKey("ProgramList", "HwndWrapper[DefaultDomain;;]\\notes.exe"),
        lt::RecordKey("WindowList", "LumoPlainShared"),
    };
    for (const std::string& record : records) {
        DWORD last = 0;
        EXPECT_TRUE(lt::RegReadDword(record, "IsLastLayered", &last)) << record;
        EXPECT_EQ(1u, last) << record;
    }
    std::string all;
    for (const std::string& k : keys) all += k + "\n";
    for (const std::string& guid : kGuids) EXPECT_EQ(std::string::npos, all.find(guid.substr(0, 8))) << all;
    for (const char* untouched : {"browser.exe", "todo.exe", "WindowList\\Chrome_WidgetWin_1", "WindowList\\HwndWrapper"})
        EXPECT_EQ(std::string::npos, all.find(untouched)) << all;

    for (lt::HelperWindow& w : windows) w.Close();
    windows.clear();
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    for (const Row& r : rows) {
        windows.push_back(Start(r.file, r.cls[1]));
        ASSERT_NE(nullptr, windows.back().hwnd) << r.file;
    }
    auto settled = [&] {
        for (size_t i = 0; i < windows.size(); ++i)
            if (lt::Layered(windows[i].hwnd) != rows[i].translucentNextRun) return false;
        return true;
    };
    lt::WaitUntil(settled, 5000);
    lt::PumpFor(300);
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(rows[i].translucentNextRun, lt::Layered(windows[i].hwnd)) << rows[i].file << ", next run";
}

// A record kept under the bare shared class name before serves every program
// of the class without a record of its own; the first change of one program
// goes to that program's own record, which keeps the older record's rate.
TEST_F(ProgramRecords, AnOlderClassRecordServesProgramsWithoutTheirOwn) {
    const std::string older = lt::RecordKey("WindowList", "Chrome_WidgetWin_1");
    lt::RegWriteDword(older, "IsLastLayered", 1);
    lt::RegWriteDword(older, "IsUseUniqueTransparentRate", 1);
    lt::RegWriteDword(older, "UniqueLayeredRate", 40);  // alpha 102
    lt::HelperWindow browser = Start("browser.exe", "Chrome_WidgetWin_1");
    lt::HelperWindow editor = Start("editor.exe", "Chrome_WidgetWin_1");
    ASSERT_NE(nullptr, browser.hwnd);
    ASSERT_NE(nullptr, editor.hwnd);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(browser.hwnd) == 102 && lt::Alpha(editor.hwnd) == 102; }, 5000));

    ASSERT_NO_FATAL_FAILURE(Toggle(editor.hwnd));
    EXPECT_FALSE(lt::Layered(editor.hwnd));
    EXPECT_EQ(102, lt::Alpha(browser.hwnd));
    const std::string own = lt::RecordKey("ProgramList", "Chrome_WidgetWin_1\\editor.exe");
    DWORD last = 9, rate = 0, olderLast = 0;
    EXPECT_TRUE(lt::RegReadDword(own, "IsLastLayered", &last));
    EXPECT_TRUE(lt::RegReadDword(own, "UniqueLayeredRate", &rate));
    EXPECT_EQ(0u, last);
    EXPECT_EQ(40u, rate);
    EXPECT_TRUE(lt::RegReadDword(older, "IsLastLayered", &olderLast));
    EXPECT_EQ(1u, olderLast) << "the older record is left as it was";

    browser.Close();
    editor.Close();
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    browser = Start("browser.exe", "Chrome_WidgetWin_1");
    editor = Start("editor.exe", "Chrome_WidgetWin_1");
    ASSERT_NE(nullptr, editor.hwnd);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(browser.hwnd) == 102; }, 5000));
    lt::PumpFor(300);
    EXPECT_FALSE(lt::Layered(editor.hwnd)) << "its own record, next run";
    ASSERT_NO_FATAL_FAILURE(Toggle(editor.hwnd));
    EXPECT_EQ(102, lt::Alpha(editor.hwnd)) << "with the rate it took over";
}

// Programs whose names the code page lacks, which the ANSI calls give alike
// ("??.exe", "cafe.exe"): each keeps a record of its own, under a key that
// names it, and toggling one leaves the other as it was at the next run.
TEST_F(ProgramRecords, ProgramsNamedOutsideTheCodePageKeepTheirOwnRecords) {
    struct Row {
        const wchar_t* file;
        const char* key;
        bool toggled;
    } rows[] = {
        {L"가나.exe", "*AC00*B098.exe", true},
        {L"다라.exe", "*B2E4*B77C.exe", false},
        {L"café.exe", "caf*00E9.exe", false},
        {L"cafè.exe", "caf*00E8.exe", true},
    };
    auto startAll = [&](std::vector<lt::HelperWindow>& windows) {
        for (const Row& r : rows) {
            const std::wstring exe = lt::HelperCopy(r.file);
            ASSERT_FALSE(exe.empty()) << r.key;
            windows.push_back(lt::StartHelperAt(exe, r.key, "--class Chrome_WidgetWin_1"));
            ASSERT_NE(nullptr, windows.back().hwnd) << r.key;
        }
    };
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    std::vector<lt::HelperWindow> windows;
    ASSERT_NO_FATAL_FAILURE(startAll(windows));
    lt::PumpFor(300);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!rows[i].toggled) continue;
        ASSERT_NO_FATAL_FAILURE(Toggle(windows[i].hwnd)) << rows[i].key;
    }
    lt::PumpFor(300);
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(rows[i].toggled, lt::Layered(windows[i].hwnd)) << rows[i].key;
        const std::string record = lt::RecordKey("ProgramList", std::string("Chrome_WidgetWin_1\\") + rows[i].key);
        DWORD last = 0;
        EXPECT_EQ(rows[i].toggled, lt::RegReadDword(record, "IsLastLayered", &last) && last == 1) << record;
    }
    const std::string all = KeyList();
    for (const char* lossy : {"?", "cafe.exe", "WindowList"}) EXPECT_EQ(std::string::npos, all.find(lossy)) << all;

    for (lt::HelperWindow& w : windows) w.Close();
    windows.clear();
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    ASSERT_NO_FATAL_FAILURE(startAll(windows));
    lt::WaitUntil([&] {
        for (size_t i = 0; i < windows.size(); ++i)
            if (rows[i].toggled && !lt::Layered(windows[i].hwnd)) return false;
        return true;
    }, 5000);
    lt::PumpFor(300);
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(rows[i].toggled, lt::Layered(windows[i].hwnd)) << rows[i].key << ", next run";
}

// A program that cannot be read (here one that grants no query right, as
// another user's or an elevated program does) with a shared class: its toggle
// holds for the run, and writes no record at all. A record under the class
// would make every program of the class without its own translucent at the
// next run.
TEST_F(ProgramRecords, UnreadableProgramOfASharedClassKeepsItsStateForTheRunOnly) {
    const std::wstring sealedExe = lt::HelperCopy(L"sealed.exe");
    const std::wstring browserExe = lt::HelperCopy(L"browser.exe");
    ASSERT_FALSE(sealedExe.empty());
    ASSERT_FALSE(browserExe.empty());
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow sealed = lt::StartHelperAt(sealedExe, "sealed", "--class Chrome_WidgetWin_1", true);
    ASSERT_NE(nullptr, sealed.hwnd);
    lt::PumpFor(300);
    ASSERT_NO_FATAL_FAILURE(Toggle(sealed.hwnd));
    lt::PumpFor(500);  // scan ticks meanwhile: the state entry, not a record, keeps it
    EXPECT_TRUE(lt::Layered(sealed.hwnd)) << "the toggle holds";
    ASSERT_NO_FATAL_FAILURE(Toggle(sealed.hwnd));
    lt::PumpFor(500);
    EXPECT_FALSE(lt::Layered(sealed.hwnd)) << "and toggles back";
    ASSERT_NO_FATAL_FAILURE(Toggle(sealed.hwnd));
    lt::PumpFor(300);
    EXPECT_TRUE(lt::Layered(sealed.hwnd));
    const std::string all = KeyList();
    for (const char* record : {"WindowList", "ProgramList", "LongNames"}) EXPECT_EQ(std::string::npos, all.find(record)) << all;

    sealed.Close();
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow browser = lt::StartHelperAt(browserExe, "browser", "--class Chrome_WidgetWin_1");
    sealed = lt::StartHelperAt(sealedExe, "sealed", "--class Chrome_WidgetWin_1", true);
    ASSERT_NE(nullptr, browser.hwnd);
    ASSERT_NE(nullptr, sealed.hwnd);
    lt::PumpFor(1000);
    EXPECT_FALSE(lt::Layered(browser.hwnd)) << "another program of the class, next run";
    EXPECT_FALSE(lt::Layered(sealed.hwnd)) << "the unreadable one, next run";
}

}  // namespace
