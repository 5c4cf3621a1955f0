// Address checking and the by-name registration of MailAddress.
#include "platform/net/MailAddress.h"

#include <cstring>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

// Plain ASCII ranges, so the locale has no say and accented letters are refused. A quoted local
// part does not pass either, as the quote is not in the list.
bool localChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("!#$%&'*+/=?^_`{|}~.-", c) != nullptr;
}

bool domainChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

// Checks form only. A domain needs no dot, so "a@b" passes, while "a@b@c" and "a..b@c" do not.
bool MailAddress::isValidAddress(std::string_view text) {
    const auto at = text.find('@');
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    // The empty domain must be refused here, as front() and back() below need at least one
    // character; at == 0 did the same for the local part.
    if (local.size() > 64 || domain.empty() || domain.size() > 253) return false;
    for (unsigned char c : local)
        if (!localChar(c)) return false;
    for (unsigned char c : domain)
        if (!domainChar(c)) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
    return domain.front() != '.' && domain.front() != '-' && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos;
}

// Blanks around the address are dropped before the check. The text is kept even when it is not
// valid.
void MailAddress::init(const std::string& text) {
    address_ = AllTrim(text);
    valid_ = isValidAddress(address_);
}

KAD_REGISTER(MailAddress, "MailAddress") {
    c.method("init", [](MailAddress& m, Args& a) {
        m.init(arg(a, 0).toText());
        return Value(m.self());
    });
}

}  // namespace kad
