// One scan tick of the engine against the bare floor: a single EnumWindows
// pass that reads each window's extended style, title and class. Both run in
// the same process over the same windows: N eligible windows of another
// process (already handled, as they are for most of a session) and whatever
// the desktop itself holds.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/lumo_test.h"

namespace {

BOOL CALLBACK FloorProc(HWND hwnd, LPARAM count) {
    char title[256], cls[256];
    GetWindowLongA(hwnd, GWL_EXSTYLE);
    GetWindowTextA(hwnd, title, sizeof(title));
    GetClassNameA(hwnd, cls, sizeof(cls));
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

double Now() {
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    const char* cls = "LumoBenchWindow";
    lt::RegWriteDword(lt::RecordKey("WindowList", cls), "AutoLayeredMode", 1);
    // The engine alone, as the main window runs it, with no plugin loaded; the ticks are driven from here.
    CEngine engine;

    std::printf("%8s %10s %10s %12s %8s %16s\n", "windows", "top-level", "floor us", "scan tick us", "ratio",
                "record loads us");
    for (int n : {10, 50, 200}) {
        char args[96];
        std::snprintf(args, sizeof(args), "--class %s --copies %d --pos 0 0 200 120", cls, n);
        lt::HelperWindow helper = lt::StartHelper("bench", args);
        if (!helper.hwnd) return 2;
        std::vector<HWND> windows;
        auto allShown = [&] {
            windows = lt::FindWindows(helper.proc.Pid(), cls, nullptr);
            if (windows.size() != size_t(n)) return false;
            for (HWND h : windows)
                if (!IsWindowVisible(h)) return false;
            return true;
        };
        if (!lt::WaitUntil(allShown, 20000)) return 3;
        // The steady state: every window translucent and handled.
        auto allLayered = [&] {
            engine.ScanTick();
            for (HWND h : windows)
                if (!lt::Layered(h)) return false;
            return true;
        };
        if (!lt::WaitUntil(allLayered, 20000)) return 4;
        for (int i = 0; i < 5; ++i) engine.ScanTick();

        // The part of a tick the records account for: one load per candidate window.
        std::vector<std::string> titles;
        for (HWND h : windows) titles.push_back(lt::WindowText(h));

        std::vector<double> floor, tick, loads;
        int topLevel = 0;
        for (int round = 0; round < 300; ++round) {
            int count = 0;
            double t0 = Now();
            EnumWindows(FloorProc, reinterpret_cast<LPARAM>(&count));
            double t1 = Now();
            engine.ScanTick();
            double t2 = Now();
            for (const std::string& title : titles) {
                CWindowSetting setting;
                setting.Load(cls, title.c_str());
            }
            double t3 = Now();
            floor.push_back(t1 - t0);
            tick.push_back(t2 - t1);
            loads.push_back(t3 - t2);
            topLevel = count;
        }
        double f = Median(floor), t = Median(tick);
        std::printf("%8d %10d %10.0f %12.0f %8.2f %16.0f\n", n, topLevel, f, t, t / f, Median(loads));
        helper.Close();
        lt::WaitUntil([&] { return !IsWindow(windows.front()); }, 5000);
        engine.SweepStaleEntries();  // the sweep: new windows reuse the low 16 bits of these handles
    }
    return 0;
}
