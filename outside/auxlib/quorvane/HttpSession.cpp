// One easy handle per request; the response body is collected up to the cap.
#include "outside/auxlib/quorvane/HttpSession.h"

#include <curl/curl.h>

#include <memory>

#include "outside/auxlib/AuxOut.h"
#include "outside/auxlib/quorvane/LastException.h"
#include "outside/auxlib/quorvane/QuorvaneCodes.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/NetSettings.h"

namespace kad::quorvane {

namespace {

// Sends one POST through a fresh libcurl handle and holds the outcome for the readers. post builds
// the header list, lets libcurl push the answer into a Sink through collect, and stores status and
// body in last_ once the transfer has succeeded. status, contentLength and content only read
// last_, and give kNoData while it is empty.
struct Sink {
    std::string body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t n, void* out) {
    auto* s = static_cast<Sink*>(out);
    // The test comes before the append, so body never grows past cap, while a body of exactly cap
    // bytes still passes. With cap 1000 and 900 bytes held, a block of 200 is turned down, and
    // returning 0 makes libcurl end the transfer with a write error.
    if (s->body.size() + size * n > s->cap) {
        s->overflow = true;
        return 0;
    }
    s->body.append(data, size * n);
    return size * n;
}

curl_slist* headerList(const std::string& contentType, const std::string& headers) {
    curl_slist* list = curl_slist_append(
        nullptr, ("Content-Type: " + (contentType.empty() ? std::string("text/plain; charset=windows-1250")
                                                          : contentType)).c_str());
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find_first_of("\r\n", start);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(start, end - start);
        // CR and LF each end a line, so "A: 1" CR LF "B: 2" gives "A: 1", an empty piece and "B:
        // 2"; the colon test drops the empty piece.
        if (line.find(':') != std::string::npos) list = curl_slist_append(list, line.c_str());
        start = end + 1;
    }
    return list;
}

}  // namespace

std::int32_t HttpSession::post(const std::string& url, const std::string& contentType, const std::string& headers,
                               const std::string& body) {
    // Dropped before anything can fail, so that after a failed post the readers give kNoData and
    // not an older answer.
    last_.reset();
    ensureCurlGlobal();
    std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), curl_easy_cleanup);
    if (!c) return kException;
    const NetSettings net = NetSettings::get();
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> list(headerList(contentType, headers), curl_slist_free_all);
    Sink sink{{}, net.maxDownloadBytes};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    if (!net.caFile.empty()) curl_easy_setopt(c.get(), CURLOPT_CAINFO, net.caFile.c_str());
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, net.connectTimeoutSeconds);
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, net.timeoutSeconds);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so body must stay unchanged until the transfer
    // ends; the explicit size lets zero bytes through.
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        LastException::set(std::string(curl_easy_strerror(rc)) + (error[0] ? std::string(": ") + error : "") +
                           (sink.overflow ? " (response too large)" : "") + " (" + url + ")");
        return kException;
    }
    Response r;
    // An HTTP error status such as 404 also gets here, because libcurl counts it as a completed
    // transfer; the caller has to look at status.
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(sink.body);
    last_ = std::move(r);
    return kOk;
}

std::int32_t HttpSession::status(std::int32_t* code) const {
    if (!last_) return kNoData;
    if (code) *code = static_cast<std::int32_t>(last_->status);
    return kOk;
}

std::int32_t HttpSession::contentLength(std::int32_t* length) const {
    if (!last_) return kNoData;
    if (length) *length = static_cast<std::int32_t>(last_->body.size());
    return kOk;
}

std::int32_t HttpSession::content(char* buffer) const {
    if (!last_) return kNoData;
    // The extra byte is for the closing NUL, which contentLength does not count.
    writeOut(buffer, last_->body.size() + 1, last_->body);
    return kOk;
}

}  // namespace kad::quorvane
