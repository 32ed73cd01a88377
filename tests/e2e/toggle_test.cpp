// lumotoggle.exe against the running lumo.exe: the foreground window's toggle.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "hook/hook_api.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

class Toggle : public lt::LumoFixture {};
class ToggleOfBoth : public lt::HelperBitsFixture {};

TEST_P(ToggleOfBoth, TogglesTheForegroundWindowOncePerStart) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow h = Helper("Toggle target", "--class LumoToggleTarget");
    ASSERT_NE(nullptr, h.hwnd);
    lt::PumpFor(300);
    ASSERT_FALSE(lt::Layered(h.hwnd));
    const std::string rec = lt::RecordKey("WindowList", "LumoToggleTarget");

    for (bool layered : {true, false}) {
        ASSERT_TRUE(lt::MakeForeground(h.hwnd));
        EXPECT_EQ(0u, lt::RunToggle());
        // The tool waits for the main window: the change is done when it ends.
        EXPECT_EQ(layered, lt::Layered(h.hwnd)) << "after the toggle to " << layered;
        DWORD last = 2;
        EXPECT_TRUE(lt::RegReadDword(rec, "IsLastLayered", &last));
        EXPECT_EQ(layered ? 1u : 0u, last);
    }
}

// Dialogs whose record keys would be too long for the registry (a title of 300
// bytes, one of 127 nested levels) come back as they were left at the next start,
// and a dialog that shares the first part of such a title keeps its own record.
TEST_F(Toggle, LongTitledDialogsKeepTheirStateAcrossARestart) {
    lt::RegWriteDword(lt::Key("Setting"), "AutoLayerDialogFirst", 0);  // unrecorded dialogs stay opaque
    const std::string start = "長い名前のダイアログ " + std::string(180, 'x');
    std::string nested = "a";
    for (int i = 1; i < 127; ++i) nested += "\\a";
    struct Row {
        const char* name;
        std::string title;
        bool toggled;
    } rows[] = {
        {"300 bytes", start + std::string(99, 'y'), true},
        {"127 levels", nested, true},
        {"same start, never toggled", start + std::string(99, 'z'), false},
    };
    auto startDialogs = [&] {
        std::vector<lt::HelperWindow> dialogs;
        for (const Row& row : rows) {
            dialogs.push_back(lt::StartHelper(row.title, "--class #32770"));
            EXPECT_NE(nullptr, dialogs.back().hwnd) << row.name;
        }
        return dialogs;
    };

    ASSERT_NO_FATAL_FAILURE(StartLumo());
    std::vector<lt::HelperWindow> dialogs = startDialogs();
    lt::PumpFor(300);
    for (size_t i = 0; i < dialogs.size(); ++i) {
        ASSERT_FALSE(lt::Layered(dialogs[i].hwnd)) << rows[i].name;
        if (!rows[i].toggled) continue;
        ASSERT_TRUE(lt::MakeForeground(dialogs[i].hwnd)) << rows[i].name;
        EXPECT_EQ(0u, lt::RunToggle()) << rows[i].name;
        EXPECT_TRUE(lt::Layered(dialogs[i].hwnd)) << rows[i].name;
    }
    for (lt::HelperWindow& d : dialogs) d.Close();

    ASSERT_NO_FATAL_FAILURE(StartLumo());
    dialogs = startDialogs();
    for (size_t i = 0; i < dialogs.size(); ++i) {
        HWND hwnd = dialogs[i].hwnd;
        const bool toggled = rows[i].toggled;
        EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(hwnd) == toggled; }, 5000)) << rows[i].name;
    }
    lt::PumpFor(300);
    for (size_t i = 0; i < dialogs.size(); ++i) EXPECT_EQ(rows[i].toggled, lt::Layered(dialogs[i].hwnd)) << rows[i].name;
    EXPECT_FALSE(lt::RegKeyExists(lt::RecordKey("WindowList", "#32770"))) << "no record in a shared key";
}

LT_OVER_HELPER_BITS(ToggleOfBoth);

// Another program retitles the main window or deletes Message: the tool still
// finds lumo, and lumo writes Message again when the request arrives.
TEST_F(Toggle, FindsLumoWithoutItsTitleOrMessage) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow h = lt::StartHelper("Toggle target", "--class LumoToggleTarget");
    ASSERT_NE(nullptr, h.hwnd);
    lt::PumpFor(300);
    const std::string setting = lt::Key("Setting");
    const DWORD handle = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(lumo.main));

    struct Row {
        const char* name;
        const char* title;
        bool deleteMessage, deleteKey;
    } rows[] = {
        {"retitled", "別の題", false, false},
        {"Message deleted", "ルーモ", true, false},
        {"Setting key deleted", "ルーモ", false, true},
        {"retitled, Message deleted", "", true, false},
    };
    bool layered = false;
    for (const Row& row : rows) {
        SendMessageA(lumo.main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(row.title));
        if (row.deleteMessage) lt::RegDeleteValue(setting, "Message");
        if (row.deleteKey) lt::RegDeleteTree(setting);
        ASSERT_TRUE(lt::MakeForeground(h.hwnd)) << row.name;
        EXPECT_EQ(0u, lt::RunToggle()) << row.name;
        layered = !layered;
        EXPECT_EQ(layered, lt::Layered(h.hwnd)) << row.name;
        DWORD stored = 0;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), lt::RegValueType(setting, "Message")) << row.name;
        EXPECT_TRUE(lt::RegReadDword(setting, "Message", &stored) && stored == handle) << row.name;
    }
}

// Without a running lumo.exe the tool ends at once, silently, with exit code 0.
TEST_F(Toggle, WithoutLumoEndsAtOnce) {
    lt::HelperWindow h = lt::StartHelper("Toggle target", "--class LumoToggleTarget");
    ASSERT_NE(nullptr, h.hwnd);

    struct Row {
        const char* name;
        bool staleMessage;
    } rows[] = {{"no Setting key", false}, {"Message of an ended lumo.exe", true}};
    for (const Row& row : rows) {
        if (row.staleMessage) {
            ASSERT_NO_FATAL_FAILURE(StartLumo());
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
        EXPECT_EQ(0u, lt::RunToggle()) << row.name;
        EXPECT_FALSE(lt::Layered(h.hwnd)) << row.name;
    }
}

// The desktop and lumo's own windows fail the eligibility test: nothing changes.
TEST_F(Toggle, IneligibleForegroundChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    lt::HelperWindow other = lt::StartHelper("Background", "--class LumoToggleOther");
    ASSERT_NE(nullptr, other.hwnd);

    PostMessageA(lumo.main, WM_SYSCOMMAND, 0x0010, 0);  // the version dialog
    HWND about = lt::WaitForWindow(Pid(), "#32770", "ルーモのバージョン情報");
    ASSERT_NE(nullptr, about);
    ASSERT_TRUE(lt::WaitUntil([&] { return GetForegroundWindow() == about; }, 10000)) << "it has taken the activation";
    struct Row {
        const char* name;
        HWND foreground;
    } rows[] = {{"desktop", GetDesktopWindow()}, {"lumo's version dialog", about}};
    for (const Row& row : rows) {
        ASSERT_TRUE(lt::MakeForeground(row.foreground)) << row.name;
        EXPECT_EQ(0u, lt::RunToggle()) << row.name;
        EXPECT_FALSE(lt::Layered(row.foreground)) << row.name;
        EXPECT_FALSE(lt::Layered(other.hwnd)) << row.name;
        EXPECT_TRUE(IsWindow(about)) << row.name;
    }
    EXPECT_TRUE(lumo.proc.Running());
}

// Windows of this process standing in for lumo's main window and for others.
int g_notifies = 0;
INT_PTR CALLBACK CountingDlgProc(HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_HOOKNOTIFY && lParam == HOOKNOTIFY_TOGGLE_REQUEST) ++g_notifies;
    return msg == WM_INITDIALOG;
}
HWND CreateDialogBox(const char* title) {
    struct {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION;
    HWND hwnd = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tpl.t, nullptr, CountingDlgProc, 0);
    if (hwnd) SetWindowTextA(hwnd, title);
    return hwnd;
}
LRESULT CALLBACK CountingWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOOKNOTIFY && lParam == HOOKNOTIFY_TOGGLE_REQUEST) ++g_notifies;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
HWND CreatePlainWindow(const char* title) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LumoToggleStandIn";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}
DWORD HandleValue(HWND hwnd) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hwnd)); }

// The tool sends only to lumo's main window as lumo leaves it: a REG_DWORD
// naming a dialog box titled "ルーモ" while lumo's mutex exists. Whatever else
// Message holds, nothing receives the request, and the tool ends at once with 0.
TEST_F(Toggle, MessageNamesOnlyLumosMainWindow) {
    HWND lumoLike = CreateDialogBox("ルーモ");
    HWND otherDialog = CreateDialogBox("ルーモのサンプル");
    HWND otherClass = CreatePlainWindow("ルーモ");
    HWND gone = CreateDialogBox("ルーモ");
    ASSERT_TRUE(lumoLike && otherDialog && otherClass && gone);
    const DWORD goneHandle = HandleValue(gone);
    DestroyWindow(gone);
    const std::string setting = lt::Key("Setting");
    struct Row {
        const char* name;
        DWORD type;
        DWORD handle;
        bool mutex;
        int notifies;
    } rows[] = {
        {"lumo's main window", REG_DWORD, HandleValue(lumoLike), true, 1},
        {"without the mutex", REG_DWORD, HandleValue(lumoLike), false, 0},
        {"another program's window", REG_DWORD, HandleValue(otherClass), true, 0},
        {"a dialog box of another title", REG_DWORD, HandleValue(otherDialog), true, 0},
        {"the handle as a string value", REG_SZ, HandleValue(lumoLike), true, 0},
        {"the handle as binary data", REG_BINARY, HandleValue(lumoLike), true, 0},
        {"a stale handle", REG_DWORD, goneHandle, true, 0},
    };
    for (const Row& row : rows) {
        HANDLE mutex = row.mutex ? CreateMutexA(nullptr, TRUE, "lumo") : nullptr;
        lt::RegWriteRaw(setting, "Message", row.type, &row.handle, sizeof(row.handle));
        g_notifies = 0;
        EXPECT_EQ(0u, lt::RunToggle()) << row.name;
        lt::PumpFor(100);
        EXPECT_EQ(row.notifies, g_notifies) << row.name;
        if (mutex) CloseHandle(mutex);
    }
    DestroyWindow(lumoLike);
    DestroyWindow(otherDialog);
    DestroyWindow(otherClass);
}

// A main window that stopped answering holds the tool for a bounded time only:
// one stuck process per key press would pile up otherwise.
TEST_F(Toggle, HungMainWindowDoesNotHoldTheTool) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "lumo");
    std::atomic<HWND> hung{nullptr};
    std::atomic<bool> done{false};
    std::thread stuck([&] {
        hung = CreateDialogBox("ルーモ");
        while (!done) Sleep(20);  // never pumps
        DestroyWindow(hung);
    });
    while (!hung) Sleep(5);
    lt::RegWriteDword(lt::Key("Setting"), "Message", HandleValue(hung));
    lt::Process p;
    ASSERT_TRUE(p.Start("lumotoggle.exe"));
    const DWORD start = GetTickCount();
    const DWORD code = p.Wait(10000);
    const DWORD elapsed = GetTickCount() - start;
    done = true;
    stuck.join();
    CloseHandle(mutex);
    EXPECT_EQ(0u, code) << "STILL_ACTIVE is 259";
    EXPECT_LT(elapsed, 6000u) << "the tool's bound is 2 s";
}

}  // namespace
