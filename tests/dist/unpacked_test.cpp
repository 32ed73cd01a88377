// The release zip as a user meets it: unpacked into a folder of its own (given
// by the script test in LUMO_DIST_DIR) and started from there in a fresh prefix.
// Not run by ctest directly: tests/scripts/package.sh unpacks the zip first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/lumo_test.h"

namespace {

std::string DistDir() {
    const char* dir = std::getenv("LUMO_DIST_DIR");
    if (!dir || !*dir) return std::string();
    std::string d = dir;
    if (d.back() != '\\') d += '\\';
    return d;
}

// Visible windows of the help viewer, whichever process shows them.
std::vector<HWND> HelpWindows(DWORD lumoPid) {
    std::vector<HWND> found;
    for (HWND w : lt::FindWindows(0, nullptr, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != lumoPid && IsWindowVisible(w) && lt::ClassName(w) == "HH Parent") found.push_back(w);
    }
    return found;
}

// Every part of the zip at work: the first start opens the packed help file,
// the packed hook library loads (no missing-file box), the packed toggle tool
// reaches the program, and the sample plugin's built DLL from sdk/ sets the rate.
TEST(Unpacked, StartsFromItsFolderWithEveryPart) {
    const std::string dir = DistDir();
    ASSERT_FALSE(dir.empty()) << "LUMO_DIST_DIR names the unpacked folder";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "lumo.exe").c_str())) << dir;

    lt::RegWriteString(lt::Key("Plugins"), "FileName1", dir + "sdk\\sample\\keeprate.dll");
    lt::RegWriteDword(lt::Key("Plugins"), "SettingVersion", 100);
    lt::RegWriteDword("Software\\LumoPlugins\\KeepRate", "LumoDistTarget", 45);

    lt::Lumo lumo;
    lumo.keepHookMessage = true;
    lumo.currentFolder = dir;
    ASSERT_TRUE(lumo.Start((dir + "lumo.exe").c_str()));

    ASSERT_TRUE(lt::WaitUntil([&] { return !HelpWindows(lumo.proc.Pid()).empty(); }, 30000))
        << "the first start opens lumo.chm from the program's folder";
    for (HWND w : HelpWindows(lumo.proc.Pid())) PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, lt::FindMessageBox(lumo.proc.Pid(), 3000)) << "LumoHook.dll is found beside lumo.exe";

    std::string file;
    ASSERT_TRUE(lt::RegReadString(lt::Key("Setting"), "FileName", &file));
    EXPECT_EQ(0, lstrcmpiA((dir + "lumo.exe").c_str(), file.c_str())) << file;

    lt::HelperWindow target = lt::StartHelper("Dist target", "--class LumoDistTarget");
    ASSERT_NE(nullptr, target.hwnd);
    ASSERT_TRUE(lt::MakeForeground(target.hwnd));
    lt::Process toggle;
    ASSERT_TRUE(toggle.Start(dir + "lumotoggle.exe", "", dir));
    EXPECT_EQ(0u, toggle.Wait(10000));
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(target.hwnd) == 114; }, 5000))  // rate 45 from keeprate
        << "alpha " << lt::Alpha(target.hwnd);
}

}  // namespace
