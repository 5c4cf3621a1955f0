// XbpCustomBrowse: the base of every program browse. It navigates one work
// area in its controlling order (a skip that snaps to the first and last
// record), stripes its rows, marks in red the rows whose characters would not
// survive the conversion to UTF-8, keeps the per-column arrays that the
// concrete browses fill, and hears the table engine's change notifications.
// Type-to-search, summed footers and column dragging hang on hooks that the
// browses built on it fill.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/XbpBrowseScalable.h"

namespace kad {

class ExtendedThread;
class XbpCustomBrowse;

class XbpCustomBrowse : public XbpBrowseScalable {
    KAD_CLASS(XbpCustomBrowse)
public:
    static constexpr int64_t kChangeEvent = 1049600;
    static constexpr int64_t kRestabilise = 134217733;
    static constexpr double kStripe = 32890569;  // RGB 201, 222, 245

    XbpCustomBrowse() = default;

    Value init(Args& a);
    Value addColumn(Args& a);
    Value insColumn(Args& a);
    Value DrawRow(int nRow, bool lRedraw = true) override;
    Value GetData() override;
    int skipBlockIt(int n);

    // The row colour block: the one assigned, or the stripes.
    Value colorBlock();
    void setColorBlock(const Value& block);
    Value indeks() const;

    Value notify(const Value& nEvent, const Value& nMessage);
    Value notifyEnabled(const Value& lEnabled = {});
    Value footerChanged();

    // Registers the browse for the change notifications of a work area; the
    // registrations end when the browse is destroyed.
    void registerWorkArea(int area);

    // Type-to-search: the key handler, the search window and its countdown.
    // The countdown's end reaches the browse as this event, in the browse's
    // own thread: mp1 the search it ends, mp2 whether a Backspace follows.
    static constexpr int64_t kSearchEnded = 134217728 + 710;
    // A character that feeds type-to-search: in lower case, one of the search set.
    static bool inSearchSet(char c);
    virtual Value szukaj(Args& a);
    virtual Value przedluzOknoWyszukiwania();
    virtual Value handleSzukaj(const Value& nKey);
    Value oknoWyszukiwania();
    virtual Value zniszczOknoWyszukiwania(const Value& lRefresh = {});
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;

    // Hooks the browses built on this one fill (footers, dragging).
    virtual Value toggleFooter();
    virtual Value sumToFooter();
    virtual Value kolumnaSumowana(Args& a);
    virtual Value attachDrag(const Value& column);
    virtual Value headerLbDown(Args& a);
    // The protocol of the concrete browses.
    virtual Value iterateRows(const Value& block);
    virtual Value scan();
    virtual Value IsPaging();

    // Summed and computed footers; hiding, moving and dragging columns.
    Value sumRowToFooter(const Value& totals);
    Value kolumnaWyliczeniowa(const Value& cExpression);
    Value moveColumn(const Value& nColumn, const Value& nPlaces);
    Value startDrag(const Value& aPos, const Value& oPressed);
    Value cancelDrag(const Value& oColumn);
    Value endDrag(const Value& oColumn, const Value& aPos);
    Value HFLbDown(const Value& aPos, const Value& aCell);
    Value ukryjKolumne(const Value& column, const Value& lHide = {});
    Value PrzywrocKolumne(const Value& column);
    Value hideLastColumn();
    // The footer colour: rows painted in it are summary rows, left out of sums.
    static double footerColour();

    // Members, in the order the class declares them.
    Value oFooterButton;
    bool lNotifyEnabled = true;
    Value bColorBlock;
    bool isRegistered = false;
    bool lLastColumnAdded = false;
    Value aPoczatkowaKolejnosc;
    ArrayRef aOryginalnaSzerokosc = makeArray();
    ArrayRef aNaglowek = makeArray();
    ArrayRef aKolumnaSumowana = makeArray();
    ArrayRef aKolumnaSumowanaNazwa = makeArray();
    ArrayRef aKolumnaWyliczeniowa = makeArray();
    bool HasWorkSpace = true;
    Value nPos;
    Value WorkSpace;
    int nIndeks = 0;
    ArrayRef aIndeks = makeArray();
    ArrayRef colType = makeArray();
    Value oknoWyszukiwaniaValue;
    Value szukajValue;
    Value cScan;
    bool lScanOnEnterOnly = false;
    bool lFiltering = false;
    Value oThread;

protected:
    void onDestroy() override;

private:
    void selectWorkSpace() const;
    Value stripes();
    Value stripes_;  // made once: a row drawn asks for it each time
    // Footers and columns: the column a number, column or heading text names, and its number.
    std::pair<Value, int> columnNamed(const Value& column);
    int leftFrozenPlace(int n) const;
    std::string footerOf(const std::string& expression, const ArrayRef& totals);
    struct RowSum {
        Value colours;
        std::vector<std::pair<std::size_t, Value>> links;
    };
    static RowSum rowSumOf(XbpCustomBrowse& b);
    static void addRow(const RowSum& r, Array& totals);

    // Type-to-search.
    void makeCountdown();
    std::shared_ptr<ExtendedThread> countdown() const;
    // The clipboard's text without line breaks and outer blanks, NIL when that leaves nothing.
    static Value pastedText();
    void takeKeysAhead();
    void layOutSearchWindow(const Value& window);
    // The number of the search running or last run; the countdown's end names it.
    std::shared_ptr<std::atomic<int64_t>> searchRun_ = std::make_shared<std::atomic<int64_t>>(0);

    std::vector<int> registeredAreas_;
};

}  // namespace kad
