// PoleWyboruKatalogu: a folder path with a button beside it that opens the
// folder chooser; the path is kept in the internal code page.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleWyboruKatalogu : public PoleTekstowe {
    KAD_CLASS(PoleWyboruKatalogu)
public:
    PoleWyboruKatalogu() = default;

    static constexpr int kDlugosc = 500;

    Value pobierzDana() override;
    // (parent, position, size)
    Value init(Args& a);
    Value destroy() override;
    // The chosen folder as the chooser gave it (Windows code page), "" when none.
    Value Przegladaj();
    Value enable();
    Value disable();

    Value oPrzycisk;
};

}  // namespace kad
