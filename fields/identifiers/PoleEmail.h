// PoleEmail: an e-mail address, or several separated by semicolons, in a field
// that takes only the characters an address may hold, with a check button at
// its right end; it also checks whenever the user leaves it. The check of one
// address is the class method walidujEmail, for the host to call on any text.
#pragma once

#include <string>

#include "fields/PoleWybiorcze.h"

namespace kad {

class PoleEmail : public PoleWybiorcze {
    KAD_CLASS(PoleEmail)
public:
    PoleEmail() = default;

    // The reason an address is wrong ("!" first when certain); empty when acceptable.
    static std::string walidujEmail(const std::string& cAdres);

    // (parent, position, size of the whole group, length = 100, several addresses = false)
    Value init(Args& a);
    // (help text of the entry)
    Value create(Args& a) override;
    Value destroy() override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value waliduj(const Value& lPytaj = {}, const Value& lBezKomunikatu = {});
    Value disable();
    Value enable();
    Value hide() override;
    Value show() override;

private:
    void wroc();

    Value aButton;
    Value lAutoWalidacja;
    Value lAllowMultiple{false};
};

}  // namespace kad
