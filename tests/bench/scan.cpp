// One scan tick of the engine against the floor. Both run in this process over
// the same windows: N eligible windows of another process (already handled, as
// they are for most of a session) and whatever the desktop itself holds.
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/layered.h"
#include "engine/window_setting.h"
#include "tests/bench/bench.h"
#include "tests/bench/floor.h"
#include "tests/support/engine_rig.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kClass[] = "LumoBenchWindow";
const int kRounds = 300;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Ticks the engine until every window is translucent and handled.
bool SteadyState(CEngine& engine, const std::vector<HWND>& windows) {
    auto allLayered = [&] {
        engine.ScanTick();
        for (HWND h : windows)
            if (!lt::Layered(h)) return false;
        return true;
    };
    if (!lt::WaitUntil(allLayered, 20000)) return false;
    for (int i = 0; i < 5; ++i) engine.ScanTick();
    return true;
}

struct Timing {
    double floor = 0, tick = 0, loads = 0;
    int topLevel = 0;
};

// Floor and tick alternate, so that both see the same machine.
Timing Measure(CEngine& engine, const std::vector<std::string>& titles) {
    std::vector<double> floor, tick, loads;
    Timing t;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = NowUs();
        t.topLevel = FloorPass();
        double t1 = NowUs();
        engine.ScanTick();
        double t2 = NowUs();
        // What the records would cost: one load per handled window.
        for (const std::string& title : titles) {
            CWindowSetting setting;
            setting.Load(kClass, title.c_str());
        }
        double t3 = NowUs();
        floor.push_back(t1 - t0);
        tick.push_back(t2 - t1);
        loads.push_back(t3 - t2);
    }
    t.floor = Median(floor);
    t.tick = Median(tick);
    t.loads = Median(loads);
    return t;
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
    return TRUE;
}

// What each call the scan can make costs over every top-level window, and how
// many windows a tick passes by at its first test (handled) and how many it
// tests further, split by why they stay unhandled.
std::string Breakdown(const CEngine& engine) {
    std::vector<HWND> all;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
    int handled = 0, hidden = 0, untitled = 0, other = 0;
    for (HWND h : all) {
        const CWindowState* state = engine.FindState(h);
        char title[256];
        if (state && state->m_bHandled) ++handled;
        else if (!(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) ++hidden;
        else if (GetWindowTextA(h, title, sizeof(title)) <= 0) ++untitled;
        else ++other;
    }
    auto time = [&](auto call) {
        std::vector<double> v;
        for (int round = 0; round < 31; ++round) {
            double t0 = NowUs();
            for (HWND h : all) call(h);
            v.push_back(NowUs() - t0);
        }
        return Median(v);
    };
    char buf[256];
    std::vector<double> e;
    for (int round = 0; round < 31; ++round) {
        std::vector<HWND> tmp;
        double t0 = NowUs();
        EnumWindows(Collect, reinterpret_cast<LPARAM>(&tmp));
        e.push_back(NowUs() - t0);
    }
    const double styleUs = time([](HWND h) { GetWindowLongA(h, GWL_STYLE); });
    const double visibleUs = time([](HWND h) { IsWindowVisible(h); });
    const double parentUs = time([](HWND h) { GetParent(h); });
    const double titleUs = time([&](HWND h) { GetWindowTextA(h, buf, sizeof(buf)); });
    const double classUs = time([&](HWND h) { GetClassNameA(h, buf, sizeof(buf)); });
    const double isWindowUs = time([](HWND h) { IsWindow(h); });
    const double lookupUs = time([&](HWND h) { engine.FindState(h); });
    return Format("a tick passes %d handled windows by and tests %d (%d hidden, %d untitled, %d other); over all %zu: "
                  "EnumWindows %.0f us, GWL_STYLE %.0f, IsWindowVisible %.0f, GetParent %.0f, title %.0f, class %.0f, "
                  "IsWindow %.0f, state lookup %.0f",
                  handled, hidden + untitled + other, hidden, untitled, other, all.size(), Median(e), styleUs,
                  visibleUs, parentUs, titleUs, classUs, isWindowUs, lookupUs);
}

void AddRow(Table* table, const char* what, int n, const Timing& t, const char* goal) {
    std::string note = Format("%d top-level in all; a record load for each would be %.0f us", t.topLevel, t.loads);
    if (*goal) note = std::string(goal) + "; " + note;
    table->push_back({Format("scan tick, %d windows%s", n, what), Format("%.0f us", t.tick),
                      Format("%.0f us", t.floor), Ratio(t.tick, t.floor), note});
}

}  // namespace

bool ScanRows(Table* table) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    // The engine alone, as the main window runs it; the ticks are driven from here.
    CEngine engine;
    for (int n : {10, 50, 200}) {
        lt::HelperWindow helper =
            lt::StartHelper("bench", Format("--class %s --copies %d --pos 0 0 200 120", kClass, n));
        if (!helper.hwnd) return false;
        std::vector<HWND> windows;
        auto allShown = [&] {
            windows = lt::FindWindows(helper.proc.Pid(), kClass, nullptr);
            if (windows.size() != size_t(n)) return false;
            for (HWND h : windows)
                if (!IsWindowVisible(h)) return false;
            return true;
        };
        if (!lt::WaitUntil(allShown, 20000) || !SteadyState(engine, windows)) return false;
        std::vector<std::string> titles;
        for (HWND h : windows) titles.push_back(lt::WindowText(h));

        AddRow(table, "", n, Measure(engine, titles),
               n == 50 ? "goal <= 1.5" : n == 200 ? "goal: well inside 30000 us" : "");
        table->back().note += "; " + Breakdown(engine);
        if (n == 50) {
            // The same windows with the sample plugin loaded: the plugin path's cost.
            lt::RegWriteString(lt::Key("Plugins"), "FileName1", lt::BinPath("keeprate.dll"));
            lt::EngineRig rig;
            if (rig.plugins.LoadPlugins() != 1 || !rig.plugins.Handles(PluginPass::BeforeSetStatus)) return false;
            if (!SteadyState(rig.engine, windows)) return false;
            AddRow(table, ", keeprate.dll loaded", n, Measure(rig.engine, titles), "");
            lt::RegDeleteTree(lt::Key("Plugins"));
        }
        helper.Close();
        lt::WaitUntil([&] { return !IsWindow(windows.front()); }, 5000);
        engine.SweepStaleEntries();  // new windows reuse the low 16 bits of these handles
    }
    return true;
}

// Where the first tick over many new windows goes: the engine's whole tick,
// against the same number of bare style changes (the other program's round
// trips and repaints) and of record reads, each over fresh windows.
bool FirstPassRows(Table* table) {
    const int n = 2000;
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    auto fresh = [&](lt::HelperWindow* helper, std::vector<HWND>* windows) {
        *helper = lt::StartHelper("first", Format("--class %s --copies %d --pos 0 0 200 120", kClass, n), 120000);
        if (!helper->hwnd) return false;
        const bool ok = lt::WaitUntil([&] {
            *windows = lt::FindWindows(helper->proc.Pid(), kClass, nullptr);
            return windows->size() == size_t(n);
        }, 120000);
        Sleep(2000);
        return ok;
    };
    double tick = 0, styles = 0, records = 0;
    {
        lt::HelperWindow helper;
        std::vector<HWND> windows;
        if (!fresh(&helper, &windows)) return false;
        CEngine engine;
        const double t0 = NowUs();
        engine.ScanTick();
        tick = NowUs() - t0;
        const double r0 = NowUs();
        for (HWND h : windows) LoadWindowSetting(h);
        records = NowUs() - r0;
        helper.Close();
    }
    // The calls a tick makes for each new window, in its order, timed by kind.
    double reads = 0, answer = 0, style = 0, attributes = 0;
    {
        lt::HelperWindow helper;
        std::vector<HWND> windows;
        if (!fresh(&helper, &windows)) return false;
        PFN_SetLayeredWindowAttributes set = BindSetLayeredWindowAttributes();
        char buf[256];
        AnswerMemo memo;  // as the engine keeps it
        for (HWND h : windows) {
            double t0 = NowUs();
            GetClassNameA(h, buf, sizeof(buf));
            GetWindowLongA(h, GWL_STYLE);
            GetParent(h);
            GetWindowTextA(h, buf, sizeof(buf));
            IsWindow(h);
            for (int i = 0; i < 4; ++i) IsLayered(h);
            double t1 = NowUs();
            AnswersWithin(h, kAnswerBoundMs, &memo);
            double t2 = NowUs();
            SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_LAYERED);
            if (memo.thread) memo.at = GetTickCount();
            double t3 = NowUs();
            set(h, 0, static_cast<BYTE>(RateToAlpha(70)), LWA_ALPHA);
            double t4 = NowUs();
            reads += t1 - t0;
            answer += t2 - t1;
            style += t3 - t2;
            attributes += t4 - t3;
        }
        styles = reads + answer + style + attributes;
        helper.Close();
    }
    table->push_back({Format("first tick, %d new windows", n), Format("%.0f ms", tick / 1000), Format("%.0f ms", styles / 1000),
                      Ratio(tick, styles),
                      Format("floor: the calls the tick makes for each window, bare, over fresh windows: reads (class, "
                             "style, parent, title, IsWindow, layered style 4 times) %.0f ms, the answer check (once "
                             "per thread and 50 ms) "
                             "%.0f ms, the style change %.0f ms, the layered attributes %.0f ms; %d record reads %.0f ms",
                             reads / 1000, answer / 1000, style / 1000, attributes / 1000, n, records / 1000)});
    return true;
}

}  // namespace bench
