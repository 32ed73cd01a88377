// How long lumo's main window goes without answering while it works through
// many windows: the start over 2,000 new windows, the tray menu over 300, the
// batch panel's fill and refresh over 2,000. A prober thread sends WM_NULL
// every 10 ms and keeps the longest wait for an answer. The floors are what
// the same steps cost bare, from this process over the same windows: style
// changes, a plain menu of as many items, a plain popup shown and destroyed.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/layered.h"
#include "res/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/probes.h"
#include "tests/support/lumo_test.h"

namespace bench {

namespace {

const char kManyClass[] = "LumoManyWindow";
const char kMenuClass[] = "LumoMenuWindow";
const int kManyWindows = 2000;
const int kMenuWindows = 300;
const int kMenuShowings = 5;

double NowMs() { return NowUs() / 1000; }

// Sends WM_NULL to `target` every 10 ms from a thread of its own; Longest()
// is the longest a send waited for its answer since the last Reset().
class Prober {
public:
    explicit Prober(HWND target) : m_target(target), m_thread([this] { Run(); }) {}
    ~Prober() {
        m_stop = true;
        m_thread.join();
    }
    // A send already waiting counts from here on only.
    void Reset() {
        m_resetAt = NowMs();
        m_longest = 0;
    }
    double Longest() const { return m_longest; }

private:
    void Run() {
        while (!m_stop) {
            const double t0 = NowMs();
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(m_target, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored);
            const double waited = NowMs() - std::max(t0, m_resetAt.load());
            if (waited > m_longest) m_longest = waited;
            Sleep(10);
        }
    }

    HWND m_target;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longest{0};
    std::atomic<double> m_resetAt{0};
    std::thread m_thread;
};

std::vector<HWND> HelperWindows(const lt::HelperWindow& helper, const char* cls, int count) {
    std::vector<HWND> windows;
    lt::WaitUntil([&] {
        windows = lt::FindWindows(helper.proc.Pid(), cls, nullptr);
        if (windows.size() != size_t(count)) return false;
        for (HWND h : windows)
            if (!IsWindowVisible(h)) return false;
        return true;
    }, 120000, 200);
    return windows;
}

// A visible menu window of the process.
bool MenuShown(DWORD pid) {
    for (HWND h = FindWindowExA(nullptr, nullptr, "#32768", nullptr); h; h = FindWindowExA(nullptr, h, "#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == pid && IsWindowVisible(h)) return true;
    }
    return false;
}

void CloseMenu(const lt::Lumo& lumo) {
    for (HWND menu : lt::MenuWindows(lumo.proc.Pid())) {
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    }
    lt::WaitMenuClosed(lumo.proc.Pid(), 10000);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(lumo.main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
}

// The floor of a showing: a plain menu of `items` strings, from the call until
// its loop first waits for input (WM_ENTERIDLE, where it is ended).
double g_menuIdleAt = 0;
LRESULT CALLBACK MenuOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ENTERIDLE && g_menuIdleAt == 0) {
        g_menuIdleAt = NowMs();
        EndMenu();
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

double BareMenuMs(int items) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MenuOwnerProc;
    wc.lpszClassName = "LumoBenchMenuOwner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < items; ++i) AppendMenuA(menu, MF_STRING, i + 1, Format("many %d", i + 1).c_str());
    SetForegroundWindow(owner);
    g_menuIdleAt = 0;
    const double t0 = NowMs();
    TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
    const double shown = g_menuIdleAt > 0 ? g_menuIdleAt - t0 : 0;
    DestroyMenu(menu);
    DestroyWindow(owner);
    return shown;
}

// The floor of opening and closing a window over many others: a plain
// visible popup, created and then destroyed.
void BarePopupMs(double* shown, double* destroyed) {
    const double t0 = NowMs();
    HWND popup = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 50, 50, 300, 400, nullptr, nullptr,
                                 nullptr, nullptr);
    lt::PumpFor(0);
    const double t1 = NowMs();
    DestroyWindow(popup);
    *shown = t1 - t0;
    *destroyed = NowMs() - t1;
}

BOOL CALLBACK CountWindow(HWND, LPARAM) { return TRUE; }

int ListCount(HWND list) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 120000, &count)) return -1;
    return static_cast<int>(count);
}

bool MenuRows(Table* table) {
    lt::HelperWindow helper =
        lt::StartHelper("menu", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600", kMenuClass, kMenuWindows));
    if (!helper.hwnd || HelperWindows(helper, kMenuClass, kMenuWindows).size() != size_t(kMenuWindows)) return false;
    lt::Lumo lumo;
    if (!lumo.Start()) return false;
    Sleep(2000);
    std::vector<double> shown;
    Prober prober(lumo.main);
    double longest = 0;
    for (int i = 0; i < kMenuShowings; ++i) {
        prober.Reset();
        const double t0 = NowMs();
        PostMessageA(lumo.main, WM_USER + 5, 166, WM_RBUTTONDOWN);
        if (!lt::WaitUntil([&] { return MenuShown(lumo.proc.Pid()); }, 60000, 1)) return false;
        shown.push_back(NowMs() - t0);
        longest = std::max(longest, prober.Longest());
        lt::PumpFor(300);
        CloseMenu(lumo);
    }
    std::vector<double> bare;
    for (int i = 0; i < kMenuShowings; ++i) bare.push_back(BareMenuMs(kMenuWindows + 10));
    std::sort(shown.begin(), shown.end());
    std::sort(bare.begin(), bare.end());
    const double median = shown[shown.size() / 2], floor = bare[bare.size() / 2];
    table->push_back({Format("tray menu, %d windows: time to show", kMenuWindows), Format("%.0f ms", median),
                      Format("%.0f ms", floor), Ratio(median, floor),
                      Format("goal <= 300 ms; median of %d showings (%.0f to %.0f ms), from the tray callback to the "
                             "visible menu; longest the main window did not answer: %.0f ms; floor: a plain menu of "
                             "%d items shown from here over the same windows (%.0f to %.0f ms)",
                             kMenuShowings, shown.front(), shown.back(), longest, kMenuWindows + 10, bare.front(),
                             bare.back())});
    EndLumo(&lumo);
    helper.Close();
    return true;
}

bool StartAndPanelRows(Table* table) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kManyClass), "AutoLayeredMode", 1);
    lt::HelperWindow helper =
        lt::StartHelper("many", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600", kManyClass, kManyWindows));
    if (!helper.hwnd) return false;
    const std::vector<HWND> windows = HelperWindows(helper, kManyClass, kManyWindows);
    if (windows.size() != size_t(kManyWindows)) return false;
    Sleep(2000);

    // The start: from launching lumo until every window is translucent.
    lt::Lumo lumo;
    const double t0 = NowMs();
    if (!lumo.Start("lumo.exe", 60000)) return false;
    Prober prober(lumo.main);
    size_t done = 0;
    if (!lt::WaitUntil([&] {
            while (done < windows.size() && lt::Layered(windows[done])) ++done;
            return done == windows.size();
        }, 300000, 20))
        return false;
    const double started = NowMs() - t0;
    const double startGap = prober.Longest();
    Sleep(1000);

    // The batch panel from the tray menu, then its refresh.
    HWND menu = lt::OpenTrayMenu(lumo, 120000, 300);
    if (!menu) return false;
    lt::PressKeys(menu, kToPanelItem, 100);
    prober.Reset();
    const double p0 = NowMs();
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(menu, WM_KEYUP, VK_RETURN, 0xC0000001);
    HWND panel = lt::WaitForWindow(lumo.proc.Pid(), "#32770", kPanelCaption, 120000);
    if (!panel) return false;
    const double openGap = prober.Longest();
    prober.Reset();
    HWND list = GetDlgItem(panel, IDC_BATCH_LIST);
    if (!lt::WaitUntil([&] { return ListCount(list) >= kManyWindows; }, 300000, 20)) return false;
    const double filled = NowMs() - p0;
    const double fillGap = prober.Longest();
    const int rows = ListCount(list);

    prober.Reset();
    const double r0 = NowMs();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(panel, WM_COMMAND, MAKEWPARAM(IDC_BATCH_REFRESH, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(panel, IDC_BATCH_REFRESH)), SMTO_NORMAL, 300000, &ignored);
    if (!lt::WaitUntil([&] { return ListCount(list) >= rows; }, 300000, 20)) return false;
    const double refreshed = NowMs() - r0;
    const double refreshGap = prober.Longest();
    EndLumo(&lumo);

    // A click on the tray icon one second into the start's first pass, over
    // the same windows made opaque again: how soon the menu is there.
    for (HWND h : windows) SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    Sleep(2000);
    lt::Lumo again;
    if (!again.Start("lumo.exe", 60000)) return false;
    Sleep(1000);
    const double k0 = NowMs();
    PostMessageA(again.main, WM_USER + 5, 166, WM_RBUTTONDOWN);
    if (!lt::WaitUntil([&] { return MenuShown(again.proc.Pid()); }, 120000, 1)) return false;
    const double clickMs = NowMs() - k0;
    int translucentThen = 0;
    for (HWND h : windows) translucentThen += lt::Layered(h) ? 1 : 0;
    CloseMenu(again);
    EndLumo(&again);

    // The floors, over the same windows with lumo gone: a plain popup opened
    // and closed, and the style changes themselves on as many fresh windows.
    std::vector<double> shown, destroyed;
    for (int i = 0; i < 3; ++i) {
        double s = 0, d = 0;
        BarePopupMs(&s, &d);
        shown.push_back(s);
        destroyed.push_back(d);
    }
    std::sort(shown.begin(), shown.end());
    std::sort(destroyed.begin(), destroyed.end());
    // The scan's own floor at that many windows: one bare enumeration, which
    // every tick makes while the list fills.
    std::vector<double> passes;
    for (int i = 0; i < 5; ++i) {
        const double e0 = NowMs();
        EnumWindows(CountWindow, 0);
        passes.push_back(NowMs() - e0);
    }
    std::sort(passes.begin(), passes.end());
    const double pass = passes[passes.size() / 2];
    helper.Close();
    const std::string freshClass = std::string(kManyClass) + "Fresh";
    lt::HelperWindow fresh = lt::StartHelper(
        "fresh", Format("--class %s --copies %d --pos 0 0 200 120 --lifetime 3600", freshClass.c_str(), kManyWindows));
    if (!fresh.hwnd) return false;
    const std::vector<HWND> freshWindows = HelperWindows(fresh, freshClass.c_str(), kManyWindows);
    if (freshWindows.size() != size_t(kManyWindows)) return false;
    Sleep(2000);
    // Each window is drawn again once it is translucent: the floor waits for
    // that too, else the other program would repaint after the clock stops.
    PFN_SetLayeredWindowAttributes set = BindSetLayeredWindowAttributes();
    double changes = 0, repaints = 0;
    for (HWND h : freshWindows) {
        const double c0 = NowMs();
        SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_LAYERED);
        set(h, 0, static_cast<BYTE>(RateToAlpha(70)), LWA_ALPHA);
        const double c1 = NowMs();
        UpdateWindow(h);
        changes += c1 - c0;
        repaints += NowMs() - c1;
    }
    const double floorMs = changes + repaints;
    fresh.Close();

    table->push_back({Format("start, %d new windows: until all translucent", kManyWindows), Format("%.1f s", started / 1000),
                      Format("%.1f s", floorMs / 1000), Ratio(started, floorMs),
                      Format("goal <= 5 s; from launching lumo.exe (a record with AutoLayeredMode 1 for their class); "
                             "longest the main window did not answer once it was up: %.0f ms; floor: the %d style "
                             "changes from here on as many fresh windows, each followed by its repaint (changes "
                             "%.1f s, repaints %.1f s); a tray click one second into the first pass showed the menu "
                             "after %.0f ms, with %d of the windows translucent by then",
                             startGap, kManyWindows, changes / 1000, repaints / 1000, clickMs, translucentThen)});
    table->push_back({Format("batch panel, %d windows: longest the main window did not answer", kManyWindows),
                      Format("%.0f ms", fillGap), Format("%.0f ms", pass), Ratio(fillGap, pass),
                      Format("goal <= 100 ms; while the list filled, once the panel was up (%d rows, complete after "
                             "%.1f s from the menu choice); floor: one bare EnumWindows over the same windows, which "
                             "each scan tick makes meanwhile; from the menu choice until the panel was up %.0f ms "
                             "(floor: a plain popup opened over the same windows %.0f ms, destroyed %.0f ms, as the "
                             "menu is); during its refresh %.0f ms (complete after %.1f s)",
                             rows, filled / 1000, openGap, shown[1], destroyed[1], refreshGap, refreshed / 1000)});
    return true;
}

}  // namespace

bool ResponsivenessRows(Table* table) {
    lt::SkipFirstStartHelp();
    bool ok = MenuRows(table);
    if (!ok) table->push_back({"tray menu, many windows", "failed", "", "", "the windows, lumo or the menu did not come up"});
    if (!StartAndPanelRows(table)) {
        ok = false;
        table->push_back({"start and batch panel, many windows", "failed", "", "",
                          "the windows, lumo, the translucency or the panel did not come up"});
    }
    return ok;
}

}  // namespace bench
