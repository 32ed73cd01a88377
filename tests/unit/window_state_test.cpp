// State entries belong to one window each, whatever the slot they share with
// windows that lived before; a handle that is no window gets no entry and no record.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/layered.h"
#include "tests/support/lumo_test.h"

namespace {

HWND MakeWindow(const char* cls, const char* title, HWND owner) {
    HWND h = CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, owner, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    return h;
}

TEST(WindowState, NewWindowInAReusedSlotGetsItsAutomaticState) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LumoReusedSlot";
    ASSERT_TRUE(RegisterClassA(&wc));
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoReusedSlot"), "AutoLayeredMode", 1);

    // The system hands a freed slot to the next window made, unless another
    // program takes it first: then the round is tried again.
    CEngine engine;
    HWND first = nullptr, second = nullptr;
    for (int round = 0; round < 20 && !second; ++round) {
        first = MakeWindow("LumoReusedSlot", "first", nullptr);
        ASSERT_NE(nullptr, first);
        engine.ScanWindow(first);
        ASSERT_TRUE(lt::Layered(first));
        ASSERT_TRUE(engine.FindState(first) && engine.FindState(first)->m_bHandled);
        const WORD slot = CWindowStateMap::KeyOf(first);
        // As with an owned window, no destroy notification reaches the engine.
        DestroyWindow(first);
        HWND h = MakeWindow("LumoReusedSlot", "second", nullptr);
        if (h && CWindowStateMap::KeyOf(h) == slot) second = h;
        else if (h) DestroyWindow(h);
    }
    ASSERT_NE(nullptr, second) << "no window took the slot over";
    ASSERT_NE(first, second);
    EXPECT_EQ(nullptr, engine.FindState(second)) << "the old window's entry is not the new one's";
    engine.ScanWindow(second);
    EXPECT_TRUE(lt::Layered(second)) << "the new window gets its automatic state";
    engine.SweepStaleEntries();
    EXPECT_NE(nullptr, engine.FindState(second)) << "the sweep keeps a live window's entry";
    DestroyWindow(second);
    engine.SweepStaleEntries();
    EXPECT_EQ(nullptr, engine.FindState(second)) << "and drops it once the window is gone";
}

// A tray item or panel row whose window closed meanwhile: nothing is changed or written.
TEST(WindowState, CommandOnAClosedWindowDoesNothing) {
    lt::HelperWindow gone = lt::StartHelper("閉じた窓");
    ASSERT_NE(nullptr, gone.hwnd);
    HWND hwnd = gone.hwnd;
    gone.Close();
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(hwnd); }, 5000));

    CEngine engine;
    for (int origin : {0, 1, 3}) engine.RunCommand(MakeWindowCommand(hwnd, origin, ModifierKeys()));
    CWindowSetting setting;
    engine.SetStatus(hwnd, 1, setting, 1);
    EXPECT_EQ(nullptr, engine.FindState(hwnd));
    EXPECT_FALSE(lt::RegKeyExists(lt::Key("WindowList"))) << "not even the category key";
}

}  // namespace
