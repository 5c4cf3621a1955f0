// SendMailRezultatWysylki: the result codes of Mail:Wyslij, as class methods so
// that callers compare with names rather than bare numbers.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class SendMailRezultatWysylki : public virtual Object {
    KAD_CLASS(SendMailRezultatWysylki)
public:
    static constexpr int Blad = 0;
    static constexpr int Wyslany = 1;
    static constexpr int Przerwany = 2;
    static constexpr int BrakAdresuEMail = 3;
    static constexpr int NieskonfigurowaneKontoPocztowe = 4;
};

}  // namespace kad
