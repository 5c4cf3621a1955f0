// PoleEAN13: the 13-character text field of an article's EAN-13 number, with a
// print button at its right end. The button offers the label scripts of the
// company table ZPL in a pop-up menu and prints the chosen one through the ZPL
// label printer for the article that the print context designates; the
// field's own text is not checked and is not printed.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleEAN13 : public PoleTekstowe {
    KAD_CLASS(PoleEAN13)
public:
    PoleEAN13() = default;

    // (parent, position, size): the size of the field and its button together.
    Value init(Args& a);
    Value destroy() override;
    bool menu();
    bool drukuj(const Value& itemIndex);

    Value context;

private:
    Value oPrzycisk;
};

}  // namespace kad
