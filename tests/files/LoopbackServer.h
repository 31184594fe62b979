#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one thread, one connection at a time, fixed
// responses by path. A route may stall after its headers until the client goes away (what a
// test of an abandoned transfer needs), send a reply of its own making byte for byte, or drip it
// slowly. Every wait is bounded.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

struct Response {
    Response() = default;
    Response(std::string status, std::string extra_headers, std::string content, bool stalls = false)
        : status_line(std::move(status)), headers(std::move(extra_headers)), body(std::move(content)), stall(stalls) {}
    // A reply of the test's own making, sent as it stands, `bytes_a_second` slowly when set.
    static Response exact(std::string reply, int bytes_a_second = 0) {
        Response r;
        r.raw = std::move(reply);
        r.drip = bytes_a_second;
        return r;
    }

    std::string status_line = "HTTP/1.1 200 OK";
    std::string headers;  // extra header lines, each ending in "\r\n"
    std::string body;
    bool stall = false;  // send the headers, then wait for the client to hang up
    std::string raw;     // when set, the whole reply as sent (status line, headers and body)
    int drip = 0;        // when set, bytes a second: the reply is sent that slowly
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void route(const std::string& path, Response response);
    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // True once a stalled client has closed its connection.
    bool saw_hang_up() const { return hang_up_; }
    int requests() const { return requests_; }

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> hang_up_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed).
int closed_port();

}  // namespace test_support
