// The URL download over libcurl and its by-name function.
#include "platform/net/UrlLoader.h"

#include <curl/curl.h>

#include <memory>

#include "platform/net/CurlGlobal.h"
#include "platform/net/NetSettings.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CaseMap.h"

namespace kad {

namespace {

// Fetches one http or https address into memory and answers its content, or nothing on failure.
// LoadFromUrl checks the address, sets up a fresh libcurl handle and lets collect gather the body
// in a Sink that holds the size cap. Failures go through fail, which keeps the reason in
// lastFailure. That text is per thread and cleared at the start of a load, so lastError has to be
// read on the same thread before the next one.
thread_local std::string lastFailure;

struct Sink {
    std::string body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t len = size * n;
    // Tested before the append, so body never grows past cap; content of exactly cap bytes still
    // passes.
    if (sink->body.size() + len > sink->cap) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body.append(data, len);
    return len;
}

bool httpScheme(std::string_view url) {
    const std::string lower = Lower852(url.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::optional<std::string> fail(std::string why) {
    lastFailure = std::move(why);
    return std::nullopt;
}

}  // namespace

std::string UrlLoader::lastError() { return lastFailure; }

std::optional<std::string> UrlLoader::LoadFromUrl(std::string_view url) {
    lastFailure.clear();
    // c_str() below ends at the first NUL, so libcurl would fetch a shorter address than the one
    // given.
    if (!httpScheme(url) || url.find('\0') != std::string_view::npos) return fail("only http and https addresses");
    ensureCurlGlobal();
    const NetSettings s = NetSettings::get();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return fail("cannot start a transfer");
    Sink sink{{}, s.maxDownloadBytes};
    const std::string address(url);
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, s.maxRedirects);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, s.timeoutSeconds);
    // Refuses early when the server announces too large a size; collect catches content whose size
    // was not known beforehand.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxDownloadBytes));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, s.caFile.c_str());
    // Makes an HTTP status of 400 or more a failure instead of handing back the error page as
    // content.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(h);
    // Comes before the rc test, because an abort by collect shows there only as a write error.
    if (sink.overflow) return fail("the content is larger than allowed");
    if (rc != CURLE_OK) return fail(curl_easy_strerror(rc));
    return std::move(sink.body);
}

KAD_FUNCTION(LoadFromUrl) {
    auto content = UrlLoader::LoadFromUrl(arg(a, 0).toText());
    return content ? Value(std::move(*content)) : Value();
}

}  // namespace kad
