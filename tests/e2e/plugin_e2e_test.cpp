// Plugins loaded by the real program from the list in the registry.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/lumo_test.h"

namespace {

// An old plugin in slot 1 is refused with the message; slot 2, the SDK's
// sample, still loads and keeps its class at the configured rate.
TEST(PluginsAtStart, OldVersionIsRefusedAndTheRestLoads) {
    std::string old = lt::PluginPath("tplugin");
    lt::RegWriteDword("Software\\LumoTest\\Plugin\\tplugin", "Version", 99);
    lt::ListPlugins({old, lt::PluginPath("keeprate")});
    lt::SkipFirstStartHelp();
    lt::RegWriteDword("Software\\LumoPlugins\\KeepRate", "LumoKeptClass", 45);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoKeptClass"), "AutoLayeredMode", 1);

    lt::Process lumo;
    ASSERT_TRUE(lumo.Start("lumo.exe"));
    HWND box = lt::FindMessageBox(lumo.Pid(), 15000);
    ASSERT_NE(nullptr, box);
    lt::MessageBoxInfo info = lt::ReadMessageBox(box);
    EXPECT_EQ("ルーモ", info.caption);
    EXPECT_EQ(old + "\nこのプラグインはサポートしていません。このプラグインはロードしません。新しいバージョンを入手するようにしてください。",
              info.text);
    EXPECT_TRUE(info.exclamationIcon);
    lt::PressButton(box, IDOK);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 5000));
    if (!lt::HookLibraryPresent()) {  // the start goes on to report the missing hook library
        HWND hookBox = lt::FindMessageBox(lumo.Pid(), 15000);
        ASSERT_NE(nullptr, hookBox);
        ASSERT_EQ(lt::kHookMissingText, lt::ReadMessageBox(hookBox).text);
        lt::PressButton(hookBox, IDOK);
        ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(hookBox); }, 5000));
    }

    lt::HelperWindow kept = lt::StartHelper("kept", "--class LumoKeptClass");
    ASSERT_NE(nullptr, kept.hwnd);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Alpha(kept.hwnd) == 114; }, 5000))  // rate 45
        << "alpha " << lt::Alpha(kept.hwnd);
    lt::PumpFor(300);
    DWORD calls = 0;
    EXPECT_FALSE(lt::RegReadDword("Software\\LumoTest\\Plugin\\tplugin", "BeforeScanCalls", &calls))
        << "the refused plugin is never called";
}

}  // namespace
