/*
 * Checks how fw::CSubclassWnd objects attached to one window share its messages. The fixture makes
 * a window whose own procedure is OriginalProc; the Recorder members and that procedure append
 * letters to one shared log, so the string left after a send is the order of calls. Send clears
 * the log first, so each expectation sees a single message. The tests attach and detach members
 * with Subclass and compare the log, the result and the window's procedure.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

#include "framework/subclass_wnd.h"

namespace {

const UINT kSeen = WM_USER + 1;    // every member logs its name and passes it on
const UINT kTaken = WM_USER + 2;   // a member that takes it answers with its name
const UINT kAfter = WM_USER + 3;   // a member that takes it logs after the rest of the chain

struct Recorder : fw::CSubclassWnd {
    Recorder(std::string* log, char name, UINT takes = 0) : m_log(log), m_name(name), m_takes(takes) {}
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (msg == kSeen) *m_log += m_name;
        if (msg != m_takes) return false;
        if (msg == kAfter) {
            // The older members and the old procedure finish inside CallNext, so their letters
            // come before this one: 'O' first, then 'N'. The added 1 shows that their result came
            // back through here.
            result = CallNext(msg, wParam, lParam) + 1;
            *m_log += m_name;
        } else {
            result = m_name;
        }
        return true;
    }
    std::string* m_log;
    char m_name;
    UINT m_takes;
};

std::string* g_originalLog = nullptr;
LRESULT CALLBACK OriginalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_originalLog && (msg == kSeen || msg == kAfter)) *g_originalLog += 'O';
    if (g_originalLog && msg == WM_NCDESTROY) *g_originalLog += 'D';
    if (msg == kTaken || msg == kAfter) return 'O';
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class SubclassChain : public ::testing::Test {
protected:
    void SetUp() override {
        g_originalLog = &log;
        WNDCLASSA wc{};
        wc.lpfnWndProc = OriginalProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LumoSubclassTest";
        // The second test registers the same class again and that call fails harmlessly, so its
        // result is not checked; the window handle below is.
        RegisterClassA(&wc);
        hwnd = CreateWindowA("LumoSubclassTest", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, hwnd);
    }
    void TearDown() override {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        // The log dies with the fixture, so the global must not keep pointing at it.
        g_originalLog = nullptr;
    }
    std::string Send(UINT msg, LRESULT* result = nullptr) {
        log.clear();
        const LRESULT r = SendMessageA(hwnd, msg, 0, 0);
        if (result) *result = r;
        return log;
    }

    std::string log;
    HWND hwnd = nullptr;
};

TEST_F(SubclassChain, NewestFirstUnlinksAndDetachesAtDestroy) {
    Recorder a(&log, 'A'), b(&log, 'B'), c(&log, 'C');
    a.Subclass(hwnd);
    b.Subclass(hwnd);
    c.Subclass(hwnd);
    EXPECT_EQ("CBAO", Send(kSeen));
    // The member in the middle still holds the window's original procedure, not something
    // belonging to its neighbour.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(OriginalProc), b.m_pfnPrevWndProc);

    b.Subclass(nullptr);  // from the middle
    EXPECT_EQ("CAO", Send(kSeen));
    EXPECT_EQ(nullptr, b.m_pWnd);
    c.Subclass(nullptr);  // the head
    EXPECT_EQ("AO", Send(kSeen));
    a.Subclass(hwnd);  // again: it leaves its place first, never its own successor
    EXPECT_EQ("AO", Send(kSeen));
    a.Subclass(nullptr);  // the last: the old procedure is back
    EXPECT_EQ("O", Send(kSeen));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(OriginalProc), GetWindowLongPtrA(hwnd, GWLP_WNDPROC));

    a.Subclass(hwnd);
    b.Subclass(hwnd);
    EXPECT_EQ("BAO", Send(kSeen));
    log.clear();
    DestroyWindow(hwnd);
    EXPECT_EQ("D", log) << "WM_NCDESTROY reaches the old procedure";
    EXPECT_EQ(nullptr, fw::CSubclassWnd::HeadOf(hwnd));
    EXPECT_EQ(nullptr, a.m_pWnd);
    EXPECT_EQ(nullptr, b.m_pWnd);
}

TEST_F(SubclassChain, HandledResultStopsTheChainAndCallNextRunsTheRestFirst) {
    Recorder taker(&log, 'T', kTaken), after(&log, 'N', kAfter), passer(&log, 'P');
    taker.Subclass(hwnd);
    after.Subclass(hwnd);
    passer.Subclass(hwnd);
    LRESULT result = 0;
    // The newest member, passer, sees the message first; it and after return false, so it travels
    // on to taker, which ends the chain.
    Send(kTaken, &result);
    EXPECT_EQ('T', result) << "the taker's result, not the old procedure's";
    EXPECT_EQ("ON", Send(kAfter, &result)) << "the old procedure before the member's own work";
    EXPECT_EQ('O' + 1, result);

    taker.Subclass(nullptr);
    Send(kTaken, &result);
    EXPECT_EQ('O', result) << "nobody takes it: the old procedure answers";
}

}  // namespace
