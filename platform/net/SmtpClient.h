// SmtpClient: direct mail over SMTP with libcurl. The server is "host" or
// "host:port" (port 25 unless given). STARTTLS is used whenever the server
// offers it, and once offered a failed upgrade fails the send (nothing goes
// in clear); NetSettings' smtpRequireTls also refuses a server that offers
// no TLS at all. Certificates are always verified. connect opens and greets the server, send delivers one complete
// message over that connection, disconnect drops it.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class MimeMessage;

class SmtpClient : public virtual Object {
    KAD_CLASS(SmtpClient)
public:
    SmtpClient();
    ~SmtpClient() override;

    void init(const std::string& server);
    bool connect();
    bool send(const std::shared_ptr<MimeMessage>& message);
    void disconnect();

    // The reason of the last failure (libcurl's text), never holding the message.
    const std::string& lastError() const { return error_; }

    // What one conversation showed: the server offered STARTTLS in its EHLO
    // answer, we asked for it, and the server agreed (220) or TLS records
    // passed.
    struct Watch {
        bool offered = false;
        bool asked = false;
        bool tls = false;
    };

private:
    void prepare();
    bool perform();

    std::string url_;
    void* curl_ = nullptr;
    bool connected_ = false;
    bool requireTls_{};  // a server that offered STARTTLS once must keep to it
    Watch watched_;
    std::string reply_;  // the server's answers to our own commands (NOOP), kept here
    std::string error_;
};

}  // namespace kad
