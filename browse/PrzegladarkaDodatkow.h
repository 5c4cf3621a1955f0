// PrzegladarkaDodatkow: a table browse that owns its work area: destroying it
// closes the area, and oproznij empties the table. aktualizuj is the host
// program's to supply.
#pragma once

#include "browse/ProstaPrzegladarka.h"

namespace kad {

class PrzegladarkaDodatkow : public ProstaPrzegladarka {
    KAD_CLASS(PrzegladarkaDodatkow)
public:
    PrzegladarkaDodatkow() = default;

    Value destroy() override;
    virtual Value aktualizuj();
    Value oproznij();
};

}  // namespace kad
