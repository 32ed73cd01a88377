#include "engine/layered.h"

int RateToAlpha(int rate) {
    if (rate < 0) rate = 0;
    if (rate > 100) rate = 100;
    // The store rounds the product to double: on x87 the extended-precision
    // product of 20 x 2.55 would truncate to 50 instead of 51.
    volatile double product = static_cast<double>(rate) * 2.55;
    return static_cast<int>(product);
}

int AlphaToRate(int alpha) {
    volatile double product = static_cast<double>(alpha) * 0.3921568627450981;
    return static_cast<int>(product);
}

// user32 is loaded for the life of any GUI process, so the lookup is done once.
static FARPROC BindUser32(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32");
    return user32 ? GetProcAddress(user32, name) : nullptr;
}

PFN_SetLayeredWindowAttributes BindSetLayeredWindowAttributes() {
    static const auto fn = reinterpret_cast<PFN_SetLayeredWindowAttributes>(
        reinterpret_cast<void*>(BindUser32("SetLayeredWindowAttributes")));
    return fn;
}

PFN_GetLayeredWindowAttributes BindGetLayeredWindowAttributes() {
    static const auto fn = reinterpret_cast<PFN_GetLayeredWindowAttributes>(
        reinterpret_cast<void*>(BindUser32("GetLayeredWindowAttributes")));
    return fn;
}

int IsLayered(HWND hwnd) {
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) ? 1 : 0;
}

bool IsPerPixelLayered(HWND hwnd) {
    PFN_GetLayeredWindowAttributes get = BindGetLayeredWindowAttributes();
    if (!get || !IsLayered(hwnd)) return false;  // before XP none can be told apart
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    return get(hwnd, &key, &alpha, &flags) == FALSE;
}

int GetLayeredRate(HWND hwnd) {
    PFN_GetLayeredWindowAttributes get = BindGetLayeredWindowAttributes();
    if (!get || !IsLayered(hwnd)) return 100;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (!get(hwnd, &key, &alpha, &flags)) alpha = 255;
    return AlphaToRate(alpha);
}

bool AnswersWithin(HWND hwnd, UINT boundMs, AnswerMemo* memo) {
    const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    if (thread == GetCurrentThreadId()) {
        if (memo) memo->thread = 0;
        return true;
    }
    if (memo && memo->thread == thread && GetTickCount() - memo->at < kAnsweredRecentlyMs) return true;
    DWORD_PTR answer = 0;
    const bool answered = SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, boundMs, &answer) != 0;
    if (memo) {
        memo->thread = answered ? thread : 0;
        memo->at = GetTickCount();
    }
    return answered;
}

int SetLayered(HWND hwnd, int layered, int rate, int useColorKey, COLORREF colorKey, int noRedraw,
               UINT answerBoundMs, AnswerMemo* memo) {
    const bool want = layered == 1;
    LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
    if (((style & WS_EX_LAYERED) != 0) != want) {
        // The style change waits for the window's thread without a limit; a
        // hung program must not freeze this one.
        if (!AnswersWithin(hwnd, answerBoundMs, memo)) return 1;
        // Read again: while it answered, the program may have changed its own
        // style (topmost, its own layering), and writing the old value back
        // would undo that.
        style = GetWindowLongA(hwnd, GWL_EXSTYLE);
        if (((style & WS_EX_LAYERED) != 0) != want) {
            SetWindowLongA(hwnd, GWL_EXSTYLE, want ? style | WS_EX_LAYERED : style & ~WS_EX_LAYERED);
            if (memo && memo->thread) memo->at = GetTickCount();  // the change was answered too
        }
    }

    if (PFN_SetLayeredWindowAttributes set = BindSetLayeredWindowAttributes()) {
        BYTE alpha = static_cast<BYTE>(RateToAlpha(rate));
        if (useColorKey == 1) set(hwnd, colorKey, alpha, LWA_COLORKEY | LWA_ALPHA);
        else set(hwnd, 0, alpha, LWA_ALPHA);
    }

    if (layered == 0 && noRedraw == 0)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return 1;
}
