// PoleStawkiVAT: the VAT rate of a document line. The host's rate object fills
// the list and translates between a rate and an item; the field adds only the
// technical zero rate, 99, which it finds by the item text "0% techniczne".
#pragma once

#include "fields/PoleZwijane.h"

namespace kad {

class PoleStawkiVAT : public PoleZwijane {
    KAD_CLASS(PoleStawkiVAT)
public:
    PoleStawkiVAT() = default;

    static constexpr int kZeroTechniczne = 99;

    static void initClass(const ClassInfo& c);

    // (parent, position, size, date); no date means today.
    Value init(Args& a);
    // (help text)
    Value create(Args& a) override;
    Value ustawDana(const Value& nStawka, const Value& lNotify = {});
    Value pobierzDana();
    Value ustawNiePodlega(const Value& lNotify = {});
    Value ustawZwolnione(const Value& lNotify = {});
    Value ustawPierwszaWartosc(const Value& lNotify = {});
    // Data: a different date refills the list; anything else is ignored.
    Value data(Args& a);

private:
    static Value rates();

    Value dData;
    Value lUwzglednijOkresPrzejsciowy;
    Value lUwzglednijZeroTechniczne;
    Value nTypTransakcji;
};

}  // namespace kad
