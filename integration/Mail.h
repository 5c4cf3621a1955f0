// Mail: one outgoing e-mail. Wyslij hands it to the mail tool Dorvelin.exe
// through a request file and reads the tool's result file, both XML in the
// format the tool shares with us, and turns the outcome into a code of
// SendMailRezultatWysylki and a message for the user.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class SendMailUstawienia;

class Mail : public virtual Object {
    KAD_CLASS(Mail)
public:
    Mail() = default;

    void init();
    void Zalacznik(const std::string& path);
    // The account is the shared SendMail:oUstawienia when `account` is NIL.
    int Wyslij(std::string& message, const Value& account);

    std::string cTemat;
    std::string cTresc;
    Value aZalaczniki;  // an array of texts, shared with the host as it adds to it
    std::string cAdresDo;
    std::string cAdresDoOpis;

private:
    std::string requestXml(const SendMailUstawienia& s) const;
};

}  // namespace kad
