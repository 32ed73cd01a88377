// What lumo.exe adds to another program's mouse input: a 32-bit and a 64-bit
// helper each time their own SendInput moves (tests/helper --input-latency)
// without lumo, with lumo handling 30 windows, with a plugin taking every scan
// pass, and with lumo's thread stopped.
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kClass[] = "LumoLatencyWindow";
const int kWindows = 30;
const int kMoves = 1000;

struct Latency {
    DWORD p50 = 0, p99 = 0, max = 0, lost = 0;
};

// One helper of `bits` measuring kMoves moves in a window clear of the others.
bool Measure(int bits, Latency* out) {
    const std::string title = "latency " + lt::BitsName(bits);
    const std::string key = "Software\\LumoTest\\Latency\\" + title;
    lt::RegDeleteTree(key);
    lt::HelperWindow h =
        lt::StartHelper(bits, title, Format("--class LumoLatencyProbe --pos 800 500 300 200 --input-latency %d", kMoves));
    if (!h.hwnd) return false;
    DWORD done = 0;
    const bool ok = lt::WaitUntil([&] { return lt::RegReadDword(key, "Done", &done); }, 120000) &&
                    lt::RegReadDword(key, "P50Ns", &out->p50) && lt::RegReadDword(key, "P99Ns", &out->p99) &&
                    lt::RegReadDword(key, "MaxNs", &out->max) && lt::RegReadDword(key, "Lost", &out->lost);
    h.Close();
    return ok;
}

std::string Us(DWORD ns) { return Format("%.1f us", ns / 1000.0); }

}  // namespace

bool InputLatencyRows(Table* table) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    lt::SkipFirstStartHelp();
    lt::HelperWindow handled = lt::StartHelper(
        "handled", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600 --window-icon", kClass, kWindows));
    if (!handled.hwnd) return false;
    Sleep(1000);

    Latency none[2];
    for (int b = 0; b < 2; ++b)
        if (!Measure(lt::kHelperBits[b], &none[b])) return false;

    struct Phase {
        const char* name;
        const char* note;
        std::vector<std::string> plugins;
        bool stopped;
    } phases[] = {
        {"lumo.exe with 30 handled windows", "the 30 ms scan at work", {}, false},
        {"lumo.exe with 30 handled windows, tplugin.dll taking every scan pass",
         "each pass a registry read and write for each window", {lt::PluginPath("tplugin")}, false},
        {"lumo.exe with 30 handled windows, its thread stopped", "SuspendThread on lumo's user-interface thread", {}, true},
    };
    for (const Phase& phase : phases) {
        lt::RegDeleteTree(lt::Key("Plugins"));
        if (!phase.plugins.empty()) lt::ListPlugins(phase.plugins);
        lt::Lumo lumo;
        if (!lumo.Start()) return false;
        const std::vector<HWND> windows = lt::FindWindows(handled.proc.Pid(), kClass, nullptr);
        if (!lt::WaitUntil([&] { return std::all_of(windows.begin(), windows.end(), lt::Layered); }, 20000)) return false;
        Sleep(1000);
        if (phase.stopped && !SuspendWindowThread(lumo.main, true)) return false;
        for (int b = 0; b < 2; ++b) {
            Latency with;
            const bool ok = Measure(lt::kHelperBits[b], &with);
            if (!ok) {
                if (phase.stopped) SuspendWindowThread(lumo.main, false);
                return false;
            }
            const std::string bits = lt::BitsName(lt::kHelperBits[b]);
            for (int q = 0; q < 2; ++q) {
                const DWORD v = q ? with.p99 : with.p50, floor = q ? none[b].p99 : none[b].p50;
                table->push_back({Format("mouse move to WM_MOUSEMOVE, %s helper, %s: %s", bits.c_str(), phase.name,
                                         q ? "p99" : "p50"),
                                  Us(v), Us(floor), Ratio(v, floor),
                                  Format("%s; %d moves each, 1-3 ms apart; max %s (without lumo %s); lost %lu (%lu); "
                                         "floor: the same helper with no lumo.exe running",
                                         phase.note, kMoves, Us(with.max).c_str(), Us(none[b].max).c_str(),
                                         static_cast<unsigned long>(with.lost), static_cast<unsigned long>(none[b].lost))});
            }
        }
        if (phase.stopped) SuspendWindowThread(lumo.main, false);
        lumo.proc.Kill();
        lumo.proc.Wait(5000);
    }
    lt::RegDeleteTree(lt::Key("Plugins"));
    handled.Close();
    return true;
}

}  // namespace bench
