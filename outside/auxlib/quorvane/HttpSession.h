// HTTP POST with libcurl: http and https only, certificates checked, time and
// size capped by NetSettings, no redirects followed. The last response is kept
// for the status and content readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kad::quorvane {

class HttpSession {
public:
    // contentType: the Content-Type header ("" for text/plain in Windows-1250);
    // headers: further "Name: value" lines separated by CR LF; body: bytes as given.
    std::int32_t post(const std::string& url, const std::string& contentType, const std::string& headers,
                      const std::string& body);
    std::int32_t status(std::int32_t* code) const;
    std::int32_t contentLength(std::int32_t* length) const;
    std::int32_t content(char* buffer) const;  // buffer of contentLength + 1

private:
    struct Response {
        long status = 0;
        std::string body;
    };
    std::optional<Response> last_;
};

}  // namespace kad::quorvane
