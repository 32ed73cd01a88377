/*
 * Finds top-level windows of other processes and reads their title, class and layered state.
 * FindWindows filters what EnumWindows walks over; WaitForWindow polls it until a match turns up,
 * and VisibleWindow narrows its result.
 */
#include "tests/support/window_queries.h"

#include "tests/support/waiting.h"

namespace lt {

std::string WindowText(HWND hwnd) {
    char buf[1024] = {};
    GetWindowTextA(hwnd, buf, sizeof(buf));
    return buf;
}

std::string ClassName(HWND hwnd) {
    char buf[256] = {};
    GetClassNameA(hwnd, buf, sizeof(buf));
    return buf;
}

namespace {
struct FindCtx {
    DWORD pid;
    const char* cls;
    const char* title;
    std::vector<HWND>* out;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp) {
    auto* ctx = reinterpret_cast<FindCtx*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (ctx->pid && pid != ctx->pid) return TRUE;
    if (ctx->cls && ClassName(hwnd) != ctx->cls) return TRUE;
    if (ctx->title && WindowText(hwnd) != ctx->title) return TRUE;
    ctx->out->push_back(hwnd);
    // TRUE after a match too: the walk must go on for out to receive all matches, topmost first.
    return TRUE;
}
}  // namespace

std::vector<HWND> FindWindows(DWORD pid, const char* cls, const char* title) {
    std::vector<HWND> out;
    FindCtx ctx{pid, cls, title, &out};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&ctx));
    return out;
}

HWND WaitForWindow(DWORD pid, const char* cls, const char* title, int timeoutMs) {
    // Stays null when the time runs out, which is how the caller learns of it.
    HWND found = nullptr;
    WaitUntil([&] {
        auto v = FindWindows(pid, cls, title);
        if (v.empty()) return false;
        found = v.front();
        return true;
    }, timeoutMs);
    return found;
}

HWND VisibleWindow(DWORD pid, const char* cls, const char* title) {
    for (HWND h : FindWindows(pid, cls, title))
        if (IsWindowVisible(h)) return h;
    return nullptr;
}

int Alpha(HWND hwnd) {
    if (!Layered(hwnd)) return -1;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // Fails for a window drawn through UpdateLayeredWindow, so such a window gives -1 although
    // Layered is true for it.
    if (!GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags)) return -1;
    return alpha;
}

bool Layered(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

}  // namespace lt
