// PoleUrzeduSkarbowego: the tax office of a form, picked from the company
// table KODUS by its name. The lookup field does all the work; this class only
// sets it up, in choice mode over one column, searching anywhere in a name.
#pragma once

#include "lists/PolePrzegladarki.h"

namespace kad {

class PoleUrzeduSkarbowego : public PolePrzegladarki {
    KAD_CLASS(PoleUrzeduSkarbowego)
public:
    PoleUrzeduSkarbowego() = default;

    // (parent, position, size)
    Value init(Args& a);
};

}  // namespace kad
