// PoleDefinicji: a code chosen from a definition list file of the core folder;
// each item shows the code, " - " and the name, and the value is the item's
// first characters, as many as the file's code length.
#pragma once

#include <string>
#include <unordered_map>

#include "fields/PoleZwijane.h"

namespace kad {

class PoleDefinicji : public PoleZwijane {
    KAD_CLASS(PoleDefinicji)
public:
    PoleDefinicji() = default;

    // (help text id, definition name)
    Value create(Args& a) override;
    Value addItem(const Value& kod, const Value& nazwa);
    Value PobierzDana() const;
    Value UstawDana(const Value& kod);

    Value nDlugoscKodu{0};

private:
    int length() const { return static_cast<int>(nDlugoscKodu.toNumber(0)); }
    // The last item of each code as UstawDana compares them, kept in step with the list.
    const std::unordered_map<std::string, int>& codes();

    std::unordered_map<std::string, int> lastOfCode_;
    std::size_t codedItems_ = 0;
    int codesLength_ = -1;
};

}  // namespace kad
