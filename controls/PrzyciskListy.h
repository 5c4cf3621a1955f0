// PrzyciskListy: the small button beside a code field that opens the list of
// codes and names read from a definition list file ("Definicje\<list>.xml"
// in the core folder). Down in the field opens it as well; choosing a row
// writes its code into the field and gives the field the focus back. The
// file is read anew at every opening.
#pragma once

#include "controls/ProstyPrzycisk.h"

namespace kad {

class PrzyciskListy : public ProstyPrzycisk {
    KAD_CLASS(PrzyciskListy)
public:
    PrzyciskListy() = default;

    static constexpr int kPicture = 58;

    // {{code, name}, ...} in file order.
    Value pobierzZPliku();
    // (parent, position, list name)
    Value init(Args& a);
    void otworz();
    void ustawPole(const Value& oPole);
    void ustawWartosc(const Value& code);
    void powrotDoPola();

    // Hidden by name.
    double nDlugoscKodu = 0;
    Value cPlik;
    Value oPole;
};

}  // namespace kad
