/*
 * Starts lumo.exe and checks its first moments from outside: the hidden main window, the refusal
 * of a second copy, the version dialog and the report of a missing hook library. StartLumo comes
 * first in a test, after any options it needs, and the checks then work on lumo.main and Pid().
 * Dialogs belong to another process, so they are found by process, class and caption, and changes
 * in them are waited for with a time limit.
 */
#include <gtest/gtest.h>
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class Startup : public lt::FirstStartFixture {};

TEST_F(Startup, MainWindowExistsHidden) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    EXPECT_EQ("#32770", lt::ClassName(lumo.main));
    EXPECT_EQ("ルーモ", lt::WindowText(lumo.main));
    EXPECT_FALSE(IsWindowVisible(lumo.main));
    EXPECT_TRUE(GetWindowLongA(lumo.main, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST_F(Startup, SecondInstanceIsRefused) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());

    lt::Process second;
    ASSERT_TRUE(second.Start("lumo.exe"));
    HWND box = lt::FindMessageBox(second.Pid());
    ASSERT_NE(nullptr, box);
    lt::MessageBoxInfo info = lt::ReadMessageBox(box);
    EXPECT_EQ("ルーモ", info.caption);
    EXPECT_EQ("ルーモは既に起動しています。", info.text);
    EXPECT_TRUE(info.exclamationIcon);
    // A main window would have the same class and caption as the message box, so the box itself
    // must be the only match.
    for (HWND w : lt::FindWindows(second.Pid(), "#32770", "ルーモ"))
        EXPECT_EQ(box, w) << "the refused copy creates no main window";

    lt::PressButton(box, IDOK);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), second.Wait(10000));
    EXPECT_TRUE(lumo.proc.Running());
    EXPECT_TRUE(IsWindow(lumo.main));
}

// The tray menu's way: only IDOK and IDCANCEL end the dialog.
TEST_F(Startup, VersionDialogClosesOnOkAndEscapeOnly) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    for (int closer : {IDOK, IDCANCEL}) {
        // Posted, not sent: a send returns only when the handler is done, and the test itself has
        // to close the dialog.
        PostMessageA(lumo.main, WM_SYSCOMMAND, 0x0010, 0);
        HWND about = lt::WaitForWindow(Pid(), "#32770", "ルーモのバージョン情報");
        ASSERT_NE(nullptr, about);
        EXPECT_TRUE(lt::WaitUntil([&] { return IsWindowVisible(about) != 0; }, 5000));
        EXPECT_EQ(lumo.main, GetWindow(about, GW_OWNER));

        // 3 and 100 are neither IDOK (1) nor IDCANCEL (2).
        PostMessageA(about, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0);
        PostMessageA(about, WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0);
        // Staying open is no event to wait for, so the dialog gets a fixed time to handle both
        // commands.
        lt::PumpFor(300);
        EXPECT_TRUE(IsWindow(about)) << "other commands leave it open";

        if (closer == IDCANCEL) {
            PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0);  // the dialog loop turns Esc into IDCANCEL
        } else {
            lt::PressButton(about, IDOK);
        }
        EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(about); }, 5000)) << "closer " << closer;
    }
}

// A copy of lumo.exe alone in its folder, started in a folder that holds a
// LumoHook.dll of someone else's: it reports its own library missing and loads
// none found by searching.
TEST_F(Startup, HookLibraryPlantedInTheCurrentFolderIsNotLoaded) {
    char temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
    const std::string program = std::string(temp) + "lumo_alone\\";
    const std::string current = std::string(temp) + "lumo_planted\\";
    // Fails harmlessly when an earlier run left the folder; the copies below overwrite old files
    // and are asserted.
    CreateDirectoryA(program.c_str(), nullptr);
    CreateDirectoryA(current.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(lt::BinPath("lumo.exe").c_str(), (program + "lumo.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(lt::BinPath("planted_hook.dll").c_str(), (current + "LumoHook.dll").c_str(), FALSE));
    options.stampBuild = true;
    options.keepHookMessage = true;
    options.currentFolder = current;
    options.exe = program + "lumo.exe";
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    HWND box = lt::FindMessageBox(Pid(), 5000);
    DWORD loadedBy = 0;
    // Read after the wait for the box, to give a wrong load time to happen, and before the
    // assertion on the box, which would end the test without naming the loading process.
    EXPECT_FALSE(lt::RegReadDword("Software\\LumoTest\\Planted", "LoadedBy", &loadedBy))
        << "the planted library was loaded by process " << loadedBy << " (lumo is " << Pid() << ")";
    ASSERT_NE(nullptr, box) << "the missing library is reported";
    EXPECT_EQ(lt::kHookMissingText, lt::ReadMessageBox(box).text);
    lt::PressButton(box, IDOK);
    EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 5000));
    EXPECT_TRUE(lumo.proc.Running());
}

}  // namespace
