// PoleOkresuKsiegowego: the settlement period of a document, a month, a quarter
// or a half-year as the company settles its income tax; the value is always a
// month number, the last month of the period chosen.
#pragma once

#include "fields/PoleZwijane.h"

namespace kad {

class PoleOkresuKsiegowego : public PoleZwijane {
    KAD_CLASS(PoleOkresuKsiegowego)
public:
    PoleOkresuKsiegowego() = default;

    static constexpr double kLista = 280;

    // (parent, position, size); the caller's arrays stay as they are.
    Value init(Args& a);
    Value create(Args& a) override;
    Value ustawDana(const Value& nMiesiac);
    Value pobierzDana();
    Value odswiez(const Value& nMiesiac);

private:
    Value addItems();
};

}  // namespace kad
