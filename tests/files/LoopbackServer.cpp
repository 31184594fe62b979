/*
 * Answers HTTP requests with replies a test has set up, so a client can be run over a real socket.
 * The constructor listens before it starts the thread, which takes one client at a time through
 * serve() and answer(): read the head, look up the path, send. The test's thread shares routes_
 * under mutex_, and the flags and the counter as atomics. The idle and stall waits run in 50 ms
 * slices, so the thread soon sees stopping_ and the destructor can join it.
 */
#include "tests/files/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace test_support {
namespace {

int bind_loopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so parallel test runs do not collide; getsockname
    // below finds out which.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind() failed");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Also true when the peer has closed or the socket has failed, so the next recv() is what tells
// data from an end.
bool wait_readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

void send_all(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // send() may take only part of the data. MSG_NOSIGNAL turns a write to a closed connection
        // into an error instead of a SIGPIPE that would end the test program.
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listener_ = bind_loopback(port_);
    if (::listen(listener_, 8) != 0) throw std::runtime_error("listen() failed");
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // Join before closing: the thread still polls listener_, and a closed descriptor's number
    // could be given to another file.
    thread_.join();
    ::close(listener_);
}

void LoopbackServer::route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::serve() {
    while (!stopping_) {
        if (!wait_readable(listener_, 50)) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LoopbackServer::answer(int client) {
    std::string request;
    char buffer[4096];
    // Read the request head (at most 2 s).
    for (int i = 0; i < 40 && request.find("\r\n\r\n") == std::string::npos; ++i) {
        if (!wait_readable(client, 50)) continue;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, std::size_t(n));
    }
    ++requests_;
    // In "GET /a HTTP/1.1" the spaces at 3 and 6 give substr(4, 2), which is "/a"; a query string
    // stays part of the path.
    std::size_t start = request.find(' ');
    std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    std::string path = end == std::string::npos ? "/" : request.substr(start + 1, end - start - 1);

    Response response;
    {
        // The route is copied under the lock and sent without it, so a slow reply does not block
        // route().
        std::lock_guard lock(mutex_);
        auto it = routes_.find(path);
        if (it != routes_.end())
            response = it->second;
        else
            response = {"HTTP/1.1 404 Not Found", "", "no such page\n", false};
    }
    std::string head = response.status_line + "\r\n" + response.headers;
    if (response.stall) {
        head += "Content-Length: 1000000\r\n\r\n";
        send_all(client, head);
        // Until the client hangs up (at most 20 s).
        for (int i = 0; i < 400 && !stopping_; ++i) {
            if (!wait_readable(client, 50)) continue;
            if (::recv(client, buffer, sizeof buffer, 0) <= 0) {
                hang_up_ = true;
                return;
            }
        }
        return;
    }
    std::string reply = response.raw;
    if (reply.empty())
        reply = head + "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n" +
                response.body;
    if (response.drip <= 0) {
        send_all(client, reply);
        return;
    }
    // In small pieces, twenty a second, until the client hangs up (at most 20 s).
    std::size_t piece = std::max<std::size_t>(1, std::size_t(response.drip) / 20);
    // At 1000 bytes a second a piece is 50 bytes and the pause 50 ms. Below 20 the piece stays at
    // one byte and the pause grows: at 5 it is 200 ms.
    auto pause = std::chrono::microseconds(1000000 * std::int64_t(piece) / response.drip);
    auto next = std::chrono::steady_clock::now();
    auto until = next + std::chrono::seconds(20);
    for (std::size_t done = 0; done < reply.size(); done += piece) {
        if (stopping_ || next > until) return;
        std::size_t n = std::min(piece, reply.size() - done);
        if (::send(client, reply.data() + done, n, MSG_NOSIGNAL) != ssize_t(n)) {
            hang_up_ = true;
            return;
        }
        // The schedule moves by fixed steps, so time spent in send() does not slow the rate.
        next += pause;
        std::this_thread::sleep_until(next);
    }
}

int closed_port() {
    int port = 0;
    int fd = bind_loopback(port);
    ::close(fd);
    return port;
}

}  // namespace test_support
