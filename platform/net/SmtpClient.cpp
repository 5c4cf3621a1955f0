// SMTP over libcurl: one easy handle per client keeps the connection that
// connect made for the send that follows.
#include "platform/net/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/net/CurlGlobal.h"
#include "platform/net/MimeMessage.h"
#include "platform/net/NetSettings.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

// Delivers mail through one libcurl handle, which connect and send each set up afresh with prepare
// and run with perform. During a run libcurl calls back: feed hands out the rendered message, keep
// gathers reply data, and watch notes in watched_ how STARTTLS went. perform then judges the run
// by both libcurl's code and those notes. init must name the server before connect, and connect
// must succeed before send; disconnect drops the handle and may be repeated.
struct Payload {
    std::string text;
    std::size_t sent = 0;
};

// A call after the last byte copies nothing and returns 0, which libcurl reads as the end of the
// data. A 100-byte text and a 64-byte buffer give 64, 36, then 0.
std::size_t feed(char* buf, std::size_t size, std::size_t n, void* user) {
    auto* p = static_cast<Payload*>(user);
    const std::size_t len = std::min(size * n, p->text.size() - p->sent);
    std::memcpy(buf, p->text.data() + p->sent, len);
    p->sent += len;
    return len;
}

// Answers the full size, as libcurl takes a smaller count for a write error and aborts.
std::size_t keep(char* data, std::size_t size, std::size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

std::string upperLine(const char* data, std::size_t size) {
    // Debug data has no closing NUL, so size alone marks its end; 64 bytes are ample for the
    // prefixes watch compares.
    std::string line(data, std::min<std::size_t>(size, 64));
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line;
}

// The conversation's lines tell whether the server offered STARTTLS
// ("250-STARTTLS" or "250 STARTTLS" in its EHLO answer) and whether it took
// our STARTTLS (220); TLS records passing say the same.
int watch(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    auto* w = static_cast<SmtpClient::Watch*>(user);
    if (type == CURLINFO_SSL_DATA_IN || type == CURLINFO_SSL_DATA_OUT) w->tls = true;
    if (type == CURLINFO_HEADER_OUT && upperLine(data, size).starts_with("STARTTLS")) w->asked = true;
    if (type != CURLINFO_HEADER_IN) return 0;
    const std::string line = upperLine(data, size);
    // Only the first answer after our STARTTLS counts; asked is cleared so that a later 220 is not
    // taken for it.
    if (w->asked) {
        w->tls = w->tls || line.starts_with("220");
        w->asked = false;
    }
    // "250-STARTTLS" is 12 characters long, and the length test also keeps line[3] in range.
    if (line.size() >= 12 && line.starts_with("250") && (line[3] == '-' || line[3] == ' ') &&
        line.compare(4, 8, "STARTTLS") == 0)
        w->offered = true;
    return 0;
}

bool hostChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// "smtp://host:port", or "" for a server text that is not a plain host[:port].
std::string serverUrl(const std::string& server) {
    const std::string s = AllTrim(server);
    const auto colon = s.find(':');
    const std::string host = s.substr(0, colon);
    // "host" gets port 25 and "host:587" port 587; "host:" is refused for its empty port, and a
    // second colon lands in port, where the digit check refuses it.
    std::string port = colon == std::string::npos ? "25" : s.substr(colon + 1);
    if (host.empty() || host.front() == '-' || port.empty() || port.size() > 5) return {};
    for (unsigned char c : host)
        if (!hostChar(c)) return {};
    for (unsigned char c : port)
        if (c < '0' || c > '9') return {};
    return "smtp://" + host + ":" + port;
}

}  // namespace

SmtpClient::SmtpClient() = default;

SmtpClient::~SmtpClient() { disconnect(); }

void SmtpClient::init(const std::string& server) {
    url_ = serverUrl(server);
    requireTls_ = false;
}

void SmtpClient::prepare() {
    CURL* h = static_cast<CURL*>(curl_);
    // The reset also drops the options of the previous run, such as the NOOP request or the
    // recipients, so connect and send must set their own after prepare.
    curl_easy_reset(h);  // keeps the open connection
    const NetSettings s = NetSettings::get();
    curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(h, CURLOPT_USE_SSL, s.smtpRequireTls || requireTls_ ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, watch);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &watched_);
    // libcurl calls the debug function only in verbose mode; without this watched_ would stay
    // blank and the STARTTLS check in perform would never fire.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply_);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, s.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, s.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
}

bool SmtpClient::perform() {
    reply_.clear();
    // Notes left from an earlier run would otherwise decide this one.
    watched_ = {};
    const CURLcode rc = curl_easy_perform(static_cast<CURL*>(curl_));
    // A server that offered STARTTLS and then refused it (454) would get the
    // message in clear from CURLUSESSL_TRY: that is a failure, whatever
    // libcurl says, and from then on TLS is required of this server.
    if (watched_.offered) requireTls_ = true;
    if (rc == CURLE_OK && watched_.offered && !watched_.tls) {
        error_ = "the server offered STARTTLS but the upgrade to TLS failed";
        return false;
    }
    if (rc == CURLE_OK) return true;
    error_ = curl_easy_strerror(rc);
    return false;
}

bool SmtpClient::connect() {
    error_.clear();
    if (url_.empty()) {
        error_ = "no valid server";
        return false;
    }
    ensureCurlGlobal();
    if (!curl_) curl_ = curl_easy_init();
    if (!curl_) return false;
    prepare();
    // With no recipients set, libcurl sends this command once the session is up, so connect tries
    // the server without mailing anything.
    curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_CUSTOMREQUEST, "NOOP");
    connected_ = perform();
    return connected_;
}

bool SmtpClient::send(const std::shared_ptr<MimeMessage>& message) {
    error_.clear();
    if (!connected_ || !message || !message->complete()) {
        error_ = connected_ ? "the message is incomplete or was refused" : "not connected";
        return false;
    }
    // Not null here: connected_ turns true only after connect has made the handle, and disconnect
    // clears both.
    CURL* h = static_cast<CURL*>(curl_);
    prepare();
    const std::string from = "<" + message->from() + ">";
    curl_slist* rcpt = nullptr;
    for (const auto& r : message->recipients()) rcpt = curl_slist_append(rcpt, ("<" + r + ">").c_str());
    // Must outlive perform, since the handle is given only its address.
    Payload payload{message->render()};
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, feed);
    curl_easy_setopt(h, CURLOPT_READDATA, &payload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload.text.size()));
    const bool ok = perform();
    // libcurl does not copy the list, so the handle lets go of it before it is freed.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(rcpt);
    return ok;
}

void SmtpClient::disconnect() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_ = nullptr;
    connected_ = false;
}

KAD_REGISTER(SmtpClient, "SmtpClient") {
    c.method("init", [](SmtpClient& s, Args& a) {
        s.init(arg(a, 0).toText());
        return Value(s.self());
    });
    c.method("connect", [](SmtpClient& s, Args&) { return s.connect(); });
    c.method("send", [](SmtpClient& s, Args& a) {
        // Anything but a MimeMessage becomes null here, which send refuses with an error text.
        return s.send(std::dynamic_pointer_cast<MimeMessage>(arg(a, 0).isObject() ? arg(a, 0).asObject() : nullptr));
    });
    c.method("disconnect", [](SmtpClient& s, Args&) { s.disconnect(); });
}

}  // namespace kad
