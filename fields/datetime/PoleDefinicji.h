// PoleDefinicji: a code chosen from a definition list file of the core folder;
// each item shows the code, " - " and the name, and the value is the item's
// first characters, as many as the file's code length.
#pragma once

#include "fields/PoleZwijane.h"

namespace kad {

class PoleDefinicji : public PoleZwijane {
    KAD_CLASS(PoleDefinicji)
public:
    PoleDefinicji() = default;

    // (help text id, definition name)
    Value create(Args& a) override;
    Value addItem(const Value& kod, const Value& nazwa);
    Value PobierzDana() const;
    Value UstawDana(const Value& kod);

    Value nDlugoscKodu{0};

private:
    int length() const { return static_cast<int>(nDlugoscKodu.toNumber(0)); }
};

}  // namespace kad
