// The end-to-end fixture: the test writes what the program reads at its start,
// sets `options`, calls StartLumo(); the program is ended at teardown.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

#include "tests/support/processes.h"

namespace lt {

struct StartOptions {
    std::string exe = "lumo.exe";      // without a folder: the one beside the tests
    std::string currentFolder;         // BinDir() when empty
    bool stampBuild = true;            // false: the build stays unstamped, so the start opens the help window
    bool keepHookMessage = false;      // leave the missing-hook-library box to the test
    bool waitInputIdle = false;        // also wait for the end of its initialisation, which runs after the window exists
    std::vector<std::string> plugins;  // listed (lt::ListPlugins) before the start when not empty
};

class LumoFixture : public ::testing::Test {
protected:
    void TearDown() override { lumo.proc.Kill(); }

    // Starts the program as `options` say and waits for its main window; a
    // fatal failure otherwise. Called again, it ends the last run first.
    void StartLumo();
    DWORD Pid() const { return lumo.proc.Pid(); }
    // A tray command: opens the menu, presses the keys, waits until the menu is
    // gone and the main thread has run the command (up to syncMs), or shows a box.
    void Choose(const std::vector<UINT>& keys, int syncMs = 10000);

    StartOptions options;
    Lumo lumo;
};

// A fixture whose starts are first starts: the build is left unstamped.
class FirstStartFixture : public LumoFixture {
protected:
    FirstStartFixture() { options.stampBuild = false; }
};

// A suite run once with each build of the test helper (32- and 64-bit), for
// behaviours that must not depend on the other program's bitness; instantiate
// it with LT_OVER_HELPER_BITS(Suite).
class HelperBitsFixture : public LumoFixture, public ::testing::WithParamInterface<int> {
protected:
    int Bits() const { return GetParam(); }
    HelperWindow Helper(const std::string& title, const std::string& args = "", int timeoutMs = 10000) const {
        return StartHelper(Bits(), title, args, timeoutMs);
    }
    // For cases of the hooks: the next start gives a 64-bit helper the hooks of
    // LumoHook64.dll. Under Wine a hook chain ends at the first hook whose library
    // the program cannot load, and no hook runs in the thread that set it as on
    // Windows: with LumoHook.dll's hooks first in each chain (as lumo keeps them),
    // a 64-bit program's events never reach the 64-bit library's. So under Wine a
    // 64-bit case starts a copy of the program without LumoHook.dll, whose host's
    // hooks are then alone, as Windows' marshalling lets them be.
    void GiveHooksToHelperBits();
};

}  // namespace lt

#define LT_OVER_HELPER_BITS(Suite)                                            \
    INSTANTIATE_TEST_SUITE_P(Helper, Suite, ::testing::ValuesIn(lt::kHelperBits), \
                             [](const ::testing::TestParamInfo<int>& bits) { return lt::BitsName(bits.param); })
