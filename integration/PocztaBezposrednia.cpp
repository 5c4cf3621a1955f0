// SENDEMAIL and GETURL. The SMTP client refuses a sender or recipient holding
// CR, LF or a second address before connecting, uses STARTTLS whenever the
// server offers it and always checks certificates; the URL loader fetches only
// http and https within its caps. A failed download is NIL, never text that
// could pass for content.
#include "integration/PocztaBezposrednia.h"

#include <optional>

#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "platform/net/MailAddress.h"
#include "platform/net/MimeMessage.h"
#include "platform/net/SmtpClient.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr double kIkonaPoczty = 34;

// The wait window, reached by name and closed on every way out.
class WaitWindow {
public:
    explicit WaitWindow(const std::string& text) {
        const Value cls = ClassObject("OknoOczekiwania");
        if (cls.isNil()) return;
        if (auto e = guarded([&] { window_ = send(cls, "new", text, Value(), kIkonaPoczty); })) reportToDefaultSink(*e);
    }
    ~WaitWindow() {
        if (!window_.isObject()) return;
        if (auto e = guarded([&] { send(window_, "destroy"); })) reportToDefaultSink(*e);
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    Value window_;
};

std::string to1250(const std::string& cp852) { return convert(cp852, CodePage::Cp852, CodePage::Cp1250); }

std::string withoutLineBreaks(std::string s) {
    std::erase(s, '\r');
    std::erase(s, '\n');
    return s;
}

}  // namespace

std::string directMailServer() {
    std::string server;
    if (auto e = guarded([&] { server = Ustawienia::ini("Ustawienia")->get("SENDEMAIL", "Serwer"); }))
        reportToDefaultSink(*e);
    return server;
}

bool SENDEMAIL(const std::string& from, const std::string& to, const std::string& subject, const std::string& body) {
    WaitWindow wait("Trwa wysyłanie poczty."_cp);
    const std::string server = directMailServer();
    if (server.find_first_not_of(' ') == std::string::npos) return false;
    auto client = std::make_shared<SmtpClient>();
    client->init(server);
    auto sender = std::make_shared<MailAddress>(from);
    auto recipient = std::make_shared<MailAddress>(to);
    auto message = std::make_shared<MimeMessage>();
    message->setFrom(sender);
    message->setSubject("=?Windows-1250?B?" + withoutLineBreaks(ToBase64(to1250(subject))) + "?=");
    message->setMessage(to1250(body));
    message->addRecipient(recipient);
    message->setContentType("text/plain; charset=Windows-1250");
    // An address the message refused leaves it incomplete: nothing is sent and no connection is made.
    if (!message->complete()) return false;
    if (!client->connect()) return false;
    const bool sent = client->send(message);
    client->disconnect();
    return sent;
}

Value GETURL(const std::string& url, bool quiet) {
    std::optional<WaitWindow> wait;
    if (!quiet) wait.emplace("Trwa pobieranie informacji z witryny Internetowej."_cp);
    auto content = UrlLoader::LoadFromUrl(url);
    return content ? Value(std::move(*content)) : Value();
}

}  // namespace kad

KAD_FUNCTION(SENDEMAIL) {
    return kad::Value(kad::SENDEMAIL(kad::arg(a, 0).toText(), kad::arg(a, 1).toText(), kad::arg(a, 2).toText(),
                                     kad::arg(a, 3).toText()));
}

KAD_FUNCTION(GETURL) { return kad::GETURL(kad::arg(a, 0).toText(), kad::arg(a, 1).toLogical(false)); }
