// PoleRaportowania: the check box of a report option, with two small buttons
// beside it that show the report log (in "Raporty" under the program folder)
// in a modal window and delete it after asking.
#pragma once

#include "fields/PoleZaznaczenia.h"

namespace kad {

class PoleRaportowania : public PoleZaznaczenia {
    KAD_CLASS(PoleRaportowania)
public:
    PoleRaportowania() = default;

    // (help text id, log file name = "Raport.log")
    Value create(Args& a) override;
    Value destroy() override;
    Value view(const Value& cSciezka);
    Value delete_(const Value& cSciezka);

private:
    Value oView;
    Value oDelete;

    Value me() { return Value(self()); }
};

}  // namespace kad
