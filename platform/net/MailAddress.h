// MailAddress: one e-mail address as the internet library takes it. Only a
// single plain address (local@domain, printable ASCII, no blanks, no CR or LF,
// no list separators) is valid, so a field can never smuggle in extra
// recipients or header lines; an invalid address makes the message unsendable.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Object.h"

namespace kad {

class MailAddress : public virtual Object {
    KAD_CLASS(MailAddress)
public:
    MailAddress() = default;
    explicit MailAddress(std::string_view text) { init(std::string(text)); }

    void init(const std::string& text);
    const std::string& address() const { return address_; }
    bool valid() const { return valid_; }

    static bool isValidAddress(std::string_view text);

private:
    std::string address_;
    bool valid_ = false;
};

}  // namespace kad
