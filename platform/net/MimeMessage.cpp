// Building the message text and the by-name registration of MimeMessage.
#include "platform/net/MimeMessage.h"

#include <ctime>

#include "platform/net/MailAddress.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Collects the parts of one mail and turns them into the text that goes on the wire. The setters
// check what they are given; a refused value sets refused_, which no method here clears, so
// complete stays false even if a good value follows. render does not ask complete, so the caller
// does that first, as SmtpClient::send does. The by-name methods unwrap their arguments and end in
// the same setters.
bool oneLine(const std::string& s) { return s.find_first_of("\r\n", 0) == std::string::npos && s.find('\0') == std::string::npos; }

// Turns a lone CR, a lone LF and a CR LF pair each into one CR LF, so "a\nb\r\nc" becomes
// "a\r\nb\r\nc".
std::string crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a pair, which would otherwise come round again as a second line end.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string dateHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // UTC, to agree with the fixed +0000 in the format.
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

}  // namespace

bool MimeMessage::setFrom(const std::shared_ptr<MailAddress>& from) {
    // The assignment yields true, so this records the refusal and answers false in one step; from_
    // keeps its earlier value.
    if (!from || !from->valid()) return !(refused_ = true);
    from_ = from->address();
    return true;
}

bool MimeMessage::setSubject(const std::string& subject) {
    if (!oneLine(subject)) return !(refused_ = true);
    subject_ = subject;
    return true;
}

bool MimeMessage::setMessage(const std::string& body) {
    body_ = body;
    return true;
}

bool MimeMessage::addRecipient(const std::shared_ptr<MailAddress>& to) {
    if (!to || !to->valid()) return !(refused_ = true);
    to_.push_back(to->address());
    return true;
}

bool MimeMessage::setContentType(const std::string& contentType) {
    if (!oneLine(contentType) || contentType.empty()) return !(refused_ = true);
    contentType_ = contentType;
    return true;
}

bool MimeMessage::complete() const { return !refused_ && !from_.empty() && !to_.empty(); }

std::string MimeMessage::render() const {
    std::string to;
    // Recipients a and b give "<a>, <b>": the comma goes in only once the list has text.
    for (const auto& r : to_) to += (to.empty() ? "<" : ", <") + r + ">";
    std::string out = "From: <" + from_ + ">\r\n";
    out += "To: " + to + "\r\n";
    out += "Subject: " + subject_ + "\r\n";
    out += "Date: " + dateHeader() + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: " + contentType_ + "\r\n";
    // The second CR LF is the blank line that ends the headers.
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    out += crlf(body_);
    // An empty body adds nothing here, since the blank line already ends in CR LF.
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
    return out;
}

KAD_REGISTER(MimeMessage, "MimeMessage") {
    c.method("setFrom", [](MimeMessage& m, Args& a) {
        return m.setFrom(std::dynamic_pointer_cast<MailAddress>(arg(a, 0).isObject() ? arg(a, 0).asObject() : nullptr));
    });
    c.method("setSubject", [](MimeMessage& m, Args& a) { return m.setSubject(arg(a, 0).toText()); });
    c.method("setMessage", [](MimeMessage& m, Args& a) { return m.setMessage(arg(a, 0).toText()); });
    c.method("addRecipient", [](MimeMessage& m, Args& a) {
        return m.addRecipient(
            std::dynamic_pointer_cast<MailAddress>(arg(a, 0).isObject() ? arg(a, 0).asObject() : nullptr));
    });
    c.method("setContentType", [](MimeMessage& m, Args& a) { return m.setContentType(arg(a, 0).toText()); });
}

}  // namespace kad
