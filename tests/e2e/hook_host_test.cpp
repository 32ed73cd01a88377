// lumohook64.exe, the program that sets the 64-bit hooks: it runs exactly as
// long as lumo.exe does, comes back when it dies, and its missing files are named.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

const char kWithout[] = "\n64 ビットのプログラムのウィンドウは、少し遅れて半透明になり、ホイールクリックでは切り替わりません。";

class HookHost : public lt::LumoFixture {
protected:
    // The one host lumo runs, once it runs; 0 after timeoutMs.
    DWORD WaitForHost(DWORD other = 0, int timeoutMs = 10000) {
        DWORD host = 0;
        lt::WaitUntil([&] {
            std::vector<DWORD> hosts = lt::ChildProcesses(Pid(), LUMO_HOOK64_HOST_NAME);
            host = hosts.size() == 1 && hosts[0] != other ? hosts[0] : 0;
            return host != 0;
        }, timeoutMs);
        return host;
    }
};

// Every way a run ends takes the host with it: told to end by the exit command
// and the session's end, noticed by the host itself when lumo is killed or dies
// of a fault. It ends its hooks (exit code 0) rather than being ended.
TEST_F(HookHost, EndsWithEveryEndOfTheRun) {
    enum End { kExitCommand, kSessionEnd, kKilled, kFault };
    struct Row {
        const char* name;
        End end;
        DWORD withinMs;  // the exit and the session's end wait for the host before they return
    } rows[] = {
        {"the exit command", kExitCommand, 0},
        {"the session's end", kSessionEnd, 0},
        {"killed", kKilled, 1000},
        {"a fault nobody handles", kFault, 1000},
    };
    lt::RegWriteDword(lt::Key("Setting"), "AutoDisLayerEnd", 1);  // the exit asks nothing
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        const DWORD hostPid = WaitForHost();
        ASSERT_NE(0u, hostPid) << "the host runs on 64-bit Windows";
        HANDLE host = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, hostPid);
        ASSERT_NE(nullptr, host);
        // Its first wait for messages comes once its hooks are set.
        ASSERT_EQ(0u, WaitForInputIdle(host, 10000));
        DWORD_PTR answer = 0;
        switch (row.end) {
        case kExitCommand:
            Choose({VK_END, VK_RETURN});
            break;
        case kSessionEnd:
            SendMessageTimeoutA(lumo.main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer);
            break;
        case kKilled:
            lumo.proc.Kill();
            break;
        case kFault:
            if (HANDLE thread = CreateRemoteThread(lumo.proc.Handle(), nullptr, 0, nullptr, nullptr, 0, nullptr))
                CloseHandle(thread);
            lumo.proc.Wait(15000);
            break;
        }
        EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(host, row.withinMs)) << "the host ended";
        DWORD code = STILL_ACTIVE;
        WaitForSingleObject(host, 5000);
        GetExitCodeProcess(host, &code);
        EXPECT_EQ(static_cast<DWORD>(HOST_EXIT_DONE), code) << "it ended its hooks itself";
        CloseHandle(host);
        lumo.proc.Kill();
    }
}

// A host that dies is started again, a few times a minute; past that lumo says
// it gives up, and runs on.
TEST_F(HookHost, DeadHostIsStartedAgainThenGivenUp) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    DWORD host = WaitForHost();
    ASSERT_NE(0u, host);
    for (int restart = 1; restart <= 3; ++restart) {
        HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, host);
        ASSERT_NE(nullptr, h);
        TerminateProcess(h, 9);
        WaitForSingleObject(h, 5000);
        CloseHandle(h);
        host = WaitForHost(host);
        ASSERT_NE(0u, host) << "restart " << restart;
        EXPECT_EQ(nullptr, lt::FindMessageBox(Pid(), 200)) << "restart " << restart;
    }
    HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, host);
    ASSERT_NE(nullptr, h);
    TerminateProcess(h, 9);
    CloseHandle(h);
    HWND box = lt::FindMessageBox(Pid(), 10000);
    ASSERT_NE(nullptr, box) << "the fourth death within the minute is reported";
    const lt::MessageBoxInfo info = lt::ReadMessageBox(box);
    EXPECT_EQ("ルーモ", info.caption);
    EXPECT_EQ(std::string("「lumohook64.exe」が繰り返し終了したため、起動し直すのをやめました") + kWithout, info.text);
    lt::PressButton(box, IDOK);
    EXPECT_TRUE(lt::ChildProcesses(Pid(), LUMO_HOOK64_HOST_NAME).empty());
    EXPECT_TRUE(lumo.proc.Running());
}

// A copy of the program missing a companion file names it, starts no host and
// runs on; copies of them in the current folder are never used.
TEST_F(HookHost, MissingFilesAreNamedAndNoneFoundBySearchingIsUsed) {
    char temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
    const std::string planted = std::string(temp) + "lumo_planted64\\";
    CreateDirectoryA(planted.c_str(), nullptr);
    // A host found there would start, and its window would show up below.
    ASSERT_TRUE(CopyFileA(lt::BinPath("lumo_testhelper64.exe").c_str(), (planted + LUMO_HOOK64_HOST_NAME).c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(lt::BinPath(LUMO_HOOK64_DLL_NAME).c_str(), (planted + LUMO_HOOK64_DLL_NAME).c_str(), FALSE));
    struct Row {
        const char* name;
        std::vector<std::string> leaveOut;
        const char* named;
    } rows[] = {
        {"no LumoHook64.dll", {LUMO_HOOK64_DLL_NAME}, "「LumoHook64.dll」"},
        {"no lumohook64.exe", {LUMO_HOOK64_HOST_NAME}, "「lumohook64.exe」"},
        {"neither", {LUMO_HOOK64_DLL_NAME, LUMO_HOOK64_HOST_NAME}, "「lumohook64.exe」「LumoHook64.dll」"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options.exe = lt::ProgramCopy("lumo_without64", row.leaveOut);
        ASSERT_FALSE(options.exe.empty());
        options.currentFolder = planted;
        ASSERT_NO_FATAL_FAILURE(StartLumo());
        HWND box = lt::FindMessageBox(Pid(), 10000);
        ASSERT_NE(nullptr, box);
        const lt::MessageBoxInfo info = lt::ReadMessageBox(box);
        EXPECT_EQ("ルーモ", info.caption);
        EXPECT_EQ(std::string("必要なファイル") + row.named + "が見つかりませんでした" + kWithout, info.text);
        lt::PressButton(box, IDOK);
        EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 5000));
        lt::PumpFor(500);
        EXPECT_TRUE(lt::ChildProcesses(Pid(), LUMO_HOOK64_HOST_NAME).empty());
        EXPECT_TRUE(lumo.proc.Running());
        lumo.proc.Kill();
    }
}

// The host acts only for a running lumo.exe's own main window: any other
// arguments, or another program's window, and it ends at once setting nothing.
TEST_F(HookHost, RefusesAnythingButLumosMainWindow) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow other = lt::StartHelper("Not lumo");
    ASSERT_NE(nullptr, other.hwnd);
    auto number = [](UINT_PTR v) { return std::to_string(v); };
    const std::string main = number(reinterpret_cast<UINT_PTR>(lumo.main)), pid = number(Pid());
    struct Row {
        const char* name;
        std::string args;
    } rows[] = {
        {"none", ""},
        {"not numbers", "main pid thread"},
        {"two of three", main + " " + pid},
        {"one too many", main + " " + pid + " 1 1"},
        {"another program's window", number(reinterpret_cast<UINT_PTR>(other.hwnd)) + " " + number(other.proc.Pid()) + " 1"},
        {"lumo's window, another process", main + " " + number(other.proc.Pid()) + " 1"},
        {"a number past 32 bits", "4294967296" + std::string(" ") + pid + " 1"},
    };
    for (const Row& row : rows) {
        lt::Process host;
        ASSERT_TRUE(host.Start(LUMO_HOOK64_HOST_NAME, row.args)) << row.name;
        EXPECT_EQ(static_cast<DWORD>(HOST_EXIT_BAD_ARGUMENTS), host.Wait(10000)) << row.name;
    }
}

}  // namespace
