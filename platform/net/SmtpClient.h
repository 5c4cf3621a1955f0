// SmtpClient: direct mail over SMTP with libcurl. The server is "host" or
// "host:port" (port 25 unless given). STARTTLS is used whenever the server
// offers it and is required when NetSettings says so; certificates are always
// verified. connect opens and greets the server, send delivers one complete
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

private:
    void prepare();
    bool perform();

    std::string url_;
    void* curl_ = nullptr;
    bool connected_ = false;
    std::string error_;
};

}  // namespace kad
