// The real lumo.exe as a user has it: its idle cost with 30 handled
// translucent windows of another program against the floor poller over the
// same windows, then what menu showings and dialog openings leave behind in it.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kClass[] = "LumoIdleWindow";
const char kTitle[] = "idle";
const int kWindows = 30;
const int kSpanSeconds = 10;
const char kPopupCaption[] = "<薄い　 　　　透明度の設定　 　　　>濃い";
const char kSettingSuffix[] = " - 半透明化の設定";
const char kPanelCaption[] = "まとめて変更パネル";
// From a fresh tray menu: 終了, バージョン情報, その他, 設定, then the panel above the separator.
const std::vector<UINT> kPanelItem = {VK_END, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN};

// The processes besides the measured one whose time is worth a look.
const char kServer[] = "wineserver";
const DWORD kFocusSettleMs = 50;
const char kDesktop[] = "explorer.exe";
const char kHelper[] = "lumo_testhelper.exe";

double Percent(const ProcStat& s, const std::string& name) { return 100 * s.CpuShare({name}); }

// CPU share over one span with `program` running beside the windows (empty: nothing).
bool Span(const std::string& program, ProcStat* stat) {
    std::vector<std::string> names = {kServer, kDesktop, kHelper};
    if (!program.empty()) names.push_back(program);
    return ReadProcStat(kSpanSeconds, names, stat);
}

struct Sample {
    long rssKb = 0;
    int gdi = -1, windows = 0, handles = -1;
};

Sample Take(const lt::Lumo& lumo) {
    Sample s;
    ProcStat stat;
    if (ReadProcStat(0, {"lumo.exe"}, &stat)) s.rssKb = stat.procs.front().rssKb;
    DWORD pid = 0, tid = GetWindowThreadProcessId(lumo.main, &pid);
    s.gdi = GdiObjects(pid, tid);
    s.windows = WindowCount(pid);
    s.handles = KernelHandles(pid);
    return s;
}

// One user action on lumo, repeated: true when it did what it should.
using Action = std::function<bool()>;

// Returns once lumo's main thread has handled everything sent or posted before.
void Sync(const lt::Lumo& lumo) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(lumo.main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
}

std::string Signed(long v) { return Format("%+ld", v); }

// Warm-up, then two halves of n/2 each: the figures at each of the three points.
// `misses`, when given, counts the steps the action had to do again.
void Growth(Table* table, const lt::Lumo& lumo, const std::string& what, int n, const Action& action,
            const int* misses = nullptr) {
    const int warmUp = n / 50 > 10 ? n / 50 : 10;
    for (int i = 0; i < warmUp; ++i)
        if (!action()) {
            table->push_back({"growth, " + what, "failed", "", "", Format("warm-up step %d did not take", i + 1)});
            return;
        }
    Sample s[3];
    s[0] = Take(lumo);
    DWORD t0 = GetTickCount();
    for (int half = 1; half <= 2; ++half) {
        for (int i = 0; i < n / 2; ++i)
            if (!action()) {
                table->push_back({"growth, " + what, "failed", "", "",
                                  Format("step %d after the warm-up did not take", (half - 1) * n / 2 + i + 1)});
                return;
            }
        s[half] = Take(lumo);
    }
    const double msEach = static_cast<double>(GetTickCount() - t0) / n;
    auto points = [&](long a, long b, long c, const char* unit) {
        return Format("%ld -> %ld -> %ld%s (halves %s, %s)", a, b, c, unit, Signed(b - a).c_str(), Signed(c - b).c_str());
    };
    table->push_back({Format("growth, %d %s: resident size", n, what.c_str()), Signed(s[2].rssKb - s[0].rssKb) + " KB",
                      "0", "", points(s[0].rssKb, s[1].rssKb, s[2].rssKb, " KB") +
                                   Format("; %.1f KB each; %.0f ms a step", (s[2].rssKb - s[0].rssKb) / double(n), msEach) +
                                   (misses && *misses ? Format("; %d steps done again", *misses) : "")});
    table->push_back({Format("growth, %d %s: GDI objects", n, what.c_str()),
                      s[0].gdi < 0 ? "n/a" : Signed(s[2].gdi - s[0].gdi), "0", "",
                      s[0].gdi < 0 ? "handle table unreadable" : points(s[0].gdi, s[1].gdi, s[2].gdi, "") +
                                                                     "; counted in lumo's GDI handle table"});
    table->push_back({Format("growth, %d %s: USER objects", n, what.c_str()), Signed(s[2].windows - s[0].windows), "0", "",
                      points(s[0].windows, s[1].windows, s[2].windows, "") + "; windows only (menus: n/a)"});
    table->push_back({Format("growth, %d %s: kernel handles", n, what.c_str()),
                      s[0].handles < 0 ? "n/a" : Signed(s[2].handles - s[0].handles), "0", "",
                      s[0].handles < 0 ? "no system handle list" : points(s[0].handles, s[1].handles, s[2].handles, "")});
}

// A visible dialog of lumo with this caption other than `old`, or null.
HWND NewDialog(const lt::Lumo& lumo, const std::string& caption, HWND old) {
    for (HWND h : lt::FindWindows(lumo.proc.Pid(), "#32770", caption.c_str()))
        if (h != old && IsWindowVisible(h)) return h;
    return nullptr;
}

// Brings hwnd to the foreground, asking again while waiting.
bool Foreground(HWND hwnd) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (GetForegroundWindow() == hwnd) return true;
        SetForegroundWindow(hwnd);
        if (lt::WaitUntil([&] { return GetForegroundWindow() == hwnd; }, 300, 5)) return true;
    }
    return false;
}

void ToggleRequest(const lt::Lumo& lumo, HWND target) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(lumo.main, WM_HOOKNOTIFY, reinterpret_cast<WPARAM>(target), HOOKNOTIFY_TOGGLE_REQUEST,
                        SMTO_ABORTIFHUNG, 10000, &ignored);
}

// The toggle tool's request for `target` with a modifier key held, as a user
// holds it while pressing the tool's key in the window they work in: Ctrl opens
// the slider popup, Shift the settings dialog. Then Esc through the dialog's
// own keyboard handling. The key goes down and up while the target is in the
// foreground: a key event queued for lumo's own dialog would hold lumo's key
// state until lumo reads it, behind the request. And some 10 ms after a change
// of focus Wine takes the modifier keys from the X keyboard, where they are up:
// the key goes down only after that.
bool OpenAndEscapeOnce(const lt::Lumo& lumo, HWND target, WORD key, const std::string& caption, int escTo, HWND* last) {
    if (!Foreground(target)) return false;
    Sleep(kFocusSettleMs);
    lt::SendKey(key, true);
    ToggleRequest(lumo, target);
    HWND dlg = nullptr;
    bool opened = lt::WaitUntil([&] { return (dlg = NewDialog(lumo, caption, *last)) != nullptr; }, 3000, 5);
    if (opened) {
        *last = dlg;
        HWND to = GetDlgItem(dlg, escTo);
        PostMessageA(to, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(to, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        opened = lt::WaitUntil([&] { return !IsWindowVisible(dlg); }, 5000, 5);
    }
    const bool back = Foreground(target);
    lt::SendKey(key, false);
    Sync(lumo);
    return opened && back;
}

// Now and then Wine lets lumo read the key state from before the key went
// down, and the request toggles the window instead: toggle it back and again.
bool OpenAndEscape(const lt::Lumo& lumo, HWND target, WORD key, const std::string& caption, int escTo, HWND* last,
                   int* misses) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const bool layered = lt::Layered(target);
        if (OpenAndEscapeOnce(lumo, target, key, caption, escTo, last)) return true;
        ++*misses;
        if (lt::Layered(target) != layered) {
            ToggleRequest(lumo, target);
            if (!lt::WaitUntil([&] { return lt::Layered(target) == layered; }, 3000, 5)) return false;
        }
    }
    return false;
}

}  // namespace

bool IdleAndGrowthRows(Table* table, int divisor) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    lt::SkipFirstStartHelp();
    lt::HelperWindow helper = lt::StartHelper(
        kTitle, Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600 --window-icon", kClass, kWindows));
    if (!helper.hwnd) return false;
    std::vector<HWND> windows;
    if (!lt::WaitUntil([&] {
            windows = lt::FindWindows(helper.proc.Pid(), kClass, nullptr);
            if (windows.size() != size_t(kWindows)) return false;
            for (HWND h : windows)
                if (!IsWindowVisible(h)) return false;
            return true;
        }, 20000))
        return false;

    // Nothing polling, then the floor poller, then lumo: the same windows throughout.
    ProcStat quiet, floor, idle;
    if (!Span("", &quiet)) return false;
    {
        lt::Process poller;
        if (!poller.Start("lumo_floorpoll.exe")) return false;
        Sleep(1000);
        if (!Span("lumo_floorpoll.exe", &floor)) return false;
        poller.Kill();
    }
    lt::Lumo lumo;
    if (!lumo.Start()) return false;
    if (!lt::WaitUntil([&] {
            for (HWND h : windows)
                if (!lt::Layered(h)) return false;
            return true;
        }, 20000))
        return false;
    Sleep(2000);
    if (!Span("lumo.exe", &idle)) return false;

    const double lumoCost = 100 * idle.CpuShare({"lumo.exe", kServer});
    const double floorCost = 100 * floor.CpuShare({"lumo_floorpoll.exe", kServer});
    table->push_back(
        {Format("idle, %d handled windows: lumo.exe + wineserver", kWindows), Format("%.2f %%", lumoCost),
         Format("%.2f %%", floorCost), Ratio(lumoCost, floorCost),
         Format("goal <= 1.5; %% of one CPU over %d s each; lumo %.2f + server %.2f, poller %.2f + server %.2f; "
                "server with neither %.2f; desktop %.2f/%.2f, helper %.2f/%.2f",
                kSpanSeconds, Percent(idle, "lumo.exe"), Percent(idle, kServer), Percent(floor, "lumo_floorpoll.exe"),
                Percent(floor, kServer), Percent(quiet, kServer), Percent(idle, kDesktop), Percent(floor, kDesktop),
                Percent(idle, kHelper), Percent(floor, kHelper))});

    // Growth, with the 30 windows listed in the menu.
    Growth(table, lumo, "tray-menu showings", 1000 / divisor, [&] {
        HWND menu = lt::OpenTrayMenu(lumo, 5000, 30);
        if (!menu) return false;
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        if (!lt::WaitUntil([&] { return lt::MenuWindows(lumo.proc.Pid()).empty(); }, 5000, 5)) return false;
        Sync(lumo);
        return true;
    });
    HWND target = windows.front(), popup = nullptr, settings = nullptr;
    int popupMisses = 0, settingMisses = 0;
    Growth(table, lumo, "slider-popup openings", 1000 / divisor, [&] {
        return OpenAndEscape(lumo, target, VK_CONTROL, kPopupCaption, IDC_RATE_SLIDER, &popup, &popupMisses);
    }, &popupMisses);
    const std::string settingCaption = lt::WindowText(target) + kSettingSuffix;
    Growth(table, lumo, "settings-dialog openings", 1000 / divisor, [&] {
        return OpenAndEscape(lumo, target, VK_SHIFT, settingCaption, IDC_ADVANCED, &settings, &settingMisses);
    }, &settingMisses);
    HWND panel = nullptr;
    Growth(table, lumo, "batch-panel openings and refreshes", 100 / divisor, [&] {
        HWND menu = lt::OpenTrayMenu(lumo, 5000, 30);
        if (!menu) return false;
        lt::PressKeys(menu, kPanelItem, 10);
        HWND opened = nullptr;
        if (!lt::WaitUntil([&] { return (opened = NewDialog(lumo, kPanelCaption, panel)) != nullptr; }, 5000, 5))
            return false;
        panel = opened;
        PostMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_BATCH_REFRESH, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(panel, IDC_BATCH_REFRESH)));
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(panel, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
        return true;
    });
    lumo.proc.Kill();
    helper.Close();
    return true;
}

}  // namespace bench
