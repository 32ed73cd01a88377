// lumo.exe at rest on a desktop's shape: a few dozen visible handled windows
// and hundreds or thousands of hidden ones (tool tips, IME windows, resident
// programs' hidden windows), which every scan tick's enumeration meets. The
// floor is the bare poller: one EnumWindows pass every 30 ms whose callback
// only counts, so a ratio near 1 means a window costs lumo nothing beyond the
// enumeration. Also what lumo's hooks cost a program's sent messages, 32-bit
// and 64-bit (a call-window hook would be in that path: under Wine, a failed
// library load per message for the other bitness). With `--before PATH` each
// shape also measures another build's lumo.exe in the same run.
#include <windows.h>
#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kVisibleClass[] = "LumoIdleWindow";
const char kHiddenClass[] = "LumoIdleHidden";
const char kHost[] = LUMO_HOOK64_HOST_NAME;

bool BarePollerSpan(ProcStat* stat) { return PollerSpan("--enum-only", stat); }

struct LumoSpan {
    double cost = 0, lumo = 0, server = 0;
};

bool MeasureLumo(const char* exe, const std::vector<HWND>& visible, LumoSpan* out, ProcStat* stopped) {
    lt::Lumo lumo;
    auto allLayered = [&] {
        for (HWND h : visible)
            if (!lt::Layered(h)) return false;
        return true;
    };
    if (!lumo.Start(exe) || !lt::WaitUntil(allLayered, 120000)) {
        EndLumo(&lumo);
        return false;
    }
    SettleIdle();
    ProcStat idle;
    bool ok = IdleSpan({"lumo.exe", kHost}, &idle);
    if (ok && stopped) {
        // The bare poller over the same translucent windows, lumo at a standstill.
        ok = SuspendWindowThread(lumo.main, true) && BarePollerSpan(stopped);
        SuspendWindowThread(lumo.main, false);
    }
    EndLumo(&lumo);
    // Windows made translucent stay so: the next build starts over opaque ones.
    for (HWND h : visible) SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    out->cost = 100 * idle.CpuShare({"lumo.exe", kIdleServer});
    out->lumo = Percent(idle, "lumo.exe");
    out->server = Percent(idle, kIdleServer);
    return ok;
}

bool ShapeRow(Table* table, int visibleCount, int hiddenCount, const std::string& before) {
    lt::HelperWindow shown = lt::StartHelper(
        "idle", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600", kVisibleClass, visibleCount), 120000);
    if (!shown.hwnd) return false;
    const std::vector<HWND> visible = ShownWindows(shown.proc.Pid(), kVisibleClass, visibleCount, 120000);
    if (visible.empty()) return false;
    lt::HelperWindow hidden;
    if (hiddenCount > 0) {
        hidden = lt::StartHelper("hidden", Format("--class %s --copies %d --hidden --lifetime 3600", kHiddenClass,
                                                  hiddenCount), 120000);
        if (!hidden.hwnd || !lt::WaitUntil([&] {
                return lt::FindWindows(hidden.proc.Pid(), kHiddenClass, nullptr).size() == size_t(hiddenCount);
            }, 120000))
            return false;
    }
    SettleIdle();
    ProcStat bare, stopped;
    LumoSpan now, old;
    bool ok = BarePollerSpan(&bare) && MeasureLumo("lumo.exe", visible, &now, &stopped);
    if (ok && !before.empty()) ok = MeasureLumo(before.c_str(), visible, &old, nullptr);
    hidden.Close();
    shown.Close();
    if (!ok) return false;

    const double bareCost = 100 * bare.CpuShare({kIdlePoller, kIdleServer});
    const double stoppedCost = 100 * stopped.CpuShare({kIdlePoller, kIdleServer});
    std::string note = Format(
        "goal <= 1.3; %% of one CPU over %d s each; lumo %.2f + server %.2f; floor: the bare poller (EnumWindows every "
        "30 ms, the callback only counts) over the translucent windows, lumo stopped: %.2f + server %.2f; the same "
        "before lumo ran %.2f %% (ratio %s); desktop %.2f/%.2f",
        kIdleSpanSeconds, now.lumo, now.server, Percent(stopped, kIdlePoller), Percent(stopped, kIdleServer), bareCost,
        Ratio(now.cost, bareCost).c_str(), Percent(bare, kIdleDesktop), Percent(stopped, kIdleDesktop));
    if (!before.empty())
        note += Format("; the other build: %.2f %% (lumo %.2f + server %.2f), ratio %s", old.cost, old.lumo, old.server,
                       Ratio(old.cost, stoppedCost).c_str());
    table->push_back({Format("idle, %d visible handled + %d hidden windows: lumo.exe + wineserver", visibleCount,
                             hiddenCount),
                      Format("%.2f %%", now.cost), Format("%.2f %%", stoppedCost), Ratio(now.cost, stoppedCost), note});
    return true;
}

// The mean time of one SendMessage of a program to its own window, with no
// lumo and with lumo running (its hooks set).
bool SendsRow(Table* table, int bits) {
    const int kSends = 20000;
    auto measure = [&](const std::string& title, DWORD* ns) {
        const std::string key = "Software\\LumoTest\\Sends\\" + title;
        lt::HelperWindow h = lt::StartHelper(bits, title, Format("--time-sends %d --pos 300 300 200 120", kSends), 60000);
        const bool ok = h.hwnd && lt::WaitUntil([&] {
            DWORD done = 0;
            return lt::RegReadDword(key, "Done", &done) && done == 1;
        }, 120000) && lt::RegReadDword(key, "NsPerSend", ns);
        h.Close();
        return ok;
    };
    DWORD without = 0, with = 0;
    if (!measure(Format("sends %d without", bits), &without)) return false;
    lt::Lumo lumo;
    if (!lumo.Start()) return false;
    Sleep(2000);
    const bool ok = measure(Format("sends %d with", bits), &with);
    EndLumo(&lumo);
    if (!ok) return false;
    table->push_back({Format("SendMessage to its own window, x%s helper, lumo running", bits == 64 ? "64" : "86"),
                      Format("%lu ns", static_cast<unsigned long>(with)), Format("%lu ns", static_cast<unsigned long>(without)),
                      Ratio(with, without),
                      Format("mean of %d WM_NULL sends; floor: the same with no lumo running; no hook of lumo's "
                             "is in a sent message's path",
                             kSends)});
    return true;
}

}  // namespace

bool HiddenIdleRows(Table* table, const std::string& before) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kVisibleClass), "AutoLayeredMode", 1);
    lt::SkipFirstStartHelp();
    SetCursorPos(1270, 900);
    bool ok = true;
    const int shapes[][2] = {{30, 0}, {300, 0}, {30, 300}, {30, 2000}};
    for (const auto& shape : shapes)
        if (!ShapeRow(table, shape[0], shape[1], before)) {
            table->push_back({Format("idle, %d visible + %d hidden windows", shape[0], shape[1]), "failed", "", "",
                              "lumo, the windows or a measurement did not come up"});
            ok = false;
        }
    for (int bits : {32, 64})
        if (!SendsRow(table, bits)) {
            table->push_back({Format("SendMessage, %d-bit helper", bits), "failed", "", "", ""});
            ok = false;
        }
    return ok;
}

}  // namespace bench
