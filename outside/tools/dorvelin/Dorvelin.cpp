// Dorvelin.exe, the mail tool: reads the request XML the library writes
// (Dorvelin.exe <request> <result>), unscrambles the password with the
// installation's scrambler setting (Dorvelin.ini beside this program, read by
// the library's own source, platform/os/ScramblerSetting), sends the message over libcurl's SMTP and writes
// the result XML: "success", or "failed" with the reason and the server's
// text. A run that cannot finish leaves no result file: the result is written
// to a new name and renamed. The password is never written anywhere.
#include <curl/curl.h>
#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/ScramblerSetting.h"

namespace fs = std::filesystem;

namespace {

// The system hands over its own path form: either separator, rooted at "/".
fs::path osPath(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    return fs::path(p);
}

fs::path toolFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : self.parent_path();
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// ---- The scrambler: the library's own setting and arithmetic. ----

kad::ScramblerSetting installedScrambler() {
    return kad::ScramblerSetting::fromFile((toolFolder() / "Dorvelin.ini").string());
}

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digitOf(char ch) {
    const char* at = ch ? std::strchr(kAlphabet, ch) : nullptr;
    return at ? static_cast<int>(at - kAlphabet) : 0;
}

std::string fromBase64(const std::string& text) {
    std::string out;
    int bits = 0, value = 0;
    for (const char ch : text) {
        if (ch == '=' || !std::strchr(kAlphabet, ch) || !ch) continue;
        value = (value << 6) | digitOf(ch);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

std::string toBase64(const std::string& bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The plain password of a stored form; "" for a form that is not valid.
// Trailing zero bytes are the stored Base64 padding, not the password.
std::string unscramble(const std::string& form) {
    std::vector<int> digits;
    for (const char ch : form) digits.push_back(digitOf(ch));
    if (digits.size() < 4 || digits[0] != 0) return {};
    const kad::ScramblerSetting m = installedScrambler();
    const std::array<int, 3> salt{digits[1], digits[2], digits[3]};
    int cursor = m.cursorStart, previous = m.previousStart, base = salt[0] + salt[1] + salt[2];
    std::string text;
    for (std::size_t i = 4; i < digits.size(); ++i) {
        text += kAlphabet[((digits[i] - base) % 64 + 64) % 64];
        m.updateBase(base, salt, cursor, previous);
    }
    std::string plain = fromBase64(text);
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    return plain;
}

// ---- The request. ----

struct Request {
    std::string server, port, login, encodedPassword, forceProtocol, timeout;
    bool useTls = true, validate = true;
    std::string from, fromDisplay, to, toDisplay, cc, ccDisplay, bcc, subject, body;
    std::vector<std::string> attachments;
};

std::string attribute(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

std::string textOf(xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

std::optional<Request> readRequest(const fs::path& file) {
    xmlDoc* doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || std::strcmp(reinterpret_cast<const char*>(root->name), "sendMail") != 0) {
        xmlFreeDoc(doc);
        return std::nullopt;
    }
    Request r;
    r.server = attribute(root, "serverAddr");
    r.port = attribute(root, "serverPort");
    r.login = attribute(root, "login");
    r.encodedPassword = attribute(root, "encodedPassword");
    r.useTls = attribute(root, "useTlsSsl") != "false";
    r.forceProtocol = attribute(root, "forceProtocol");
    r.validate = attribute(root, "validateSsl") != "false";
    r.timeout = attribute(root, "timeout");
    for (xmlNode* c = root->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(c->name);
        if (name == "attach") r.attachments.push_back(attribute(c, "filename"));
        else if (name == "from") r.from = textOf(c);
        else if (name == "fromDisplay") r.fromDisplay = textOf(c);
        else if (name == "to") r.to = textOf(c);
        else if (name == "toDisplay") r.toDisplay = textOf(c);
        else if (name == "cc") r.cc = textOf(c);
        else if (name == "ccDisplay") r.ccDisplay = textOf(c);
        else if (name == "bcc") r.bcc = textOf(c);
        else if (name == "subject") r.subject = textOf(c);
        else if (name == "body") r.body = textOf(c);
    }
    xmlFreeDoc(doc);
    return r;
}

// ---- The message. ----

// One plain address: no blanks, controls, list separators or brackets, so an
// address can add neither a header nor a recipient.
bool plainAddress(const std::string& a) {
    if (a.empty() || a.find('@') == std::string::npos) return false;
    for (const unsigned char c : a)
        if (c <= ' ' || c >= 127 || std::strchr(",;<>()\"[]\\:", c)) return false;
    return true;
}

std::string trimmedAddress(const std::string& a) { return trimmed(a); }

std::string encodedWord(const std::string& utf8) { return "=?UTF-8?B?" + toBase64(utf8) + "?="; }

std::string mailbox(const std::string& address, const std::string& display) {
    return display.empty() ? "<" + address + ">" : encodedWord(display) + " <" + address + ">";
}

std::string withCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string base64Lines(const std::string& bytes) {
    const std::string b = toBase64(bytes);
    std::string out;
    for (std::size_t i = 0; i < b.size(); i += 76) out += b.substr(i, 76) + "\r\n";
    return out;
}

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Payload {
    std::string text;
    std::size_t at = 0;
};

std::size_t feed(char* out, std::size_t size, std::size_t n, void* user) {
    auto* p = static_cast<Payload*>(user);
    const std::size_t len = std::min(size * n, p->text.size() - p->at);
    std::memcpy(out, p->text.data() + p->at, len);
    p->at += len;
    return len;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool writeResult(const fs::path& out, const std::string& status, const std::string& text) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<result status=\"" + status + "\">" +
                              xmlEscape(text) + "</result>\r\n";
    const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
    const fs::path part = folder / ("." + out.filename().string() + "." + std::to_string(::getpid()) + ".part");
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(part, out, ec);
    if (!ok || ec) fs::remove(part, ec);
    return ok && !ec;
}

// "" when sent, otherwise the reason with the server's text.
std::string sendMail(const Request& r) {
    const std::string from = trimmedAddress(r.from), to = trimmedAddress(r.to), cc = trimmedAddress(r.cc),
                      bcc = trimmedAddress(r.bcc);
    for (const std::string* a : {&from, &to})
        if (!plainAddress(*a)) return "Nieprawidłowy adres e-mail: " + *a;
    for (const std::string* a : {&cc, &bcc})
        if (!a->empty() && !plainAddress(*a)) return "Nieprawidłowy adres e-mail: " + *a;

    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& a : r.attachments) {
        const auto bytes = readFile(osPath(a));
        if (!bytes) return "Nie można odczytać załącznika: " + a;
        files.emplace_back(osPath(a).filename().string(), *bytes);
    }

    std::string m = "From: " + mailbox(from, r.fromDisplay) + "\r\nTo: " + mailbox(to, r.toDisplay) + "\r\n";
    if (!cc.empty()) m += "Cc: " + mailbox(cc, r.ccDisplay) + "\r\n";
    m += "Subject: " + encodedWord(r.subject) + "\r\nMIME-Version: 1.0\r\n";
    const std::string text = base64Lines(withCrLf(r.body));
    if (files.empty()) {
        m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" + text;
    } else {
        const std::string boundary = "=_dorvelin_" + std::to_string(::getpid()) + "_boundary";
        m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n--" + boundary +
             "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" + text;
        for (const auto& [name, bytes] : files)
            m += "--" + boundary + "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                 "Content-Disposition: attachment; filename=\"" + encodedWord(name) + "\"\r\n\r\n" + base64Lines(bytes);
        m += "--" + boundary + "--\r\n";
    }

    CURL* h = curl_easy_init();
    if (!h) return "Nie można uruchomić klienta SMTP";
    const bool implicitTls = r.forceProtocol == "SSL";
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + trimmed(r.server) +
                            (trimmed(r.port).empty() || trimmed(r.port) == "0" ? "" : ":" + trimmed(r.port));
    char error[CURL_ERROR_SIZE] = {0};
    Payload payload{m, 0};
    curl_slist* rcpt = nullptr;
    for (const std::string* a : {&to, &cc, &bcc})
        if (!a->empty()) rcpt = curl_slist_append(rcpt, ("<" + *a + ">").c_str());
    const std::string password = unscramble(r.encodedPassword);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    // With a login the password never goes in clear: TLS is then required, not only tried.
    if (r.useTls) curl_easy_setopt(h, CURLOPT_USE_SSL, r.login.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, r.validate ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, r.validate ? 2L : 0L);
    if (!r.login.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, r.login.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
    }
    long timeout = 0;
    try {
        timeout = std::stol(trimmed(r.timeout));
    } catch (...) {
    }
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeout > 0 ? timeout : 120L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + from + ">").c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, feed);
    curl_easy_setopt(h, CURLOPT_READDATA, &payload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload.text.size()));
    const CURLcode rc = curl_easy_perform(h);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(h);
    if (rc == CURLE_OK) return {};
    std::string reason = error[0] ? error : curl_easy_strerror(rc);
    // libcurl's text may quote the server's reply; no part of it holds the password.
    return reason;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const fs::path request = osPath(argv[1]), result = osPath(argv[2]);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    xmlInitParser();
    const auto r = readRequest(request);
    const std::string failure = r ? sendMail(*r) : "Nieprawidłowy plik żądania";
    xmlCleanupParser();
    curl_global_cleanup();
    return writeResult(result, failure.empty() ? "success" : "failed", failure) ? 0 : 1;
}
