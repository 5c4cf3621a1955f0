// PrzegladarkaKreatorOkno: a small modal form of linked fields. The host puts
// its own controls on it and registers each as a named field with links to
// its neighbours and a save callback; the form adds OK and Anuluj, moves the
// focus along the links with the arrows and through a ring of the fields and
// buttons with Tab, and on OK runs every save callback and closes. The form
// itself never reads or stores a value.
#pragma once

#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class PrzegladarkaKreatorOkno : public OknoModalne {
    KAD_CLASS(PrzegladarkaKreatorOkno)
public:
    PrzegladarkaKreatorOkno() = default;

    static constexpr double kKeyboardEvent = 1048580;

    // (aRozmiar, cTytul)
    Value init(Args& a);
    void activate();
    // The form's key table: true when it dealt with the event.
    bool handleEventByName(const Value& nEvent, const Value& mp1);
    void Zapisz();
    Value dodajPole(const Value& oPole, const Value& cNazwa = {}, const Value& bAutoZapis = {});
    Value znajdzPole(const Value& xKlucz) const;

    Value aPola;
    Value aPrzyciski;

private:
    void tab(bool forward);
    bool arrow(const char* link);
    Value fieldControl(std::size_t i) const;
};

}  // namespace kad
