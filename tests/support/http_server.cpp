#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "tests/support/http_server.h"

#include <algorithm>
#include <chrono>

#include "tests/support/waiting.h"

namespace lt {

namespace {

const int kIoTimeoutMs = 5000;       // each receive or send of a connection
const int kSilentHoldMs = 60000;     // a silent answer holds the connection at most this long
const int kEndlessMs = 30000;        // an endless answer stops after this long
const size_t kRequestMax = 16 * 1024;

void SetTimeouts(SOCKET s, int ms) {
    DWORD t = static_cast<DWORD>(ms);
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&t), sizeof(t));
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&t), sizeof(t));
}

bool SendAll(SOCKET s, const char* data, size_t size) {
    while (size > 0) {
        int n = send(s, data, static_cast<int>(std::min<size_t>(size, 64 * 1024)), 0);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// "GET /lumo/update?ver=4.33&type=xp HTTP/1.1" -> "ver=4.33&type=xp"
std::string QueryOf(const std::string& request) {
    size_t end = request.find_first_of("\r\n");
    std::string line = request.substr(0, end);
    size_t q = line.find('?');
    if (q == std::string::npos) return "";
    size_t stop = line.find(' ', q);
    return line.substr(q + 1, stop == std::string::npos ? std::string::npos : stop - q - 1);
}

SOCKET ListenOn(unsigned short port, unsigned short* bound) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return s;
    BOOL reuse = TRUE;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    int len = sizeof(addr);
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(s, 8) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    *bound = ntohs(addr.sin_port);
    return s;
}

}  // namespace

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    m_wsa = true;
    m_listen = ListenOn(0, &m_port);
    if (m_listen == INVALID_SOCKET) return false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

std::string HttpServer::UpdateUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/lumo/update?ver="; }

void HttpServer::SetReply(const std::string& query, const std::string& body, Kind kind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[query] = Reply{body, kind};
}

std::vector<std::string> HttpServer::Queries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queries;
}

size_t HttpServer::Count(const std::string& query) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(std::count(m_queries.begin(), m_queries.end(), query));
}

bool HttpServer::WaitForCount(const std::string& query, size_t count, int timeoutMs) const {
    return WaitUntil([&] { return Count(query) >= count; }, timeoutMs);
}

void HttpServer::Refuse() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_listen != INVALID_SOCKET) closesocket(m_listen);
    m_listen = INVALID_SOCKET;
}

bool HttpServer::Listen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_listen != INVALID_SOCKET) return true;
    unsigned short port = 0;
    m_listen = ListenOn(m_port, &port);
    return m_listen != INVALID_SOCKET;
}

void HttpServer::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    Refuse();
    if (m_wsa) WSACleanup();
    m_wsa = false;
}

void HttpServer::Serve() {
    while (!m_stop) {
        SOCKET listening;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            listening = m_listen;
        }
        if (listening == INVALID_SOCKET) {
            Sleep(20);
            continue;
        }
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listening, &ready);
        timeval wait{0, 50 * 1000};
        if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
        SOCKET client = accept(listening, nullptr, nullptr);
        if (client == INVALID_SOCKET) continue;
        Answer(client);
        closesocket(client);
    }
}

void HttpServer::Answer(std::uintptr_t socketHandle) {
    const SOCKET client = static_cast<SOCKET>(socketHandle);
    SetTimeouts(client, kIoTimeoutMs);
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kRequestMax) {
        int n = recv(client, buf, sizeof(buf), 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    const std::string query = QueryOf(request);
    Reply reply;
    bool known;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queries.push_back(query);
        auto it = m_replies.find(query);
        known = it != m_replies.end();
        if (known) reply = it->second;
    }
    // Holds the connection until the client gives up (or the bound passes).
    auto hold = [&] {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSilentHoldMs);
        SetTimeouts(client, 200);
        while (!m_stop && std::chrono::steady_clock::now() < until) {
            int n = recv(client, buf, sizeof(buf), 0);
            if (n == 0 || (n < 0 && WSAGetLastError() != WSAETIMEDOUT)) break;
        }
    };
    if (known && reply.kind == Kind::Silent) {
        hold();
        return;
    }
    std::string head = known ? "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                             : "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n";
    const std::string body = known ? reply.body : "<HTML><HEAD><TITLE>404 Not Found</TITLE></HEAD></HTML>\n";
    if (!known || reply.kind == Kind::Body) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(client, head.data(), head.size()) || !SendAll(client, body.data(), body.size())) return;
    if (known && reply.kind == Kind::Stall) {
        hold();
        return;
    }
    if (known && reply.kind == Kind::Endless) {
        const std::string filler(16 * 1024, 'z');
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndlessMs);
        while (!m_stop && std::chrono::steady_clock::now() < until)
            if (!SendAll(client, filler.data(), filler.size())) break;
    }
    shutdown(client, SD_SEND);
}

}  // namespace lt
