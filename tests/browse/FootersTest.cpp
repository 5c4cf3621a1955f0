// Summed and computed footers of the browse base: totals over every row,
// expressions over the named totals read back exactly, rows in the footer
// colour left out, the corner button that shows and hides the footings, the
// recomputation on the table engine's changes (a failing data link kept
// inside the browse), and the picture of a browse with its footers.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/gui/XbpBitmap.h"
#include "platform/render/Snapshot.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "scaling/ScalableControls.h"
#include "tests/browse/SummingBrowse.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::outDir;

// The low byte holds 91, the next 192 and the third 222, so red sits lowest here, while the
// picture test looks for the same colour with red highest, as 0xRRGGBB. The added 16777216 is 2 to
// the 24th, one bit above the three colour bytes.
constexpr double kFooter = 16777216 + 91 + 256 * 192 + 65536 * 222;

const std::vector<Sale> kSales{
    {"Pierwsza", 100.10, 123.12, "1 234,50"}, {"Druga", 200.25, 246.31, "10"}, {"Trzecia", 0.05, 0.06, "x"}};

// The totals as the browse adds them, row by row from nothing.
double total(double Sale::*field, const std::set<std::string>& without = {}) {
    // Floating-point sums depend on the order of the additions. The tests compare totals exactly,
    // so this starts from zero and goes through the rows in table order. For all three rows netto
    // gives about 300.40 and brutto about 369.49.
    double sum = 0;
    for (const Sale& s : kSales)
        if (!without.count(s.nazwa)) sum += s.*field;
    return sum;
}

// The string is copied into the block, so the block may outlive the pointer it was made from.
// Computed columns use it with an empty text as their data link, which leaves the footer as the
// only place where a result can show.
Value text(const char* s) { return Value(makeBlock([s = std::string(s)](Args&) { return Value(s); })); }

class FootersTest : public SummingTest {
protected:
    // The message carries no column: it marks the one added last, so each call has to follow its
    // add directly. A null name passes Nil, which still makes the column summed but gives
    // expressions no word for its total.
    static void sum(const std::shared_ptr<SummingBrowse>& g, const char* name) {
        send(Value(g), "kolumnaSumowana", name ? Value(name) : Value());
    }
    // Works on the column added last, as sum does. The expression may use the names given to
    // summed columns.
    static void compute(const std::shared_ptr<SummingBrowse>& g, const char* expression) {
        send(Value(g), "kolumnaWyliczeniowa", Value(expression));
    }
    static std::shared_ptr<XbpWindow> button(const std::shared_ptr<SummingBrowse>& g) {
        return std::dynamic_pointer_cast<XbpWindow>(g->oFooterButton.asObject());
    }
    // FieldPut acts on the current record of the selected area, so the selection and the move come
    // first. The area and the record stay selected afterwards, and later steps rely on that.
    static void write(int area, int record, double netto) {
        callFunction("DbSelectArea", Value(area));
        callFunction("DbGoto", Value(record));
        callFunction("FieldPut", Value(2), Value(netto));
        callFunction("DbCommit");
    }
};

TEST_F(FootersTest, ComputedFootersReadTheTotalsBackExactlyWithTheLongestNameReplacedFirst) {
    auto g = summing(sales(kSales));
    const Value nazwa = add(g, field("NAZWA"), "Nazwa");
    const Value netto = add(g, field("NETTO"), "Netto", "N");
    sum(g, "NETTO");
    const Value brutto = add(g, field("BRUTTO"), "Brutto", "N");
    sum(g, "NETTOVAT");
    // Negates field 2, which is NETTO, so that this column's total is exactly -n and an expression
    // can be tried on a negative total.
    const Value zwrot = add(g, Value(makeBlock([](Args&) { return Value(-callFunction("FieldGet", Value(2)).toNumber()); })),
                            "Zwrot", "N");
    sum(g, "ZWROT");
    const Value opis = add(g, field("NAZWA"), "Opis");  // summed, but no number column
    sum(g, "OPISY");

    // About 300.40 and 369.49, so the first expression below should give about 69.09.
    const double n = total(&Sale::netto), b = total(&Sale::brutto);
    struct Case {
        const char* expression;
        Value expected;
    };
    // NETTO is the beginning of NETTOVAT, which makes the order of replacement matter. NETTO-ZWROT
    // puts a minus sign directly before a negative value, and n - (-n) is n + n.
    const std::vector<Case> cases{
        {"NETTOVAT-NETTO", Value(b - n)},  // NETTO first would leave "...VAT-..."
        {"NETTO*3", Value(n * 3)},         // the total as it is, not rounded to two places
        {"NETTO-ZWROT", Value(n + n)},     // a negative total still reads back
        {"OPISY+1", Value(1.0)},           // a text column's name counts 0
        {"NETTO+NIEZNANE", Value("N/A")},  // a word the macro language does not know
        {"NETTO/0", Value("N/A")},
    };
    std::vector<Value> computed;
    for (const Case& c : cases) {
        // The expression doubles as the heading. Each column must be given its expression before
        // the next one is added.
        computed.push_back(add(g, text(""), c.expression));
        compute(g, c.expression);
    }
    EXPECT_EQ(send(Value(g), "sumToFooter"), Value(true));
    // A column that is neither summed nor computed gets an empty text, not Nil, while footings are
    // shown.
    EXPECT_EQ(footer(nazwa), Value(""));
    EXPECT_EQ(footer(netto), Value(n));
    EXPECT_EQ(footer(brutto), Value(b));
    EXPECT_EQ(footer(zwrot), Value(-n));
    EXPECT_EQ(footer(opis), Value("")) << "a summed column that holds no numbers gets no total";
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(footer(computed[i]), cases[i].expected) << cases[i].expression;
}

TEST_F(FootersTest, TextAmountsCountAsTheNumbersTheyShowAndOtherValuesAsZero) {
    // 1234.50 + 10 + 0 makes 1244.5: the space between the thousands and the decimal comma are
    // understood, and "x" counts as nothing.
    auto g = summing(sales(kSales));
    const Value kwota = add(g, field("KWOTA"), "Kwota", "N");  // "1 234,50", "10" and "x"
    sum(g, nullptr);
    // A date is neither a number nor a text. The column is added as "N", so it still gets a total,
    // and that total is 0 instead of the empty text.
    const Value data = add(g, Value(makeBlock([](Args&) { return callFunction("Date"); })), "Data", "N");
    sum(g, nullptr);
    send(Value(g), "sumToFooter");
    EXPECT_EQ(footer(kwota), Value(1244.5));
    EXPECT_EQ(footer(data), Value(0.0)) << "rows were counted, each as 0";
}

TEST_F(FootersTest, RowsInTheFooterColourAreLeftOutOfEveryTotal) {
    const int area = sales(kSales);
    // Answers with a pair whose second element is the background for the row of that name, and
    // with Nil for the others. The name is trimmed because a character field comes back padded to
    // its width.
    const auto paint = [](double bg, const char* row) {
        return Value(makeBlock([bg, row = std::string(row)](Args& a) -> Value {
            EXPECT_TRUE(a.empty()) << "summing evaluates colour blocks with no arguments";
            const bool marked = callFunction("AllTrim", callFunction("FieldGet", Value(1))).toText() == row;
            return marked ? arr({Value(), Value(bg)}) : Value();
        }));
    };
    // The footer colour stands here in the first place and there is no second element, so no
    // background is named and no row may be left out.
    const Value oneElement = Value(makeBlock([](Args&) { return arr({Value(kFooter)}); }));
    struct Case {
        const char* what;
        Value columnBlock, browseBlock;
        std::set<std::string> leftOut;
    };
    // In the first case the two blocks mark different rows, which shows which one wins: without
    // Druga netto is 100.15, without Pierwsza it would be 200.30.
    const std::vector<Case> cases{
        {"the first column's block", paint(kFooter, "Druga"), paint(kFooter, "Pierwsza"), {"Druga"}},
        {"the browse's block when the column has none", Value(), paint(kFooter, "Pierwsza"), {"Pierwsza"}},
        {"another background", paint(4242, "Druga"), Value(), {}},
        {"a one-element answer", oneElement, Value(), {}},
        {"the stripes", Value(), Value(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = summing(area);
        // Only this first column carries the block, yet the rows it marks must be missing from the
        // totals of both number columns after it.
        const Value first = add(g, field("NAZWA"), "Nazwa");
        set(first, "ColorBlock", c.columnBlock);
        // Without a block of its own the case leaves the browse's ColorBlock as it was built,
        // which is what the last case tests.
        if (c.browseBlock.isBlock()) set(Value(g), "ColorBlock", c.browseBlock);
        const Value netto = add(g, field("NETTO"), "Netto", "N");
        sum(g, "NETTO");
        const Value brutto = add(g, field("BRUTTO"), "Brutto", "N");
        sum(g, "BRUTTO");
        send(Value(g), "sumToFooter");
        EXPECT_EQ(footer(netto), Value(total(&Sale::netto, c.leftOut)));
        EXPECT_EQ(footer(brutto), Value(total(&Sale::brutto, c.leftOut)));
        // The cases share one work area, so each browse is taken down before the next is built on
        // it.
        g->destroy();
    }
}

TEST_F(FootersTest, AnEmptyBrowseShowsEmptyTotalsAndExpressionsOverZeros) {
    // With no rows a total has two faces: its own footer is empty, but in an expression it counts
    // as 0. So NETTO+5 gives 5 and NETTO/NETTOVAT, a division by zero, gives N/A.
    auto g = summing(sales({}));
    const Value netto = add(g, field("NETTO"), "Netto", "N");
    sum(g, "NETTO");
    const Value brutto = add(g, field("BRUTTO"), "Brutto", "N");
    sum(g, "NETTOVAT");
    const Value plus = add(g, text(""), "Plus");
    compute(g, "NETTO+5");
    const Value ratio = add(g, text(""), "Udział"_cp);
    compute(g, "NETTO/NETTOVAT");
    send(Value(g), "sumToFooter");
    EXPECT_EQ(footer(netto), Value(""));
    EXPECT_EQ(footer(brutto), Value(""));
    EXPECT_EQ(footer(plus), Value(5.0));
    EXPECT_EQ(footer(ratio), Value("N/A"));
}

TEST_F(FootersTest, TheFirstSummedColumnMakesTheCornerButtonOnceAndARefusedColumnPassesNoMark) {
    auto g = summing(sales(kSales));
    const Value nazwa = add(g, field("NAZWA"), "Nazwa");
    compute(g, "1+1");
    EXPECT_TRUE(g->oFooterButton.isNil()) << "a computed column makes no button";
    // Asks for a recomputation while nothing is summed. The column must get no footing and the
    // rows must not be walked.
    send(Value(g), "footerChanged");
    EXPECT_FALSE(send(nazwa, "hasFooting").toLogical());
    EXPECT_EQ(g->walks, 0) << "without a summed column nothing is computed";

    add(g, field("NETTO"), "Netto", "N");
    sum(g, "NETTO");
    const auto b = button(g);
    ASSERT_TRUE(b);
    EXPECT_TRUE(isDerivedFrom(Value(b), Value("PrzyciskGraficzny")));
    EXPECT_EQ(b->parentPart(), std::static_pointer_cast<XbpPartHandler>(g->oBR_BG));
    EXPECT_EQ(Var2Char(send(Value(b), "currentPos")), "{0, 0}");
    EXPECT_EQ(get(Value(b), "tabStop"), Value(false));
    EXPECT_EQ(send(get(Value(b), "helpLink"), "getID"), Value("Naciśnij jeśli chcesz pokazać lub ukryć sumy"_cp));
    EXPECT_TRUE(std::dynamic_pointer_cast<XbpBitmap>(get(Value(b), "caption").asObject())) << "a picture";

    add(g, field("BRUTTO"), "Brutto", "N");
    sum(g, "NETTOVAT");
    EXPECT_EQ(button(g), b) << "made once";
    // The button is the only child of this parent, so a second one left behind by the second
    // summed column would show here.
    EXPECT_EQ(g->oBR_BG->children().size(), 1u);

    // A column the concrete browse refused: the marks stay where they were.
    g->lLastColumnAdded = false;
    // Neither call may touch the third column, the last one really added: it keeps the name
    // NETTOVAT and gets no expression.
    sum(g, "INNA");
    compute(g, "INNA+1");
    EXPECT_EQ(g->aKolumnaSumowanaNazwa->get(3), Value("NETTOVAT"));
    EXPECT_TRUE(g->aKolumnaWyliczeniowa->get(3).isNil());
}

TEST_F(FootersTest, TheButtonShowsFootingsOnEveryColumnAndHidesThemAgain) {
    auto g = summing(sales(kSales));
    // Elements of a braced list are evaluated from left to right, so the columns are added in this
    // order and the sum below marks NETTO.
    const std::vector<Value> cols{add(g, field("NAZWA"), "Nazwa"), add(g, field("NETTO"), "Netto", "N")};
    sum(g, "NETTO");
    press(button(g));
    for (const Value& c : cols) {
        EXPECT_TRUE(send(c, "hasFooting").toLogical());
        EXPECT_EQ(get(c, "FooterLayout").asArray()->get(6), Value(24));
        // A missing footing counts as height 0, so the check fails with a number instead of
        // following a null pointer.
        EXPECT_EQ(get(c, "Footing").asObject() ? std::dynamic_pointer_cast<XbpWindow>(get(c, "Footing").asObject())->size().h : 0,
                  24);
    }
    EXPECT_EQ(footer(cols[0]), Value("")) << "a plain column gets an empty footing";
    // Reads the cell of the footing itself, the value on show, and not just the column's stored
    // footer.
    EXPECT_EQ(send(get(cols[1], "Footing"), "GetCell", Value(1)), Value(total(&Sale::netto)));
    EXPECT_EQ(g->walks, 1);

    press(button(g));
    for (const Value& c : cols) {
        // Hidden footers are Nil, unlike the empty text of a shown footer without a total. The
        // footing's window still exists and is merely invisible.
        EXPECT_TRUE(footer(c).isNil());
        EXPECT_FALSE(send(c, "hasFooting").toLogical());
        EXPECT_FALSE(std::dynamic_pointer_cast<XbpWindow>(get(c, "Footing").asObject())->isVisible());
    }
    EXPECT_EQ(g->walks, 1) << "hiding computes nothing";
}

TEST_F(FootersTest, ChangesRecomputeTheShownFootersUnlessHiddenOrSwitchedOff) {
    const int area = sales(kSales);
    auto g = summing(area);
    add(g, field("NAZWA"), "Nazwa");
    const Value netto = add(g, field("NETTO"), "Netto", "N");
    sum(g, "NETTO");
    const Value twice = add(g, text(""), "Dwa razy");
    compute(g, "NETTO*2");
    EXPECT_FALSE(g->isRegistered);
    press(button(g));
    EXPECT_TRUE(g->isRegistered) << "the first computation registers the browse with its work area";
    // Looks at the footing's cell, because a recomputation that did not reach the shown footing
    // would otherwise pass unnoticed.
    const auto cell = [](const Value& c) { return send(get(c, "Footing"), "GetCell", Value(1)); };

    write(area, 1, 1000);  // message 5
    // Added in record order, as the walk does, giving 1200.30. The appended record comes last and
    // brings it to 1201.30.
    double n = 1000 + 200.25 + 0.05;
    EXPECT_EQ(cell(netto), Value(n));
    EXPECT_EQ(cell(twice), Value(n * 2));
    callFunction("DbAppend");  // message 7
    callFunction("FieldPut", Value(2), Value(1.0));
    callFunction("DbCommit");
    n += 1;
    EXPECT_EQ(cell(netto), Value(n));
    callFunction("DbGoto", Value(2));
    callFunction("DbDelete");  // message 6; deleted records still count, as every walk sees them
    EXPECT_EQ(cell(netto), Value(n));
    // The changes above may each have caused more than one walk, so counting starts from here and
    // not from a fixed number.
    const int walks = g->walks;
    send(Value(g), "footerChanged");
    EXPECT_EQ(g->walks, walks + 1);

    // While notifications are off a change must cause no walk and leave the old total on show.
    send(Value(g), "notifyEnabled", Value(false));
    write(area, 1, 2000);
    EXPECT_EQ(g->walks, walks + 1) << "switched off";
    EXPECT_EQ(cell(netto), Value(n));
    // Switching on catches up with the missed change by itself: record 1 went from 1000 to 2000,
    // so the total grows by 1000 in a single walk.
    send(Value(g), "notifyEnabled", Value(true));
    n += 1000;
    EXPECT_EQ(g->walks, walks + 2) << "switched on again: once";
    EXPECT_EQ(cell(netto), Value(n));

    // Hidden footers ignore both ways of asking, a change in the table and a direct footerChanged.
    press(button(g));
    write(area, 1, 3000);
    send(Value(g), "footerChanged");
    EXPECT_EQ(g->walks, walks + 2) << "hidden";
}

TEST_F(FootersTest, ARaisingDataLinkNeverEscapesTheButtonOrTheNotification) {
    const int area = sales(kSales);
    auto g = summing(area);
    bool raise = false;
    // The block captures the flag by reference, so the same column can be made to fail and to
    // recover later in the test.
    const Value netto = add(g, Value(makeBlock([&](Args&) {
                                if (raise) raiseError(EG_ARG, "Błąd danych"_cp, "NETTO");
                                return callFunction("FieldGet", Value(2));
                            })),
                            "Netto", "N");
    sum(g, "NETTO");
    press(button(g));
    ASSERT_TRUE(send(netto, "hasFooting").toLogical());

    raise = true;
    EXPECT_NO_THROW(write(area, 2, 7)) << "the change's caller never hears of the browse's failure";
    // The number of reports is left open, but there must be at least one and each must carry the
    // data link's own message.
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_EQ(e, "Błąd danych"_cp) << "reported by the browse";
    // Emptied so that the next check sees only what the button's callback reports.
    errors.clear();
    EXPECT_EQ(callFunction("RecNo"), Value(2)) << "the record stays";
    press(button(g));  // hidden: nothing is computed
    press(button(g));  // shown again: the computation fails inside the button's callback
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_EQ(e, "Błąd danych"_cp);
    errors.clear();
    // The failed attempt to show must leave the footings hidden. Otherwise the next press would
    // hide them instead of showing them.
    EXPECT_FALSE(send(netto, "hasFooting").toLogical());

    raise = false;
    press(button(g));
    EXPECT_TRUE(send(netto, "hasFooting").toLogical()) << "the browse goes on working";
    // The 7 was written although the recomputation it set off had failed, so the total is now
    // 107.15.
    EXPECT_EQ(footer(netto), Value(100.10 + 7 + 0.05));
}

TEST_F(FootersTest, ATableBrowseSumsEveryRecordOfItsTableAndHearsChangesMadeThroughAnotherArea) {
    sales(kSales);
    // The area left open by sales is closed so that the browse opens the table in an area of its
    // own.
    callFunction("DbCloseArea");
    auto g = tableBrowse("sprzedaz", {{field("NAZWA"), Value(12), Value("Nazwa")},
                                      {field("NETTO"), Value(10), Value("Netto"), Value("N")}});
    // Marks NETTO, the last column of the list the browse was built with.
    send(Value(g), "kolumnaSumowana", Value("NETTO"));
    send(Value(g), "AddColumn", field("BRUTTO"), Value(10), Value("Brutto"), Value("N"));
    send(Value(g), "kolumnaSumowana", Value("NETTOVAT"));
    send(Value(g), "AddColumn", text(""), Value(10), Value("VAT"));
    send(Value(g), "kolumnaWyliczeniowa", Value("NETTOVAT-NETTO"));
    const int mine = static_cast<int>(g->WorkSpace.toNumber());
    callFunction("DbSelectArea", Value(mine));
    // Puts the browse's area on a record that is neither the first nor the last, so a walk that
    // failed to return would be seen.
    callFunction("DbGoto", Value(2));

    press(std::dynamic_pointer_cast<XbpWindow>(g->oFooterButton.asObject()));
    const double n = total(&Sale::netto), b = total(&Sale::brutto);
    EXPECT_EQ(footer(g->GetColumn(2)).toNumber(), n);
    EXPECT_EQ(footer(g->GetColumn(3)).toNumber(), b);
    EXPECT_EQ(footer(g->GetColumn(4)).toNumber(), b - n);
    EXPECT_EQ(footer(g->GetColumn(1)).toText(), "");
    callFunction("DbSelectArea", Value(mine));
    EXPECT_EQ(callFunction("RecNo").toNumber(), 2) << "the walk comes back to the record";

    // An edit window's own area of the same table: the browse hears the
    // change and shows the new total at once.
    callFunction("DbUseArea", Value(true), Value(), Value((folder.path() / "sprzedaz").string()), Value(), Value(true));
    const int other = static_cast<int>(callFunction("Select").toNumber());
    // Called while the newly opened area is selected, before the change is made, so that changes
    // there are reported too.
    ProstaPrzegladarka::zarejestrujWorkSpace();
    // Cleared first, so that finding it true below can only come from the change that follows.
    g->lOdswiez = false;
    callFunction("DbGoto", Value(3));
    // The table was opened shared, so the record has to be locked before a field is written.
    callFunction("DbRLock");
    callFunction("FieldPut", Value(2), Value(10.0));
    callFunction("DbCommit");
    callFunction("DbUnlock");
    EXPECT_TRUE(g->lOdswiez) << "heard through the other area";
    // Record 3 went from 0.05 to 10, so the total is 310.35, though the change was made in another
    // area.
    EXPECT_EQ(send(get(g->GetColumn(2), "Footing"), "GetCell", Value(1)).toNumber(), 100.10 + 200.25 + 10.0);
    EXPECT_EQ(static_cast<int>(callFunction("Select").toNumber()), other) << "the caller's area stays selected";
}

// The picture ------------------------------------------------------------------

// How many pixels of the picture have the colour 0xRRGGBB.
std::size_t pixels(const fs::path& png, uint32_t rgb) {
    std::size_t n = 0;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    // On failure cairo returns a surface in an error state, not null. A missing or broken picture
    // therefore counts 0 pixels, and the surface can still be destroyed below.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        // The stride is in bytes and may exceed the width of the pixels, so rows are stepped in
        // bytes before the cast to 32-bit pixels. The mask then drops the top byte, the alpha.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
                n += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == rgb;
    }
    cairo_surface_destroy(s);
    return n;
}

TEST_F(FootersTest, ABrowseWithItsFootersAHiddenAndAMovedColumnPaintsAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        Screen::setSystemMetric(3, 17 * dpi / 96);
        // Each scale gets a table of its own name, so the second pass does not meet the first
        // one's.
        const int area = sales(kSales, "obraz" + std::to_string(dpi));
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pairOf(100, 100), pairOf(620, 220)};
        d->init(da);
        d->create();
        auto g = std::make_shared<SummingBrowse>();
        Args ga{Value(d->area()), Value(), pairOf(10, 10), pairOf(580, 160)};
        g->init(ga);
        // The work area is assigned before create, between the two construction steps.
        g->WorkSpace = Value(area);
        g->create();
        // Scales a width given for 96 dpi: 90 stays 90 at 96 dpi and becomes 135 at 144.
        const auto px = [dpi](int w) { return w * dpi / 96; };
        add(g, field("NAZWA"), "Nazwa", "C", px(130));
        add(g, field("NETTO"), "Netto", "N", px(90));
        sum(g, "NETTO");
        add(g, field("BRUTTO"), "Brutto", "N", px(90));
        sum(g, "NETTOVAT");
        add(g, field("KWOTA"), "Kwota", "C", px(90));
        add(g, text(""), "VAT", "C", px(90));
        compute(g, "NETTOVAT-NETTO");
        add(g, text(""), "Marża"_cp, "C", px(80));
        compute(g, "NETTO/0");
        send(Value(g), "ukryjKolumne", Value("Kwota"));
        g->moveColumn(Value(3), Value(-1));  // Brutto before Netto
        press(button(g));
        // The browse is brought to rest and the waiting events are handled before the picture is
        // taken, so that it shows the finished state.
        g->ForceStable();
        gui.runUntilIdle();

        // The numbers are the order of adding: the third column, Brutto, now stands second. Kwota,
        // the fourth, keeps its place although it is hidden.
        EXPECT_EQ(order(g), (std::vector<int>{1, 3, 2, 4, 5, 6}));
        EXPECT_EQ(footer(send(Value(g), "GetColumn", Value(6))), Value("N/A"));
        const fs::path png = outDir() / ("footers-" + std::to_string(dpi) + ".png");
        render::snapshot(d, png);
        EXPECT_GT(pixels(png, (91u << 16) | (192u << 8) | 222u), 0u) << "the footings";

        // The sums stand right-aligned under their number columns, Brutto now before Netto; the name
        // column's footing stays empty and the margin's shows its N/A from the left.
        using namespace pictures;
        const Pixels pic = Pixels::load(png);
        const auto columnOf = [&](int n) { return std::dynamic_pointer_cast<XbpColumn>(g->GetColumn(n).asObject()); };
        for (int n : {2, 3}) {
            const auto column = columnOf(n);
            ASSERT_TRUE(column && column->Footing);
            // Two pixels are cut from each side so that the frame is not taken for ink.
            const Box footing = boxOf(*d, *column->Footing).inset(2);
            EXPECT_TRUE(hasInk(pic, footing, 20)) << n;
            // The tolerance grows with the scale, 6 pixels at 96 dpi and 9 at 144. Ink near the
            // right edge and none near the left together show right alignment.
            EXPECT_TRUE(inkEndsNearRight(pic, footing, 6 * dpi / 96)) << n;
            EXPECT_FALSE(inkStartsNearLeft(pic, footing, 20 * dpi / 96)) << n;
            for (int row = 1; row <= 3; ++row)
                EXPECT_TRUE(inkEndsNearRight(pic, cellBoxOf(*d, *g, n, row).inset(2), 6 * dpi / 96)) << n << "," << row;
            EXPECT_TRUE(isBlank(pic, cellBoxOf(*d, *g, n, 4).inset(2))) << "three sales only";
        }
        EXPECT_TRUE(hasInk(pic, headingBoxOf(*d, *g, 2), 20));
        EXPECT_TRUE(isBlank(pic, boxOf(*d, *columnOf(1)->Footing).inset(2))) << "no sum of names";
        const Box margin = boxOf(*d, *columnOf(6)->Footing).inset(2);
        EXPECT_TRUE(inkStartsNearLeft(pic, margin, 6 * dpi / 96));
        // The text must end in the left half, which a right-aligned N/A would not do.
        EXPECT_LT(inkIn(pic, margin).bounds.right(), margin.x + margin.w / 2) << "a short N/A";
        d->destroy();
        // The dialog goes first and the work areas after it, so no browse is left over a closed
        // area and the next scale starts with none open.
        WorkAreaSet::current().closeAll();
    }
    // The scale is kept outside this test, so it is put back for the tests that run later.
    forgetScreenScale();
}

}  // namespace
}  // namespace kad
