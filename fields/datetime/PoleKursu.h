// PoleKursu: an exchange rate (two digits before the comma, four after) that
// can be fetched from the host's rate service for the currency and the date
// it follows on the form. Beside the rate it keeps the number and date of the
// rate table; a menu on its button fetches for several days, leads to the
// options page of the service and edits the table by hand.
#pragma once

#include "fields/PoleLiczby.h"

namespace kad {

class PoleKursu : public PoleLiczby {
    KAD_CLASS(PoleKursu)
public:
    PoleKursu() = default;

    static constexpr double kPrzycisk = 20;
    static constexpr int kDlugoscTabeli = 25;

    // The date field's value; with a second date field the earlier of the two.
    Value data() const;
    Value waluta() const;
    // (parent, position, size, currency, date field, second date field)
    Value init(Args& a);
    Value disable();
    Value enable();
    Value menu();
    Value pobierzZKalendarza();
    Value pobierz(const Value& date = {});
    Value hide() override;
    Value show() override;
    Value ustawDana(Args& a) override;
    Value ustawPoleDaty(const Value& field);
    Value pobierzZDanegoDnia();
    Value pobierzZDniaPoprzedzajacego();
    Value wszystkiePodpola() const;
    Value edytujTabele();
    Value pobierzTabele() const;
    Value ustawTabele(const Value& number);
    Value pobierzDateTabeli() const;
    Value ustawDateTabeli(const Value& date);

    Value oPrzycisk;
    Value xWaluta;
    Value oData;
    Value oData2;
    Value cTabela;
    Value dTabela;

private:
    Value me() { return Value(self()); }
};

}  // namespace kad
