#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/engine.h"
#include "engine/layered.h"
#include "tests/support/lumo_test.h"

namespace {

TEST(RateConversion, MatchesCheckValues) {
    struct { int rate, alpha; } toAlpha[] = {
        {0, 0}, {1, 2}, {5, 12}, {10, 25}, {20, 51}, {40, 102}, {50, 127}, {60, 153},
        {70, 178}, {80, 204}, {90, 229}, {99, 252}, {100, 254}};
    for (auto c : toAlpha) EXPECT_EQ(c.alpha, RateToAlpha(c.rate)) << "rate " << c.rate;

    struct { int alpha, rate; } toRate[] = {
        {255, 100}, {254, 99}, {229, 89}, {204, 80}, {178, 69}, {153, 60},
        {127, 49}, {102, 40}, {51, 20}, {2, 0}, {0, 0}};
    for (auto c : toRate) EXPECT_EQ(c.rate, AlphaToRate(c.alpha)) << "alpha " << c.alpha;
}

TEST(RateConversion, RoundTripKeepsOnlyMultiplesOfTwenty) {
    for (int rate = 0; rate <= 100; ++rate) {
        int back = AlphaToRate(RateToAlpha(rate));
        bool exact = rate % 20 == 0 && rate != 100;
        EXPECT_EQ(exact ? rate : rate - 1, back) << "rate " << rate;
    }
}

TEST(RateConversion, ClampsRatesOutsideTheRange) {
    struct { int rate, alpha; } cases[] = {{-1, 0}, {-1000, 0}, {101, 254}, {1000, 254}, {INT_MAX, 254}, {INT_MIN, 0}};
    for (auto c : cases) EXPECT_EQ(c.alpha, RateToAlpha(c.rate)) << "rate " << c.rate;
}

// SetLayered and GetLayeredRate act on a window of another process.
class LayeredOnOtherProcess : public ::testing::Test {
protected:
    void SetUp() override {
        helper = lt::StartHelper("layered target", "--count-style");
        ASSERT_NE(nullptr, helper.hwnd);
    }
    DWORD StyleChanges() {
        DWORD n = 0;
        lt::RegReadDword("Software\\LumoTest\\Styles\\layered target", "ExStyleChanges", &n);
        return n;
    }
    lt::HelperWindow helper;
};

TEST_F(LayeredOnOtherProcess, SetsAndReadsBack) {
    HWND w = helper.hwnd;
    EXPECT_EQ(100, GetLayeredRate(w));
    EXPECT_EQ(0, IsLayered(w));

    EXPECT_EQ(1, SetLayered(w, 1, 70, 0, 0, 0));
    EXPECT_EQ(1, IsLayered(w));
    EXPECT_EQ(178, lt::Alpha(w));
    EXPECT_EQ(69, GetLayeredRate(w));

    SetLayered(w, 1, 80, 0, 0, 0);
    EXPECT_EQ(80, GetLayeredRate(w));

    SetLayered(w, 1, 100, 0, 0, 0);
    EXPECT_EQ(1, IsLayered(w)) << "rate 100 stays layered";
    EXPECT_EQ(254, lt::Alpha(w));

    SetLayered(w, 0, 0, 0, 0, 0);
    EXPECT_EQ(0, IsLayered(w));
    EXPECT_EQ(100, GetLayeredRate(w)) << "an unlayered window reads 100 whatever it was given";
}

TEST_F(LayeredOnOtherProcess, WritesTheStyleOnlyWhenItChanges) {
    HWND w = helper.hwnd;
    SetLayered(w, 1, 50, 0, 0, 0);
    ASSERT_TRUE(lt::WaitUntil([&] { return StyleChanges() == 1; }, 10000));
    SetLayered(w, 1, 30, 0, 0, 0);
    SetLayered(w, 1, 40, 0, 0, 0);
    EXPECT_EQ(102, lt::Alpha(w));
    SetLayered(w, 0, 0, 0, 0, 1);
    SetLayered(w, 0, 0, 0, 0, 1);
    lt::PumpFor(200);
    EXPECT_EQ(2u, StyleChanges());
}

TEST_F(LayeredOnOtherProcess, ColourKeyOnlyWithExactlyOne) {
    HWND w = helper.hwnd;
    struct { int use; DWORD flags; COLORREF key; } cases[] = {
        {1, LWA_COLORKEY | LWA_ALPHA, RGB(1, 2, 3)}, {2, LWA_ALPHA, 0}, {0, LWA_ALPHA, 0}, {-1, LWA_ALPHA, 0}};
    for (auto c : cases) {
        SetLayered(w, 1, 60, c.use, RGB(1, 2, 3), 0);
        COLORREF key = 0xFFFFFFFF;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags)) << "useColorKey " << c.use;
        EXPECT_EQ(c.flags, flags) << "useColorKey " << c.use;
        EXPECT_EQ(153, alpha) << "useColorKey " << c.use;
        if (c.use == 1) {
            EXPECT_EQ(c.key, key);
        }
    }
}

// Only an explicit layered == 0 without noRedraw repaints; other values clear quietly.
TEST(LayeredRepaint, OnlyExplicitOpaqueRepaints) {
    lt::HelperWindow helper = lt::StartHelper("repaint target", "--count-paint");
    ASSERT_NE(nullptr, helper.hwnd);
    HWND w = helper.hwnd;
    auto erases = [] {
        DWORD n = 0;
        lt::RegReadDword("Software\\LumoTest\\Paints\\repaint target", "Erases", &n);
        return n;
    };
    struct { int layered, noRedraw; bool repaints; } cases[] = {
        {0, 0, true}, {0, 1, false}, {2, 0, false}, {-1, 0, false}};
    for (auto c : cases) {
        SetLayered(w, 1, 50, 0, 0, 0);
        lt::PumpFor(300);
        DWORD before = erases();
        EXPECT_EQ(1, SetLayered(w, c.layered, 50, 0, 0, c.noRedraw));
        EXPECT_EQ(0, IsLayered(w)) << "layered " << c.layered << " clears";
        lt::PumpFor(300);
        EXPECT_EQ(c.repaints, erases() > before) << "layered " << c.layered << " noRedraw " << c.noRedraw;
    }
}

TEST(LayeredInvalidWindow, FailsQuietly) {
    HWND bogus = reinterpret_cast<HWND>(0x7FFF0);
    ASSERT_FALSE(IsWindow(bogus));
    EXPECT_EQ(0, IsLayered(bogus));
    EXPECT_EQ(100, GetLayeredRate(bogus));
    EXPECT_EQ(1, SetLayered(bogus, 1, 50, 1, 0, 0));
    EXPECT_EQ(1, SetLayered(bogus, 0, 50, 0, 0, 0));
}

// A window on a thread of this process: SetLayered waits for its answer as
// for another program's window, and its procedure can act while it answers.
class ThreadWindow {
public:
    ThreadWindow(const char* cls, WNDPROC proc, DWORD exStyle) : m_cls(cls), m_exStyle(exStyle) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = cls;
        RegisterClassA(&wc);
        m_thread = CreateThread(nullptr, 0, Main, this, 0, &m_tid);
        lt::WaitUntil([&] { return m_hwnd != nullptr; }, 5000);
    }
    ~ThreadWindow() {
        PostThreadMessageA(m_tid, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, 5000);
        CloseHandle(m_thread);
    }
    ThreadWindow(const ThreadWindow&) = delete;
    ThreadWindow& operator=(const ThreadWindow&) = delete;
    HWND hwnd() const { return m_hwnd; }

private:
    static DWORD WINAPI Main(LPVOID param) {
        ThreadWindow& self = *static_cast<ThreadWindow*>(param);
        HWND hwnd = CreateWindowExA(self.m_exStyle, self.m_cls, self.m_cls, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                    300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        self.m_hwnd = hwnd;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(hwnd);
        return 0;
    }
    const char* m_cls;
    DWORD m_exStyle;
    volatile HWND m_hwnd = nullptr;
    HANDLE m_thread = nullptr;
    DWORD m_tid = 0;
};

// A window whose thread is busy for a moment: an automatic change (the short
// bound, tried again later by the scan) leaves it alone, a user's command
// (the longer bound) waits and gets through.
const UINT kBusyNow = WM_APP + 7;
HANDLE g_busyStarted = nullptr;

LRESULT CALLBACK BusyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kBusyNow) {
        SetEvent(g_busyStarted);
        Sleep(static_cast<DWORD>(wParam));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(LayeredBusyWindow, UserCommandsWaitLongerThanAutomaticChanges) {
    g_busyStarted = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ThreadWindow window("LumoBusyTarget", BusyProc, 0);
    HWND target = window.hwnd();
    ASSERT_NE(nullptr, target);

    const DWORD busyMs = (kAnswerBoundMs + kUserAnswerBoundMs) / 2;
    struct { const char* name; UINT bound; int layered; } rows[] = {
        {"automatic change", kAnswerBoundMs, 0},
        {"user's command", kUserAnswerBoundMs, 1},
    };
    for (const auto& row : rows) {
        PostMessageA(target, kBusyNow, busyMs, 0);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_busyStarted, 5000)) << row.name;
        EXPECT_EQ(1, SetLayered(target, 1, 50, 0, 0, 0, row.bound));
        EXPECT_EQ(row.layered, IsLayered(target)) << row.name;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);  // the busy spell is over
    }
    CloseHandle(g_busyStarted);
}

// A program that changes its own extended style while it answers the wait
// keeps that change: only the layered bit is the engine's.
LRESULT CALLBACK RestyleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NULL) SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(LayeredStyleChangedMeanwhile, KeepsTheProgramsOwnChange) {
    struct { const char* cls; DWORD startStyle; int layered; } rows[] = {
        {"LumoRestyleAdd", 0, 1},
        {"LumoRestyleRemove", WS_EX_LAYERED, 0},
    };
    for (const auto& row : rows) {
        ThreadWindow window(row.cls, RestyleProc, row.startStyle);
        HWND target = window.hwnd();
        ASSERT_NE(nullptr, target) << row.cls;
        ASSERT_FALSE(GetWindowLongA(target, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << row.cls;
        EXPECT_EQ(1, SetLayered(target, row.layered, 50, 0, 0, 1, kUserAnswerBoundMs));
        const LONG style = GetWindowLongA(target, GWL_EXSTYLE);
        EXPECT_TRUE(style & WS_EX_TOOLWINDOW) << row.cls << ": the program's own change is undone";
        EXPECT_EQ(row.layered, IsLayered(target)) << row.cls;
    }
}

// A thread that answered a moment ago is not asked again before the next
// change of one of its windows; once the answer is old, or after it did not
// answer, it is.
LONG g_nullsSeen = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NULL) InterlockedIncrement(&g_nullsSeen);
    return BusyProc(hwnd, msg, wParam, lParam);
}

TEST(LayeredAnswerMemo, AsksAgainOnlyOnceTheAnswerIsOld) {
    g_busyStarted = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ThreadWindow window("LumoAnswerMemo", CountingProc, 0);
    HWND target = window.hwnd();
    ASSERT_NE(nullptr, target);
    AnswerMemo memo;
    struct {
        const char* name;
        DWORD pauseBeforeMs, busyMs;
        int layered;
        LONG asked;  // questions the step put (-1: not counted; a busy thread unanswered shows in the outcome)
        int expectLayered;
    } steps[] = {
        {"first change", 0, 0, 1, 1, 1},
        {"right after it", 0, 0, 0, 0, 0},
        {"once the answer is old", kAnsweredRecentlyMs + 30, 0, 1, 1, 1},
        {"busy, once the answer is old", kAnsweredRecentlyMs + 30, 3 * kAnswerBoundMs, 0, -1, 1},
        {"right after no answer", 0, 0, 0, 1, 0},
    };
    for (const auto& step : steps) {
        const LONG before = g_nullsSeen;
        Sleep(step.pauseBeforeMs);
        if (step.busyMs) {
            PostMessageA(target, kBusyNow, step.busyMs, 0);
            ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_busyStarted, 5000)) << step.name;
        }
        EXPECT_EQ(1, SetLayered(target, step.layered, 50, 0, 0, 1, kAnswerBoundMs, &memo)) << step.name;
        if (step.busyMs) {
            // The busy spell is over once this is answered; the question that
            // timed out is handled before it.
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(target, WM_APP + 8, 0, 0, SMTO_NORMAL, 10000, &ignored);
        }
        EXPECT_EQ(step.expectLayered, IsLayered(target)) << step.name;
        if (step.asked >= 0) {
            EXPECT_EQ(step.asked, g_nullsSeen - before) << step.name;
        }
    }
    CloseHandle(g_busyStarted);
}

// A window that draws itself with UpdateLayeredWindow has the style and no
// attributes. The engine leaves it as it is, whoever asks and at the restore
// at exit, and saves nothing for it: attributes or a cleared style would make
// every later UpdateLayeredWindow of its program fail. Windows layered with
// attributes, by their program or the engine, change as before.
TEST(PerPixelWindows, ToldApartAndLeftAsTheyAre) {
    struct Row {
        const char* cls;
        const char* args;
        bool layerHere;  // made translucent by the engine first
        bool perPixel;
    } rows[] = {
        {"LumoPpOpaque", "", false, false},
        {"LumoPpOwnAttributes", "--layered 200", false, false},
        {"LumoPpMadeLayered", "", true, false},
        {"LumoPpDrawsItself", "--per-pixel 20", false, true},
    };
    CEngine engine;
    std::vector<lt::HelperWindow> windows;
    for (const Row& row : rows) {
        windows.push_back(lt::StartHelper(row.cls, std::string("--class ") + row.cls + " " + row.args));
        ASSERT_NE(nullptr, windows.back().hwnd) << row.cls;
        if (row.layerHere) engine.SetStatus(windows.back().hwnd, 1, LoadWindowSetting(windows.back().hwnd), 0);
    }
    for (size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(rows[i].perPixel, IsPerPixelLayered(windows[i].hwnd)) << rows[i].cls;

    auto expectState = [&](int layered, const char* when) {
        for (size_t i = 0; i < windows.size(); ++i) {
            HWND w = windows[i].hwnd;
            if (rows[i].perPixel) {
                EXPECT_TRUE(IsPerPixelLayered(w)) << rows[i].cls << ", " << when;
                EXPECT_EQ(static_cast<DWORD>(REG_NONE), lt::RegValueType(lt::RecordKey("WindowList", rows[i].cls), "IsLastLayered"))
                    << rows[i].cls << ", " << when;
            } else {
                EXPECT_EQ(layered == 1 ? 178 : -1, lt::Alpha(w)) << rows[i].cls << ", " << when;
            }
        }
    };
    for (int layered : {0, 1}) {
        for (const lt::HelperWindow& h : windows) engine.SetStatus(h.hwnd, layered, LoadWindowSetting(h.hwnd), 1);
        expectState(layered, layered ? "toggled on" : "toggled off");
    }
    engine.RestoreAll();
    expectState(0, "after the restore at exit");

    auto frames = [](const char* name) {
        DWORD n = 0;
        lt::RegReadDword("Software\\LumoTest\\PerPixel\\LumoPpDrawsItself", name, &n);
        return n;
    };
    const DWORD calls = frames("Calls");
    EXPECT_TRUE(lt::WaitUntil([&] { return frames("Calls") >= calls + 5; }, 5000));
    EXPECT_EQ(0u, frames("Failures"));
}

}  // namespace
