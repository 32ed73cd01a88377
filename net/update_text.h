// The decisions and texts of the update check and the announcements, as pure
// functions over the lines read (no platform types).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

constexpr std::size_t kVersionTokenLength = 4;  // "4.33"
constexpr std::size_t kNumberTokenLength = 5;   // announcement numbers are above 10000

// The first `length` characters of a line (fewer when it is shorter; a short
// token keeps the line feed).
std::string LineToken(const std::string& line, std::size_t length);

// "LUMO 4.33"
std::string UserAgent(const std::string& version);
// address + "4.33&type=xp"
std::string VersionRequest(const std::string& address, const std::string& version);
// address + "Notification"
std::string AnnouncementRequest(const std::string& address);

enum class VersionReply { ErrorPage, Current, NewVersion };
// Compared as text: every token that is neither an error page nor the running
// version counts as a new version, whatever it holds.
VersionReply ClassifyVersion(const std::string& token, const std::string& current);

// A reply whose number token begins with '<' is an error page.
bool IsAnnouncementErrorPage(const std::string& token);
// New when the token differs from the decimal text of the last one shown; an
// interactive check shows it again once the automatic check has succeeded.
bool ShouldShowAnnouncement(const std::string& token, std::uint32_t last, bool interactive, bool autoUpdateDone);
// The token's leading decimal digits; 0 when it has none.
std::uint32_t AnnouncementNumber(const std::string& token);
// Each "," of the line becomes a line break followed by an ideographic space.
std::string AnnouncementText(const std::string& line);

// The Yes/No question offering the new version `version` with its features
// (line 2 of the reply, as read) to a user of `current`.
std::string NewVersionQuestion(const std::string& version, const std::string& features, const std::string& current);

}  // namespace net
