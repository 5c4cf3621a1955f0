// POSIX sockets with bounded waits: the connect, every send and every receive
// poll with a time-out, so no call of the library can hang its caller for good.
#include "outside/auxlib/quorvane/TcpSession.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "outside/auxlib/AuxOut.h"
#include "outside/auxlib/quorvane/LastException.h"
#include "outside/auxlib/quorvane/QuorvaneCodes.h"

namespace kad::quorvane {

namespace {

// The caller's buffer is 4096 bytes. A read takes at most 4095 of them, so one byte of the buffer
// stays spare.
constexpr std::size_t kReceiveSize = 4096;

// The socket is non-blocking only while it connects: connect then returns at once with EINPROGRESS
// and poll bounds the wait. The old flags are put back on success and on failure alike. On failure
// errno holds the reason, which open turns into text.
bool connectWithin(int fd, const addrinfo* a, int timeoutSeconds) {
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, timeoutSeconds * 1000) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            // Poll also reports a refused connection as writable, so being writable does not prove
            // a connection. SO_ERROR tells the real outcome.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
            errno = err ? err : ETIMEDOUT;
        } else {
            errno = ETIMEDOUT;
        }
    }
    fcntl(fd, F_SETFL, flags);
    return rc == 0;
}

}  // namespace

TcpSession::~TcpSession() { disconnect(); }

int TcpSession::open(const std::string& host, std::int32_t port, int timeoutSeconds) {
    if (port <= 0 || port > 65535) {
        LastException::set("invalid port");
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        LastException::set("unknown host " + host);
        return -1;
    }
    int fd = -1;
    // The addresses of a host are tried in turn until one connects. Each gets the full time-out,
    // so three silent addresses at 15 seconds take up to 45.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && !connectWithin(fd, a, timeoutSeconds)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) LastException::set("cannot connect to " + host + ":" + std::to_string(port) + ": " + std::strerror(errno));
    freeaddrinfo(found);
    return fd;
}

bool TcpSession::sendAll(int fd, const std::string& data, int timeoutSeconds) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a closed peer an EPIPE error instead of a SIGPIPE that would end the
        // process. MSG_DONTWAIT makes a full send buffer report EAGAIN, so the bounded poll below
        // does the waiting even on a blocking socket.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The time-out counts from the last byte taken: a slow printer
            // that keeps reading is waited for, one that stopped is not.
            pollfd p{fd, POLLOUT, 0};
            const int ready = poll(&p, 1, std::max(0, timeoutSeconds) * 1000);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 1) continue;
            LastException::set("send timed out: nothing was taken for " + std::to_string(timeoutSeconds) + " s");
            return false;
        }
        if (n <= 0) {
            LastException::set(std::string("send failed: ") + std::strerror(errno));
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::int32_t TcpSession::connect(const std::string& host, std::int32_t port) {
    // Closing first keeps the old descriptor from leaking. If open then fails, fd_ is -1 and the
    // session counts as disconnected.
    disconnect();
    fd_ = open(host, port, kSendSeconds);
    return fd_ >= 0 ? kOk : kException;
}

std::int32_t TcpSession::disconnect() {
    if (fd_ < 0) return kNoData;
    ::close(fd_);
    fd_ = -1;
    return kOk;
}

std::int32_t TcpSession::send(const std::string& data) {
    if (fd_ < 0) return kNotLoggedIn;
    return sendAll(fd_, data) ? kOk : kException;
}

std::int32_t TcpSession::receive(char* buffer, std::int32_t timeoutSeconds) {
    if (fd_ < 0) return kNotLoggedIn;
    pollfd p{fd_, POLLIN, 0};
    // A zero or negative time-out looks once and does not wait.
    if (poll(&p, 1, std::max(0, timeoutSeconds) * 1000) != 1) return kNoData;
    char data[kReceiveSize - 1];
    const ssize_t n = ::recv(fd_, data, sizeof data, 0);
    // A peer that closed (0 bytes) and a failed read answer the same code as a time-out. The
    // descriptor stays held until disconnect.
    if (n <= 0) return kNoData;
    writeOut(buffer, kReceiveSize, std::string_view(data, static_cast<std::size_t>(n)));
    return kOk;
}

}  // namespace kad::quorvane
