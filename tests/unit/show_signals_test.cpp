// Hidden windows whose activations the hooks report are read at their turn,
// one tick in kHiddenReadEveryTicks; every other window at every tick.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/show_signals.h"
#include "tests/support/lumo_test.h"

namespace {

TEST(ShowSignals, WhoseActivationsAreReported) {
    const unsigned own = HOOKS_OWN, host = HOOKS_HOST, wine = HOOKS_CHAIN_ENDS_AT_UNLOADABLE;
    struct {
        const char* name;
        unsigned coverage;
        ProgramBits bits;
        bool reported;
    } rows[] = {
        {"no hooks, 32-bit", 0, ProgramBits::X86, false},
        {"own hooks, 32-bit", own, ProgramBits::X86, true},
        {"own hooks under Wine, 32-bit", own | wine, ProgramBits::X86, true},
        {"host alone, 32-bit", host, ProgramBits::X86, false},
        {"both, 64-bit", own | host, ProgramBits::X64, true},
        {"both under Wine, 64-bit: the chain ends at LumoHook.dll", own | host | wine, ProgramBits::X64, false},
        {"host alone under Wine, 64-bit", host | wine, ProgramBits::X64, true},
        {"own hooks, no host, 64-bit", own, ProgramBits::X64, false},
        {"every hook, bits unknown", own | host, ProgramBits::Unknown, false},
    };
    for (const auto& row : rows) EXPECT_EQ(row.reported, ActivationsReported(row.coverage, row.bits)) << row.name;
}

TEST(ShowSignals, ThisProcessIsKnownAsThirtyTwoBit) {
    EXPECT_EQ(ProgramBits::X86, ProcessBits(GetCurrentProcessId()));
}

// Every window gets a turn within kHiddenReadEveryTicks ticks, and each tick reads only some.
TEST(ShowSignals, HiddenWindowsTakeTurns) {
    int dueAtFirstTick = 0;
    for (UINT_PTR h = 0x10000; h < 0x10000 + 300 * 2; h += 2) {
        const HWND hwnd = reinterpret_cast<HWND>(h);
        int due = 0;
        for (unsigned tick = 7; tick < 7 + kHiddenReadEveryTicks; ++tick) due += HiddenReadDue(tick, hwnd) ? 1 : 0;
        EXPECT_EQ(1, due) << std::hex << h;
        dueAtFirstTick += HiddenReadDue(7, hwnd) ? 1 : 0;
    }
    EXPECT_EQ(100, dueAtFirstTick);
}

const char kClass[] = "LumoShowLater";

// A hidden window made visible without any message (WS_VISIBLE set directly):
// read at the next tick without the hooks' cover, at its turn or after an
// activation notice with it.
TEST(ShowSignals, HiddenWindowIsReadAtItsTurnOrAfterANotice) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    struct {
        const char* name;
        unsigned coverage;
        bool notice;
        unsigned ticksAtMost;  // after the show, until it is translucent
    } rows[] = {
        {"no hooks: read at every tick", 0, false, 1},
        {"own hooks: at its turn", HOOKS_OWN, false, kHiddenReadEveryTicks},
        {"own hooks, an activation notice: the next tick", HOOKS_OWN, true, 1},
    };
    for (const auto& row : rows) {
        unsigned longest = 0;  // over the phases of the window's turn
        HWND hwnd = CreateWindowExA(0, kClass, "show later", WS_OVERLAPPEDWINDOW, 50, 50, 200, 120, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, hwnd);
        for (unsigned phase = 0; phase < kHiddenReadEveryTicks; ++phase) {
            SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) & ~WS_VISIBLE);
            SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
            CEngine engine;
            engine.SetHookCoverage(row.coverage);
            for (unsigned i = 0; i <= phase + kHiddenReadEveryTicks; ++i) engine.ScanTick();  // read hidden
            ASSERT_FALSE(IsLayered(hwnd)) << row.name;
            SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | WS_VISIBLE);
            if (row.notice) engine.NoteShown(hwnd);
            unsigned ticks = 0;
            while (!IsLayered(hwnd) && ticks < 2 * kHiddenReadEveryTicks) {
                engine.ScanTick();
                ++ticks;
            }
            EXPECT_TRUE(IsLayered(hwnd)) << row.name;
            if (ticks > longest) longest = ticks;
        }
        DestroyWindow(hwnd);
        EXPECT_EQ(row.ticksAtMost, longest) << row.name;
    }
}

}  // namespace
