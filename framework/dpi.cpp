#include "framework/dpi.h"

#include "framework/library.h"

namespace fw {

namespace {

template <class Fn>
Fn User32Proc(const char* name) {
    return ProcOf<Fn>(GetModuleHandleA("user32.dll"), name);
}

using GetDpiForSystemFn = UINT(WINAPI*)();
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using GetThreadDpiAwarenessContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)();
using SetThreadDpiAwarenessContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetAwarenessFromDpiAwarenessContextFn = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
using IsValidDpiAwarenessContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using AreDpiAwarenessContextsEqualFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

const int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: what the system scales by

// The Vista layout, which the calls for a DPI are sure to take.
struct NonClientMetricsW {
    NONCLIENTMETRICSW metrics;
    int paddedBorderWidth;
};

}  // namespace

int SystemDpi() {
    static const auto forSystem = User32Proc<GetDpiForSystemFn>("GetDpiForSystem");
    if (forSystem) return static_cast<int>(forSystem());
    WindowDC screen(nullptr);
    return screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kBaseDpi;
}

int WindowDpi(HWND hwnd) {
    static const auto forWindow = User32Proc<GetDpiForWindowFn>("GetDpiForWindow");
    const int dpi = forWindow && hwnd ? static_cast<int>(forWindow(hwnd)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

bool ThreadIsPerMonitorAware() {
    static const auto threadContext = User32Proc<GetThreadDpiAwarenessContextFn>("GetThreadDpiAwarenessContext");
    static const auto awareness =
        User32Proc<GetAwarenessFromDpiAwarenessContextFn>("GetAwarenessFromDpiAwarenessContext");
    return threadContext && awareness && awareness(threadContext()) == DPI_AWARENESS_PER_MONITOR_AWARE;
}

int DpiAtPoint(POINT pt) {
    // Asked of a thread that is not per-monitor aware, the monitor answers the
    // process's awareness, which need not be the thread's.
    if (!ThreadIsPerMonitorAware()) return SystemDpi();
    static const Module shcore(LoadSystemLibrary("shcore.dll"));
    static const auto forMonitor = ProcOf<GetDpiForMonitorFn>(shcore.get(), "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (!forMonitor || forMonitor(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y) != S_OK ||
        y == 0)
        return SystemDpi();
    return static_cast<int>(y);
}

int MetricForDpi(int index, int dpi) {
    const int system = SystemDpi();
    if (dpi == system) return GetSystemMetrics(index);
    static const auto forDpi = User32Proc<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : MulDiv(GetSystemMetrics(index), dpi, system);
}

Font MenuFontForDpi(int dpi) {
    const int system = SystemDpi();
    static const auto forDpi = User32Proc<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
    if (dpi != system && forDpi) {
        NonClientMetricsW ncm{};
        ncm.metrics.cbSize = sizeof(ncm);
        if (forDpi(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0, static_cast<UINT>(dpi)))
            return Font(CreateFontIndirectW(&ncm.metrics.lfMenuFont));
    }
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = 340;  // the XP layout, without the later padded-border field
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0)) return Font();
    if (dpi != system) ncm.lfMenuFont.lfHeight = MulDiv(ncm.lfMenuFont.lfHeight, dpi, system);
    return Font(CreateFontIndirectA(&ncm.lfMenuFont));
}

bool SettleDpiAwareness() {
    if (!ThreadIsPerMonitorAware()) return false;
    static const auto isValid = User32Proc<IsValidDpiAwarenessContextFn>("IsValidDpiAwarenessContext");
    static const auto areEqual = User32Proc<AreDpiAwarenessContextsEqualFn>("AreDpiAwarenessContextsEqual");
    static const auto threadContext = User32Proc<GetThreadDpiAwarenessContextFn>("GetThreadDpiAwarenessContext");
    const DPI_AWARENESS_CONTEXT v2 = DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
    if (isValid && areEqual && isValid(v2) && areEqual(threadContext(), v2)) return true;
    static const auto setContext = User32Proc<SetThreadDpiAwarenessContextFn>("SetThreadDpiAwarenessContext");
    if (setContext) setContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
    return ThreadIsPerMonitorAware();
}

}  // namespace fw
