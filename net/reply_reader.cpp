#include "net/reply_reader.h"

namespace net {

std::size_t ReplyLineReader::Feed(const char* data, std::size_t size) {
    std::size_t used = 0;
    while (used < size && !m_complete) {
        const char c = data[used++];
        if (c == '\r' || c == '\0') continue;
        m_line += c;
        m_complete = c == '\n' || m_line.size() >= kReplyLineMax;
    }
    return used;
}

std::string ReplyLineReader::TakeLine() {
    std::string line;
    line.swap(m_line);
    m_complete = false;
    return line;
}

std::vector<std::string> SplitReplyLines(const char* data, std::size_t size, std::size_t count) {
    std::vector<std::string> lines;
    ReplyLineReader reader;
    std::size_t pos = 0;
    while (lines.size() < count) {
        pos += reader.Feed(data + pos, size - pos);
        lines.push_back(reader.TakeLine());  // complete, or the end of the reply
    }
    return lines;
}

}  // namespace net
