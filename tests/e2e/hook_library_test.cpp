// LumoHook.dll without lumo.exe: this test process loads it and has it notify
// a window of its own, while windows of the helper program (other processes)
// produce the events.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "hook/hook_api.h"
#include "tests/support/hook_shared.h"
#include "tests/support/lumo_test.h"

namespace {

struct Note {
    WPARAM wParam;
    LPARAM code;
};
std::vector<Note> g_notes;

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOOKNOTIFY) {
        g_notes.push_back({wParam, lParam});
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class HookLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        g_notes.clear();
        m_lib = LoadLibraryA(lt::BinPath(LUMO_HOOK_DLL_NAME).c_str());
        ASSERT_NE(nullptr, m_lib);
        m_start = reinterpret_cast<PFN_HookStart>(reinterpret_cast<void*>(GetProcAddress(m_lib, "HookStart")));
        m_end = reinterpret_cast<PFN_HookEnd>(reinterpret_cast<void*>(GetProcAddress(m_lib, "HookEnd")));
        ASSERT_TRUE(m_start && m_end);
        WNDCLASSA wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LumoTestReceiver";
        RegisterClassA(&wc);
        m_receiver = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_receiver);
    }
    void TearDown() override {
        if (m_end) m_end();
        if (m_receiver) DestroyWindow(m_receiver);
        if (m_lib) FreeLibrary(m_lib);
    }

    // Codes that arrived for one window, in order, e.g. "5 2".
    static std::string CodesFor(HWND hwnd) {
        std::string s;
        for (const Note& n : g_notes)
            if (n.wParam == reinterpret_cast<WPARAM>(hwnd)) s += (s.empty() ? "" : " ") + std::to_string(n.code);
        return s;
    }
    // Wheel presses reported (wParam WM_NCMBUTTONDOWN), their codes in order, e.g. "3 0".
    static std::string WheelCodes() {
        std::string s;
        for (const Note& n : g_notes)
            if (n.wParam == WM_NCMBUTTONDOWN) s += (s.empty() ? "" : " ") + std::to_string(n.code);
        return s;
    }

    // The wheel presses' notices in order, the removed press's window as W
    // (another window's as ?), e.g. "3 W 0".
    static std::string PressSequence(HWND window) {
        std::string s;
        for (const Note& n : g_notes) {
            std::string item;
            if (n.wParam == WM_NCMBUTTONDOWN) item = std::to_string(n.code);
            else if (n.code == HOOKNOTIFY_MOUSE_WINDOW) item = n.wParam == reinterpret_cast<WPARAM>(window) ? "W" : "?";
            else continue;
            s += (s.empty() ? "" : " ") + item;
        }
        return s;
    }
    // A helper window; the receiver pumps while waiting, so the helper's sends never block.
    static lt::HelperWindow Start(const std::string& title, const std::string& args) {
        lt::HelperWindow h;
        if (!h.proc.Start("lumo_testhelper.exe", "--title \"" + title + "\" --class LumoHookProbe --count-input " + args)) return h;
        lt::WaitUntil([&] {
            auto found = lt::FindWindows(h.proc.Pid(), "LumoHookProbe", nullptr);
            if (found.empty()) found = lt::FindWindows(h.proc.Pid(), "#32770", nullptr);
            if (!found.empty()) h.hwnd = found.front();
            return h.hwnd != nullptr;
        }, 10000);
        lt::PumpFor(300);
        return h;
    }
    static void Close(lt::HelperWindow& h) {
        PostMessageA(h.hwnd, WM_CLOSE, 0, 0);
        lt::WaitUntil([&] { return !h.proc.Running(); }, 10000);
        lt::PumpFor(200);
    }

    HMODULE m_lib = nullptr;
    PFN_HookStart m_start = nullptr;
    PFN_HookEnd m_end = nullptr;
    HWND m_receiver = nullptr;
};

TEST_F(HookLibrary, SharedSectionHoldsTheHooksAndTheTarget) {
    const HookSharedData* shared = lt::FindHookShared(m_lib);
    ASSERT_NE(nullptr, shared);
    EXPECT_TRUE(!shared->hMouseHook && !shared->hCbtHook && !shared->hShellHook && !shared->hWndNotify) << "zero before the first start";

    HHOOK result = m_start(m_receiver);
    EXPECT_NE(nullptr, shared->hMouseHook);
    EXPECT_NE(nullptr, shared->hCbtHook);
    EXPECT_NE(nullptr, shared->hShellHook);
    EXPECT_EQ(result, shared->hCbtHook) << "HookStart returns the CBT hook";
    EXPECT_EQ(m_receiver, shared->hWndNotify);

    m_end();
    EXPECT_TRUE(!shared->hMouseHook && !shared->hCbtHook && !shared->hShellHook);
    EXPECT_EQ(m_receiver, shared->hWndNotify) << "HookEnd keeps the target";
}

// Created and activated windows are reported only when titled, visible, enabled
// and parentless or dialog boxes; destruction of unowned windows always.
// Under Wine the shell's created event fires inside CreateWindowEx, so a window
// shown afterwards is still hidden then: only windows created visible give code 1.
// Dialog boxes are activated while still hidden (focus set at WM_INITDIALOG), so
// the owned ones are activated once more here, as a user switching back would.
TEST_F(HookLibrary, WindowEventsPassTheTargetFilter) {
    lt::HelperWindow owner = Start("Owner", "--pos 600 500 300 200");
    ASSERT_NE(nullptr, owner.hwnd);
    char ownerArg[32];
    wsprintfA(ownerArg, "--owner %lx", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(owner.hwnd)));
    m_start(m_receiver);

    struct Row {
        const char* name;
        std::string title, args;
        bool reactivate;
        const char* codes;  // expected for the window over its whole life
    } rows[] = {
        {"shown after creation", "Shown later", "", false, "5 2"},
        {"created visible", "Created visible", "--create-visible", false, "5 1 2"},
        {"empty title", "", "", false, "2"},
        {"hidden", "Hidden", "--hidden", false, "2"},
        {"disabled", "Disabled", "--disabled", false, "2"},
        {"owned popup", "Owned popup", std::string("--popup ") + ownerArg, true, ""},
        {"owned dialog box", "Owned dialog", std::string("--class #32770 ") + ownerArg, true, "5"},
    };
    for (const Row& row : rows) {
        lt::HelperWindow h = Start(row.title, row.args);
        ASSERT_NE(nullptr, h.hwnd) << row.name;
        if (row.reactivate) {
            lt::MakeForeground(owner.hwnd);
            EXPECT_TRUE(lt::Activate(h.hwnd, row.title)) << row.name;
        }
        HWND hwnd = h.hwnd;
        Close(h);
        EXPECT_EQ(row.codes, CodesFor(hwnd)) << row.name;
    }
}

// The press is reported with the hook code as the system gave it; the hit-test
// area is the system's business: client-area presses are no WM_NCMBUTTONDOWN.
TEST_F(HookLibrary, WheelPressesInTheNonClientArea) {
    m_start(m_receiver);
    struct Row {
        const char* name;
        const char* args;
        bool titleBar;
        const char* codes;
        const char* named;  // the notices in order, W for the window's
    } rows[] = {
        {"title bar", "", true, "0", "W 0"},
        {"client area", "", false, "", ""},
        {"title bar, peeked before removed", "--peek", true, "3 0", "3 W 0"},
    };
    for (const Row& row : rows) {
        lt::HelperWindow h = Start(row.name, std::string(row.args) + " --pos 200 150 500 350");
        ASSERT_NE(nullptr, h.hwnd) << row.name;
        g_notes.clear();
        POINT pt = row.titleBar ? lt::TitleBarPoint(h.hwnd) : lt::ClientPoint(h.hwnd);
        const char* seen = row.titleBar ? "NcWheel" : "Wheel";
        ASSERT_TRUE(lt::MiddleClick(h.hwnd, pt, lt::kNoKey, [&] { return lt::HelperInputCount(row.name, seen) == 1; }))
            << row.name;
        EXPECT_EQ(row.codes, WheelCodes()) << row.name;
        EXPECT_EQ(row.named, PressSequence(h.hwnd)) << row.name;
        Close(h);
    }
}

// A receiver whose thread does not pump (lumo busy in a plugin, a request, a
// debugger) holds another program's activation for the hook's bound at most.
// The receiver lives on a thread of its own that sleeps; this thread pumps.
// Activate asks again every 200 ms, and each request reaches the helper while it
// waits in the hook: nested waits must not add up either.
TEST_F(HookLibrary, BusyReceiverDoesNotHoldAnActivation) {
    m_start(m_receiver);
    lt::HelperWindow away = Start("Away", "--pos 600 500 300 200");
    lt::HelperWindow h = Start("Busy receiver", "--pos 200 150 300 200");
    ASSERT_TRUE(away.hwnd && h.hwnd);
    ASSERT_TRUE(lt::Activate(away.hwnd, "Away"));
    ASSERT_TRUE(lt::WaitUntil([&] { return GetForegroundWindow() == away.hwnd; }, 10000));
    m_end();

    const DWORD kBusyMs = 6000;
    std::atomic<HWND> busy{nullptr};
    std::thread receiver([&] {
        HWND hwnd = CreateWindowExA(0, "LumoTestReceiver", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        busy = hwnd;
        Sleep(kBusyMs);
        // Whatever arrives now is of no interest; the window goes with its thread.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
        DestroyWindow(hwnd);
    });
    while (!busy) Sleep(5);
    m_start(busy);
    const DWORD start = GetTickCount();
    const bool activated = lt::Activate(h.hwnd, "Busy receiver");
    const DWORD elapsed = GetTickCount() - start;
    m_end();
    receiver.join();
    ASSERT_TRUE(activated);
    EXPECT_LT(elapsed, 2000u) << "the hook's bound is a few hundred ms";
    Close(h);
    Close(away);
}

// Also for a process that already has the library loaded; a new start works again.
TEST_F(HookLibrary, NothingArrivesAfterHookEnd) {
    m_start(m_receiver);
    lt::HelperWindow loaded = Start("Loaded", "--pos 200 150 500 350");
    ASSERT_NE(nullptr, loaded.hwnd);
    ASSERT_TRUE(lt::WaitUntil([&] { return CodesFor(loaded.hwnd) == "5"; }, 10000)) << "it has the library loaded";

    m_end();
    lt::PumpFor(200);
    g_notes.clear();
    ASSERT_TRUE(lt::MiddleClick(loaded.hwnd, lt::TitleBarPoint(loaded.hwnd), lt::kNoKey,
                                [] { return lt::HelperInputCount("Loaded", "NcWheel") == 1; }));
    lt::HelperWindow later = Start("Later", "--pos 300 250 300 200");
    ASSERT_NE(nullptr, later.hwnd);
    Close(later);
    Close(loaded);
    EXPECT_TRUE(g_notes.empty()) << g_notes.size() << " notifications after HookEnd";

    m_start(m_receiver);
    lt::HelperWindow again = Start("Again", "");
    ASSERT_NE(nullptr, again.hwnd);
    Close(again);
    EXPECT_EQ("5 2", CodesFor(again.hwnd));
}

}  // namespace
