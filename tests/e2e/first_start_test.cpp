/*
 * Runs the program twice in one test: the first run must bring up a help viewer window, the second
 * must not. Between the runs the process is killed but the registry is left alone, so the second
 * start finds what the first one wrote. Each run is awaited through its stamp in the Setting key,
 * and the whole set of values there is then compared with the expected one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

// The help viewer's windows, whichever process shows them.
std::vector<HWND> HelpWindows(DWORD lumoPid) {
    std::vector<HWND> found;
    for (HWND w : lt::FindWindows(0, nullptr, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        // The program's own windows are left out, since their titles may contain the name searched
        // for below.
        if (pid == lumoPid || !IsWindowVisible(w)) continue;
        if (lt::ClassName(w) == "HH Parent" || lt::WindowText(w).find("ルーモ") != std::string::npos)
            found.push_back(w);
    }
    return found;
}

DWORD SettingDword(const char* name) {
    // Starts from a number that no check here expects, so a read that leaves it untouched fails
    // the comparison.
    DWORD v = 0xFFFFFFFF;
    lt::RegReadDword(lt::Key("Setting"), name, &v);
    return v;
}

// The Message value of a killed run stays behind, so the mere presence of a value proves nothing;
// it has to match the handle of the current main window.
bool Stamped(HWND main) {
    return SettingDword("Message") == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(main));
}

void ExpectExactlyTheStamp(HWND main) {
    const std::string setting = lt::Key("Setting");
    std::vector<std::string> names = lt::RegValueNames(setting);
    // Registry values come in no guaranteed order; the expected list is alphabetical.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"BuildID", "FileName", "IsRunning", "LatistSettingVer", "Message", "Version"}),
              names);
    EXPECT_EQ(1u, SettingDword("IsRunning"));
    EXPECT_EQ(1u, SettingDword("LatistSettingVer"));
    EXPECT_EQ(14u, SettingDword("BuildID"));
    EXPECT_EQ(433u, SettingDword("Version"));
    EXPECT_TRUE(Stamped(main));

    std::string file;
    DWORD size = 0;
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), lt::RegValueType(setting, "FileName", &size));
    ASSERT_TRUE(lt::RegReadString(setting, "FileName", &file));
    EXPECT_EQ(file.size() + 1, size) << "terminating zero included";
    EXPECT_EQ(0, lstrcmpiA(lt::BinPath("lumo.exe").c_str(), file.c_str())) << file;

    DWORD version = 0;
    EXPECT_TRUE(lt::RegReadDword(lt::Key("Plugins"), "SettingVersion", &version));
    EXPECT_EQ(100u, version);
}

class FirstStart : public lt::FirstStartFixture {};

TEST_F(FirstStart, OpensTheHelpFileOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    ASSERT_TRUE(lt::WaitUntil([&] { return Stamped(lumo.main); }, 10000));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(lt::WaitUntil([&] { return !HelpWindows(Pid()).empty(); }, 30000))
        << "the help viewer appears on the first start";
    const DWORD shownAfter = GetTickCount() - start;
    ExpectExactlyTheStamp(lumo.main);

    for (HWND w : HelpWindows(Pid())) PostMessageA(w, WM_CLOSE, 0, 0);
    // A viewer left open would be counted as the second start's.
    ASSERT_TRUE(lt::WaitUntil([&] { return HelpWindows(Pid()).empty(); }, 10000));
    lumo.proc.Kill();

    ASSERT_NO_FATAL_FAILURE(StartLumo());  // the first run stamped the build itself
    ASSERT_TRUE(lt::WaitUntil([&] { return Stamped(lumo.main); }, 10000));
    // Twice the time the first viewer took, but at least 3 seconds: 2500 ms gives 5000, 1000 ms
    // gives 3000.
    const int grace = static_cast<int>(std::max<DWORD>(3000, 2 * shownAfter));
    EXPECT_FALSE(lt::WaitUntil([&] { return !HelpWindows(Pid()).empty(); }, grace))
        << "no help viewer on the second start";
    ExpectExactlyTheStamp(lumo.main);
}

}  // namespace
