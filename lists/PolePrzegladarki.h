// PolePrzegladarki: the field whose value is chosen from a table of the data
// dictionary (DBF or SQL). A 20-pixel button strip at its right end opens a
// hidden pop-up with a search line over a browse of the table. In choice mode
// it holds a whole row and reports its return column; in dictionary mode it
// holds its own text and the pop-up only helps to fill it. The value
// protocol, construction and geometry, the source and the pop-up are here; a
// lookup's keys, focus, search and record actions go in further files of the
// same class.
#pragma once

#include <string>
#include <vector>

#include "fields/PoleNieedytowane.h"
#include "scaling/XbpSleScalable.h"

namespace kad {

class PolePrzegladarki : public PoleNieedytowane {
    KAD_CLASS(PolePrzegladarki)
public:
    PolePrzegladarki() = default;

    static constexpr double kPasek = 20;  // the button strip beside the logical width
    static constexpr int kBitmapaOtwarcia = 117;

    // The SQL text that opens the source with one row (the TOP 1 is tagged,
    // so the SQL manager can replace it for a page).
    static std::string tekstSql(const std::string& plik, const std::vector<std::string>& pola,
                                const std::string& beginTag, const std::string& endTag, const std::string& rok,
                                const std::string& porzadek);

    // Construction and geometry.
    Value init(Args& a);
    Value create(Args& a) override;
    Value destroy() override;
    Value currentSize() const override;
    Value setSize(const Value& size = {}, const Value& lPaint = {});
    Value setPos(const Value& pos, const Value& lPaint = {});
    Value setPosAndSize(const Value& pos, const Value& size = {}, const Value& lPaint = {});
    Value inner(const Value& on);
    Value innerRead() const { return Value(oInner.isObject()); }
    Value Wymagane();
    Value PrzeskalujProporcjonalnie(const Value& nColumn = {}, const Value& lKeepWider = {});

    // The value protocol.
    bool Slownik() const;
    Value PobierzDana();
    Value PobierzOstatni() const { return xOstatni; }
    bool BrakWartosci();
    Value UstawDana(Args& a);
    Value UstawPierwszy(Args& a);
    Value enable(const Value& on = {});
    Value disable();
    Value show() override;
    Value hide() override;

    // The text-field protocol, the inner editor's while there is one.
    Value getData();
    Value setData(const Value& data);
    Value editBuffer();
    Value queryMarked();
    Value setMarked(const Value& marks);

    // The source and the pop-up.
    Value Workspace() const;
    Value setWorkspace(const Value& n);
    bool IsSql() const;
    Value ensureWorkspace();
    Value Open();
    Value EnsureOpen();
    Value PozwalajZawszeSzukacPoWszystkichZnakach(const Value& lAllow = {});
    Value OknoSetInputFocus();

    // The search: the source narrowed to the rows matching cText; lSearch
    // (true when omitted) for the pop-up, false for an exact value.
    Value UstawFiltr(const Value& cText, const Value& lSearch = {});

    // One lookup: opened (silently with lShow false), ended with or without a
    // choice, kept open behind an edit window while Zablokowane.
    Value Przegladaj(const Value& lShow = {}, const Value& lFresh = {}, const Value& lFilter = {});
    Value Wyjdz(const Value& lChoose = {}, const Value& lFocus = {});
    Value OknoKillDisplayFocus();
    Value OknoSetDisplayFocus();
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value KlawiaturaPola(const Value& key);
    // The search line's key callback runs before the line edits its text: it
    // takes the keys that move or act, and leaves the rest to filter the list
    // once the line has applied them (`PoEdycjiPola`).
    bool KlawiszPola(const Value& key);
    void PoEdycjiPola();
    Value KlawiaturaPrzegladarki(const Value& key);
    // The focus is in the pop-up's browse (or a part of it) or its search line,
    // whose own key callbacks see every key first.
    bool fokusWLiscieLubWierszu() const;

    // The record actions through the host's blocks and edit windows.
    Value dodaj();
    Value popraw();
    Value usun();
    Value klonuj();
    Value PrzegladarkaSetInputFocus();

    // Members, in the order the class declares them.
    Value oInner;
    Value aSize;
    Value aPustyRekord;
    Value oPager;
    bool lPozwalajZawszeSzukacPoWszystkichZnakach{};
    Value nWorkSpace;
    Value xOstatni;
    Value Filtr;
    Value aBrowsable;
    Value aDataLink;
    Value aAlign;
    Value lPaging;
    Value oBgColorPola;  // the member oBgColor: the base field's hidden one has the C++ name
    Value WymuszajSlownik;
    Value WymuszajWybor;
    Value Zablokowane;
    Value Przycisk;
    Value Ostatni;
    Value aOstatniRekord;
    Value PrzyciskAktywuj;
    Value PrzyciskDezAktywuj;
    Value itemSelected;
    Value bPoUsunieciu;
    Value Plik;
    Value Pola;
    Value Opis;
    Value Dlugosc;
    Value PozycjaPowrotu;
    Value bWyswietlJako;
    Value bNowy;
    Value bKlonuj;
    Value bEdytuj;
    Value bUsun;
    Value Rekord;
    Value Okno;
    Value Panel;
    Value Pole;
    Value Przegladarka;

protected:
    Value me() { return Value(self()); }
    // The base control's own text, never the inner editor's.
    Value wlasnyTekst() const { return XbpSleScalable::getData(); }
    // The change notification: (value, stored previous value, field).
    void powiadom();
    // A lookup narrowed to the edit text and closed on its first row, when the
    // class has the lookup's steps.
    void wybierzPierwszy();

private:
    bool filtrujPoEdycji_ = false;
    void zrodloNieOtwarte();
    // The columns the search looks into (1-based): all shown and searchable
    // ones in search mode, the return column alone in exact mode.
    std::vector<std::size_t> kolumnySzukania(bool search) const;
    // The page keys of a paged source and the record-action keys; true when taken.
    bool stronicuj(int64_t key);
    bool akcja(int64_t key);
    // An add or edit block run on the pop-up's area, or on an area of its own
    // for an SQL source (the table, or the `sql` query when given).
    void otworzOkno(const Value& block, const std::string& sql);
    // The steps of Open.
    void utworzOkno(double w);
    void utworzPoleSzukania(const Value& area, double w);
    Value utworzPrzegladarke(const Value& area, double w);
    void dodajKolumny();
    double dopasujSzerokosc(double w);
    void dodajPrzyciski(double W);
};

}  // namespace kad
