// The shell's windows: the taskbar kept in its wanted state, the tray icon.
#include <gtest/gtest.h>
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"
#include <shellapi.h>

namespace {

void SetLayeredStyle(HWND hwnd, bool layered) {
    LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, layered ? ex | WS_EX_LAYERED : ex & ~WS_EX_LAYERED);
    if (layered) SetLayeredWindowAttributes(hwnd, 0, 200, LWA_ALPHA);
}

class Taskbar : public lt::FirstStartFixture {};
class TrayIcon : public lt::FirstStartFixture {};

TEST_F(Taskbar, FollowsItsRecordAndIsReimposed) {
    HWND taskbar = lt::VisibleWindow(0, "Shell_TrayWnd", nullptr);
    ASSERT_NE(nullptr, taskbar) << "the virtual desktop's taskbar";
    struct Row {
        const char* name;
        DWORD mode, lastLayered;
        bool wanted;
    } rows[] = {{"mode 1", 1, 0, true}, {"mode 0, last translucent", 0, 1, true}, {"mode 2", 2, 1, false}};
    for (const Row& row : rows) {
        lt::RegWriteDword(lt::RecordKey("Special", "タスクバー"), "AutoLayeredMode", row.mode);
        lt::RegWriteDword(lt::RecordKey("Special", "タスクバー"), "IsLastLayered", row.lastLayered);
        SetLayeredStyle(taskbar, !row.wanted);
        ASSERT_NO_FATAL_FAILURE(StartLumo()) << row.name;
        // The style is set before the alpha: wait for the whole state, not just the style.
        auto reached = [&] { return row.wanted ? lt::Alpha(taskbar) == 178 : !lt::Layered(taskbar); };
        EXPECT_TRUE(lt::WaitUntil(reached, 10000)) << row.name << ": alpha " << lt::Alpha(taskbar);

        SetLayeredStyle(taskbar, !row.wanted);  // another program changes it
        EXPECT_TRUE(lt::WaitUntil(reached, 5000)) << row.name << ": re-imposed";
        lumo.proc.Kill();
    }
}

TEST_F(TrayIcon, SurvivesARecreatedNotificationArea) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    ASSERT_TRUE(lt::WaitUntil([&] { return lt::TrayIconShown(lumo.main, 166); }, 10000));

    // A restarted shell has lost every icon, then tells the programs.
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = lumo.main;
    data.uID = 166;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    ASSERT_FALSE(lt::TrayIconShown(lumo.main, 166));
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(lt::WaitUntil([&] { return lt::TrayIconShown(lumo.main, 166); }, 10000));
}

}  // namespace
