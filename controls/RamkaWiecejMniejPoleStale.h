// RamkaWiecejMniejPoleStale: a control registered in a more/less frame as tied
// to another, whose vertical movement and level it follows; a composite
// field's companion also names the field whose visibility it shares.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class RamkaWiecejMniejPoleStale : public virtual Object {
    KAD_CLASS(RamkaWiecejMniejPoleStale)
public:
    RamkaWiecejMniejPoleStale() = default;

    Value init(Args& a);

    Value oPole;
    Value oPoleWzgledem;
    Value oWidocznoscJakPole;
};

}  // namespace kad
