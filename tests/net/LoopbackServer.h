// A small TCP server on 127.0.0.1 (port chosen by the system) that runs in a
// thread of the test process: each connection is handed to a handler with a
// line reader and a writer. Waits are bounded (poll with time-outs, a cap on
// connections), so a client that misbehaves fails the test rather than hangs it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace kad::test {

class Connection {
public:
    explicit Connection(int fd) : fd_(fd) {}
    // Up to and including "\r\n" (or "" after 5 s / at the end of input).
    std::string line() {
        for (;;) {
            if (auto pos = buffer_.find("\r\n"); pos != std::string::npos) {
                std::string l = buffer_.substr(0, pos + 2);
                buffer_.erase(0, pos + 2);
                return l;
            }
            if (!fill()) return {};
        }
    }
    bool fill() {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0 || buffer_.size() > (1u << 20)) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    void write(const std::string& s) { (void)!::send(fd_, s.data(), s.size(), MSG_NOSIGNAL); }

private:
    int fd_;
    std::string buffer_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(Connection&)>;

    LoopbackServer(Handler handler, int maxConnections = 8) : handler_(std::move(handler)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this, maxConnections] {
            for (int i = 0; i < maxConnections && !stop_; ++i) {
                pollfd p{fd_, POLLIN, 0};
                while (!stop_ && poll(&p, 1, 100) == 0) {}
                if (stop_) return;
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                Connection conn(c);
                handler_(conn);
                ::close(c);
            }
        });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace kad::test
