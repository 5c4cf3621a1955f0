// MimeMessage: a plain-text message for SmtpClient. Its texts go out as the
// caller gives them (the caller picks the charset and encodes the subject), with
// two guards: a CR or LF in the subject or content type is refused, so no
// header can be injected, and only valid MailAddress objects are taken.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class MailAddress;

class MimeMessage : public virtual Object {
    KAD_CLASS(MimeMessage)
public:
    // Each setter answers whether it took the value.
    bool setFrom(const std::shared_ptr<MailAddress>& from);
    bool setSubject(const std::string& subject);
    bool setMessage(const std::string& body);
    bool addRecipient(const std::shared_ptr<MailAddress>& to);
    bool setContentType(const std::string& contentType);

    // Sendable: a sender, at least one recipient and nothing refused on the way.
    bool complete() const;
    const std::string& from() const { return from_; }
    const std::vector<std::string>& recipients() const { return to_; }
    // The message as it goes on the wire, lines ended by CR LF.
    std::string render() const;

private:
    std::string from_;
    std::vector<std::string> to_;
    std::string subject_;
    std::string body_;
    std::string contentType_ = "text/plain";
    bool refused_ = false;
};

}  // namespace kad
