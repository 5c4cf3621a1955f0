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
};

}  // namespace kad
