// The update check's reply reading and texts, straight from the pure functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "net/reply_reader.h"
#include "net/update_text.h"

namespace {

std::string Repeat(char c, size_t n) { return std::string(n, c); }

struct LinesCase {
    const char* name;
    std::string reply;
    std::string line1, line2;
};

// Feeds the reply in pieces of `chunk` bytes, as the network hands it over.
std::vector<std::string> ReadInChunks(const std::string& reply, size_t chunk) {
    std::vector<std::string> lines;
    net::ReplyLineReader reader;
    size_t pos = 0;
    // Two lines are taken whatever the reply holds, to match SplitReplyLines called with 2; once
    // the reply is used up, the remaining lines come out empty.
    while (lines.size() < 2) {
        while (pos < reply.size() && !reader.LineComplete()) {
            size_t piece = std::min(chunk, reply.size() - pos);
            // Feed may use less than it is given, so pos moves by its return value and not by the
            // piece. With "4.34\nA,B\n" in pieces of 7, the first call uses 5 bytes and the next
            // line starts at 'A'.
            pos += reader.Feed(reply.data() + pos, piece);
        }
        // This also runs when the reply ends without a line feed; it hands out what was gathered
        // and makes the reader ready for the next line.
        lines.push_back(reader.TakeLine());
    }
    return lines;
}

TEST(UpdateReply, TwoLinesAsRead) {
    // A line holds at most 998 characters, its line feed included: 997 and the line feed fit,
    // while after 998 the line feed becomes a line of its own.
    const std::string long998 = Repeat('x', 998);
    // The row with NUL bytes splits its literal after "\0", because "\0" followed directly by "3"
    // would be read as one octal escape.
    const LinesCase cases[] = {
        {"version and features", "4.34\nA,B\n", "4.34\n", "A,B\n"},
        {"carriage returns dropped", "4.33\r\nx\r\n", "4.33\n", "x\n"},
        {"no line feed at all", "4.34 new", "4.34 new", ""},
        {"empty reply", "", "", ""},
        {"lines after the second ignored", "a\nb\nc\n", "a\n", "b\n"},
        {"5000 characters cut into lines of 998", Repeat('x', 5000), long998, long998},
        {"997 characters and the line feed fit", Repeat('y', 997) + "\nB\n", Repeat('y', 997) + "\n", "B\n"},
        {"the line feed after 998 is the next line", long998 + "\nB\n", long998, "\n"},
        {"carriage returns do not count", Repeat('\r', 3000) + "4.33\n", "4.33\n", ""},
        {"NUL bytes dropped", std::string("4.3\0" "3\nA\0B\n", 10), "4.33\n", "AB\n"},
        {"other bytes kept", "\xff\xfe\x81\n\x80\x01", "\xff\xfe\x81\n", "\x80\x01"},
    };
    for (const LinesCase& c : cases) {
        std::vector<std::string> whole = net::SplitReplyLines(c.reply.data(), c.reply.size(), 2);
        ASSERT_EQ(2u, whole.size()) << c.name;
        EXPECT_EQ(c.line1, whole[0]) << c.name;
        EXPECT_EQ(c.line2, whole[1]) << c.name;
        // Each piece size puts the borders elsewhere: 1 cuts between CR and LF, and even 512 needs
        // more than one piece for a line of 998.
        for (size_t chunk : {size_t{1}, size_t{7}, size_t{512}})
            EXPECT_EQ(whole, ReadInChunks(c.reply, chunk)) << c.name << ", in pieces of " << chunk;
    }
}

TEST(UpdateReply, ReaderTakesNothingPastItsLine) {
    const std::string reply = "4.34\nA,B\nrest of a long reply";
    net::ReplyLineReader reader;
    // The count covers "4.34\n", the line feed included; the rest is left for the caller to feed
    // again.
    EXPECT_EQ(5u, reader.Feed(reply.data(), reply.size()));
    EXPECT_TRUE(reader.LineComplete());
    EXPECT_EQ(0u, reader.Feed(reply.data() + 5, reply.size() - 5)) << "a complete line takes no more";
    EXPECT_EQ("4.34\n", reader.TakeLine());
    // TakeLine has made the reader ready again, and it now takes the 4 bytes of "A,B\n".
    EXPECT_EQ(4u, reader.Feed(reply.data() + 5, reply.size() - 5));
    EXPECT_EQ("A,B\n", reader.TakeLine());
}

TEST(UpdateReply, VersionToken) {
    // The token is compared for equality, not for order, so 3.99 and an empty line count as a new
    // version just as 4.34 does. Error pages are known by the exact tokens "<HTM" and "<--".
    struct { const char* line; net::VersionReply expected; } cases[] = {
        {"4.33\n", net::VersionReply::Current},
        {"4.33 beta\n", net::VersionReply::Current},  // only the first four characters count
        {"4.34\n", net::VersionReply::NewVersion},
        {"4.3\n", net::VersionReply::NewVersion},     // the token keeps the line feed
        {"3.99\n", net::VersionReply::NewVersion},
        {"", net::VersionReply::NewVersion},
        {"<HTML><BODY>404</BODY></HTML>\n", net::VersionReply::ErrorPage},
        {"<HTM", net::VersionReply::ErrorPage},
        {"<--", net::VersionReply::ErrorPage},
        {"<-- x\n", net::VersionReply::NewVersion},   // the token "<-- " is not "<--"
        {"<html>\n", net::VersionReply::NewVersion},  // case-sensitive
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected, net::ClassifyVersion(net::LineToken(c.line, net::kVersionTokenLength), "4.33"))
            << '"' << c.line << '"';
}

TEST(UpdateReply, AnnouncementToken) {
    // The token is the first five characters, compared as text with the last number. "10003\n"
    // gives "10003", which equals 10003; "1000\n" keeps its line feed and so differs from 1000. An
    // equal token is shown only when interactive and autoDone are both set. The number is read
    // from the leading digits, so "12a45" gives 12 and "abc" gives 0.
    struct {
        const char* line;
        std::uint32_t last;
        bool interactive, autoDone;
        bool errorPage, shown;
        std::uint32_t number;
    } cases[] = {
        {"10003\n", 10000, false, false, false, true, 10003},
        {"10003\n", 10003, false, false, false, false, 10003},
        {"10003\n", 10003, true, false, false, false, 10003},  // the command before the automatic check succeeded
        {"10003\n", 10003, true, true, false, true, 10003},    // ...and after
        {"10003\n", 10003, false, true, false, false, 10003},
        {"10003 extra\n", 10003, false, false, false, false, 10003},
        {"1000\n", 1000, false, false, false, true, 1000},     // short: the line feed makes it differ
        {"0\n", 0, false, false, false, true, 0},
        {"12a45\n", 12, false, false, false, true, 12},
        {"abc\n", 10000, false, false, false, true, 0},
        {"<HTML>\n", 10000, true, true, true, true, 0},
        {"<", 10000, false, false, true, true, 0},
        {"", 10000, false, false, false, true, 0},
    };
    for (auto& c : cases) {
        const std::string token = net::LineToken(c.line, net::kNumberTokenLength);
        EXPECT_EQ(c.errorPage, net::IsAnnouncementErrorPage(token)) << '"' << c.line << '"';
        // This answer does not depend on the one above: "<HTML" is an error page and still counts
        // as to be shown, because it differs from the last number.
        EXPECT_EQ(c.shown, net::ShouldShowAnnouncement(token, c.last, c.interactive, c.autoDone))
            << '"' << c.line << "\" last " << c.last << " interactive " << c.interactive << " done " << c.autoDone;
        EXPECT_EQ(c.number, net::AnnouncementNumber(token)) << '"' << c.line << '"';
    }
}

TEST(UpdateReply, Texts) {
    // Each comma becomes CR, LF and a full-width space, while the line feed that ends the line is
    // kept as it is.
    EXPECT_EQ("a\r\n　b\n", net::AnnouncementText("a,b\n"));
    EXPECT_EQ("\r\n　\r\n　", net::AnnouncementText(",,"));
    // The line feed at the end of the features line is not removed, so it stands in front of the
    // two breaks that follow.
    EXPECT_EQ("新しいバージョン(4.34)が見つかりました。\r\nバージョン4.34での新機能：\r\n　"
              "速くなりました\r\n　直しました\n\r\n\r\n(今お使いのバージョンは4.33です。)\r\nTorvaneWeb を開きますか？",
              net::NewVersionQuestion("4.34", "速くなりました,直しました\n", "4.33"));
    // A comma anywhere in the text breaks the line, the version's own included.
    EXPECT_EQ("新しいバージョン(4\r\n　3\n)が見つかりました。\r\nバージョン4\r\n　3\nでの新機能：\r\n　"
              "\r\n\r\n(今お使いのバージョンは4.33です。)\r\nTorvaneWeb を開きますか？",
              net::NewVersionQuestion("4,3\n", "", "4.33"));
    EXPECT_EQ("LUMO 4.33", net::UserAgent("4.33"));
    EXPECT_EQ("http://h/u?ver=4.33&type=xp", net::VersionRequest("http://h/u?ver=", "4.33"));
    // Both requests start from the same address; the word takes the place of the version number,
    // and no type is added.
    EXPECT_EQ("http://h/u?ver=Notification", net::AnnouncementRequest("http://h/u?ver="));
}

}  // namespace
