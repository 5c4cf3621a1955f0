// PoleZOpisem: a text field that carries, besides its value, a longer
// description edited in a pop-up laid over the field: a button in the field
// (or Up, Down) opens it; its top line mirrors the field and its memo holds
// the description. Enter, Esc, the close button, a click on the top line and
// leaving the pop-up for another window close it.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PoleZOpisem : public PoleTekstowe {
    KAD_CLASS(PoleZOpisem)
public:
    PoleZOpisem() = default;

    static constexpr int kWysokosc = 204;

    // (parent, position, size, length)
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    Value destroy() override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value disable();
    Value enable(const Value& lEnable = {});
    Value Przegladaj();
    Value Wyjdz();
    Value KlawiaturaPrzegladarki(const Value& nKey);

    Value opis;
    Value PrzyciskAktywuj;
    Value PrzyciskDezAktywuj;
    Value itemSelected;
    Value Okno;
    Value Pole;
    Value Przegladarka;

private:
    Value aSize;

    bool open() const;
    // A block that closes the pop-up while it is open; it holds the field weakly.
    Value closer();
    Value me() { return Value(self()); }
};

}  // namespace kad
