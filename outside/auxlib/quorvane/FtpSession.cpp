// One easy handle for the whole run, reset before each transfer, which logs in
// afresh; the session remembers the server and login that initialisation checked.
#include "outside/auxlib/quorvane/FtpSession.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "outside/auxlib/AuxLibSettings.h"
#include "outside/auxlib/quorvane/LastException.h"
#include "outside/auxlib/quorvane/QuorvaneCodes.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/NetSettings.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace kad::quorvane {

namespace fs = std::filesystem;

namespace {

// Strips spaces only, not tabs or line ends; a text of nothing but spaces becomes empty.
std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// libcurl takes any return value other than the number of bytes it offered as a failed write and
// aborts the transfer.
std::size_t toString(char* data, std::size_t size, std::size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// fwrite counts items, so the result is multiplied back to bytes. A full disk gives a short count,
// which makes libcurl end the download with an error.
std::size_t toFile(char* data, std::size_t size, std::size_t n, void* out) {
    return std::fwrite(data, size, n, static_cast<std::FILE*>(out)) * size;
}

// A return of 0 at the end of the file tells libcurl that the upload is complete.
std::size_t fromFile(char* data, std::size_t size, std::size_t n, void* in) {
    return std::fread(data, size, n, static_cast<std::FILE*>(in)) * size;
}

// The fallback for failures that the server's reply number did not settle; perform looks at 530
// and 550 first.
std::int32_t codeOf(CURLcode rc) {
    switch (rc) {
        case CURLE_OK: return kOk;
        case CURLE_LOGIN_DENIED: return kNotLoggedIn;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED: return kInvalidPath;
        default: return kException;
    }
}

// An unconvertible path becomes an empty string, which download and upload turn into kInvalidPath
// instead of letting the exception out.
std::string osPath(const std::string& path1250) {
    try {
        return toOsPath(path1250).string();
    } catch (const PathError&) {
        return {};
    }
}

}  // namespace

FtpSession::FtpSession() {
    ensureCurlGlobal();
    curl_ = curl_easy_init();
}

FtpSession::~FtpSession() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

bool FtpSession::parse(const std::string& connection, FtpTarget& t) {
    std::string s = trimmed(connection);
    std::string scheme = "ftps";
    if (auto at = s.find("://"); at != std::string::npos) {
        scheme = s.substr(0, at);
        for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        s.erase(0, at + 3);
    }
    if (scheme != "ftps" && scheme != "ftp") return false;
    if (auto slash = s.find('/'); slash != std::string::npos) {
        if (s.find_first_not_of('/', slash) != std::string::npos) return false;  // a path has no place here
        s.erase(slash);
    }
    // The last @ ends the login part and the first colon in it ends the user, so a password may
    // hold both characters: "joe:a@b@srv" gives user joe, password a@b and server srv.
    if (auto at = s.rfind('@'); at != std::string::npos) {
        const std::string info = s.substr(0, at);
        s.erase(0, at + 1);
        const auto colon = info.find(':');
        t.user = info.substr(0, colon);
        t.password = colon == std::string::npos ? std::string() : info.substr(colon + 1);
    } else {
        t.user = trimmed(t.user);
        t.password = trimmed(t.password);
    }
    if (s.empty() || s.find_first_of(" \t\r\n") != std::string::npos) return false;
    // A colon must be followed by one to five digits and preceded by a host, so "srv:", "srv:21x"
    // and ":21" are all refused.
    if (auto colon = s.rfind(':'); colon != std::string::npos) {
        const std::string port = s.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        if (colon == 0) return false;
    }
    t.server = scheme + "://" + s;
    return true;
}

// Must run before an operation sets its own options, because the reset wipes everything left from
// the previous transfer. libcurl copies string options, so the local wire may go out of scope; the
// error buffer is not copied and has to live as long as the handle uses it.
void FtpSession::setCommon(const std::string& url) {
    CURL* c = static_cast<CURL*>(curl_);
    const NetSettings net = NetSettings::get();
    curl_easy_reset(c);
    // In libcurl "ftps://" is implicit TLS; ours is explicit AUTH TLS on the
    // FTP port, which libcurl speaks as "ftp://" with TLS required.
    const bool tls = url.rfind("ftps://", 0) == 0;
    const std::string wire = tls ? "ftp://" + url.substr(7) : url;
    curl_easy_setopt(c, CURLOPT_URL, wire.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, target_.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, target_.password.c_str());
    // CURLUSESSL_ALL makes the transfer fail when the server will not encrypt both control and
    // data connections, instead of carrying on in plain text.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!net.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, net.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, net.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, net.timeoutSeconds);
    // Keeps libcurl from using signals for its time limits, which would be a hazard in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Each operation logs in on a connection of its own: a control connection
    // reused after another kind of transfer can be left in a state the next
    // one misreads (seen as a bad passive-mode reply).
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_);
    // libcurl may fail without writing a message; perform would then append stale text from an
    // earlier operation.
    error_[0] = '\0';
}

// Runs what setCommon and the caller have prepared, and records a text for LastException on
// failure. The url in that text starts with target_.server, from which parse has cut any login
// part.
std::int32_t FtpSession::perform(const std::string& url, bool noBody) {
    CURL* c = static_cast<CURL*>(curl_);
    if (noBody) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) return kOk;
    long response = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    LastException::set(std::string(curl_easy_strerror(rc)) + (error_[0] ? std::string(": ") + error_ : "") +
                       " (" + url + ")");
    // The server's own reply is more exact than the libcurl code, so 530 and 550 decide before
    // codeOf is asked.
    if (response == 530) return kNotLoggedIn;
    if (response == 550) return kInvalidPath;
    return codeOf(rc);
}

// Accepts both kinds of slash and escapes each segment by itself, so that a space, # or % in a
// name cannot change the URL: "\dir\a b.txt" adds "/dir/a%20b.txt". Empty segments vanish, so
// leading, doubled and trailing slashes have no effect, and an empty path gives the bare server.
std::string FtpSession::urlOf(const std::string& serverPath) const {
    const std::string utf8 = convert(serverPath, CodePage::Cp852, CodePage::Utf8);
    std::string url = target_.server;
    std::string segment;
    auto flush = [&] {
        if (segment.empty()) return;
        char* e = curl_easy_escape(static_cast<CURL*>(curl_), segment.data(), static_cast<int>(segment.size()));
        url += "/";
        url += e;
        curl_free(e);
        segment.clear();
    };
    for (char ch : utf8) {
        if (ch == '/' || ch == '\\') flush();
        else segment += ch;
    }
    flush();
    return url;
}

// The old login and listing are dropped first, so after a failed call the other operations answer
// kNotLoggedIn. The login is tested by a request without a body on the server's root URL.
std::int32_t FtpSession::initialize(const FtpTarget& t) {
    loggedIn_ = false;
    items_.clear();
    FtpTarget parsed = t;
    if (!parse(t.server, parsed)) return kInvalidData;
    if (parsed.server.rfind("ftp://", 0) == 0 && !AuxLibSettings::get().allowPlainFtp) {
        LastException::set("unencrypted FTP is not allowed");
        return kInvalidData;
    }
    target_ = t;
    target_.server = parsed.server;
    LastException::forget(target_.password);
    const std::string url = target_.server + "/";
    setCommon(url);
    const std::int32_t rc = perform(url, true);
    loggedIn_ = rc == kOk;
    return rc;
}

std::int32_t FtpSession::list(const std::string& path) {
    items_.clear();
    if (!loggedIn_) return kNotLoggedIn;
    // The closing slash makes libcurl treat the URL as a directory; without it the last segment
    // would be fetched as a file.
    const std::string url = urlOf(path) + "/";
    std::string body;
    setCommon(url);
    CURL* c = static_cast<CURL*>(curl_);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, toString);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (auto rc = perform(url, false); rc != kOk) return rc;
    std::size_t start = 0;
    // Takes lines ending in CR LF or LF, and a last line without an ending: "a.txt\r\nb" gives
    // a.txt and b. Empty lines are skipped.
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string item = body.substr(start, end - start);
        if (!item.empty() && item.back() == '\r') item.pop_back();
        if (!item.empty()) items_.push_back(convert(item, CodePage::Utf8, CodePage::Cp1250));
        start = end + 1;
    }
    return kOk;
}

// Hands out each name of the last listing once, in the server's order. At the end it answers
// kNoData and leaves item as it was.
std::int32_t FtpSession::nextItem(std::string& item) {
    if (items_.empty()) return kNoData;
    item = std::move(items_.front());
    items_.pop_front();
    return kOk;
}

// Written to a temporary file beside the target and renamed over it only when
// the transfer succeeded, so a failed download never damages a file.
std::int32_t FtpSession::download(const std::string& serverPath, const std::string& localPath) {
    if (!loggedIn_) return kNotLoggedIn;
    const std::string local = osPath(localPath);
    if (local.empty()) return kInvalidPath;
    // Being in the same directory keeps the file on the same file system, so the later rename can
    // replace the target in one step.
    const std::string part = local + ".part";
    // Made new, never opened through whatever stands under that name: a link
    // planted there would send the download into another file. What stands
    // there (a link, or the leftover of a download that was cut) is removed
    // first; unlinking a link never touches the file it points at.
    const auto create = [&] { return ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666); };
    int fd = create();
    if (fd < 0 && errno == EEXIST && ::unlink(part.c_str()) == 0) fd = create();
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    // When fdopen fails the descriptor is still ours to close; once it succeeds, fclose closes
    // both.
    if (fd >= 0 && !f) ::close(fd);
    if (!f) {
        LastException::set("cannot write the local file");
        return kInvalidPath;
    }
    const std::string url = urlOf(serverPath);
    setCommon(url);
    CURL* c = static_cast<CURL*>(curl_);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, toFile);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, f);
    std::int32_t rc = perform(url, false);
    // fclose writes out what is still buffered, so a full disk may show only here. An earlier
    // transfer error keeps its own code.
    if (std::fclose(f) != 0 && rc == kOk) rc = kException;
    std::error_code ec;
    if (rc == kOk) fs::rename(part, local, ec);
    if (rc != kOk || ec) fs::remove(part, ec);
    return rc;
}

std::int32_t FtpSession::upload(const std::string& serverPath, const std::string& localPath) {
    if (!loggedIn_) return kNotLoggedIn;
    const std::string local = osPath(localPath);
    std::FILE* f = local.empty() ? nullptr : std::fopen(local.c_str(), "rb");
    if (!f) {
        LastException::set("cannot read the local file");
        return kInvalidPath;
    }
    std::error_code ec;
    const auto size = fs::file_size(local, ec);
    const std::string url = urlOf(serverPath);
    setCommon(url);
    CURL* c = static_cast<CURL*>(curl_);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, fromFile);
    curl_easy_setopt(c, CURLOPT_READDATA, f);
    // With the size known, libcurl can notice a file that ends too early; without it, the upload
    // runs until fromFile returns 0.
    if (!ec) curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const std::int32_t rc = perform(url, false);
    std::fclose(f);
    return rc;
}

// Sends raw FTP commands in the given order after the login; the request has no body, so no
// listing follows them. A refused command ends the run, and the later ones are not sent unless it
// was prefixed with *, which tells libcurl to ignore its failure.
std::int32_t FtpSession::command(const std::vector<std::string>& quote) {
    if (!loggedIn_) return kNotLoggedIn;
    const std::string url = target_.server + "/";
    setCommon(url);
    curl_slist* list = nullptr;
    // curl_slist_append copies the text, so the converted temporary may die at once.
    for (const auto& q : quote) list = curl_slist_append(list, convert(q, CodePage::Cp852, CodePage::Utf8).c_str());
    curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_QUOTE, list);
    const std::int32_t rc = perform(url, true);
    // libcurl keeps only a pointer to the list, so it may be freed only after perform has
    // returned.
    curl_slist_free_all(list);
    return rc;
}

}  // namespace kad::quorvane
