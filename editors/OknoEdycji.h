// OknoEdycji: the modal window in which one record of a table is edited, the
// template every record editor of the host derives from. The host's subclass
// creates, fills, checks, compares and writes the fields through the hooks
// (TworzPola, WypelnijPola, PolaWypelnione, SaZmiany, ZapiszZmiany and, for
// SQL tables, IstniejeKluczSql); the window supplies OK and Cancel, the record
// section that keeps two workstations off one record, the unique-key check
// inside the key section, moving between records with the save question, the
// "Wprowadź kolejny" box and the callbacks through which the opener refreshes.
// A C++ subclass overrides the hooks as virtual methods; the window calls them
// by name, so a subclass made by name is served the same way.
#pragma once

#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class OknoEdycji : public OknoModalne {
    KAD_CLASS(OknoEdycji)
public:
    OknoEdycji() = default;

    // (title, work area, record number, browse it was opened from)
    Value init(Args& a);
    Value destroy() override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;

    // The hooks. The five without a body answer nothing here.
    virtual Value ZapiszZmiany() { return {}; }
    virtual Value SaZmiany() { return {}; }
    virtual Value TworzPola() { return {}; }
    virtual Value PolaWypelnione() { return {}; }
    virtual Value WypelnijPola(const Value& kolejny = {}) {
        (void)kolejny;
        return {};
    }
    virtual Value IstniejeKluczSql();
    virtual void recAppend();

    Value wp(const Value& kierunek = {});
    Value Ok();
    Value Anuluj();
    Value NowyOK();
    Value NowyAnuluj();
    Value EdycjaOK();
    Value EdycjaAnuluj();
    bool IstniejeKlucz(const Value& rekord = {});
    void WylaczPrzyciskiPoruszania();
    void wylaczPrzyciskAnuluj();
    void ustawWprowadzKolejny();
    bool wprowadzKolejny();
    Value indeks();
    void nieprawidlowePole(const Value& komunikat, const Value& pole);
    void organizujPrzyciski();
    void ustawFocus(const Value& n);

    // The record section's name for a key value, as it is entered and left.
    static std::string nazwaSekcjiRekordu(const Value& klucz, const std::string& alias);
    static std::string nazwaSekcjiKlucza(const std::string& alias);
    // A record number that means a new record: 0 or none.
    static bool isNumber0(const Value& v) { return v.isEmpty() || (v.isNumber() && v.asNumber() == 0); }

    // Hidden.
    bool delayDestroy = false;
    Value aPrzyciskiPoruszania;
    Value cTabela;
    Value oWprowadzKolejny;
    // Protected.
    Value Zrodlo;
    bool Poruszanie = true;
    bool MoznaWprowadzicKolejny = false;
    double PozycjaKlucza = 1;
    double NumerIndeksu = 1;
    bool KluczPowtarzalny = false;
    double PierwszePole = 1;
    Value bIndeks;
    Value cKluczIstnieje;
    // Exported.
    bool lUkryj = false;
    Value bNaKoniec;
    Value bNaOK;
    Value bNaAnuluj;
    Value bPoZapisie;
    Value WorkSpace;
    Value Rekord;
    Value Pole;
    Value Dodatek;
    Value Przycisk;
    Value Rozmiar;
    Value WewnetrznyZbior;
    Value BylaWartoscPolaKluczowego;
    Value cSekcjaRekordu;

    // A record this window appended whose write failed: reused by the next OK,
    // taken for the window's own by the key check, deleted when the window
    // ends without saving it. 0 when there is none.
    double nDopisany = 0;

private:
    // The last key check could not be made: the SQL hook gave no condition.
    bool brakWarunku_ = false;
    Value me() { return Value(self()); }
    void wybierz();
    bool wejdzDoSekcjiRekordu();
    void opuscSekcjeRekordu();
    void przypnijPrzyciski(bool edycja);
    void zbudujPrzyciskiPoruszania();
    double bottomLeftEdge();
    double buttonRowWidth();
    void widenForBottomRow();
    void ustawOdswiezanieSql();
    void usunDopisany();
    // identyfikatorDostepny, ZapiszZmiany and, when the write failed, cofnijIdentyfikator.
    bool zapisz();
    // Enters the key section `klucz` and checks the key; false, with the
    // section left and the user told, when the key is taken or not checked.
    bool kluczWolny(const Value& klucz);
    bool stworzony() const;
    bool czyMetoda(const char* name);
    Value wartoscKlucza();
    static bool AllTrimmedEmpty(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
};

}  // namespace kad
