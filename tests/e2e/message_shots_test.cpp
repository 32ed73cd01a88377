// The pictures of docs/ for the boxes a user meets besides the dialogs: a second
// start refused, and what the tray menu's own commands open (the version dialog
// and the exit question) and the update check's boxes, chosen from the menu as
// a user does.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/http_server.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

RECT Around(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    InflateRect(&r, 8, 8);
    if (r.left < 0) r.left = 0;  // the version dialog opens at the hidden main window, top left
    if (r.top < 0) r.top = 0;
    return r;
}

class MessageShots : public lt::LumoFixture {};

TEST_F(MessageShots, ScreenshotsForDocs) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());

    lt::Process second;  // started again while it runs
    ASSERT_TRUE(second.Start("lumo.exe"));
    HWND refused = lt::FindMessageBox(second.Pid());
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ("ルーモは既に起動しています。", lt::ReadMessageBox(refused).text);
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("already-running.bmp"), Around(refused)));
    lt::PressButton(refused, IDOK);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), second.Wait(10000));

    ASSERT_NO_FATAL_FAILURE(Choose({VK_END, VK_UP, VK_RETURN}));  // バージョン情報(&A)
    HWND about = lt::WaitForWindow(Pid(), "#32770", "ルーモのバージョン情報");
    ASSERT_NE(nullptr, about);
    ASSERT_TRUE(lt::WaitUntil([&] { return IsWindowVisible(about) != 0; }, 5000));
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("version.bmp"), Around(about)));

    lt::PressButton(about, IDOK);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(about); }, 5000));

    ASSERT_NO_FATAL_FAILURE(Choose({VK_END, VK_RETURN}));  // 終了(&X)
    HWND box = lt::FindMessageBox(Pid());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("全てのウィンドウの半透明化を解除しますか？", lt::ReadMessageBox(box).text);
    lt::PumpFor(500);
    EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath("exit-question.bmp"), Around(box)));
    lt::PressButton(box, IDYES);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), lumo.proc.Wait(10000));
}

// The update check's boxes, against the tests' local server named by Setting\UpdateUrl:
// a new version offered, this version the latest, an announcement, a failed connection.
TEST_F(MessageShots, UpdateBoxesForDocs) {
    const char kVersionQuery[] = "ver=4.33&type=xp";
    lt::HttpServer server;
    ASSERT_TRUE(server.Start());
    server.SetReply(kVersionQuery, "4.34\n透明度の記憶を改善,メニューの表示を高速化\n");
    server.SetReply("ver=Notification", "10005\nルーモ4.34を公開しました。,新しい機能は「新バージョンのチェック」でご覧ください。\n");
    lt::RegWriteString(lt::Key("Setting"), "UpdateUrl", server.UpdateUrl());
    options.waitInputIdle = true;
    ASSERT_NO_FATAL_FAILURE(StartLumo());

    // その他 (third from the end), then its second or third item.
    const std::vector<UINT> version = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN};
    const std::vector<UINT> notice = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN};
    enum Server { kAsSet, kCurrentVersion, kRefusing };
    struct Shot {
        const char* file;
        Server server;
        const std::vector<UINT>& command;
        const char* start;  // how the box's text begins
        int button;
    } shots[] = {
        {"update-new.bmp", kAsSet, version, "新しいバージョン(4.34)が見つかりました。", IDNO},
        {"update-latest.bmp", kCurrentVersion, version, "このバージョンは最新版です。", IDOK},
        {"update-notice.bmp", kAsSet, notice, "ルーモ4.34を公開しました。", IDOK},
        {"update-failed.bmp", kRefusing, version, "接続に失敗しました。", IDOK},
    };
    for (const Shot& shot : shots) {
        if (shot.server == kCurrentVersion) server.SetReply(kVersionQuery, "4.33\n\n");
        if (shot.server == kRefusing) server.Refuse();
        ASSERT_NO_FATAL_FAILURE(Choose(shot.command)) << shot.file;
        HWND box = lt::FindMessageBox(Pid(), 20000);
        ASSERT_NE(nullptr, box) << shot.file;
        const std::string text = lt::ReadMessageBox(box).text;
        EXPECT_EQ(0u, text.find(shot.start)) << shot.file << ": " << text;
        lt::PumpFor(500);
        EXPECT_TRUE(lt::SaveScreenshot(lt::ShotPath(shot.file), Around(box)));
        lt::PressButton(box, shot.button);
        ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 10000)) << shot.file;
        DWORD_PTR ignored = 0;  // the check has ended once the main thread answers
        SendMessageTimeoutA(lumo.main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
    }
}

}  // namespace
