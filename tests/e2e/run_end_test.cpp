// The ends of a run other than the exit command: the session ends around the
// program, or a fault nobody handles ends it. Either way nothing of the run
// may stay behind: hooks, tray icon, IsRunning 1 and, after a fault, the
// windows it made translucent.
#include <gtest/gtest.h>

#include "hook/lumo_contract.h"
#include "tests/support/hook_shared.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class RunEnd : public lt::LumoFixture {
protected:
    // A helper window the scan makes translucent as soon as it meets it.
    void StartWithTranslucentWindow(const std::string& helperArgs = "") {
        lt::RegWriteDword(lt::RecordKey("WindowList", "LumoRunEnd"), "AutoLayeredMode", 1);
        target = lt::StartHelper("終わりを見る窓", "--class LumoRunEnd " + helperArgs);
        ASSERT_NE(nullptr, target.hwnd);
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        ASSERT_TRUE(lt::WaitUntil([&] { return lt::TrayIconShown(lumo.main); }, 10000));
        ASSERT_TRUE(lt::WaitUntil([&] { return lt::Layered(target.hwnd); }, 10000));
        ASSERT_EQ(1u, Running());
    }
    static DWORD Running() {
        DWORD running = 9;
        lt::RegReadDword(lt::Key("Setting"), "IsRunning", &running);
        return running;
    }

    lt::HelperWindow target;
};

// Only an ending session (WM_ENDSESSION with TRUE) takes the run down, at once:
// no question is asked and nothing is restored, the programs are closing too.
TEST_F(RunEnd, EndingSessionTakesDownHooksIconAndRunningFlag) {
    // The test's copy of the hook library shares its section with lumo's.
    HMODULE lib = LoadLibraryA(lt::BinPath(LUMO_HOOK_DLL_NAME).c_str());
    const HookSharedData* shared = lt::FindHookShared(lib);
    ASSERT_NE(nullptr, shared);
    ASSERT_NO_FATAL_FAILURE(StartWithTranslucentWindow());

    struct Row {
        const char* name;
        WPARAM ending;
        bool ended;
    } rows[] = {{"a logoff called off", FALSE, false}, {"a logoff", TRUE, true}};
    for (const Row& row : rows) {
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutA(lumo.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer))
            << row.name;
        EXPECT_EQ(static_cast<DWORD_PTR>(TRUE), answer) << row.name << ": the session may end";
        ASSERT_TRUE(SendMessageTimeoutA(lumo.main, WM_ENDSESSION, row.ending, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                                        &answer))
            << row.name << ": nothing waits for the user";
        EXPECT_EQ(row.ended ? 0u : 1u, Running()) << row.name;
        const bool all = shared->hMouseHook && shared->hCbtHook && shared->hShellHook;
        const bool none = !shared->hMouseHook && !shared->hCbtHook && !shared->hShellHook;
        EXPECT_TRUE(row.ended ? none : all) << row.name << ": the hooks";
        EXPECT_EQ(!row.ended, lt::TrayIconShown(lumo.main)) << row.name;
        EXPECT_TRUE(lt::Layered(target.hwnd)) << row.name << ": nothing is restored";
    }
    EXPECT_TRUE(lt::MenuWindows(Pid()).empty());
    FreeLibrary(lib);
}

// A thread that faults outside any plugin, started in lumo.exe from here: the
// process still ends, but not before it has taken back what it did, also a
// change the main thread is still making (the window has the style, its
// program has not yet taken it in).
TEST_F(RunEnd, FaultNobodyHandlesLeavesNothingBehind) {
    struct Row {
        const char* name;
        const char* helperArgs;
    } rows[] = {{"a translucent window", ""}, {"a window being made translucent", "--slow-style 1500"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(StartWithTranslucentWindow(row.helperArgs));
        HWND main = lumo.main;

        HANDLE thread = CreateRemoteThread(lumo.proc.Handle(), nullptr, 0, nullptr, nullptr, 0, nullptr);
        ASSERT_NE(nullptr, thread) << GetLastError();
        CloseHandle(thread);

        EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), lumo.proc.Wait(15000)) << "STILL_ACTIVE is 259";
        EXPECT_FALSE(lt::Layered(target.hwnd));
        EXPECT_EQ(0u, Running());
        EXPECT_FALSE(lt::TrayIconShown(main));
        target.Close();
    }
}

// Plugins that kept the last word from being said: a stack overflow on a
// thread of the plugin's own, whose spent stack the last word then overflowed
// again (the windows came back, but the icon, IsRunning 1 and the mutex stayed
// with a process that never ended), and a filter of the plugin's own that took
// the last word's place. Each run ends as a fault outside any plugin ends it,
// and the next start is no second instance.
TEST_F(RunEnd, PluginCannotKeepTheLastWordFromBeingSaid) {
    struct Row {
        const char* copy;
        const char* value;
        DWORD data;
        bool atStart;      // written before the start, else once the window is translucent
        bool faultHere;    // then a fault nobody handles, on a thread started from here
        DWORD code;
    } rows[] = {
        {"overflow_own_thread", "BeforeScanThreadFault", 3, false, false, EXCEPTION_STACK_OVERFLOW},
        {"filter_at_load", "OwnFilter", 1, true, true, EXCEPTION_ACCESS_VIOLATION},
        {"filter_in_pass", "BeforeScanOwnFilter", 1, false, true, EXCEPTION_ACCESS_VIOLATION},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.copy);
        lt::RegDeleteTree(lt::TestPluginKey(r.copy));
        options.plugins = {lt::TestPluginCopy(r.copy)};
        if (r.atStart) lt::RegWriteDword(lt::TestPluginKey(r.copy), r.value, r.data);
        ASSERT_NO_FATAL_FAILURE(StartWithTranslucentWindow());
        HWND main = lumo.main;
        if (!r.atStart) lt::RegWriteDword(lt::TestPluginKey(r.copy), r.value, r.data);
        const DWORD calls = lt::TestPluginValue(r.copy, "BeforeScanCalls");
        if (r.faultHere) {
            ASSERT_TRUE(lt::WaitUntil([&] { return lt::TestPluginValue(r.copy, "BeforeScanCalls") > calls + 1; }, 10000));
            HANDLE thread = CreateRemoteThread(lumo.proc.Handle(), nullptr, 0, nullptr, nullptr, 0, nullptr);
            ASSERT_NE(nullptr, thread) << GetLastError();
            CloseHandle(thread);
        }

        EXPECT_EQ(r.code, lumo.proc.Wait(15000)) << "STILL_ACTIVE is 259";
        EXPECT_FALSE(lt::Layered(target.hwnd));
        EXPECT_EQ(0u, Running());
        EXPECT_FALSE(lt::TrayIconShown(main));
        HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, LUMO_MUTEX_NAME);
        EXPECT_EQ(nullptr, mutex);
        if (mutex) CloseHandle(mutex);
        EXPECT_EQ(0u, lt::TestPluginValue(r.copy, "OwnFilterRan")) << "the plugin's filter never ran";
        target.Close();

        lt::RegDeleteTree(lt::TestPluginKey(r.copy));
        ASSERT_NO_FATAL_FAILURE(StartLumo()) << "the next start is no second instance";
        lumo.proc.Kill();  // before the next row's window, which it would make translucent
    }
}

}  // namespace
