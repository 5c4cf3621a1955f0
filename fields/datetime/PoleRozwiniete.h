// PoleRozwiniete: an always-open list box as a field. Its value is the position
// of the chosen item; the text can be set and read; Enter moves on as Tab.
#pragma once

#include "scaling/XbpListBoxScalable.h"

namespace kad {

class PoleRozwiniete : public XbpListBoxScalable {
    KAD_CLASS(PoleRozwiniete)
public:
    PoleRozwiniete() = default;

    // (parent, position, size)
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value PobierzDana() const;
    Value PobierzZawartosc() const;
    Value UstawDana(const Value& position);
    Value ustawZawartosc(const Value& text);
    Value Wymagane();
};

}  // namespace kad
