// PrzegladarkaTymczasowa: an array browse over rows its host's subclass
// builds one at a time in memory (`utworzWiersz`): the browse appends such a
// row, puts it in place of the current row or deletes the current row. A list
// without a real row keeps one placeholder row (`pustyWiersz`), so that the
// grid always has a row to show, and then counts as empty. None of the
// operations repaints: the caller refreshes the browse.
#pragma once

#include "arraybrowse/Przegladarka.h"

namespace kad {

class PrzegladarkaTymczasowa : public Przegladarka {
    KAD_CLASS(PrzegladarkaTymczasowa)
public:
    PrzegladarkaTymczasowa() = default;

    // The host's hooks.
    virtual Value pustyWiersz();
    virtual Value utworzWiersz();
    virtual Value aktualizuj();
    virtual Value wartosc();

    Value aktualizujWiersz();
    Value wstawWiersz();
    Value usunWiersz();
    Value iloscWierszy() override;
    bool jestPusta();
    Value init(Args& a);

private:
    Value hook(const char* name);
    // nPos as an index of aArray, or 0 when it names no row.
    std::size_t current() const;
};

}  // namespace kad
