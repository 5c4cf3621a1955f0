// The library's one FTP connection (libcurl). "ftps://" is explicit AUTH TLS,
// required on control and data, with the peer's certificate and name checked
// against the CA file of NetSettings (or the system's); "ftp://" without TLS is
// refused unless AuxLibSettings allows it. Server paths are the system's texts
// (code page 852), local paths the system's paths.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kad::quorvane {

struct FtpTarget {
    std::string server;  // "ftps://host[:port]"
    std::string user;
    std::string password;
};

class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // "scheme://user:pw@host[:port][/]" or a bare host; the user and password
    // given stay when the string carries none. False when it cannot be read.
    static bool parse(const std::string& connection, FtpTarget& target);

    std::int32_t initialize(const FtpTarget& target);
    std::int32_t list(const std::string& path);
    std::int32_t nextItem(std::string& item1250);
    std::int32_t download(const std::string& serverPath, const std::string& localPath);
    std::int32_t upload(const std::string& serverPath, const std::string& localPath);
    std::int32_t command(const std::vector<std::string>& quote);  // DELE, MKD, RMD, RNFR/RNTO

private:
    std::int32_t perform(const std::string& url, bool noBody);
    std::string urlOf(const std::string& serverPath) const;
    void setCommon(const std::string& url);

    void* curl_ = nullptr;
    FtpTarget target_;
    bool loggedIn_ = false;
    std::deque<std::string> items_;
    char error_[256] = {};
};

}  // namespace kad::quorvane
