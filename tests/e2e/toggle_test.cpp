// lumotoggle.exe against the running lumo.exe: the foreground window's toggle.
#include <gtest/gtest.h>
#include <string>
#include "tests/support/lumo_test.h"

namespace {

// Exit code of one run of the tool, STILL_ACTIVE when it did not end in time.
DWORD RunToggle() {
    lt::Process p;
    if (!p.Start("lumotoggle.exe")) return 0xFFFFFFFF;
    return p.Wait(5000);
}

void StartLumo(lt::Lumo& lumo) {
    lt::SkipFirstStartHelp();
    ASSERT_TRUE(lumo.Start());
}


TEST(Toggle, TogglesTheForegroundWindowOncePerStart) {
    lt::Lumo lumo;
    ASSERT_NO_FATAL_FAILURE(StartLumo(lumo));
    lt::HelperWindow h = lt::StartHelper("Toggle target", "--class LumoToggleTarget");
    ASSERT_NE(nullptr, h.hwnd);
    lt::PumpFor(300);
    ASSERT_FALSE(lt::Layered(h.hwnd));
    const std::string rec = lt::RecordKey("WindowList", "LumoToggleTarget");

    for (bool layered : {true, false}) {
        ASSERT_TRUE(lt::MakeForeground(h.hwnd));
        EXPECT_EQ(0u, RunToggle());
        // The tool waits for the main window: the change is done when it ends.
        EXPECT_EQ(layered, lt::Layered(h.hwnd)) << "after the toggle to " << layered;
        DWORD last = 2;
        EXPECT_TRUE(lt::RegReadDword(rec, "IsLastLayered", &last));
        EXPECT_EQ(layered ? 1u : 0u, last);
    }
}

// Without a running lumo.exe the tool ends at once, silently, with exit code 0.
TEST(Toggle, WithoutLumoEndsAtOnce) {
    lt::HelperWindow h = lt::StartHelper("Toggle target", "--class LumoToggleTarget");
    ASSERT_NE(nullptr, h.hwnd);

    struct Row {
        const char* name;
        bool staleMessage;
    } rows[] = {{"no Setting key", false}, {"Message of an ended lumo.exe", true}};
    for (const Row& row : rows) {
        if (row.staleMessage) {
            lt::Lumo lumo;
            ASSERT_NO_FATAL_FAILURE(StartLumo(lumo));
            HWND ended = lumo.main;
            const DWORD handle = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(ended));
            DWORD stored = 0;
            ASSERT_TRUE(lt::WaitUntil([&] {
                return lt::RegReadDword(lt::Key("Setting"), "Message", &stored) && stored == handle;
            }, 5000));
            lumo.proc.Kill();
            ASSERT_FALSE(IsWindow(ended));
        }
        ASSERT_TRUE(lt::MakeForeground(h.hwnd)) << row.name;
        EXPECT_EQ(0u, RunToggle()) << row.name;
        EXPECT_FALSE(lt::Layered(h.hwnd)) << row.name;
    }
}

// The desktop and lumo's own windows fail the eligibility test: nothing changes.
TEST(Toggle, IneligibleForegroundChangesNothing) {
    lt::Lumo lumo;
    ASSERT_NO_FATAL_FAILURE(StartLumo(lumo));
    lt::HelperWindow other = lt::StartHelper("Background", "--class LumoToggleOther");
    ASSERT_NE(nullptr, other.hwnd);

    PostMessageA(lumo.main, WM_SYSCOMMAND, 0x0010, 0);  // the version dialog
    HWND about = lt::WaitForWindow(lumo.proc.Pid(), "#32770", "ルーモのバージョン情報");
    ASSERT_NE(nullptr, about);
    ASSERT_TRUE(lt::WaitUntil([&] { return GetForegroundWindow() == about; }, 10000)) << "it has taken the activation";
    struct Row {
        const char* name;
        HWND foreground;
    } rows[] = {{"desktop", GetDesktopWindow()}, {"lumo's version dialog", about}};
    for (const Row& row : rows) {
        ASSERT_TRUE(lt::MakeForeground(row.foreground)) << row.name;
        EXPECT_EQ(0u, RunToggle()) << row.name;
        EXPECT_FALSE(lt::Layered(row.foreground)) << row.name;
        EXPECT_FALSE(lt::Layered(other.hwnd)) << row.name;
        EXPECT_TRUE(IsWindow(about)) << row.name;
    }
    EXPECT_TRUE(lumo.proc.Running());
}

}  // namespace
