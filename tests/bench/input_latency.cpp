// What lumo.exe adds to another program's mouse input: a 32-bit and a 64-bit
// helper each time their own SendInput moves (tests/helper --input-latency)
// without lumo, with lumo handling 30 windows, with a plugin taking every scan
// pass, and with lumo's thread stopped; in rounds of the floor and then lumo.
//
// Under Wine a hook chain ends at the first hook whose library the process
// cannot load, and lumo's 32-bit hooks come first in each chain: with the full
// program folder a 64-bit program tries and fails to load LumoHook.dll on every
// event and never reaches the 64-bit hooks, and a 32-bit one goes on from the
// 32-bit hooks to LumoHook64.dll, which it cannot load either. A copy of the
// folder without LumoHook.dll leaves the host's 64-bit hooks alone, running in
// 64-bit programs as they do on 64-bit Windows; one without LumoHook64.dll
// leaves the 32-bit hooks alone, with no host.
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kClass[] = "LumoLatencyWindow";
const int kWindows = 30;
const int kMoves = 1000;
const int kRounds = 3;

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

DWORD Median(std::vector<Latency> rounds, DWORD Latency::*quantile) {
    std::sort(rounds.begin(), rounds.end(), [&](const Latency& a, const Latency& b) { return a.*quantile < b.*quantile; });
    return rounds[rounds.size() / 2].*quantile;
}

// Which program folder lumo runs from.
enum class Folder {
    kFull,      // the build's own: both hook libraries and the host
    kNo32Hook,  // a copy without LumoHook.dll: the host's 64-bit hooks alone
    kNo64Hook,  // a copy without LumoHook64.dll: the 32-bit hooks alone, no host
};

// lumo.exe of each folder. The copies are made once: under Wine a hook
// library stays loaded in the programs it ran in after its hooks are gone, so
// a copy's files cannot be replaced within the run.
struct Programs {
    std::string exe[3];
    bool Make() {
        exe[static_cast<int>(Folder::kFull)] = "lumo.exe";
        exe[static_cast<int>(Folder::kNo32Hook)] = lt::ProgramCopy("lumo-bench-no32hook", {LUMO_HOOK_DLL_NAME});
        exe[static_cast<int>(Folder::kNo64Hook)] = lt::ProgramCopy("lumo-bench-no64hook", {LUMO_HOOK64_DLL_NAME});
        return !exe[1].empty() && !exe[2].empty();
    }
};

// Starts lumo from `folder`, answers the box naming the missing file, and
// waits until the host (when it has one) has set its hooks.
bool StartLumo(const Programs& programs, Folder folder, lt::Lumo* lumo) {
    if (!lumo->Start(programs.exe[static_cast<int>(folder)].c_str())) return false;
    if (folder == Folder::kNo64Hook) {
        HWND box = lt::FindMessageBox(lumo->proc.Pid(), 10000);
        if (!box) return false;
        lt::PressButton(box, IDOK);
        return lt::WaitUntil([&] { return !IsWindow(box); }, 5000);
    }
    std::vector<DWORD> hosts;
    if (!lt::WaitUntil([&] { return (hosts = lt::ChildProcesses(lumo->proc.Pid(), LUMO_HOOK64_HOST_NAME)).size() == 1; },
                       10000))
        return false;
    // Its first wait for messages comes once its hooks are set.
    HANDLE host = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, hosts[0]);
    const bool ready = host && WaitForInputIdle(host, 10000) == 0;
    if (host) CloseHandle(host);
    return ready;
}

}  // namespace

bool InputLatencyRows(Table* table) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    lt::SkipFirstStartHelp();
    lt::HelperWindow handled = lt::StartHelper(
        "handled", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600 --window-icon", kClass, kWindows));
    if (!handled.hwnd) return false;
    Sleep(1000);

    Programs programs;
    if (!programs.Make()) return false;
    const bool wine = lt::UnderWine();
    struct Phase {
        const char* name;
        const char* note;
        Folder folder;
        std::vector<int> bits;
        std::vector<std::string> plugins;
        bool stopped;
        const char* goal[2];  // p50, p99; null: none
    } phases[] = {
        {"lumo.exe with 30 handled windows", "the 30 ms scan at work; the full program folder", Folder::kFull,
         {32, 64}, {}, false, {"goal <= 1.1", "goal <= 1.1"}},
        {"lumo.exe without LumoHook.dll, 30 handled windows",
         "a copy of the program folder without LumoHook.dll: the host's 64-bit hooks alone, running in the helper as "
         "on 64-bit Windows",
         Folder::kNo32Hook, {64}, {}, false, {"goal <= 1.1", "goal <= 1.1"}},
        {"lumo.exe without LumoHook64.dll, 30 handled windows",
         "a copy of the program folder without LumoHook64.dll: lumo's 32-bit hooks alone, no host",
         Folder::kNo64Hook, {32}, {}, false, {nullptr, nullptr}},
        {"lumo.exe with 30 handled windows, tplugin.dll taking every scan pass",
         "each pass a registry read and write for each window; the full program folder", Folder::kFull, {32, 64},
         {lt::PluginPath("tplugin")}, false, {nullptr, nullptr}},
        {"lumo.exe with 30 handled windows, its thread stopped",
         "SuspendThread on lumo's user-interface thread over the whole measurement; the full program folder",
         Folder::kFull, {32, 64}, {}, true, {nullptr, "goal <= 1.1"}},
        {"lumo.exe without LumoHook.dll, 30 handled windows, its thread stopped",
         "SuspendThread on lumo's user-interface thread over the whole measurement; a copy without LumoHook.dll: the "
         "host's 64-bit hooks alone, running in the helper",
         Folder::kNo32Hook, {64}, {}, true, {nullptr, "goal <= 1.1"}},
    };
    for (const Phase& phase : phases) {
        lt::RegDeleteTree(lt::Key("Plugins"));
        if (!phase.plugins.empty()) lt::ListPlugins(phase.plugins);
        const std::vector<HWND> windows = lt::FindWindows(handled.proc.Pid(), kClass, nullptr);
        // Rounds of the floor and then lumo, so a machine whose load drifts or
        // jumps for a moment compares each phase with what it gave then.
        std::vector<Latency> none[2], with[2];
        for (int round = 0; round < kRounds; ++round) {
            for (size_t b = 0; b < phase.bits.size(); ++b) {
                none[b].emplace_back();
                if (!Measure(phase.bits[b], &none[b].back())) return false;
            }
            lt::Lumo lumo;
            bool ok = StartLumo(programs, phase.folder, &lumo) &&
                      lt::WaitUntil([&] { return std::all_of(windows.begin(), windows.end(), lt::Layered); }, 20000);
            if (ok) Sleep(1000);
            const bool stopped = ok && phase.stopped && SuspendWindowThread(lumo.main, true);
            ok = ok && stopped == phase.stopped;
            for (size_t b = 0; b < phase.bits.size() && ok; ++b) {
                with[b].emplace_back();
                ok = Measure(phase.bits[b], &with[b].back());
            }
            if (stopped) SuspendWindowThread(lumo.main, false);
            // Its hooks must be gone before the next floor.
            EndLumo(&lumo);
            if (!ok) return false;
        }

        for (size_t b = 0; b < phase.bits.size(); ++b) {
            const int bits = phase.bits[b];
            std::string wineNote;
            if (wine && phase.folder == Folder::kFull)
                wineNote = bits == 64 ? "; under Wine each event tries and fails to load LumoHook.dll, first in the "
                                        "chain, and the chain ends there: the 64-bit hooks do not run"
                                      : "; under Wine each event goes on from LumoHook.dll's hooks to LumoHook64.dll's, "
                                        "which a 32-bit process tries and fails to load";
            DWORD maxWith = 0, maxNone = 0, lostWith = 0, lostNone = 0;
            for (int round = 0; round < kRounds; ++round) {
                maxWith = std::max(maxWith, with[b][round].max);
                maxNone = std::max(maxNone, none[b][round].max);
                lostWith += with[b][round].lost;
                lostNone += none[b][round].lost;
            }
            for (int q = 0; q < 2; ++q) {
                DWORD Latency::*const quantile = q ? &Latency::p99 : &Latency::p50;
                const DWORD v = Median(with[b], quantile), floor = Median(none[b], quantile);
                std::string rounds;
                for (int round = 0; round < kRounds; ++round)
                    rounds += (round ? "/" : "") + Ratio(with[b][round].*quantile, none[b][round].*quantile);
                const std::string goal = phase.goal[q] ? std::string(phase.goal[q]) + "; " : "";
                table->push_back(
                    {Format("mouse move to WM_MOUSEMOVE, %s helper, %s: %s", lt::BitsName(bits).c_str(), phase.name,
                            q ? "p99" : "p50"),
                     Us(v), Us(floor), Ratio(v, floor),
                     Format("%s%s%s; median of %d rounds of %d moves, 1-3 ms apart (the rounds' ratios %s); max %s "
                            "(without lumo %s); lost %lu of %d (without lumo %lu); floor: the same helper with no lumo.exe "
                            "running, just before each round",
                            goal.c_str(), phase.note, wineNote.c_str(), kRounds, kMoves, rounds.c_str(),
                            Us(maxWith).c_str(), Us(maxNone).c_str(), static_cast<unsigned long>(lostWith),
                            kRounds * kMoves, static_cast<unsigned long>(lostNone))});
            }
        }
    }
    lt::RegDeleteTree(lt::Key("Plugins"));
    handled.Close();
    return true;
}

}  // namespace bench
