#include "net/update_check.h"

#include <wininet.h>
#include <memory>
#include <string>

#include "engine/settings_schema.h"
#include "framework/app.h"
#include "net/internet_request.h"
#include "net/reply_reader.h"
#include "net/update_address.h"
#include "net/update_text.h"
#include "res/version.h"

namespace net {

namespace {

class BlockingScope {
public:
    explicit BlockingScope(IUpdateHost& host) : m_host(host) { m_host.BeginBlockingRequest(); }
    ~BlockingScope() { m_host.EndBlockingRequest(); }
    BlockingScope(const BlockingScope&) = delete;
    BlockingScope& operator=(const BlockingScope&) = delete;

private:
    IUpdateHost& m_host;
};

}  // namespace

namespace {

const char kConnectFailed[] = "接続に失敗しました。";
const char kVersionFailed[] = "更新情報の取得に失敗しました。";
const char kVersionCurrent[] = "このバージョンは最新版です。";
const char kAnnouncementFailed[] = "情報の取得に失敗しました。";

// The user-interface thread waits for the server: a dead one must not hold it
// for ever. Each step of a request gets this long...
const DWORD kNetTimeoutMs = 15000;
// ...and one reply this long in all, so a server trickling bytes cannot either.
const DWORD kReplyDeadlineMs = 30000;
// A reply is read only as far as its two lines; carriage returns and NULs do not
// count towards a line, so the bytes read are bounded as well.
const std::size_t kReplyReadMax = 64 * 1024;

// An open reply, read a line at a time.
class Reply {
public:
    Reply() : m_started(GetTickCount()) {}
    InternetRequest& Request() { return m_request; }

    // False when reading fails or the reply takes too long.
    bool ReadLine(std::string& line) {
        while (!m_reader.LineComplete()) {
            if (m_pos == m_len) {
                if (m_ended) break;
                if (m_total >= kReplyReadMax) { m_ended = true; break; }  // read as the end of the reply
                if (GetTickCount() - m_started > kReplyDeadlineMs) return false;
                DWORD got = 0;
                if (!m_request.Read(m_buf, sizeof(m_buf), &got)) return false;
                if (got == 0) { m_ended = true; break; }
                m_pos = 0;
                m_len = got;
                m_total += got;
            }
            m_pos += m_reader.Feed(m_buf + m_pos, m_len - m_pos);
        }
        line = m_reader.TakeLine();
        return true;
    }

private:
    InternetRequest m_request;
    DWORD m_started;
    ReplyLineReader m_reader;
    char m_buf[512];
    std::size_t m_pos = 0, m_len = 0, m_total = 0;
    bool m_ended = false;
};

// One run of the check. Every early `false` of the steps is the failure path:
// the connection message has been shown (when interactive) and the check ends
// with TRUE.
class CheckRun {
public:
    // autoDone: the automatic check was switched off or has succeeded.
    CheckRun(IUpdateHost& host, bool interactive, bool autoDone)
        : m_host(host), m_interactive(interactive), m_autoDone(autoDone) {}

    BOOL Run(int mode) {
        m_session.reset(InternetOpenA(UserAgent(m_version).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!m_session) return ConnectionFailed();
        SetTimeouts(m_session.get(), kNetTimeoutMs);

        m_setting = m_host.OpenSettingKey();
        DWORD last = 0;
        bool announcements = m_interactive;
        if (m_setting) {
            last = settings::Read(m_setting.get(), settings::kLastNotification);
            announcements = settings::Read(m_setting.get(), settings::kShowNotification) != 0;
        }
        m_address = UpdateAddress(m_setting.get());
        if (mode == UPDATE_VERSION_ONLY) announcements = false;

        BOOL result = TRUE;
        if (mode != UPDATE_ANNOUNCEMENTS_ONLY) {
            bool offered = false;
            if (!CheckVersion(result, offered)) return ConnectionFailed();
            if (offered) return result;
        }
        if (announcements && !CheckAnnouncement(last)) return ConnectionFailed();
        return result;
    }

private:
    // False after a failure, the message shown.
    bool CheckVersion(BOOL& result, bool& offered) {
        std::unique_ptr<Reply> reply = Open(VersionRequest(m_address, m_version));
        std::string line;
        if (!reply || !reply->ReadLine(line)) return false;
        const std::string version = LineToken(line, kVersionTokenLength);
        switch (ClassifyVersion(version, m_version)) {
        case VersionReply::ErrorPage:
            if (m_interactive) Say(kVersionFailed, MB_OK);
            result = FALSE;
            return true;
        case VersionReply::Current:
            if (m_interactive) Say(kVersionCurrent, MB_OK);
            result = TRUE;
            return true;
        case VersionReply::NewVersion:
            break;
        }
        std::string features;
        if (!reply->ReadLine(features)) return false;
        reply.reset();
        if (Say(NewVersionQuestion(version, features, m_version), MB_YESNO) == IDYES) m_host.OpenHomePage();
        result = TRUE;
        offered = true;
        return true;
    }

    bool CheckAnnouncement(DWORD last) {
        std::unique_ptr<Reply> reply = Open(AnnouncementRequest(m_address));
        std::string line;
        if (!reply || !reply->ReadLine(line)) return false;
        const std::string number = LineToken(line, kNumberTokenLength);
        if (IsAnnouncementErrorPage(number)) {
            if (m_interactive) Say(kAnnouncementFailed, MB_OK);
            return true;
        }
        if (!ShouldShowAnnouncement(number, last, m_interactive, m_autoDone)) return true;
        std::string text;
        if (!reply->ReadLine(text)) return false;
        reply.reset();
        Say(AnnouncementText(text), MB_OK);
        if (m_setting) settings::Write(m_setting.get(), settings::kLastNotification, AnnouncementNumber(number));
        return true;
    }

    // The request, opened inside the host's blocking scope; null after a
    // failure, whose message comes before the scope ends.
    std::unique_ptr<Reply> Open(const std::string& url) {
        std::unique_ptr<Reply> reply(new Reply);
        BlockingScope blocking(m_host);
        if (!reply->Request().Open(m_session.get(), url, INTERNET_FLAG_RELOAD, 1, kNetTimeoutMs)) {
            if (m_interactive) Say(kConnectFailed, MB_OK);
            m_failureShown = true;
            return nullptr;
        }
        return reply;
    }

    BOOL ConnectionFailed() {
        if (m_interactive && !m_failureShown) Say(kConnectFailed, MB_OK);
        return TRUE;
    }

    int Say(const std::string& text, UINT type) { return fw::AppMessageBox(m_host.UpdateOwner(), text.c_str(), type); }

    IUpdateHost& m_host;
    const bool m_interactive;
    const bool m_autoDone;
    bool m_failureShown = false;
    const std::string m_version = LUMO_VERSION_TEXT;
    std::string m_address;
    InternetHandle m_session;  // closed last, after the key and the replies
    fw::RegKey m_setting;
};

}  // namespace

void UpdateChecker::StartRun() {
    m_busy = false;
    m_autoDone = settings::Read(settings::kAutoUpdateCheckEx) == 0;
}

void UpdateChecker::Tick() {
    if (!m_autoDone) m_autoDone = Check(false, UPDATE_ALL);
}

void UpdateChecker::CheckNow() {
    if (m_autoDone) Check(true, UPDATE_VERSION_ONLY);
    else m_autoDone = Check(true, UPDATE_ALL);
}

bool UpdateChecker::Check(bool interactive, int mode) {
    if (m_busy) return false;
    DWORD connection = 0;
    if (!InternetGetConnectedState(&connection, 0) && !interactive) return false;
    m_busy = true;
    bool done;
    {
        CheckRun run(m_host, interactive, m_autoDone);
        done = run.Run(mode) == TRUE;
    }
    m_busy = false;
    return done;
}

}  // namespace net
