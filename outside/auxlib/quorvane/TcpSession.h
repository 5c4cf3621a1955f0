// The library's TCP client: one connection at a time, to a host and port.
// Receive waits at most the time-out, in seconds; a send as long as the connect may.
#pragma once

#include <cstdint>
#include <string>

namespace kad::quorvane {

class TcpSession {
public:
    ~TcpSession();
    std::int32_t connect(const std::string& host, std::int32_t port);
    std::int32_t disconnect();
    std::int32_t send(const std::string& data);
    std::int32_t receive(char* buffer, std::int32_t timeoutSeconds);  // buffer of 4096

    // A connected socket to host:port within the time-out, or -1 (reason kept).
    static int open(const std::string& host, std::int32_t port, int timeoutSeconds);
    // Every byte, or false once the peer has taken nothing for timeoutSeconds
    // (a printer out of paper, a paused spooler): no send holds its caller
    // for good.
    static bool sendAll(int fd, const std::string& data, int timeoutSeconds = kSendSeconds);
    static constexpr int kSendSeconds = 15;

private:
    int fd_ = -1;
};

}  // namespace kad::quorvane
