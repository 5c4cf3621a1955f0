// PoleTypuTransakcji: the VAT transaction type field. The types (-1 to 20, one
// fixed text each, three for codes 1 and 3) and the VAT rate a warehouse line
// gets under a type live at class level, for the host to use without a field.
#pragma once

#include <string>
#include <string_view>

#include "fields/PoleZwijane.h"

namespace kad {

class PoleTypuTransakcji : public PoleZwijane {
    KAD_CLASS(PoleTypuTransakcji)
public:
    PoleTypuTransakcji() = default;

    static constexpr int korektaPodatkuNaliczonegoSrodkiTrwale = 14;
    static constexpr int korektaPodatkuNaliczonegoOdPozostalychNabyc = 15;
    static constexpr int korektaPodatkuNaliczonegoArt89bUst1 = 17;
    static constexpr int korektaPodatkuNaliczonegoArt89bUst4 = 18;
    static constexpr int mechanizmPodzielonejPlatnosci = 20;

    // "" for a value that is no code; a kind below 0 or NIL counts as 0.
    static std::string typTransakcji(const Value& nTyp, const Value& nRodzajRejestru = {});
    // The code of a text compared exactly, nothing trimmed; 0 for any other text.
    static int kodTypu(std::string_view text);
    // NIL rate: STAWKA_VAT of the selected record; NIL type 0; NIL kind three blanks.
    static Value stawkaVAT(const Value& nStawka = {}, const Value& nTyp = {}, const Value& cDokument = {});

    static constexpr double kLista = 300;

    // (parent, position, size); the caller's pairs are moved to make room for the list.
    Value init(Args& a);
    // (help text id); the list is built when a register kind is set already.
    Value create(Args& a) override;
    Value disable(const Value& lWyczysc = {});
    Value ustawTypTransakcji(const Value& nTyp, const Value& lNotify = {});
    Value pobierzTypTransakcji() const;
    Value ustawRodzajRejestru(const Value& nRodzaj, const Value& lNotify = {});
    Value ustawMagazyn(const Value& lMagazyn);
    Value wszystkie(const Value& lNieokreslona = {});
    Value zmianaTypuTransakcji();

    Value nazwaUsl;

private:
    Value odswiezPozycje(const Value& lNotify);

    Value nRodzajRejestru;
    Value lMagazyn;
};

}  // namespace kad
