// ProstaPrzegladarka: the browse of one database table or one SQL query, the
// grid of every record list window. It opens its table in a work area of its
// own (an SQL query first as a one-row placeholder), hears every change made
// through any work area of that table, and builds its columns with
// multi-line headings, per-column rights and sort buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browse/XbpCustomBrowse.h"

namespace kad {

class ProstaPrzegladarka;

class ProstaPrzegladarka : public XbpCustomBrowse {
    KAD_CLASS(ProstaPrzegladarka)
public:
    ProstaPrzegladarka() = default;

    Value init(Args& a);

    // The text the browse opens: a query gets a tagged "TOP 1" after SELECT
    // (and after a leading DISTINCT or ALL), an SQL table name becomes a
    // tagged one-row SELECT, anything else is opened unchanged.
    static std::string openingText(const std::string& query, bool isSql, const std::string& beginTag,
                                   const std::string& endTag);

    Value AddColumn(Args& a);
    Value DelColumn(const Value& n);
    Value SetLeftFrozen(const Value& aColumns = {});
    Value ustawNaglowek(const Value& nColumn, const Value& cText);

    Value workspace() const { return WorkSpace; }
    Value setWorkspace(const Value& n);
    Value Odswiez();
    Value zarejestrujPrzegladarke();
    static void zarejestrujWorkSpace();
    Value notify(const Value& nEvent, const Value& nMessage);
    Value destroy() override;

    Value RefreshAll(const Value& where = {}, const Value& orderBy = {}, const Value& flag = {}, const Value& force = {});
    Value scan() override;
    Value IsPaging() override { return Value(lPaging); }
    Value PageSize();

    // The LIKE pattern of a typed text: quotes doubled, wildcards added unless typed.
    std::string pattern() const;

    Value Indeksuj(const Value& what = {}, const Value& lRefresh = {}, const Value& third = {});
    Value zmienSzerokoscKolumny(const Value& heading);
    Value ResizeColumns();
    Value przeskalujProporcjonalnie(const Value& nColumn = {}, const Value& lOnlyWhenFits = {});

    // Cell and column tools, and the context menus of the cells and headings.
    Value ImportujNadpisujacWgKlucza(const Value& cField);
    Value pokazAutora();
    Value kopiuj(const Value& nColumn, const Value& nRow = {});
    Value sumuj(const Value& nColumn);
    Value NaglowekRbDown(const Value& aPos, const Value& oHeading);
    Value MenuItemSelected(const Value& nItem, const Value& oHeading);
    Value MenuOdkryj(const Value& n);
    Value KolumnaRbDown(const Value& aPos, const Value& aCell);

    // Paging, positions, the keyboard and the row walkers.
    Value MaintainPosition(const Value& id = {});
    // Shows the page from its first row with the cursor n rows below it
    // (protected by name).
    virtual Value goToRowPos(int n);
    Value wlaczPaging();
    Value wylaczPaging();
    Value page() const;
    Value setPage(const Value& n);
    // The key handler; what the GUI's own keyboard entry receives goes here too.
    Value keyboardKey(const Value& key, const Value& mp2 = {});
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value iterateRows(const Value& block) override;
    Value przeliczIloscPozycji();
    Value skoczNaKoniec();
    Value skoczNaPoczatek();
    Value koniec();
    Value nastepnyWiersz();
    Value iloscWierszy();
    Value numerWiersza();
    Value idzDo(const Value& n);
    Value pozycja();
    Value idzDoPozycji(const Value& position);
    Value pozycjaPoczatkowa(const Value& position);
    // Geometry, focus and the search bar: the area the window gives the
    // browse holds the grid and, above it, the page strip and the search bar.
    bool IsBar() const { return lPaging || lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania; }
    Value wholeSize();
    Value setWholeSize(const Value& size, const Value& paint = {});
    Value setWholePos(const Value& pos, const Value& paint = {});
    void resize(const Value& oldSize, const Value& newSize) override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value ItemMarked(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value setSearchBar(const Value& enable);
    Value pozwalajZawszeSzukacPoWszystkichZnakach(const Value& flag = {});
    Value odswiezMinimalnaLiczbeZnakow();
    // The text of the search bar for a typed text and a minimum.
    static std::string minimumText(std::size_t typed, double minimum);
    Value handleSzukaj(const Value& nKey) override;

    // The registry of live table browses and the two sort pictures.
    static ArrayRef registry();
    static Value sortPicture(int n);

    // Members, in the order the class declares them.
    Value nPozycjaPoczatkowa;
    bool lPozwalajZawszeSzukacPoWszystkichZnakach = false;
    bool lPaging = false;
    bool lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania = false;
    Value oStatic;
    bool lSupressRefresh = false;
    bool lRefresh = true;
    bool lIsSQLTable = false;
    bool lSkoczNaKoniec = false;
    Value bDbLocate;
    Value cPlik;
    Value cWhere;
    Value cOrderBy;
    Value oPager;
    Value cNazwaPliku;
    Value aImportujNadpisujacWgKlucza;
    ArrayRef aPrzyciskIndeksowania = makeArray();
    int Wiersze = 1;
    Value Plik;
    bool lOdswiez = true;
    Value bOnReIndex;

private:
    Value tag(const char* message, const Value& text, const char* name);
    std::string tagged(const char* name, const std::string& contents);
    // Hooks of the search bar and the search window, when the class has them.
    void sendIfAnswered(const char* message);
    std::string headingLayout(const std::string& text) const;
    // The steps of AddColumn.
    Value headingBlock(std::function<Value(const Value& me, Args&)> body);
    bool mayShowColumn(const Value& caption);
    Value newColumn(const Value& block, const Value& kind, int align, const Value& at);
    Value addCaption(const Value& head, const std::string& text);
    double columnWidth(const Value& width, const Value& head);
    void hookHeading(const Value& head);
    void keepColumn(const Value& at, double width, const std::string& caption, const Value& sortKey,
                    const Value& typeLetter);
    void addSortMark(const Value& head, const Value& at, const Value& sortKey);
    // Moves the page strip and the search bar to their places above a grid at pos.
    void placeBar(const Value& pos, double wholeHeight, const Value& paint);
    Value heading(int n);
    // The column whose heading cell group that is (first match), or 0.
    int columnOfHeading(const Value& oHeading);
    // A point within `oPart` (a heading, a data area) as a point within the browse.
    Value inBrowse(const Value& aPos, const Value& oPart);
    // Paging and positions.
    bool holdsPlaceholder();
    Value holdingWindow() const;
    Value gridKeyboard(const Value& key, const Value& mp2);
    bool pressButton(int64_t code);
    void showRowOfPage();
    void locateId(const Value& id);
    // Fitting the columns to the width: their widths, the width they
    // have to fill, whether they fill it, and the widest column giving way.
    std::vector<double> szerokosci();
    double dostepnaSzerokosc(const std::vector<double>& widths);
    bool wypelniaja();
    void zrobMiejsce();
    // How many columns there were when they last filled the width; 0 when they did not.
    int nKolumnWypelniajacych_ = 0;
    static constexpr double kNajwezszaKolumna = 30;
};

}  // namespace kad
