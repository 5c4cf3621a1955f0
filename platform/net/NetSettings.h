// Limits and trust for every network call of the internet library: the CA
// bundle (the system's unless set), whether SMTP must use STARTTLS, and the caps
// on time, size and redirects of URL downloads. Verification is always on.
#pragma once

#include <cstddef>
#include <string>

namespace kad {

struct NetSettings {
    std::string caFile;               // empty: the system's CA bundle
    bool smtpRequireTls = false;      // false: STARTTLS whenever the server offers it
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 60;
    std::size_t maxDownloadBytes = std::size_t{32} << 20;
    long maxRedirects = 5;

    static NetSettings get();
    static void set(NetSettings s);
};

}  // namespace kad
