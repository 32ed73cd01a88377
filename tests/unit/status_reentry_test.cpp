// A status change waits while the target window handles the style change;
// a toggle that arrives meanwhile is newer and must keep its remembered state.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/layered.h"
#include "tests/support/lumo_test.h"

namespace {

CEngine* g_dlg = nullptr;
HWND g_mainThreadWnd = nullptr;
bool g_sentToggle = false;
const UINT kToggleNow = WM_APP + 1;

// The target lives on another thread, so changing its style is a send that
// lets this thread handle incoming messages, as with another program's window.
LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_STYLECHANGED && wParam == static_cast<WPARAM>(GWL_EXSTYLE) && !g_sentToggle) {
        g_sentToggle = true;
        SendMessageA(g_mainThreadWnd, kToggleNow, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK MainThreadProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kToggleNow) {
        HWND target = reinterpret_cast<HWND>(wParam);
        g_dlg->SetStatus(target, 0, LoadWindowSetting(target), 1);  // the user's toggle, remembered
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

DWORD WINAPI TargetThread(LPVOID param) {
    HWND* out = static_cast<HWND*>(param);
    *out = CreateWindowExA(0, "ReentryTarget", "reentry target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

TEST(StatusReentry, ToggleArrivingDuringAChangeKeepsItsState) {
    WNDCLASSA wc{};
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpfnWndProc = TargetProc;
    wc.lpszClassName = "ReentryTarget";
    ASSERT_TRUE(RegisterClassA(&wc));
    wc.lpfnWndProc = MainThreadProc;
    wc.lpszClassName = "ReentryMain";
    ASSERT_TRUE(RegisterClassA(&wc));
    g_mainThreadWnd = CreateWindowExA(0, "ReentryMain", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, g_mainThreadWnd);

    HWND target = nullptr;
    DWORD tid = 0;
    HANDLE thread = CreateThread(nullptr, 0, TargetThread, &target, 0, &tid);
    ASSERT_TRUE(lt::WaitUntil([&] { return target != nullptr; }, 5000));

    CEngine dlg;
    g_dlg = &dlg;
    dlg.SetStatus(target, 1, LoadWindowSetting(target), 0);  // the automatic change
    ASSERT_TRUE(g_sentToggle);

    const CWindowState* state = dlg.FindState(target);
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(TRUE, state->m_bSaved) << "the toggle's remembered state survives the outer change";
    DWORD last = 99;
    ASSERT_TRUE(lt::RegReadDword(lt::RecordKey("WindowList", "ReentryTarget"), "IsLastLayered", &last));
    EXPECT_EQ(0u, last);

    PostThreadMessageA(tid, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    g_dlg = nullptr;
}

}  // namespace
