// The real lumo.exe at rest over 30, 300 and 2,000 handled translucent windows
// of another program, against the floor poller and a bare 30 ms timer over
// the same windows, in one run. The poller is measured twice: before lumo
// makes the windows translucent, and with lumo's thread stopped after, since
// translucent windows cost the server (and the desktop) something of their own.
#include <windows.h>
#include <string>
#include <vector>

#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kClass[] = "LumoIdleWindow";
const char kServer[] = "wineserver";
const char kDesktop[] = "explorer.exe";
const char kHelper[] = "lumo_testhelper.exe";
const char kPoller[] = "lumo_floorpoll.exe";
const int kSpanSeconds = 10;

double Percent(const ProcStat& s, const std::string& name) { return 100 * s.CpuShare({name}); }

bool Span(const std::string& program, ProcStat* stat) {
    std::vector<std::string> names = {kServer, kDesktop, kHelper};
    if (!program.empty()) names.push_back(program);
    return ReadProcStat(kSpanSeconds, names, stat);
}

// The poller (or, with --timer-only, the bare timer) over one span.
bool PollerSpan(const char* args, ProcStat* stat) {
    lt::Process poller;
    if (!poller.Start(kPoller, args)) return false;
    Sleep(1000);
    const bool ok = Span(kPoller, stat);
    poller.Kill();
    return ok;
}

// The desktop works through many new windows for a while (its taskbar): the
// spans start once it and the server are quiet, or after a minute.
void Settle() {
    for (int i = 0; i < 10; ++i) {
        ProcStat s;
        if (!ReadProcStat(2, {kServer, kDesktop}, &s) || s.CpuShare({kServer, kDesktop}) < 0.03) return;
    }
}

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
    Settle();

    ProcStat quiet, timer, floor, idle, stopped, floorLayered;
    if (!Span("", &quiet) || !PollerSpan("--timer-only", &timer) || !PollerSpan("", &floor)) return false;
    lt::Lumo lumo;
    if (!lumo.Start() || !lt::WaitUntil(allLayered, 120000)) return false;
    Settle();
    if (!Span("lumo.exe", &idle)) return false;
    // The same translucent windows with lumo at a standstill: the poller again, and nothing.
    if (!SuspendWindowThread(lumo.main, true)) return false;
    const bool ok = Span("", &stopped) && PollerSpan("", &floorLayered);
    SuspendWindowThread(lumo.main, false);
    lumo.proc.Kill();
    helper.Close();
    if (!ok) return false;

    const double lumoCost = 100 * idle.CpuShare({"lumo.exe", kServer});
    const double floorCost = 100 * floor.CpuShare({kPoller, kServer});
    const double floorLayeredCost = 100 * floorLayered.CpuShare({kPoller, kServer});
    const double timerCost = 100 * timer.CpuShare({kPoller, kServer});
    table->push_back(
        {Format("idle, %d handled windows: lumo.exe + wineserver", n), Format("%.2f %%", lumoCost),
         Format("%.2f %%", floorLayeredCost), Ratio(lumoCost, floorLayeredCost),
         Format("goal <= 1.3; %% of one CPU over %d s each; lumo %.2f + server %.2f; poller over the translucent "
                "windows (lumo stopped) %.2f + server %.2f; poller before lumo %.2f %% (ratio %s); bare timer %.2f %% "
                "(%.2f + %.2f); server with nothing %.2f, with lumo stopped %.2f; desktop %.2f/%.2f, helper %.2f/%.2f",
                kSpanSeconds, Percent(idle, "lumo.exe"), Percent(idle, kServer), Percent(floorLayered, kPoller),
                Percent(floorLayered, kServer), floorCost, Ratio(lumoCost, floorCost).c_str(), timerCost,
                Percent(timer, kPoller), Percent(timer, kServer), Percent(quiet, kServer), Percent(stopped, kServer),
                Percent(idle, kDesktop), Percent(floorLayered, kDesktop), Percent(idle, kHelper),
                Percent(floorLayered, kHelper))});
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
