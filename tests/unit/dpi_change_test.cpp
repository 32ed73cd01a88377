// Per-monitor DPI. Wine's monitors all have the system DPI and it never sends
// WM_DPICHANGED, so a move to a monitor of another DPI is simulated: the new
// DPI and the suggested rectangle, sent to a window of the program's own code
// as the system sends them. Each case takes a window made at the sandbox's DPI
// to `from`, then to `to`; what the program sized itself must follow both ways.
// The dpi.* runs repeat these at the larger sandbox DPIs.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <thread>

#include "app/about_dlg.h"
#include "dialogs/batch_panel.h"
#include "dialogs/prop_plugin.h"
#include "dialogs/rate_popup_dlg.h"
#include "dialogs/window_setting_dlg.h"
#include "framework/common_controls.h"
#include "framework/dpi.h"
#include "menus/cool_menu.h"
#include "menus/tray_menu.h"
#include "res/resource.h"
#include "tests/support/engine_rig.h"
#include "tests/support/lumo_test.h"

namespace {

struct DpiStep {
    int from, to;
};
const DpiStep kSteps[] = {{96, 144}, {144, 96}};

std::string Named(const DpiStep& step) { return std::to_string(step.from) + " -> " + std::to_string(step.to); }

int SandboxDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The system's own answer, asked here without the program's code.
int SystemMetricAt(int index, int dpi) {
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn forDpi = reinterpret_cast<Fn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : MulDiv(GetSystemMetrics(index), dpi, SandboxDpi());
}

// What the system sends a top-level window whose monitor changes from `from`
// DPI to `to`: the suggested rectangle keeps the top-left corner and scales the
// client area. Its frame stays as it is, since Wine draws frames at the
// system DPI whatever the window's (and keeps a window no smaller than its frame).
RECT MoveToDpi(HWND hwnd, int from, int to) {
    RECT r{}, client{};
    GetWindowRect(hwnd, &r);
    GetClientRect(hwnd, &client);
    const int frameX = (r.right - r.left) - client.right, frameY = (r.bottom - r.top) - client.bottom;
    RECT suggested{r.left, r.top, r.left + frameX + MulDiv(client.right, to, from),
                   r.top + frameY + MulDiv(client.bottom, to, from)};
    SendMessageA(hwnd, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

// A window made at the sandbox's DPI, taken to `dpi`.
void StartAt(HWND hwnd, int dpi) {
    if (dpi != SandboxDpi()) MoveToDpi(hwnd, SandboxDpi(), dpi);
}

SIZE ImageSize(HIMAGELIST images) {
    int w = 0, h = 0;
    ImageList_GetIconSize(images, &w, &h);
    return SIZE{w, h};
}

HIMAGELIST ListImages(HWND list) {
    return reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
}

int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return -1;
    BITMAP bm{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bm.bmWidth;
}

LONG FontHeight(HFONT font) {
    LOGFONTA lf{};
    GetObjectA(font, sizeof(lf), &lf);
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

// The tray menu's items as one showing measures them: the program's own
// commands with their icons, prepared as WM_INITMENUPOPUP prepares them.
struct Showing {
    SIZE image{0, 0};
    int textItem = 0, separator = 0;
    LONG font = 0;
};

Showing ShowAt(CCoolMenuManager& m, int dpi) {
    Showing s;
    m.UseDpi(dpi);
    HMENU main = CreatePopupMenu(), other = CreatePopupMenu();
    if (!AppendCommandItems(main, other, m, FALSE)) DestroyMenu(other);
    m.OnInitMenuPopupHook(main, 0, FALSE);
    s.image = ImageSize(m.m_ilIcons.get());
    s.font = FontHeight(m.GetMenuFont());
    for (int pos = 0, n = GetMenuItemCount(main); pos < n; ++pos) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_DATA | MIIM_ID | MIIM_FTYPE;
        GetMenuItemInfoA(main, pos, TRUE, &mii);
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, mii.wID, 0, 0, mii.dwItemData};
        if (!m.MeasureMenuItem(&mis)) continue;
        int& height = (mii.fType & MFT_SEPARATOR) ? s.separator : s.textItem;
        if (static_cast<int>(mis.itemHeight) > height) height = static_cast<int>(mis.itemHeight);
    }
    m.OnMenuSelectHook(0, 0xFFFF, nullptr);
    DestroyMenu(main);
    return s;
}

// One manager for the run, as the main window has: each showing is measured at
// its own DPI, the icons loaded again at its size.
TEST(DpiChange, TrayMenuIsLaidOutAtTheDpiOfEachShowing) {
    for (const DpiStep& step : kSteps) {
        CCoolMenuManager m;
        const Showing from = ShowAt(m, step.from), to = ShowAt(m, step.to);
        const double ratio = static_cast<double>(step.to) / step.from;
        EXPECT_EQ(SystemMetricAt(SM_CXSMICON, step.to), to.image.cx) << Named(step);
        EXPECT_EQ(MenuButtonSizesFor(to.image.cx, to.image.cx).image.cy, to.image.cy) << Named(step);
        EXPECT_GE(to.textItem, SystemMetricAt(SM_CYMENU, step.to)) << Named(step);
        EXPECT_GE(to.textItem, MenuButtonSizesFor(to.image.cx, to.image.cx).button.cy) << Named(step);
        EXPECT_NEAR(ratio, static_cast<double>(to.textItem) / from.textItem, 0.1 * ratio) << Named(step);
        EXPECT_NEAR(ratio, static_cast<double>(to.separator) / from.separator, 0.1 * ratio) << Named(step);
        EXPECT_NEAR(from.font * ratio, to.font, 1.0) << Named(step);
        EXPECT_EQ(11, ImageList_GetImageCount(m.m_ilIcons.get())) << "the eleven commands' pictures, " << Named(step);
    }
}

TEST(DpiChange, RatePopupTakesTheSuggestedRectangle) {
    fw::InitCommonControlsOnce();
    for (const DpiStep& step : kSteps) {
        CRatePopupDlg popup;
        ASSERT_TRUE(popup.Create(nullptr, nullptr, nullptr, CWindowSetting()));
        StartAt(popup.Hwnd(), step.from);
        const RECT suggested = MoveToDpi(popup.Hwnd(), step.from, step.to);
        RECT now{};
        GetWindowRect(popup.Hwnd(), &now);
        EXPECT_TRUE(EqualRect(&suggested, &now)) << Named(step) << ": " << now.right - now.left << "x"
                                                 << now.bottom - now.top << " for " << suggested.right - suggested.left
                                                 << "x" << suggested.bottom - suggested.top;
        EXPECT_EQ(step.to, popup.Dpi()) << Named(step);
        popup.DestroyWindow();
    }
}

// Extending and folding the dialog moves its bottom by the cut at the new DPI.
TEST(DpiChange, WindowSettingCutFollowsTheDpi) {
    fw::InitCommonControlsOnce();
    auto height = [](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r.bottom - r.top;
    };
    for (const DpiStep& step : kSteps) {
        CWindowSettingDlg dlg;
        ASSERT_TRUE(dlg.Create(nullptr, nullptr, CWindowSetting(), 70));
        const HWND hwnd = dlg.Hwnd();
        StartAt(hwnd, step.from);
        const RECT suggested = MoveToDpi(hwnd, step.from, step.to);
        const int compact = height(hwnd);
        EXPECT_EQ(suggested.bottom - suggested.top, compact) << Named(step);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ADVANCED, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.Expanded());
        EXPECT_EQ(MulDiv(kWindowSettingCompactCut96, step.to, 96), height(hwnd) - compact) << Named(step);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ADVANCED, BN_CLICKED), 0);
        EXPECT_EQ(compact, height(hwnd)) << Named(step);
        dlg.DestroyWindow();
    }
}

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The rows keep their images, now at the small-icon size of the new DPI.
TEST(DpiChange, BatchPanelIconsFollowTheDpi) {
    fw::InitCommonControlsOnce();
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = LoadIconA(nullptr, IDI_WARNING);
    wc.lpszClassName = "LumoDpiPanelRow";
    RegisterClassA(&wc);
    HWND row = CreateWindowExA(0, wc.lpszClassName, "DPI row", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 300, 200,
                               nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, row);
    for (const DpiStep& step : kSteps) {
        lt::EngineRig rig;
        CBatchPanelDlg panel;
        ASSERT_TRUE(panel.Create(rig.engine, nullptr));
        ASSERT_TRUE(lt::WaitUntil([&] { return !panel.Filling(); }, 30000, 5));
        const HWND list = GetDlgItem(panel.Hwnd(), IDC_BATCH_LIST);
        StartAt(panel.Hwnd(), step.from);
        const int images = ImageList_GetImageCount(ListImages(list));
        ASSERT_GE(images, 1) << "the test's window shows its class icon";
        MoveToDpi(panel.Hwnd(), step.from, step.to);
        const SIZE size = ImageSize(ListImages(list));
        EXPECT_EQ(SystemMetricAt(SM_CXSMICON, step.to), size.cx) << Named(step);
        EXPECT_EQ(SystemMetricAt(SM_CYSMICON, step.to), size.cy) << Named(step);
        EXPECT_EQ(images, ImageList_GetImageCount(ListImages(list))) << Named(step);
        EXPECT_EQ(panel.Windows().size(), static_cast<size_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)));
        panel.DestroyWindow();
    }
    DestroyWindow(row);
}

INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// A page is told after its sheet, and then has its window's DPI: the sandbox's here.
TEST(DpiChange, PluginPageImagesAndColumnFollowTheDpi) {
    fw::InitCommonControlsOnce();
    HWND host = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr, PlainProc, 0);
    ASSERT_NE(nullptr, host);
    for (const DpiStep& step : kSteps) {
        CPropPlugin page;
        page.Prepare(nullptr, "C:\\");
        ASSERT_TRUE(page.Create(host));
        const HWND list = GetDlgItem(page.Hwnd(), IDC_PLUGIN_LIST);
        auto expectAt = [&](int dpi, const std::string& when) {
            EXPECT_EQ(SystemMetricAt(SM_CXSMICON, dpi), ImageSize(ListImages(list)).cx) << when;
            EXPECT_EQ(1, ImageList_GetImageCount(ListImages(list))) << "the plugins' one picture, " << when;
            EXPECT_EQ(MulDiv(400, dpi, 96), SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0)) << "name column, " << when;
        };
        StartAt(page.Hwnd(), step.from);
        MoveToDpi(page.Hwnd(), step.from, step.to);
        expectAt(step.to, Named(step));
        SendMessageA(page.Hwnd(), WM_DPICHANGED_AFTERPARENT, 0, 0);
        expectAt(SandboxDpi(), Named(step) + ", then after its parent");
        page.DestroyWindow();
    }
    DestroyWindow(host);
}

BOOL CALLBACK FindPicture(HWND child, LPARAM out) {
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof(cls));
    if (lstrcmpiA(cls, "Static") != 0 || (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HWND*>(out) = child;
    return FALSE;
}

TEST(DpiChange, VersionBoxIconFollowsTheDpi) {
    for (const DpiStep& step : kSteps) {
        CAboutDlg about;
        ASSERT_TRUE(about.Create(nullptr));
        HWND picture = nullptr;
        EnumChildWindows(about.Hwnd(), FindPicture, reinterpret_cast<LPARAM>(&picture));
        ASSERT_NE(nullptr, picture);
        auto shown = [&] { return IconWidth(reinterpret_cast<HICON>(SendMessageA(picture, STM_GETICON, 0, 0))); };
        EXPECT_EQ(GetSystemMetrics(SM_CXICON), shown()) << "made at the sandbox's DPI";
        StartAt(about.Hwnd(), step.from);
        MoveToDpi(about.Hwnd(), step.from, step.to);
        EXPECT_EQ(SystemMetricAt(SM_CXICON, step.to), shown()) << Named(step);
        about.DestroyWindow();
    }
}

// Wine 8 makes every process per-monitor (v1) aware whatever its manifest, and
// knows no v2: there the program's thread makes itself system-aware.
TEST(DpiAwareness, ThreadStaysPerMonitorOnlyWithV2) {
    using IsValidFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto isValid = reinterpret_cast<IsValidFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "IsValidDpiAwarenessContext")));
    ASSERT_NE(nullptr, isValid);
    const bool v2 = isValid(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;
    bool before = false, settled = true, after = true;
    int dpiAtPoint = 0;
    std::thread([&] {
        before = fw::ThreadIsPerMonitorAware();
        settled = fw::SettleDpiAwareness();
        after = fw::ThreadIsPerMonitorAware();
        dpiAtPoint = fw::DpiAtPoint(POINT{10, 10});
    }).join();
    ASSERT_TRUE(before) << "a thread that starts per-monitor aware";
    EXPECT_EQ(v2, settled);
    EXPECT_EQ(v2, after);
    EXPECT_EQ(SandboxDpi(), dpiAtPoint);
}

// The DPI the program reads agrees with the display's, through the later calls
// it binds (per-monitor under Wine: the monitor's through shcore).
TEST(AtDpi, DpiQueriesAgreeWithTheDisplay) {
    const int dpi = SandboxDpi();
    EXPECT_EQ(dpi, fw::SystemDpi());
    EXPECT_EQ(dpi, fw::DpiAtPoint(POINT{640, 512}));
    HWND host = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr, PlainProc, 0);
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(dpi, fw::WindowDpi(host));
    DestroyWindow(host);
}

}  // namespace
