// Przegladarka: the grid over an in-memory list of rows. Each row of aArray
// is an array (cells by element index) or an object (cells by member name);
// nPos is the current row. The grid's navigation callbacks walk aArray, so
// the stripes, the cursor, the footers and type-to-search of the program
// browse work on the list. Columns get multi-line headings and sort buttons,
// a click on a heading sorts the rows in place, typed text jumps to a row or
// filters the rows, and a page strip can show a long list page by page.
#pragma once

#include "browse/XbpCustomBrowse.h"

namespace kad {

class Przegladarka;
struct FilterHold;

class Przegladarka : public XbpCustomBrowse {
    KAD_CLASS(Przegladarka)
public:
    Przegladarka() = default;

    Value init(Args& a);
    Value create(Args& a) override;
    using XbpCustomBrowse::create;

    // Rows and the row walkers; none of the walkers repaints.
    Value rows() const;
    Value wiersz();
    // An assignment from outside the class: a later filter takes a fresh snapshot.
    void setArray(const Value& rows);
    Value skip(const Value& n);
    Value setLeftFrozen(const Value& aKolumny = {});
    Value odswiez();
    // The refresh an owner asks for after changing rows (sent by name, and
    // called by the editable browses): the filter then searches the rows as
    // they stand. The browse's own repaints call the grid's RefreshAll.
    Value RefreshAll(bool lRedraw = true);
    Value oproznij();
    Value skoczNaPoczatek();
    Value skoczNaKoniec();
    Value idzNaKoniec();
    Value koniec() const;
    Value nastepnyWiersz();
    virtual Value iloscWierszy();
    Value numerWiersza() const;
    Value idzDo(const Value& n);
    Value iterateRows(const Value& block) override;

    // Columns and their headings.
    Value addColumn(Args& a);
    Value delColumn(const Value& nKolumna);
    Value lastColumn();
    Value ustawNaglowek(const Value& nKolumna, const Value& cNaglowek);
    Value hideColumn(const Value& nKolumna);
    Value showColumn(const Value& nKolumna);
    // The one-line name of a heading: "-" CR joins, other CRs are blanks, "#" goes.
    static std::string oneLineName(const Value& cNaglowek);
    // The heading with CRs put in place of blanks until it has n lines.
    static std::string splitHeading(std::string text, int n);

    // Widths.
    Value przeskaluj(const Value& nKolumna = {}, const Value& lTylkoPoszerz = {});
    Value przeskalujProporcjonalnie(const Value& nKolumna = {}, const Value& lTylkoPoszerz = {});
    Value przywrocOryginalnaSzerokosc();
    Value zmienSzerokoscKolumny(const Value& oNaglowek);

    // Sorting.
    Value indeksuj(const Value& xKolumna, const Value& lPrzerysuj = {});
    Value przesortuj(const Value& lPrzerysuj = {});

    // Paging.
    Value withPaging(const Value& bRefresh);
    Value IsPaging() override { return Value(lPaging); }
    Value PageSize();
    Value page() const;
    Value setPage(const Value& n);
    Value ustawPager(const Value& nStrona, const Value& nRozmiar, const Value& nIlosc);
    Value wlaczPaging();
    Value wylaczPaging();
    Value wholeSize();
    Value setWholeSize(const Value& aSize, const Value& lPaint = {});
    Value setWholePos(const Value& aPos, const Value& lPaint = {});

    // Keys and the quick search.
    Value keyboardKey(const Value& nKey, const Value& mp2 = {});
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value scan() override;

    // Counting and summing, copying, and the context menus.
    Value przeliczIloscPozycji();
    Value sumuj(const Value& nKolumna);
    Value columnRbDown(const Value& aPos, const Value& aRowCol);
    Value headerRbDown(const Value& aPos, const Value& oColumn);
    Value headerItemSelected(const Value& nItem, const Value& oColumn);
    Value MenuOdkryj(const Value& nItem);
    Value kopiuj(const Value& nKolumna, const Value& nWiersz = {});
    Value eksportuj();
    Value drukuj();

    // The shared values of the class.
    static Value presParam();
    static Value sortPicture(int n);

    // Members, in the order the class declares them.
    ArrayRef aPrzyciskIndeksowania;
    ArrayRef aDlugosc;
    ArrayRef aTekst;
    Value aArrayNotFiltered;
    Value oPager;
    ArrayRef aNaglowekOryginalny;
    bool lPaging{};
    Value aArray;
    Value aPustyWiersz;
    Value bScan;
    Value nWiersze;
    bool autoSplitHeader{};
    Value upDate;

protected:
    void onDestroy() override;

private:
    std::size_t length() const;
    int lines() const;
    Value heading(int n);
    Value columnAt(int n);
    // Sizes a column the way create and a late addColumn do; answers its width.
    double sizeColumn(int n, bool scaleMinimum);
    void placeSortButton(const Value& button, const Value& head);
    Value makeLabel(const Value& head, double y, const std::string& caption);
    Value fitWidths(const Value& nKolumna, const Value& lTylkoPoszerz, bool withFrozen);
    void sortRows(const Value& key);
    bool pressButton(bool add);
    void filter();
    void jump();
    // The filter's folded text of the rows' keyed cells, kept with the
    // snapshot it was made from (PrzegladarkaSearch.cpp).
    struct FoldedKeys;
    std::shared_ptr<FoldedKeys> folded_;
    void foldKeys(const ArrayRef& all, const std::vector<Value>& keys);
    // The room of the filter's last result once nothing else holds it: the
    // next result is made in it rather than in memory the system must clear.
    std::vector<Value> spareRows_;
    // The snapshot's rows as it was taken: the filter's results share this
    // hold to keep their rows (PrzegladarkaSearch.cpp).
    std::shared_ptr<const FilterHold> heldRows_;
    void showFiltered(Value rows);
    // The place among the columns of a column, or of its heading; 0 for none.
    int columnNumber(const Value& oColumn);
};

}  // namespace kad
