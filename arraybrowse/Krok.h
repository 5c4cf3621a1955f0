// Krok: the one step object of a wizard window. It is not one step of the
// chain but the place where the step now shown lives: at every Next or Back
// it is read, recorded in the history, cleared and filled again by a building
// callback of the host. Steps are laid out on a row grid measured down from
// the top of the window's drawing area (row r at H - 80 - 20 * (r - 1)).
// Building and drawing are in Krok.cpp, navigation, history, keys and focus
// in KrokNawigacja.cpp.
#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Krok : public virtual Object {
    KAD_CLASS(Krok)
public:
    Krok() = default;

    static constexpr double kKeyboardEvent = 1048580;

    // Values of the step's fields (private by name).
    Value PrzeczytajPola();
    void UzupelnijPola(const Value& aDane);
    Value PobierzDanaZ(const Value& oPole);
    void UstawDanaW(const Value& oPole, const Value& xWartosc);

    // (oOkno, lZachowujHistorie = false)
    Value init(Args& a);
    void setInputFocus();
    Value dodajElement(const Value& oKontrolka);
    Value dodajRozkaz(const Value& bRozkaz);
    Value dodajLinie(const Value& cTekst, const Value& nIkona = {});
    void dodajOpis(const Value& cOpis, const Value& nOpis = {});
    Value dodajOpcje(const Value& aTeksty, const Value& aKlawisze = {}, const Value& nWybrana = {});
    Value dodajTakNie(const Value& cTak = {}, const Value& cNie = {}, const Value& nTakKlawisz = {},
                      const Value& nNieKlawisz = {});
    Value dodajPole(const Value& oPole);
    Value dodajDoPol(const Value& xNazwa, const Value& oPole);
    Value ustawDalej(const Value& bDalej, const Value& bPrzedDalej = {});
    Value ustawObecny(const Value& bObecny);
    Value ustawKoniec();
    Value ustawBezPowrotu();
    Value ustawBezAnulacji();
    Value ustawID(const Value& cID);
    Value ustawGdyOtwarty(const Value& bGdyOtwarty);
    Value ustawNie();
    Value ustawTak();
    Value dozor(const Value& cID, const Value& cNazwa = {}) const;
    Value utworz();
    Value zniszcz();
    Value dalej();
    Value wstecz();
    bool handleEvent(const Value& nEvent, const Value& xParametr);
    void usunHistorie();
    double Wielkosc() const;
    double IleLinii() const { return nLinia; }
    double ileLin() const;
    Value UstalOpcje(const Value& n);
    Value WybierzOpcje(const Value& n);
    void resize();

    // The step's value now (what dalej and wstecz read).
    Value wartosc();
    // Writes a recorded value back into the step just built.
    void przywroc(const Value& v);
    // The wizard window, while it lives.
    Value okno() const;

    // Members, in the order the class declares them.
    Value xOkno;
    Value cID;
    std::weak_ptr<Object> oOkno;
    Value aElement;
    Value aMakro;
    double nLinia = 1;
    Value aLinia;
    Value aIkona;
    Value bPrzedDalej;
    Value cOpis;
    double nOpis = 0;
    Value bDalej;
    Value bObecny;
    Value bGdyOtwarty;
    bool lKoniec = false;
    bool lBezPowrotu = false;
    bool lBezAnulacji = false;
    Value aHistoria;
    double nHistoriaKrok{};
    bool bZachowujHistorie = false;
    Value nTakKeyCode;
    Value nNieKeyCode;
    Value aOpcjeKeyCode;
    Value nKrokAktywowany;
    Value bZniszcz;
    Value aNapisLinia;
    Value tak;
    Value nie;
    Value oPole;
    Value aPola;
    Value aOpcje;

private:
    Value area() const;
    Value button(int n) const;
    // y of the bottom edge of row r.
    double row(double r) const { return Wielkosc() - 80 - 20 * (r - 1); }
    Value checkBox(double y, const Value& caption);
    // Runs a callback of the host; an error is reported and the window is brought back.
    bool guardedRun(const std::function<void()>& fn);
};

}  // namespace kad
