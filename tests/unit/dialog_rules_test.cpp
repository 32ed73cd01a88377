#include <gtest/gtest.h>
#include <windows.h>

#include "dialogs/rate_popup_dlg.h"
#include "framework/window_pos.h"

namespace {

TEST(RateCommit, ReleasePositionToCommit) {
    struct { int position, rate, layered; } cases[] = {
        {0, 5, 1}, {4, 5, 1}, {5, 5, 1}, {6, 6, 1}, {69, 69, 1}, {99, 99, 1}, {100, 100, 0},
    };
    for (auto c : cases) {
        RateCommit commit = DecideRateCommit(c.position);
        EXPECT_EQ(c.rate, commit.rate) << "position " << c.position;
        EXPECT_EQ(c.layered, commit.layered) << "position " << c.position;
    }
}

TEST(WindowPos, CenteredAndKeptInside) {
    const RECT work = {0, 0, 1280, 1000};
    struct { const char* name; RECT window, over, expected; } cases[] = {
        {"over the work area", {0, 0, 200, 100}, work, {540, 450, 740, 550}},
        {"over an owner", {0, 0, 100, 50}, {100, 100, 300, 300}, {150, 175, 250, 225}},
        {"owner at the left edge", {0, 0, 300, 100}, {0, 0, 100, 100}, {0, 0, 300, 100}},
        {"owner at the bottom right", {0, 0, 300, 200}, {1200, 950, 1280, 1000}, {980, 800, 1280, 1000}},
        {"larger than the area keeps its top-left inside", {0, 0, 1400, 1100}, work, {0, 0, 1400, 1100}},
    };
    for (auto c : cases) {
        RECT r = fw::CenteredRect(c.window, c.over, work);
        EXPECT_EQ(c.expected.left, r.left) << c.name;
        EXPECT_EQ(c.expected.top, r.top) << c.name;
        EXPECT_EQ(c.expected.right, r.right) << c.name;
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.name;
    }
}

}  // namespace
