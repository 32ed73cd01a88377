// A long scan tick gives the thread back when input or a posted message waits
// for it, and the next tick goes on from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/layered.h"
#include "tests/support/lumo_test.h"

namespace {

const char kClass[] = "LumoSlowStyle";
const int kWindows = 16;
const DWORD kStyleMs = 40;  // each change of the layered style: the whole pass takes 640 ms

LRESULT CALLBACK SlowStyleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_STYLECHANGED && wParam == static_cast<WPARAM>(GWL_EXSTYLE)) Sleep(kStyleMs);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// kWindows titled windows of another thread, as another program's would be.
class SlowWindows {
public:
    SlowWindows() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SlowStyleProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, Main, this, 0, &m_tid);
        WaitForSingleObject(m_ready, 10000);
    }
    ~SlowWindows() {
        PostThreadMessageA(m_tid, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        CloseHandle(m_ready);
    }
    int Layered() const {
        int n = 0;
        for (HWND h : m_windows) n += IsLayered(h);
        return n;
    }
    void MakeOpaque() {
        for (HWND h : m_windows) SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    }

private:
    static DWORD WINAPI Main(LPVOID param) {
        auto& self = *static_cast<SlowWindows*>(param);
        for (int i = 0; i < kWindows; ++i)
            self.m_windows.push_back(CreateWindowExA(0, kClass, ("slow " + std::to_string(i)).c_str(),
                                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40 + i * 8, 40 + i * 8, 200, 120,
                                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
        SetEvent(self.m_ready);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        for (HWND h : self.m_windows) DestroyWindow(h);
        return 0;
    }
    std::vector<HWND> m_windows;
    HANDLE m_ready = nullptr, m_thread = nullptr;
    DWORD m_tid = 0;
};

TEST(ScanTick, YieldsToAWaitingMessageAndGoesOnNextTick) {
    lt::RegWriteDword(lt::RecordKey("WindowList", kClass), "AutoLayeredMode", 1);
    SlowWindows windows;
    ASSERT_EQ(0, windows.Layered());

    struct {
        const char* name;
        bool messageWaits;
    } rows[] = {{"nothing waits", false}, {"a posted message waits", true}};
    for (const auto& row : rows) {
        CEngine engine;
        if (row.messageWaits) PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        engine.ScanTick();
        const int afterFirst = windows.Layered();
        if (row.messageWaits) {
            EXPECT_GT(afterFirst, 0) << row.name << ": the tick ran for a while first";
            EXPECT_LT(afterFirst, kWindows) << row.name << ": the tick gave the thread back";
            MSG msg;
            EXPECT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_APP, WM_APP, PM_REMOVE)) << row.name;
            engine.ScanTick();
        }
        EXPECT_EQ(kWindows, windows.Layered()) << row.name;
        windows.MakeOpaque();
    }
}

}  // namespace
