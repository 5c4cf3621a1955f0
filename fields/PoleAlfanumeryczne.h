// PoleAlfanumeryczne: the restricted-character field of Latin letters, digits,
// the space, the minus sign and the full stop; no Polish letters.
#pragma once

#include "fields/PoleWybiorcze.h"

namespace kad {

class PoleAlfanumeryczne : public PoleWybiorcze {
    KAD_CLASS(PoleAlfanumeryczne)
public:
    PoleAlfanumeryczne() = default;

    static constexpr const char* kDozwolone = " 1234567890-abcdefghijklmnopqrstuwxzyvABCDEFGHIJKLMNOPQRSTUWXYZV.";

    // (parent, position, size, length)
    Value init(Args& a);
};

}  // namespace kad
