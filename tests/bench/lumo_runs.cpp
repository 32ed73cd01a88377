// The real lumo.exe as a user has it, with 30 handled translucent windows of
// another program: what menu showings and dialog openings leave behind in it.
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
const char kPopupCaption[] = "<薄い　 　　　透明度の設定　 　　　>濃い";
const char kSettingSuffix[] = " - 半透明化の設定";
const std::vector<UINT> kPanelItem = [] {
    std::vector<UINT> keys = kToPanelItem;
    keys.push_back(VK_RETURN);
    return keys;
}();

const DWORD kFocusSettleMs = 50;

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

const int kQuarters = 4;

// The figure at each of the five points, and what each quarter added.
std::string Points(const long (&v)[kQuarters + 1], const char* unit) {
    std::string text, steps;
    for (int i = 0; i <= kQuarters; ++i) {
        text += Format(i ? " -> %ld" : "%ld", v[i]);
        if (i) steps += (i > 1 ? ", " : "") + Signed(v[i] - v[i - 1]);
    }
    return text + unit + " (quarters " + steps + ")";
}

// Warm-up, then four quarters of n/4 steps each, the figures taken before and
// after each. `misses`, when given, counts the steps the action had to do again.
void Growth(Table* table, const lt::Lumo& lumo, const std::string& what, int n, const Action& action,
            const int* misses = nullptr) {
    const int warmUp = n / 50 > 10 ? n / 50 : 10;
    for (int i = 0; i < warmUp; ++i)
        if (!action()) {
            table->push_back({"growth, " + what, "failed", "", "", Format("warm-up step %d did not take", i + 1)});
            return;
        }
    long rss[kQuarters + 1], gdi[kQuarters + 1], windows[kQuarters + 1], handles[kQuarters + 1];
    auto take = [&](int i) {
        Sample s = Take(lumo);
        rss[i] = s.rssKb;
        gdi[i] = s.gdi;
        windows[i] = s.windows;
        handles[i] = s.handles;
    };
    take(0);
    DWORD t0 = GetTickCount();
    for (int q = 1; q <= kQuarters; ++q) {
        for (int i = 0; i < n / kQuarters; ++i)
            if (!action()) {
                table->push_back({"growth, " + what, "failed", "", "",
                                  Format("step %d after the warm-up did not take", (q - 1) * n / kQuarters + i + 1)});
                return;
            }
        take(q);
    }
    const double msEach = static_cast<double>(GetTickCount() - t0) / n;
    const std::string name = Format("growth, %d %s: ", n, what.c_str());
    auto change = [](const long (&v)[kQuarters + 1]) { return Signed(v[kQuarters] - v[0]); };
    table->push_back({name + "resident size", change(rss) + " KB", "0", "",
                      Points(rss, " KB") + Format("; %.0f ms a step", msEach) +
                          (misses && *misses ? Format("; %d steps done again", *misses) : "")});
    table->push_back({name + "GDI objects", gdi[0] < 0 ? "n/a" : change(gdi), "0", "",
                      gdi[0] < 0 ? "handle table unreadable" : Points(gdi, "") + "; counted in lumo's GDI handle table"});
    table->push_back({name + "USER objects", change(windows), "0", "",
                      Points(windows, "") + "; its windows (menus cannot be counted from outside)"});
    table->push_back({name + "kernel handles", handles[0] < 0 ? "n/a" : change(handles), "0", "",
                      handles[0] < 0 ? "no system handle list" : Points(handles, "")});
}

// A visible dialog of lumo with this caption other than `old`, or null.
HWND NewDialog(const lt::Lumo& lumo, const std::string& caption, HWND old) {
    for (HWND h : lt::FindWindows(lumo.proc.Pid(), "#32770", caption.c_str()))
        if (h != old && IsWindowVisible(h)) return h;
    return nullptr;
}

// A real X pointer motion (xdotool): Wine puts a pointer warped with
// SetCursorPos back for a while.
void MovePointer(int x, int y) {
    wchar_t cmd[64];
    wsprintfW(cmd, L"/usr/bin/xdotool mousemove %d %d", x, y);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    if (pi.hProcess) CloseHandle(pi.hProcess);  // a Unix program: no handle to wait on
    if (pi.hThread) CloseHandle(pi.hThread);
    lt::WaitUntil([&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == x && at.y == y;
    }, 5000);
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

bool GrowthRows(Table* table, int divisor) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    lt::SkipFirstStartHelp();
    lt::HelperWindow helper = lt::StartHelper(
        kTitle, Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600 --window-icon", kClass, kWindows));
    if (!helper.hwnd) return false;
    const std::vector<HWND> windows = ShownWindows(helper.proc.Pid(), kClass, kWindows, 20000);
    if (windows.empty()) return false;

    // Out of the way of every window and dialog, as a user's pointer mostly is
    // while they press keys; then the windows settle.
    MovePointer(1270, 900);
    Sleep(2000);

    lt::Lumo lumo;
    if (!lumo.Start()) return false;
    if (!lt::WaitUntil([&] {
            for (HWND h : windows)
                if (!lt::Layered(h)) return false;
            return true;
        }, 20000))
        return false;
    Sleep(2000);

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
    EndLumo(&lumo);
    helper.Close();
    return true;
}

}  // namespace bench
