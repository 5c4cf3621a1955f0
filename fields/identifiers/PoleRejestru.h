// PoleRejestru: the VAT register kind field. The kinds themselves (0 to 13, and
// the groups a filter offers) live at class level, so that the host names,
// groups and filters kinds without making a field.
#pragma once

#include <string>

#include "fields/PoleZwijane.h"

namespace kad {

class PoleRejestru : public PoleZwijane {
    KAD_CLASS(PoleRejestru)
public:
    PoleRejestru() = default;

    static constexpr int liczbaRejestrow = 13;

    // The table row of a kind or a group ({key, names, descriptions}), NIL when none.
    static Value rejestr(const Value& xRejestr);
    static std::string nazwa(const Value& xRejestr);
    static std::string opis(const Value& xRejestr);
    // A condition selecting the records of the given kinds, for the table engine or SQL.
    static std::string filtr(const Value& xRejestr, bool lSql = false);

    // NIL reads REJESTR of the selected record; a value that is no number is no kind.
    static bool dostawaTowarowIUslug(const Value& nRejestr = {});
    static bool nabycieZwiazaneZCzynnosciamiOpodatkowanymi(const Value& nRejestr = {});
    static bool nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(const Value& nRejestr = {});
    static bool nabycieZwiazaneZCzynnosciamiZwolnionymi(const Value& nRejestr = {});
    static bool nabycieSrodkowTrwalych(const Value& nRejestr = {});
    static bool nabycieTowarowIUslugPozostalych(const Value& nRejestr = {});

    // (parent, position, size)
    Value init(Args& a);
    // (help text id); the field shows the account prompt until the first build.
    Value create(Args& a) override;
    Value pobierzDana();
    Value ustawDana(const Value& xRejestr, const Value& lOdswiez = {});
    Value zmienionoRodzajRejestru();
    Value odswiez();

    Value bSamochod;
    Value bSymbol;
    Value bKsiega;
    Value bRejestr;
    Value bMoznaZmienicRodzajRejestru;
    Value bMoznaZmienicTypRejestru;
    Value lWszystkieRejestry;
    Value lFiltr;
    Value zmianaRodzajuRejestru;

private:
    int typRejestru();
    bool lSamochod();
    std::string cSymbol();
    Value nKsiega();
    bool lMoznaZmienicRodzajRejestru();
    bool lMoznaZmienicTypRejestru();

    Value nObecnyTypRejestru;
    Value lObecnyMoznaZmienicTypRejestru;
    // The group behind the filter entry of the last build and its item, 0 when none.
    Value aFiltr;
    int nFiltr = 0;
};

}  // namespace kad
