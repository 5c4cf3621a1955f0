// PoleKodu: the postal code of address forms, either the standard form of two
// digit parts ("00-000") or one free text part of up to ten characters, as the
// options chose when the field was made. Leaving the field with a changed code
// fills the linked town field from the postal code dictionary KODP.
#pragma once

#include <string>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PoleKodu : public XbpStaticScalable {
    KAD_CLASS(PoleKodu)
public:
    PoleKodu() = default;

    // The town of the first dictionary row for the code: exact, or through a
    // last letter "X" for a six-character code; empty when none matches.
    static bool miejscowoscDla(const Value& rows, const std::string& code, Value& town);

    // (parent, position)
    Value init(Args& a);
    Value create(Args& a) override;
    Value destroy() override;
    Value PobierzDana() const;
    Value UstawDana(const Value& cKod);
    Value UstawMiejscowosc(const Value& oPole);
    Value enable();
    Value disable();
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value innerSetInputFocus();
    Value innerKillInputFocus();
    Value aktualizujMiejscowosc();

    Value Pole;

private:
    Value lStandardowyKod{true};
    Value cPoprzedniKod{""};
    Value lHasInputFocus;
    Value oMiejscowosc;
};

}  // namespace kad
