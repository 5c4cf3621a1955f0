// The text of the last failure of a Quorvane.dll export, cleared when the next
// export starts. It never carries a secret: credentials in URLs, query strings
// and the FTP password are removed before it is kept.
#pragma once

#include <string>
#include <string_view>

namespace kad::quorvane {

class LastException {
public:
    static void clear();
    static void set(std::string_view utf8);
    static const std::string& text();  // UTF-8
    // A secret that must never appear in a kept text (the FTP password).
    static void forget(std::string secret);

    static std::string sanitized(std::string_view text, std::string_view secret);
};

}  // namespace kad::quorvane
