// Lines of an update-server reply, cut the way the program reads them. Pure
// C++ over the bytes received (no platform types), so the reader can be
// driven by any byte source: the Internet library, a test table or a fuzzer.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace net {

// A line holds at most this many characters, its line feed included.
constexpr std::size_t kReplyLineMax = 998;

// Builds one line at a time from bytes fed in any chunks. A line ends after a
// line feed, which it keeps, or once it holds kReplyLineMax characters (the
// rest is the next line). Carriage returns are dropped, and so are NUL bytes:
// a line is always a whole C string, so nothing after a NUL goes missing from
// a message built from it.
class ReplyLineReader {
public:
    // Consumes bytes up to the end of the current line and returns how many it
    // used; the rest belongs to the lines after it.
    std::size_t Feed(const char* data, std::size_t size);
    bool LineComplete() const { return m_complete; }
    // The line so far (whole once LineComplete(), or what the reply ended with)
    // and a fresh start for the next one.
    std::string TakeLine();

private:
    std::string m_line;
    bool m_complete = false;
};

// The first `count` lines of a whole reply; lines past its end are empty.
std::vector<std::string> SplitReplyLines(const char* data, std::size_t size, std::size_t count);

}  // namespace net
