// The real lumo.exe at rest over 30, 300 and 2,000 handled translucent windows
// of another program, against the floor poller and a bare 30 ms timer over
// the same windows, in one run. The poller is measured twice: before lumo
// makes the windows translucent, and with lumo's thread stopped after, since
// translucent windows cost the server (and the desktop) something of their own.
// The 64-bit hook host lumo starts is measured over lumo's span on its own: it
// should do nothing while nothing happens.
#include <windows.h>
#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kClass[] = "LumoIdleWindow";
const char kHost[] = LUMO_HOOK64_HOST_NAME;

bool IdleRow(Table* table, int n) {
    lt::HelperWindow helper = lt::StartHelper(
        "idle", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600", kClass, n), 120000);
    if (!helper.hwnd) return false;
    const std::vector<HWND> windows = ShownWindows(helper.proc.Pid(), kClass, n, 120000);
    if (windows.empty()) return false;
    auto allLayered = [&] {
        for (HWND h : windows)
            if (!lt::Layered(h)) return false;
        return true;
    };
    SettleIdle();

    ProcStat quiet, timer, floor, idle, stopped, floorLayered;
    if (!IdleSpan({}, &quiet) || !PollerSpan("--timer-only", &timer) || !PollerSpan("", &floor)) return false;
    lt::Lumo lumo;
    if (!lumo.Start() || !lt::WaitUntil(allLayered, 120000)) return false;
    SettleIdle();
    if (!IdleSpan({"lumo.exe", kHost}, &idle)) return false;
    // The same translucent windows with lumo at a standstill: the poller again, and nothing.
    if (!SuspendWindowThread(lumo.main, true)) return false;
    const bool ok = IdleSpan({}, &stopped) && PollerSpan("", &floorLayered);
    SuspendWindowThread(lumo.main, false);
    EndLumo(&lumo);
    helper.Close();
    if (!ok) return false;

    const double lumoCost = 100 * idle.CpuShare({"lumo.exe", kIdleServer});
    const double floorCost = 100 * floor.CpuShare({kIdlePoller, kIdleServer});
    const double floorLayeredCost = 100 * floorLayered.CpuShare({kIdlePoller, kIdleServer});
    const double timerCost = 100 * timer.CpuShare({kIdlePoller, kIdleServer});
    table->push_back(
        {Format("idle, %d handled windows: lumo.exe + wineserver", n), Format("%.2f %%", lumoCost),
         Format("%.2f %%", floorLayeredCost), Ratio(lumoCost, floorLayeredCost),
         Format("goal <= 1.3; %% of one CPU over %d s each; lumo %.2f + server %.2f; poller over the translucent "
                "windows (lumo stopped) %.2f + server %.2f; poller before lumo %.2f %% (ratio %s); bare timer %.2f %% "
                "(%.2f + %.2f); server with nothing %.2f, with lumo stopped %.2f; desktop %.2f/%.2f, helper %.2f/%.2f",
                kIdleSpanSeconds, Percent(idle, "lumo.exe"), Percent(idle, kIdleServer), Percent(floorLayered, kIdlePoller),
                Percent(floorLayered, kIdleServer), floorCost, Ratio(lumoCost, floorCost).c_str(), timerCost,
                Percent(timer, kIdlePoller), Percent(timer, kIdleServer), Percent(quiet, kIdleServer), Percent(stopped, kIdleServer),
                Percent(idle, kIdleDesktop), Percent(floorLayered, kIdleDesktop), Percent(idle, kIdleHelper),
                Percent(floorLayered, kIdleHelper))});
    // The scheduler's run time, since one clock tick (1/hz s) over the span is
    // as much as the goal allows; the ticks stay in the note as a check.
    const UnixProcess* host = idle.Find(kHost);
    if (!host || !host->pid) {
        table->push_back({Format("idle, %d handled windows: %s", n, kHost), "not running", "", "",
                          "lumo started no host"});
        return true;
    }
    const double hostCost = idle.elapsed > 0 ? 100 * host->RunSeconds() / idle.elapsed : 0;
    table->push_back(
        {Format("idle, %d handled windows: %s", n, kHost), Format("%.3f %%", hostCost), "", "",
         Format("goal <= 0.1 %%; %% of one CPU over the same %.1f s as lumo's row, from the scheduler's run time of "
                "its threads (%.2f ms); clock ticks %lld of 1/%.0f s (%.2f %%); resident %ld KB; no floor: the goal is "
                "a share of its own",
                idle.elapsed, 1000 * host->RunSeconds(), host->ticksAfter - host->ticksBefore, idle.hz,
                Percent(idle, kHost), host->rssKb)});
    return true;
}

}  // namespace

bool IdleRows(Table* table) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    lt::SkipFirstStartHelp();
    // Out of the way of every window, as a user's pointer mostly is.
    SetCursorPos(1270, 900);
    bool ok = true;
    for (int n : {30, 300, 2000})
        if (!IdleRow(table, n)) {
            table->push_back({Format("idle, %d handled windows", n), "failed", "", "",
                              "lumo, the windows or a measurement did not come up"});
            ok = false;
        }
    return ok;
}

}  // namespace bench
