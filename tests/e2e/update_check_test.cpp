// The update check and the announcements against a local HTTP server that
// answers by the query, reached through Setting\UpdateUrl. Timer 3's tick is
// sent as the timer would give it; one test waits for the real first tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hook/hook_api.h"
#include "tests/support/http_server.h"
#include "tests/support/lumo_fixture.h"
#include "tests/support/lumo_test.h"

namespace {

const char kVersionQuery[] = "ver=4.33&type=xp";
const char kNoticeQuery[] = "ver=Notification";
const char kCurrent[] = "このバージョンは最新版です。";
const char kVersionFailed[] = "更新情報の取得に失敗しました。";
const char kNoticeFailed[] = "情報の取得に失敗しました。";
const char kConnectFailed[] = "接続に失敗しました。";
const char kHomePage[] = "https://torvane.example/lumo/";
const char kErrorPage[] = "<HTML><HEAD><TITLE>500 Internal Server Error</TITLE></HEAD></HTML>\n";
const UINT_PTR kUpdateTimer = 3;

// その他 (third from the end), then its second and third items.
const std::vector<UINT> kVersionCommand = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN};
const std::vector<UINT> kNoticeCommand = {VK_END, VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN};

// The question as the user reads it: V the version token, F line 2 as read.
std::string Question(const std::string& v, const std::string& f) {
    std::string text = "新しいバージョン(" + v + ")が見つかりました。\r\nバージョン" + v + "での新機能：\r\n　" + f +
                       "\r\n\r\n(今お使いのバージョンは4.33です。)\r\nTorvaneWeb を開きますか？";
    std::string out;
    for (char c : text) out += c == ',' ? std::string("\r\n　") : std::string(1, c);
    return out;
}

// The whole text of a box's static control (the shared reader stops at 1 KB).
std::string BoxText(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(text, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return "(no answer)";
    std::string buf(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(text, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(&buf[0]), SMTO_ABORTIFHUNG, 5000, &copied);
    buf.resize(copied);
    return buf;
}

// Not the first start (no help window); the update address is the local server.
class UpdateCheck : public lt::LumoFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        lt::RegWriteString(Setting(), "UpdateUrl", server.UpdateUrl());
        // A tick sent before the initialisation ends would run while it is still under way.
        options.waitInputIdle = true;
    }
    static std::string Setting() { return lt::Key("Setting"); }

    // Returns once the main thread has handled everything sent before, or sits in a
    // message box's loop. Sent after a request reached the server, it returns only
    // once the check is over or shows a box.
    void Settle() {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(lumo.main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
    }
    // Timer 3's tick. Sent messages are handled in order, so the settling send
    // after it returns once the tick's check has ended or shows a box.
    void Tick() {
        SendNotifyMessageA(lumo.main, WM_TIMER, kUpdateTimer, 0);
        Settle();
    }
    // A tray command; a check it starts may take long before it shows a box.
    void Choose(const std::vector<UINT>& keys) { LumoFixture::Choose(keys, 60000); }
    // The text of the box now shown, closed with `button`; "(no box)" when none comes.
    std::string Answer(int button, int timeoutMs = 20000) {
        HWND box = lt::FindMessageBox(Pid(), timeoutMs);
        if (!box) return "(no box)";
        lt::MessageBoxInfo info = lt::ReadMessageBox(box);
        std::string text = BoxText(box);
        EXPECT_EQ("ルーモ", info.caption) << text;
        // The icon is read from the screen: a box wider than the screen may show it off screen.
        RECT rc{};
        GetWindowRect(box, &rc);
        if (rc.left >= 0 && rc.right <= GetSystemMetrics(SM_CXSCREEN)) {
            EXPECT_TRUE(info.exclamationIcon) << text;
        }
        lt::PressButton(box, button);
        EXPECT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 10000)) << text;
        Settle();
        return text;
    }
    // After the requests expected have reached the server: the check ended without a box.
    void ExpectNoBox(const char* what) {
        Settle();
        HWND box = lt::FindMessageBox(Pid(), 300);
        EXPECT_EQ(nullptr, box) << what << ": " << (box ? BoxText(box) : "");
        if (box) lt::PressButton(box, IDOK);
    }
    std::string Log() const {
        std::string log = "; requests:";
        for (const std::string& q : server.Queries()) log += " " + q;
        return log;
    }
    size_t Versions() const { return server.Count(kVersionQuery); }
    size_t Notices() const { return server.Count(kNoticeQuery); }
    // Waits for the requests to add up to these counts, then for the check's end.
    void ExpectRequests(size_t versions, size_t notices, const char* what) {
        EXPECT_TRUE(server.WaitForCount(kVersionQuery, versions, 20000)) << what << ": version requests";
        EXPECT_TRUE(server.WaitForCount(kNoticeQuery, notices, 20000)) << what << ": announcement requests";
        Settle();
        EXPECT_EQ(versions, Versions()) << what << Log();
        EXPECT_EQ(notices, Notices()) << what << Log();
    }
    // A wheel press on a title bar toggles the window only through the hooks.
    void ExpectHooksRunning(const char* cls) {
        lt::HelperWindow w = lt::StartHelper(cls, std::string("--class ") + cls + " --count-input --pos 200 150 500 350");
        ASSERT_NE(nullptr, w.hwnd);
        lt::PumpFor(300);  // the scan has met it
        ASSERT_FALSE(lt::Layered(w.hwnd));
        ASSERT_TRUE(lt::MiddleClick(w.hwnd, lt::TitleBarPoint(w.hwnd), lt::kNoKey,
                                    [&] { return lt::HelperInputCount(cls, "NcWheel") == 1; }))
            << "the press did not reach the window";
        EXPECT_TRUE(lt::WaitUntil([&] { return lt::Layered(w.hwnd); }, 5000)) << "the hooks run again";
        w.Close();
    }
    DWORD LastNotification() const {
        DWORD v = 0;
        return lt::RegReadDword(Setting(), "LastNotification", &v) ? v : 0xFFFFFFFF;
    }

    lt::HttpServer server;
};

// The version command with the automatic check off (so it asks the version only),
// one reply after the other; every answer is the message the reply's rules give.
TEST_F(UpdateCheck, VersionCommandAnswersEachReply) {
    lt::RegWriteDword(Setting(), "AutoUpdateCheckEx", 0);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    const std::string x998(998, 'x');
    const std::string longLine = "4.34" + std::string(4996, 'x') + "\n";
    struct Row {
        const char* name;
        std::string reply;
        lt::HttpServer::Kind kind;
        std::string expected;  // empty: any text, as long as a box comes
    } rows[] = {
        {"current", "4.33\nignored\n", lt::HttpServer::Kind::Body, kCurrent},
        {"current with more after it", "4.33 final\r\n", lt::HttpServer::Kind::Body, kCurrent},
        {"newer", "4.34\r\n速く,軽く\r\n", lt::HttpServer::Kind::Body, Question("4.34", "速く,軽く\n")},
        {"older", "3.99\nx\n", lt::HttpServer::Kind::Body, Question("3.99", "x\n")},
        {"first line 4.3", "4.3\nA\n", lt::HttpServer::Kind::Body, Question("4.3\n", "A\n")},
        {"error page", kErrorPage, lt::HttpServer::Kind::Body, kVersionFailed},
        {"lower-case page", "<html>\n", lt::HttpServer::Kind::Body, Question("<htm", "")},
        {"line of 5000 characters", longLine, lt::HttpServer::Kind::Body, Question("4.34", x998)},
        {"no line feed at all", "4.34 final", lt::HttpServer::Kind::Body, Question("4.34", "")},
        {"empty reply", "", lt::HttpServer::Kind::Body, Question("", "")},
        {"NUL and control bytes", std::string("4.3\0" "4\n\x01\x02,\x7f\0x\n", 13), lt::HttpServer::Kind::Body,
         Question("4.34", "\x01\x02,\x7fx\n")},
        {"binary bytes", std::string("\x80\xff\xfe\x81\n\x9f\xe0,\xfc\x00\x1b", 11), lt::HttpServer::Kind::Body, ""},
        {"several megabytes in one line", "4.34" + std::string(6 << 20, 'y'), lt::HttpServer::Kind::Body,
         Question("4.34", std::string(998, 'y'))},
        {"current, then bytes without end", "4.33\n", lt::HttpServer::Kind::Endless, kCurrent},
        {"newer, then bytes without end", "4.35\nA\n", lt::HttpServer::Kind::Endless, Question("4.35", "A\n")},
    };
    size_t versions = 0;
    for (const Row& row : rows) {
        server.SetReply(kVersionQuery, row.reply, row.kind);
        ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand)) << row.name;
        const bool question = row.expected != kCurrent && row.expected != kVersionFailed;
        std::string text = Answer(question ? IDNO : IDOK);
        if (row.expected.empty()) EXPECT_NE("(no box)", text) << row.name;
        else EXPECT_EQ(row.expected, text) << row.name;
        ExpectRequests(++versions, 0, row.name);
    }
    EXPECT_TRUE(lumo.proc.Running());
}

// Yes opens the built-in home page, whatever the reply holds; a new version asks
// for no announcement in that run.
// Started without LumoHook.dll, the program says so at the start and never
// again: not when the hooks are set again after each request of the first
// automatic check, nor at manual checks.
TEST_F(UpdateCheck, MissingHookLibraryIsReportedOnceAcrossChecks) {
    options.exe = lt::ProgramCopy("lumo-nohook", {LUMO_HOOK_DLL_NAME});
    ASSERT_FALSE(options.exe.empty());
    options.keepHookMessage = true;
    options.waitInputIdle = false;  // the box holds up the initialisation
    server.SetReply(kVersionQuery, "4.33\n");
    server.SetReply(kNoticeQuery, "10003\na\n");
    lt::RegWriteDword(Setting(), "LastNotification", 10003);  // nothing new to show
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    EXPECT_EQ(lt::kHookMissingText, Answer(IDOK)) << "at the start";
    ASSERT_EQ(0u, WaitForInputIdle(lumo.proc.Handle(), 15000));
    Tick();
    ExpectRequests(1, 1, "the first automatic check");
    EXPECT_EQ("(no box)", Answer(IDOK, 1500)) << "after the automatic check";
    for (int check = 1; check <= 2; ++check) {
        ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand));
        EXPECT_EQ(kCurrent, Answer(IDOK)) << "manual check " << check << ": its answer, and only that";
        EXPECT_EQ("(no box)", Answer(IDOK, 1000)) << "manual check " << check;
    }
}

TEST_F(UpdateCheck, YesOpensTheHomePageOnly) {
    ASSERT_TRUE(lt::RedirectProtocol("https"));
    ASSERT_TRUE(lt::RedirectProtocol("http"));
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kVersionQuery, "4.34\nhttps://other.example/,http://other.example/\n");
    server.SetReply(kNoticeQuery, "10003\na\n");
    ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand));
    EXPECT_EQ(Question("4.34", "https://other.example/,http://other.example/\n"), Answer(IDYES));
    HWND opened = lt::WaitForWindow(0, nullptr, kHomePage, 30000);
    EXPECT_NE(nullptr, opened) << "the home page opens";
    ExpectRequests(1, 0, "new version");
    for (const char* other : {"https://other.example/", "http://other.example/"})
        EXPECT_TRUE(lt::FindWindows(0, nullptr, other).empty()) << other;
    if (opened) PostMessageA(opened, WM_CLOSE, 0, 0);
}

// The automatic check says nothing but the question and new announcements; an
// error page makes it try again at the next tick; an announcement already seen is
// not shown again, and the command shows it once the automatic check has succeeded.
TEST_F(UpdateCheck, AutomaticCheckRetriesErrorPagesAndShowsNoOldAnnouncement) {
    lt::RegWriteDword(Setting(), "LastNotification", 10003);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kNoticeQuery, "10003\nお知らせ,二行目\n");

    // Each step is a tick or the announcement command; no step shows a box.
    struct Step {
        const char* what;
        const char* versionReply;
        bool command;
        size_t versions, notices;  // requests so far
    } steps[] = {
        {"first tick", kErrorPage, false, 1, 1},
        {"the next tick tries again", kErrorPage, false, 2, 2},
        {"announcement command: seen before, and the automatic check has not succeeded", kErrorPage, true, 2, 3},
        {"third tick", "4.33\n", false, 3, 4},
        {"the automatic check is done", "4.33\n", false, 3, 4},
    };
    for (const Step& step : steps) {
        server.SetReply(kVersionQuery, step.versionReply);
        if (step.command) {
            ASSERT_NO_FATAL_FAILURE(Choose(kNoticeCommand)) << step.what;
        } else {
            Tick();
        }
        ExpectRequests(step.versions, step.notices, step.what);
        ExpectNoBox(step.what);
    }

    ASSERT_NO_FATAL_FAILURE(Choose(kNoticeCommand));
    EXPECT_EQ("お知らせ\r\n　二行目\n", Answer(IDOK));
    ExpectRequests(3, 5, "announcement command after success");
    EXPECT_EQ(10003u, LastNotification());
}

// Left to the real timer: a minute after the start the check runs by itself and
// shows a new announcement once. The version command then checks the version only.
TEST_F(UpdateCheck, FirstTickShowsANewAnnouncementOnce) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kVersionQuery, "4.33\n");
    server.SetReply(kNoticeQuery, "10003\na,b\n");
    EXPECT_EQ("a\r\n　b\n", Answer(IDOK, 90000)) << "timer 3 runs the check";
    ExpectRequests(1, 1, "first tick");
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), lt::RegValueType(Setting(), "LastNotification"));
    EXPECT_EQ(10003u, LastNotification());

    ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand));
    EXPECT_EQ(kCurrent, Answer(IDOK));
    ExpectRequests(2, 1, "version command after success");
}

// A new version is offered by the automatic check too; no announcement is asked
// in that run, and the check is done.
TEST_F(UpdateCheck, AutomaticCheckOffersANewVersion) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kVersionQuery, "4.34\nA\n");
    server.SetReply(kNoticeQuery, "10003\na\n");
    Tick();
    EXPECT_EQ(Question("4.34", "A\n"), Answer(IDNO));
    ExpectRequests(1, 0, "new version");
    Tick();
    ExpectRequests(1, 0, "done");
    EXPECT_EQ(0xFFFFFFFFu, LastNotification()) << "nothing stored";
}

// A refused connection: nothing shown by the automatic check and no retry in
// that run; the message from the commands. The hooks run again after each
// failed request, and an announcement error page has its own message.
TEST_F(UpdateCheck, RefusedConnection) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kVersionQuery, "4.33\n");
    server.SetReply(kNoticeQuery, kErrorPage);
    server.Refuse();
    Tick();
    ExpectNoBox("automatic check");
    ASSERT_TRUE(server.Listen());
    Tick();
    ExpectRequests(0, 0, "no retry after a failed connection");

    server.Refuse();
    ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand));
    EXPECT_EQ(kConnectFailed, Answer(IDOK)) << "version command";
    ASSERT_NO_FATAL_FAILURE(Choose(kNoticeCommand));
    EXPECT_EQ(kConnectFailed, Answer(IDOK)) << "announcement command";
    ASSERT_NO_FATAL_FAILURE(ExpectHooksRunning("LumoAfterRefused"));

    ASSERT_TRUE(server.Listen());
    ASSERT_NO_FATAL_FAILURE(Choose(kNoticeCommand));
    EXPECT_EQ(kNoticeFailed, Answer(IDOK));
    ExpectRequests(0, 1, "announcement error page");
    EXPECT_EQ(0xFFFFFFFFu, LastNotification()) << "nothing stored";
}

// While a box of one check is open, a tick starts nothing; the hooks run again
// after both requests of the check.
TEST_F(UpdateCheck, SecondCheckWhileABoxIsOpenDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kVersionQuery, "4.33\n");
    server.SetReply(kNoticeQuery, "10004\n新しいお知らせ\n");
    ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand));
    HWND box = lt::FindMessageBox(Pid(), 20000);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kCurrent, BoxText(box));
    Tick();
    Tick();
    lt::PumpFor(500);
    EXPECT_EQ(1u, Versions()) << "no second check";
    EXPECT_EQ(0u, Notices());
    EXPECT_TRUE(IsWindow(box));
    lt::PressButton(box, IDOK);
    ASSERT_TRUE(lt::WaitUntil([&] { return !IsWindow(box); }, 10000));

    EXPECT_EQ("新しいお知らせ\n", Answer(IDOK));
    ExpectRequests(1, 1, "the first check goes on");
    EXPECT_EQ(10004u, LastNotification());
    Tick();
    ExpectRequests(1, 1, "the command's success ends the automatic check");
    ASSERT_NO_FATAL_FAILURE(ExpectHooksRunning("LumoAfterCheck"));
}

// ShowNotification 0: no announcement request at all, not even from the command.
TEST_F(UpdateCheck, ShowNotificationOffAsksNoAnnouncement) {
    lt::RegWriteDword(Setting(), "ShowNotification", 0);
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    server.SetReply(kVersionQuery, "4.33\n");
    server.SetReply(kNoticeQuery, "10003\na\n");
    Tick();
    ExpectRequests(1, 0, "automatic check");
    ExpectNoBox("automatic check");
    ASSERT_NO_FATAL_FAILURE(Choose(kNoticeCommand));
    lt::PumpFor(500);
    ExpectNoBox("announcement command");
    ExpectRequests(1, 0, "announcement command");
}

// A server that takes the request and sends nothing, or only the start of a
// reply, holds the program for the time-out only; then the connection counts as
// failed, and the hooks run again.
TEST_F(UpdateCheck, DeadServerTimesOut) {
    ASSERT_NO_FATAL_FAILURE(StartLumo());
    struct { const char* name; lt::HttpServer::Kind kind; } rows[] = {
        {"no answer", lt::HttpServer::Kind::Silent},
        {"half a line, then nothing", lt::HttpServer::Kind::Stall},
    };
    size_t versions = 0;
    for (auto& row : rows) {
        server.SetReply(kVersionQuery, "4.3", row.kind);
        ASSERT_NO_FATAL_FAILURE(Choose(kVersionCommand)) << row.name;
        ASSERT_TRUE(server.WaitForCount(kVersionQuery, ++versions, 20000)) << row.name;
        const DWORD start = GetTickCount();
        EXPECT_EQ(kConnectFailed, Answer(IDOK, 60000)) << row.name;
        EXPECT_LT(GetTickCount() - start, 40000u) << row.name;
    }
    EXPECT_EQ(0u, Notices());
    ASSERT_NO_FATAL_FAILURE(ExpectHooksRunning("LumoAfterTimeout"));
}

}  // namespace
