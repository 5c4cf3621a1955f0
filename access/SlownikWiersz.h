// SlownikWiersz: one row of a keyword dictionary (Slownik): its key and value
// text without blanks at their ends, the value's words as the dictionary split
// them, and the row's further columns as {name, value} pairs. Made only by
// Slownik; its class function is not exported.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class SlownikWiersz : public virtual Object {
    KAD_CLASS(SlownikWiersz)
public:
    SlownikWiersz() = default;
    SlownikWiersz(const std::string& key, const std::string& value, std::vector<std::string> words, Value columns);

    std::string cKlucz;
    std::string cWartosc;
    std::vector<std::string> aWartosci;
    Value aKolumna;  // array of {column name, value}
};

}  // namespace kad
