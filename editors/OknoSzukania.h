// OknoSzukania: the small modal dialog in which the user looks for a text in
// one column of a record list. Searching moves the list's work area to the
// next row whose chosen criterion contains the text, wrapping round at the end
// of the order; a paged SQL browse is paged through its query instead. The
// last text and criterion stay for the next dialog of the run.
#pragma once

#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class Compiled;

class OknoSzukania : public OknoModalne {
    KAD_CLASS(OknoSzukania)
public:
    OknoSzukania() = default;

    // (criterion expressions, criterion names, work area)
    Value init(Args& a);
    bool Znajdz();
    // Row test on the selected work area; `tekst` is already lower-cased and trimmed.
    bool ZnajdzWWierszu(const std::string& tekst, const std::string& kryterium);

    // Hidden.
    Value nWorkSpace;
    Value aNazwa;
    // Exported.
    Value Pole;
    Value Kryterium;

private:
    bool pasuje(const std::string& tekst, const std::string& kryterium, const Compiled& wyrazenie);
    void przeszukajWiersze(const std::string& tekst, const std::string& kryterium);
    void przeszukajStrony(const Value& przegladarka, const std::string& tekst, const std::string& kryterium);
    Value me() { return Value(self()); }
};

}  // namespace kad
