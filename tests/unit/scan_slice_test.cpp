// The scan over many new windows at once: each tick gives a share of them
// their automatic state and leaves the rest, in order, for the ticks after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/lumo_test.h"

namespace {

TEST(ScanSlices, ManyNewWindowsAreAppliedFrontToBackOverSeveralTicks) {
    const int kWindows = 300;
    lt::RegWriteDword(lt::RecordKey("WindowList", "LumoSliced"), "AutoLayeredMode", 1);
    lt::HelperWindow helper =
        lt::StartHelper("sliced", "--class LumoSliced --copies " + std::to_string(kWindows) + " --pos 0 0 200 120");
    std::vector<HWND> windows;
    ASSERT_TRUE(lt::WaitUntil([&] {
        windows = lt::FindWindows(helper.proc.Pid(), "LumoSliced", nullptr);
        if (windows.size() != size_t(kWindows)) return false;
        for (HWND h : windows)
            if (!IsWindowVisible(h)) return false;
        return true;
    }, 60000));

    CEngine engine;
    auto layeredPrefix = [&](const std::string& when) {
        size_t n = 0;
        while (n < windows.size() && lt::Layered(windows[n])) ++n;
        for (size_t i = n; i < windows.size(); ++i) EXPECT_FALSE(lt::Layered(windows[i])) << when << ": window " << i;
        return n;
    };
    engine.ScanTick();
    const size_t first = layeredPrefix("after one tick");
    EXPECT_GT(first, 0u) << "a tick applies some";
    EXPECT_LT(first, windows.size()) << "one tick does not take them all";

    size_t before = first;
    int ticks = 1;
    while (before < windows.size() && ticks < 2000) {
        engine.ScanTick();
        ++ticks;
        const size_t now = layeredPrefix("after tick " + std::to_string(ticks));
        ASSERT_GT(now, before) << "every tick goes on where the last stopped";
        before = now;
    }
    EXPECT_EQ(windows.size(), before) << "all applied after " << ticks << " ticks";
    helper.Close();
}

}  // namespace
