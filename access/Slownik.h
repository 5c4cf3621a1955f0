// Slownik: a keyword dictionary over a reference table of the data
// dictionary. It finds the key whose value text has the same words as a given
// text (order, letter case, spacing and listed noise words not mattering), a
// key's value text and a further column of a key's row. The rows are read once,
// when it is made; nothing is written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class SlownikWiersz;

class Slownik : public virtual Object {
    KAD_CLASS(Slownik)
public:
    Slownik() = default;

    void Init(const std::string& cDefinition, const Value& aSkip);
    std::string ZnajdzKlucz(const std::string& cText) const;
    std::string ZnajdzWartosc(const std::string& cKey) const;
    Value ZnajdzKolumne(const std::string& cKey, const std::string& cColumn) const;

    // Hidden by name.
    std::string Pomin(const std::string& cText) const;
    std::vector<std::string> Podziel(const std::string& cText) const;

private:
    std::vector<std::string> skipEntries() const;
    // Each row's value text with the skip list applied, framed by spaces.
    const std::vector<std::string>& framedRows() const;

    std::vector<std::shared_ptr<SlownikWiersz>> aRows;
    Value aPomijaj;  // the caller's array itself, or NIL

    // The searches' own memory (one thread uses a dictionary).
    mutable std::vector<std::string> cacheRows_, cacheEntries_;
    mutable bool cacheSkipping_ = false, cacheValid_ = false;
};

}  // namespace kad
