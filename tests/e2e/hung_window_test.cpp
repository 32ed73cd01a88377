// A program that stops handling its messages must not stop this one: the scan
// goes on with the other windows, the tray menu opens and the exit completes.
#include <gtest/gtest.h>

#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class HungWindow : public lt::LumoFixture {};

TEST_F(HungWindow, ScanMenuAndExitGoOn) {
    lt::RegWriteDword(lt::Key("Setting"), "AutoDisLayerEnd", 1);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoHung"), "AutoLayeredMode", 1);
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoAnswering"), "AutoLayeredMode", 1);
    lt::HelperWindow hung = lt::StartHelper("止まった窓", "--class LumoHung --hang-after 200");
    ASSERT_NE(nullptr, hung.hwnd);
    lt::PumpFor(600);
    DWORD_PTR ignored = 0;
    ASSERT_EQ(0, SendMessageTimeoutA(hung.hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &ignored)) << "the helper hangs";

    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow answering = lt::StartHelper("応答する窓", "--class LumoAnswering");
    ASSERT_NE(nullptr, answering.hwnd);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(answering.hwnd); }, 10000)) << "the scan goes on";
    EXPECT_FALSE(lt::Layered(hung.hwnd));

    HWND menu = lt::OpenTrayMenu(lumo);
    ASSERT_NE(nullptr, menu) << "the tray menu opens";
    lt::PressKeys(menu, {VK_END, VK_RETURN});  // 終了(&X)
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), lumo.proc.Wait(10000)) << "the exit completes";
    EXPECT_FALSE(lt::Layered(answering.hwnd)) << "restored at exit";
    hung.proc.Kill();
}

}  // namespace
