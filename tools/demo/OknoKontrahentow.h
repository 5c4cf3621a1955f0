// OknoKontrahentow: the demo host's contractor register, a record list window
// over the KLIENT table: the contractor browse with its page strip and the
// buttons "Nowy", "Edytuj" and "Usuń", which run the record list's own actions
// with the contractor window as the editor. Enter (or a double click) in the
// browse opens the contractor window too.
#pragma once

#include "lists/Plan.h"

namespace kad {

class OknoKontrahentow : public Plan {
    KAD_CLASS(OknoKontrahentow)
public:
    OknoKontrahentow() = default;

    // (owner, size) -> logical: false when the record list refused to open.
    Value init(Args& a);
};

}  // namespace kad
