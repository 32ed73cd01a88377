// The update check's reply: the line reader fed in chunks, the tokens and the
// texts built from the lines. Input = chunk-size byte, then the reply's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "net/reply_reader.h"
#include "net/update_text.h"

// Checks the incremental reader against the raw bytes first, then uses its lines as the reference
// for the one-shot split, whose first two lines feed the token and text checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // 1 to 17 bytes: 16 gives 17, and 17 wraps round to 1. Never 0, which would stall the loop
    // below.
    const size_t chunk = data[0] % 17 + 1;
    const char* reply = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;

    // In chunks, as the bytes arrive: every line whole, bounded, clean.
    std::vector<std::string> lines;
    std::string joined;
    net::ReplyLineReader reader;
    size_t pos = 0;
    while (pos < n) {
        const size_t take = n - pos < chunk ? n - pos : chunk;
        // Feed may take fewer bytes than offered; pos moves by what it took, so the rest is
        // offered again next round.
        pos += reader.Feed(reply + pos, take);
        if (reader.LineComplete()) lines.push_back(reader.TakeLine());
    }
    // The reply may stop without a line feed, so the remainder counts as a last line unless it is
    // empty.
    std::string last = reader.TakeLine();
    if (!last.empty()) lines.push_back(last);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        FUZZ_CHECK(!line.empty() && line.size() <= net::kReplyLineMax);
        FUZZ_CHECK(line.find('\r') == std::string::npos && line.find('\0') == std::string::npos);
        const size_t lf = line.find('\n');
        FUZZ_CHECK(lf == std::string::npos || lf == line.size() - 1);
        // Only the last line may be both short and without a line feed.
        if (i + 1 < lines.size()) FUZZ_CHECK(lf != std::string::npos || line.size() == net::kReplyLineMax);
        joined += line;
    }
    // Comparing the joined lines with this shows that nothing but CR and zero bytes is dropped,
    // even where a long line is divided.
    std::string clean;
    for (size_t i = 0; i < n; ++i)
        if (reply[i] != '\r' && reply[i] != '\0') clean += reply[i];
    FUZZ_CHECK(joined == clean);

    // The whole reply at once gives the same first lines.
    const std::vector<std::string> split = net::SplitReplyLines(reply, n, 3);
    FUZZ_CHECK(split.size() == 3);
    // Lines the reply lacks must come back empty, so split[0] and split[1] can be used below even
    // for an empty reply.
    for (size_t i = 0; i < 3; ++i) FUZZ_CHECK(split[i] == (i < lines.size() ? lines[i] : std::string()));

    // Tokens and texts of the first lines.
    const std::string version = net::LineToken(split[0], net::kVersionTokenLength);
    FUZZ_CHECK(version.size() <= net::kVersionTokenLength && split[0].compare(0, version.size(), version) == 0);
    net::ClassifyVersion(version, "4.33");
    const std::string number = net::LineToken(split[0], net::kNumberTokenLength);
    const uint32_t value = net::AnnouncementNumber(number);
    // Nine digits reach 999999999 at most, which fits in 32 bits; ten might not. "12a" must give
    // 12.
    if (!number.empty() && number[0] >= '0' && number[0] <= '9' && number.size() <= 9) {
        uint64_t expected = 0;
        for (char c : number) {
            if (c < '0' || c > '9') break;
            expected = expected * 10 + static_cast<uint64_t>(c - '0');
        }
        FUZZ_CHECK(value == expected);
    }
    net::IsAnnouncementErrorPage(number);
    net::ShouldShowAnnouncement(number, value, true, false);

    size_t commas = 0;
    for (char c : split[1]) commas += c == ',';
    const std::string text = net::AnnouncementText(split[1]);
    const size_t itemBreak = net::AnnouncementText(",").size();  // what each ',' becomes
    // With a two-byte break, "a,b" would grow from 3 to 4 bytes.
    FUZZ_CHECK(text.size() == split[1].size() + commas * (itemBreak - 1));
    const std::string question = net::NewVersionQuestion(version, split[1], "4.33");
    FUZZ_CHECK(question.size() >= split[1].size() + 2 * version.size());
    return 0;
}
