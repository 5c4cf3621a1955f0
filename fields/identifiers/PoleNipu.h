// PoleNipu: the tax number field with its country code sub-field, a check
// button and an optional contractor register button. The table of EU VAT
// number formats, the validation with its messages and the splitting of a
// text into code and number live at class level, so the host can use them
// without a field.
#pragma once

#include <string>

#include "fields/PoleWybiorcze.h"

namespace kad {

class PoleNipu : public PoleWybiorcze {
    KAD_CLASS(PoleNipu)
public:
    PoleNipu() = default;

    // Builds aNIP (30 rows: code, name, allowed characters, length, patterns, check kind) and aNIPKod.
    static void initClass(const ClassInfo& c);
    // {code, number} of a text that may begin with a country code.
    static Value parsuj(const std::string& cTekst);
    // A code that is not empty and not in the table.
    static bool kodKrajuZPozaUnii(const std::string& cKod);

    // (parent, position)
    Value init(Args& a);
    // (help text)
    Value create(Args& a) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value ustawKod(const Value& cKod);
    Value ustawNIP(const Value& cNip);
    Value pobierzKod();
    Value pobierzNIP();
    Value kod() const { return oKod; }
    Value ukryjPrzyciski();
    Value waliduj(const Value& lAutomatycznie = {});
    Value zmienFormat();
    // (number, code)
    Value ustawDana(Args& a) override;
    Value wymagane();
    Value wizytowka();
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value disable();
    Value enable();
    Value show() override;
    Value hide() override;
    Value rejestrKontrahentow(const Value& bBlock, const Value& aAllowedSources);
    Value rejestrKontrahentowWybierz(const Value& bBlock, const Value& aAllowedSources);
    Value pobierzZRejestruKontrahentow();
    Value ustawPoleKraju(const Value& oPole);
    bool krajZPozaUnii();
    Value zmianaKraju();
    Value bezWyboruKraju();

    Value oKod;
    Value aButton;
    Value bAutoWalidacja{false};
    Value cLastAcceptedInvalid;
    Value oPrzyciskRejestrKontrahentow;
    Value aAllowed;
    Value oPoleKraju;

private:
    Value me() { return Value(self()); }
    // Runs the register button's click limited to the REGON database.
    Value zRejestruRegon();
};

}  // namespace kad
