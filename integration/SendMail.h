// SendMail: the shared mail account (class variable oUstawienia) and the two
// mail flows of the host: a document through the host's compose window, and
// the test message to the account's own address.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class SendMail : public virtual Object {
    KAD_CLASS(SendMail)
public:
    SendMail() = default;

    static void inicjalizujZmienne();
    static void wyslijMail(const std::string& cAdresDo, const std::string& cTemat, const std::string& cTresc,
                           const Value& cZalacznik);
    static void wyslijMailTestowy(const Value& account);
};

}  // namespace kad
