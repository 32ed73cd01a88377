// The 64-bit host's restart rule: a few restarts in any minute, then none until
// the oldest of them is a minute old.
#include <gtest/gtest.h>

#include "app/companion_host.h"

namespace {

TEST(HostRestarts, AFewInAnyMinute) {
    struct Step {
        DWORD at;
        bool allowed;
    };
    struct Row {
        const char* name;
        DWORD start;
        std::vector<Step> steps;
    } rows[] = {
        {"three at once, the fourth refused", 1000, {{0, true}, {10, true}, {20, true}, {30, false}, {59999, false}}},
        {"one more once the oldest is a minute old", 1000, {{0, true}, {10, true}, {20, true}, {60000, true}, {60005, false}, {60010, true}}},
        {"spread out, never refused", 1000, {{0, true}, {30000, true}, {60000, true}, {90000, true}, {120000, true}}},
        {"across the tick count's wrap", 0xFFFFFF00u, {{0, true}, {0x80, true}, {0x180, true}, {0x200, false}, {60000, true}}},
    };
    for (const Row& row : rows) {
        HostRestarts restarts;
        for (const Step& step : row.steps)
            EXPECT_EQ(step.allowed, restarts.Allow(row.start + step.at)) << row.name << " at +" << step.at;
    }
}

}  // namespace
