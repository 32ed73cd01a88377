// The icon query of the tray menu and the batch panel, against a window whose
// thread stops taking messages.
#include <gtest/gtest.h>
#include <windows.h>
#include <thread>

#include "framework/window_icon.h"

namespace {

TEST(WindowIcon, AWindowThatDoesNotAnswerCostsOneWaitAndGetsNoIcon) {
    HANDLE shown = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND hwnd = nullptr;
    // The window is created in this thread so that its messages wait for this thread, and only
    // this thread can destroy it.
    std::thread owner([&] {
        hwnd = CreateWindowExA(0, "STATIC", "応答しない窓", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
        // The window does have a big icon, so a null answer below comes from the wait and not from
        // a missing icon.
        SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_WARNING)));
        SetEvent(shown);
        WaitForSingleObject(go, 20000);  // takes no message meanwhile
        DestroyWindow(hwnd);
    });
    WaitForSingleObject(shown, 10000);
    using fw::IconSource;
    // Two of the sources send a message; if the second were still asked after the first ran out,
    // the call would take about 600 ms.
    const IconSource order[] = {IconSource::SmallMessage, IconSource::ClassSmall, IconSource::BigMessage};
    const UINT timeoutMs = 300;

    const DWORD start = GetTickCount();
    EXPECT_EQ(nullptr, fw::FirstWindowIcon(hwnd, order, timeoutMs));
    const DWORD took = GetTickCount() - start;
    // GetTickCount moves in steps of some 10 to 16 ms, so 20 ms are allowed for.
    EXPECT_GE(took + 20, timeoutMs);
    EXPECT_LT(took, 2 * timeoutMs) << "asked again after the first wait ran out";

    SetEvent(go);
    owner.join();
    CloseHandle(go);
    CloseHandle(shown);
}

}  // namespace
