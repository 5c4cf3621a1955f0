// PoleWyboruMiesiaca: a month chosen by name from the host's twelve month
// names; the drop-down's own value, the position, is the month number.
#pragma once

#include "fields/PoleZwijane.h"

namespace kad {

class PoleWyboruMiesiaca : public PoleZwijane {
    KAD_CLASS(PoleWyboruMiesiaca)
public:
    PoleWyboruMiesiaca() = default;

    static constexpr double kLista = 250;

    // (parent, position, size); the caller's arrays make room for the open list.
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
};

}  // namespace kad
