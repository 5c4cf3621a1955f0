// One connection per print job, closed when the data are sent.
#include "outside/auxlib/quorvane/RawPrinter.h"

#include <unistd.h>

#include "outside/auxlib/quorvane/LastException.h"
#include "outside/auxlib/quorvane/QuorvaneCodes.h"
#include "outside/auxlib/quorvane/TcpSession.h"

namespace kad::quorvane {

namespace {

// Splits the printer name into host and port, opens a socket through TcpSession, sends the whole
// job and closes the socket whether or not sending worked. Failures end as kException with the
// printer's name in the kept text.
constexpr std::int32_t kRawPort = 9100;
constexpr int kTimeoutSeconds = 10;  // the connect's, and each send's

bool address(std::string name, std::string& host, std::int32_t& port) {
    if (name.rfind("tcp://", 0) == 0) name.erase(0, 6);
    else if (name.find(':') == std::string::npos) return false;
    port = kRawPort;
    if (auto colon = name.rfind(':'); colon != std::string::npos) {
        const std::string p = name.substr(colon + 1);
        if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
        port = std::stoi(p);
        name.erase(colon);
    }
    host = name;
    return !host.empty();
}

}  // namespace

std::int32_t RawPrinter::print(const std::string& printer, const std::string& data) {
    std::string host;
    std::int32_t port = 0;
    if (!address(printer, host, port)) {
        LastException::set("printer \"" + printer + "\" is not a network printer address (host:port)");
        return kException;
    }
    const auto failed = [&] {
        // Puts the printer's name before the text already in the slot, so it must run before
        // anything else overwrites that text.
        LastException::set("printer \"" + printer + "\": " + LastException::text());
        return kException;
    };
    const int fd = TcpSession::open(host, port, kTimeoutSeconds);
    if (fd < 0) return failed();
    const bool sent = TcpSession::sendAll(fd, data, kTimeoutSeconds);
    ::close(fd);
    return sent ? kOk : failed();
}

}  // namespace kad::quorvane
