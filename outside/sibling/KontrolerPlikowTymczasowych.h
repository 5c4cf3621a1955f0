// KontrolerPlikowTymczasowych: the sibling library's controller of temporary
// tables, the ones its temporary-table call makes. Nothing in the system
// makes such a table yet, so no work area is one.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class KontrolerPlikowTymczasowych : public virtual Object {
    KAD_CLASS(KontrolerPlikowTymczasowych)
public:
    KontrolerPlikowTymczasowych() = default;

    // Whether the current work area holds a temporary table.
    static bool toPlikTymczasowy();
};

}  // namespace kad
