// LoadFromUrl: the content behind an http or https address, fetched with
// libcurl under the limits of NetSettings (certificates verified, time, size and
// redirects capped, redirects to other schemes refused). A failed download is
// nothing at all, which the by-name function gives as NIL; an empty page is "".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kad {

class UrlLoader {
public:
    static std::optional<std::string> LoadFromUrl(std::string_view url);
    // The reason of the last failure in this thread (curl's text, never the URL).
    static std::string lastError();
};

}  // namespace kad
