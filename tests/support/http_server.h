// A small HTTP server inside the test process, on 127.0.0.1 only and an
// ephemeral port, for the program's update check: each request is answered by
// its query from a table the test fills. Every connection is bounded in time.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lt {

class HttpServer {
public:
    // How a query is answered.
    enum class Kind {
        Body,     // 200 with the body, then the connection closes
        Endless,  // 200 with the body, then filler bytes until the client goes away
        Silent,   // the request is read and never answered
        Stall,    // 200 with the body, then nothing more, the connection held open
    };

    HttpServer() = default;
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Start();
    unsigned short Port() const { return m_port; }
    // "http://127.0.0.1:PORT/lumo/update?ver=": what Setting\UpdateUrl takes.
    std::string UpdateUrl() const;

    // A query without a reply gets "404 Not Found" with an HTML page.
    void SetReply(const std::string& query, const std::string& body, Kind kind = Kind::Body);
    // The queries received so far, in order.
    std::vector<std::string> Queries() const;
    size_t Count(const std::string& query) const;
    // Waits until `query` has come `count` times in all.
    bool WaitForCount(const std::string& query, size_t count, int timeoutMs) const;

    // Stops listening, so connections are refused, and listens again on the same port.
    void Refuse();
    bool Listen();

    void Stop();

private:
    struct Reply {
        std::string body;
        Kind kind = Kind::Body;
    };
    void Serve();
    void Answer(std::uintptr_t client);

    std::uintptr_t m_listen = ~std::uintptr_t{0};  // a SOCKET; INVALID_SOCKET when refusing
    unsigned short m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;  // the table, the log and the listening socket
    std::map<std::string, Reply> m_replies;
    std::vector<std::string> m_queries;
    bool m_wsa = false;
};

}  // namespace lt
