#include "net/update_text.h"

namespace net {

namespace {

// CR, LF and an ideographic space: one item per line, indented.
const char kItemBreak[] = "\r\n　";

std::string BreakItems(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == ',') out += kItemBreak;
        else out += c;
    }
    return out;
}

}  // namespace

std::string LineToken(const std::string& line, std::size_t length) { return line.substr(0, length); }

std::string UserAgent(const std::string& version) { return "LUMO " + version; }

std::string VersionRequest(const std::string& address, const std::string& version) {
    return address + version + "&type=xp";
}

std::string AnnouncementRequest(const std::string& address) { return address + "Notification"; }

VersionReply ClassifyVersion(const std::string& token, const std::string& current) {
    if (token == "<HTM" || token == "<--") return VersionReply::ErrorPage;
    if (token == current) return VersionReply::Current;
    return VersionReply::NewVersion;
}

bool IsAnnouncementErrorPage(const std::string& token) { return !token.empty() && token[0] == '<'; }

bool ShouldShowAnnouncement(const std::string& token, std::uint32_t last, bool interactive, bool autoUpdateDone) {
    // The stored value is formatted as a signed number, as it was written.
    const std::string lastText = std::to_string(static_cast<std::int32_t>(last));
    return token != lastText || (interactive && autoUpdateDone);
}

std::uint32_t AnnouncementNumber(const std::string& token) {
    std::uint32_t number = 0;
    for (char c : token) {
        if (c < '0' || c > '9') break;
        if (number > (UINT32_MAX - 9) / 10) break;  // tokens are short; a long one stops before it wraps
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

std::string AnnouncementText(const std::string& line) { return BreakItems(line); }

std::string NewVersionQuestion(const std::string& version, const std::string& features, const std::string& current) {
    std::string text = "新しいバージョン(";
    text += version;
    text += ")が見つかりました。\r\nバージョン";
    text += version;
    text += "での新機能：\r\n　";
    text += features;
    text += "\r\n\r\n(今お使いのバージョンは";
    text += current;
    text += "です。)\r\nTorvaneWeb を開きますか？";
    return BreakItems(text);
}

}  // namespace net
