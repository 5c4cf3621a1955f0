// ImportPrzegladarki: a delimited text file imported into the table under a
// table browse, done entirely in the constructor. Only a table known to the
// data dictionary takes an import (an SQL browse only when its query is that
// table whole); the system's bookkeeping fields are never filled from the
// file, and the user is warned that no system logic runs for the rows.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class ImportPrzegladarki : public virtual Object {
    KAD_CLASS(ImportPrzegladarki)
public:
    ImportPrzegladarki() = default;

    // (browse, key fields)
    Value init(Args& a);
};

}  // namespace kad
