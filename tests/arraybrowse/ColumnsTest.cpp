// The array browse's columns: the one-line names and split, centred heading
// lines, alignment and sort buttons, the per-column arrays kept in step by
// delColumn, hiding and showing, the widths fitted to the window and given
// back, and sorting the rows by a column.
#include "tests/arraybrowse/ArrayBrowseFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/render/Snapshot.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

// Browses whose sort buttons show the test picture library's sort pictures,
// made at the class set-up; a test reads which one a button shows off a
// picture of the window.
class SortMarksTest : public ArrayBrowseTest {
protected:
    // The order matters: the folders and pictures have to exist before the class object is made
    // and its set-up run, because that is when the pictures are loaded. A picture added later
    // would not reach the buttons.
    SortMarksTest() {
        for (int step : test::kScaleSteps) {
            char name[32];
            // One folder for each scale step, the number padded to three digits: a step of 75
            // gives Emblara075.
            std::snprintf(name, sizeof name, "Emblara%03d", step);
            std::filesystem::create_directories(program_.root() / "Biblioteki" / "Grafika" / name);
        }
        test::addIconPictures({test::picture::kSorted, test::picture::kSortable}, 14);
        Przegladarka::staticClass().classObject();
        Przegladarka::staticClass().runInitClass();
    }

    // The picture the sort button of column n shows: kSorted, kSortable, 0
    // for none (-1 for both, which no button shows).
    int shownMark(Przegladarka& b, int n) {
        // Pending paints are finished first; otherwise the picture could show the marks as they
        // were before the last sort.
        gui.runUntilIdle();
        // Named by the test too: ctest runs this fixture's tests side by side,
        // and a shared name lets one of them read the other's picture.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The counter keeps several pictures taken by one test apart.
        const auto png = pictures::outDir() / ("sort-mark-" + test + "-" + std::to_string(++shots_) + ".png");
        render::snapshot(win, png);
        const pictures::Pixels pic = pictures::Pixels::load(png);
        auto button = std::dynamic_pointer_cast<XbpWindow>(b.aPrzyciskIndeksowania->get(static_cast<std::size_t>(n)).asObject());
        // An unsortable column has nil in place of a button, which fails the cast and counts as no
        // mark.
        if (!button) return 0;
        const pictures::Box at = pictures::boxOf(*win, *button);
        const bool sorted = pictures::hasColour(pic, at, pictures::testPictureColour(test::picture::kSorted), 10);
        const bool sortable = pictures::hasColour(pic, at, pictures::testPictureColour(test::picture::kSortable), 10);
        // Both colours at once is an error and is tested first, so that it cannot pass as one of
        // the two marks.
        return sorted && sortable ? -1 : sorted ? test::picture::kSorted : sortable ? test::picture::kSortable : 0;
    }

private:
    // Members are built before the constructor body runs, so the folder's root is there when the
    // body creates directories under it.
    test::ProgramFolder program_{std::initializer_list<const char*>{}};
    int shots_ = 0;
};

// The first heading line is the text of the cell group's first cell. The cast is not checked, so
// the argument has to be a column heading.
std::string caption(const Value& head) {
    return std::dynamic_pointer_cast<XbpCellGroup>(head.asObject())->GetCell(Value(1)).toText();
}

// The texts and heights of the visible labels of a heading, the measurer left out.
std::vector<std::pair<std::string, double>> labelsOf(const Value& labels) {
    // The measurer is told from the real labels by its position: it sits at a negative y, so it
    // drops out here. Order is kept, and each pair is the text and its y.
    std::vector<std::pair<std::string, double>> out;
    for (const Value& l : labels.asArray()->items()) {
        const double y = send(l, "currentPos").asArray()->get(2).toNumber(0);
        if (y >= 0) out.emplace_back(get(l, "caption").toText(), y);
    }
    return out;
}

TEST_F(ArrayBrowseTest, TheOneLineNameJoinsBrokenWordsAndDropsTheHashes) {
    struct Case {
        Value heading;
        std::string name;
    };
    // A hyphen followed by a line break vanishes with the break, so "Kwo-\rta" becomes Kwota; a
    // break alone becomes a blank. A hyphen inside a line stays, as in A-B, and a heading that is
    // not text gives an empty name.
    for (const Case& c : {Case{Value("Kwo-\rta"), "Kwota"}, Case{Value("Data\rwystawienia"), "Data wystawienia"},
                          Case{Value("#Uwagi#"), "Uwagi"}, Case{Value(12), ""}, Case{Value("A-B"), "A-B"}})
        EXPECT_EQ(Przegladarka::oneLineName(c.heading), c.name) << c.heading.toText();
}

TEST_F(ArrayBrowseTest, AutomaticSplittingBreaksAtTheBlankNearestTheMiddle) {
    // The only blank becomes the line break. The headings below come back unchanged: one has no
    // blank, one has a blank only at its end, where a break would leave an empty second line, and
    // one already has its own break.
    EXPECT_EQ(Przegladarka::splitHeading("Nazwa użytkownika"_cp, 2), "Nazwa\rużytkownika"_cp);
    EXPECT_EQ(Przegladarka::splitHeading("Kontrahent", 2), "Kontrahent");
    EXPECT_EQ(Przegladarka::splitHeading("Kontrahent ", 2), "Kontrahent ");
    EXPECT_EQ(Przegladarka::splitHeading("Data\rwystawienia", 2), "Data\rwystawienia");
}

TEST_F(ArrayBrowseTest, HeadingLinesAreCentredWithinTheHeadingLines) {
    struct Case {
        int lines;
        const char* heading;
        bool split;
        std::string caption;
        std::vector<std::pair<std::string, double>> labels;
    };
    // One extra heading line lifts a single-line heading by 18: y is 5, 23 and 41 for two, three
    // and four lines. In those cases the text is a label and the caption is empty. Where the text
    // fills the lines available, its first line is the caption and just the rest become labels, so
    // "Czas" on one line has none.
    for (const Case& c : {Case{2, "Kwota", false, "", {{"Kwota", 5}}},
                          Case{3, "Kwota", false, "", {{"Kwota", 23}}},
                          Case{4, "Kwota", false, "", {{"Kwota", 41}}},
                          Case{2, "Data\rwystawienia", false, "Data", {{"wystawienia", 5}}},
                          Case{2, "Nazwa klienta", true, "Nazwa", {{"klienta", 5}}},
                          Case{1, "Czas", false, "Czas", {}}}) {
        auto b = browse();
        b->create();
        // Line count and splitting are set before the column is added, since addColumn lays out
        // the heading with the values it finds then.
        b->nWiersze = Value(c.lines);
        b->autoSplitHeader = c.split;
        addColumn(b, {cell(b, 1), Value(10), Value(c.heading)});
        EXPECT_EQ(caption(headingOf(b, 1)), c.caption) << c.heading << " " << c.lines;
        EXPECT_EQ(labelsOf(b->aTekst->get(1)), c.labels) << c.heading << " " << c.lines;
        b->destroy();
    }
}

TEST_F(ArrayBrowseTest, AHeadingBeginningWithAHashShowsOneBlankAndNoLabels) {
    auto b = browse();
    b->create();
    addColumn(b, {cell(b, 1), Value(10), Value("#Lp")});
    // The caption is one blank, not an empty text. The column's name is still kept, without its
    // hash, so code that looks columns up by name finds Lp.
    EXPECT_EQ(caption(headingOf(b, 1)), " ");
    EXPECT_TRUE(b->aTekst->get(1).asArray()->empty());
    EXPECT_EQ(b->aNaglowek->get(1), Value("Lp"));
}

TEST_F(ArrayBrowseTest, TheTraceWindowsColumnIsLeftAlignedUnsortedAndEightyFourWide) {
    auto b = browse();
    b->create();
    addColumn(b, {cell(b, 1), Value(12), Value("Czas")});
    const Value col = b->GetColumn(1);
    // The length of 12 comes out as 84 pixels, 7 for each character.
    EXPECT_EQ(b->aOryginalnaSzerokosc->get(1), Value(84));
    EXPECT_EQ(width(col), 84);
    // A column without a sort key still has its place in the per-column arrays, as 0 and nil, so
    // that one index means the same column in each of them.
    EXPECT_EQ(b->aIndeks->get(1), Value(0));
    EXPECT_TRUE(b->aPrzyciskIndeksowania->get(1).isNil());
    EXPECT_EQ(b->colType->get(1), Value("C"));
    EXPECT_TRUE(get(col, "dataLink").isBlock());
    EXPECT_EQ(b->nIndeks, 0);
}

TEST_F(ArrayBrowseTest, TheCellAlignmentFollowsTheCellAndValueTypes) {
    struct Case {
        Value nTyp;
        Value cTyp;
        double align;
    };
    // The fifth argument of addColumn is the cell type and the seventh the value type. Without
    // either, the alignment is 4; N gives 6 and D gives 5. An explicit cell type wins over the
    // value type, so 2 with N gives 5.
    for (const Case& c : {Case{Value(), Value(), 4}, Case{Value(), Value("N"), 6}, Case{Value(), Value("D"), 5},
                          Case{Value(2), Value("N"), 5}}) {
        auto b = browse();
        b->create();
        addColumn(b, {cell(b, 1), Value(10), Value("X"), Value(), c.nTyp, Value(), c.cTyp});
        const Value layout = get(b->GetColumn(1), "DataAreaLayout");
        ASSERT_TRUE(layout.isArray());
        // The alignment is read from the tenth entry of the data area's layout array.
        EXPECT_EQ(layout.asArray()->get(10), Value(c.align)) << c.nTyp.toText() << c.cTyp.toText();
        b->destroy();
    }
}

TEST_F(SortMarksTest, TheFirstSortableColumnSortsAtOnceAndALaterOneDoesNotTakeOver) {
    auto b = browse();
    b->create();
    set(Value(b), "aArray", rowsOf({row({Value(5), Value("b")}), row({Value(1), Value("c")}), row({Value(3), Value("a")})}));
    // The sixth argument is the sort key, here the position of the value within the row. The rows
    // are already set, so adding the column sorts them at once, from 5, 1, 3 to 1, 3, 5.
    addColumn(b, {cell(b, 1), Value(10), Value("Nr"), Value(), Value(), Value(1), Value("N")});
    EXPECT_EQ(b->nIndeks, 1);
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(1), Value(3), Value(5)}));
    addColumn(b, {cell(b, 2), Value(10), Value("Nazwa"), Value(), Value(), Value(2)});
    EXPECT_EQ(b->nIndeks, 1);
    // Sorting by the second column would give 3, 5, 1 (a, b, c), so the unchanged order shows that
    // column 1 is still the active one.
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(1), Value(3), Value(5)}));
    EXPECT_EQ(shownMark(*b, 1), test::picture::kSorted);
    EXPECT_EQ(shownMark(*b, 2), test::picture::kSortable);
    EXPECT_EQ(x(b->aPrzyciskIndeksowania->get(2)), 5);
}

TEST_F(ArrayBrowseTest, UstawNaglowekChangesTheCaptionAndTheNameOnly) {
    auto b = browse();
    b->create();
    addColumn(b, {cell(b, 1), Value(10), Value("Kwota")});
    // Setting the text that is already there leaves the name as it was.
    send(Value(b), "ustawNaglowek", Value(1), Value("Kwota"));
    EXPECT_EQ(b->aNaglowek->get(1), Value("Kwota"));
    send(Value(b), "ustawNaglowek", Value(1), Value("Kwota\rnetto"));
    // The caption takes the text with its line break, while aNaglowek gets the one-line form. The
    // original heading stays Kwota, so the first text is not lost.
    EXPECT_EQ(caption(headingOf(b, 1)), "Kwota\rnetto");
    EXPECT_EQ(b->aNaglowek->get(1), Value("Kwota netto"));
    EXPECT_EQ(b->aNaglowekOryginalny->get(1), Value("Kwota"));
}

TEST_F(ArrayBrowseTest, HidingKeepsTheWidthToGiveBackAndShowingGivesItBack) {
    auto b = browse();
    b->create();
    addColumn(b, {cell(b, 1), Value(10), Value("A")});
    addColumn(b, {cell(b, 1), Value(20), Value("B")});
    const Value me(b);
    const Value col = b->GetColumn(2);
    // The width is changed after adding, so that the 150 remembered below can only be the current
    // width and not the one the column was created with.
    send(col, "SetSize", Value(makeArray({Value(150), Value(height(col))})), Value(false));
    sendFrom(Przegladarka::staticClass(), me, "hideColumn", Value(2));
    EXPECT_EQ(width(col), 0);
    EXPECT_EQ(b->aOryginalnaSzerokosc->get(2), Value(150));
    // Hiding twice must not record the width of 0 that the first call left; showing the column
    // would then give back nothing.
    sendFrom(Przegladarka::staticClass(), me, "hideColumn", Value(2));
    EXPECT_EQ(b->aOryginalnaSzerokosc->get(2), Value(150));
    sendFrom(Przegladarka::staticClass(), me, "showColumn", Value(2));
    EXPECT_EQ(width(col), 150);
}

TEST_F(ArrayBrowseTest, DelColumnShortensEveryPerColumnArrayAndKeepsTheSortColumn) {
    struct Case {
        int removed;
        int active;
        int after;
    };
    // Removing a column before the active one moves the active number down, from 2 to 1. Removing
    // the active one leaves no sort column, 0, and removing a later one changes nothing.
    for (const Case& c : {Case{1, 2, 1}, Case{2, 2, 0}, Case{3, 2, 2}}) {
        auto b = browse();
        b->create();
        set(Value(b), "aArray", numbered(4));
        for (int i = 1; i <= 3; ++i) addColumn(b, {cell(b, 2), Value(10), Value("K"), Value(), Value(), Value(2)});
        b->indeksuj(Value(c.active), Value(false));
        ASSERT_EQ(b->nIndeks, c.active);
        send(Value(b), "delColumn", Value(c.removed));
        EXPECT_EQ(b->ColCount, 2);
        // These eleven arrays are indexed by column number. One that delColumn failed to shorten
        // would give each column after the removed one its neighbour's data, so an array added per
        // column belongs in this list too.
        for (const ArrayRef& list : {b->aNaglowek, b->aNaglowekOryginalny, b->aOryginalnaSzerokosc, b->aDlugosc,
                                     b->aTekst, b->aIndeks, b->aPrzyciskIndeksowania, b->colType, b->aKolumnaSumowana,
                                     b->aKolumnaSumowanaNazwa, b->aKolumnaWyliczeniowa})
            EXPECT_EQ(list->size(), 2u) << c.removed;
        EXPECT_EQ(b->nIndeks, c.after) << c.removed;
        // Sorting reads the arrays by column number, so this call runs on the shortened ones.
        b->indeksuj(Value(1));  // still in range
        b->destroy();
    }
}

// Widths -------------------------------------------------------------------------------

class WidthsTest : public ArrayBrowseTest {
protected:
    // Columns 100, 200 and 100 wide; W is what the horizontal scroll bar offers.
    std::shared_ptr<Przegladarka> threeColumns() {
        auto b = browse({700, 400}, {500, 300});
        b->create();
        // The columns are added with a length of 1 and then set to exact pixel widths, so the sums
        // in the tests do not depend on the font. Together they make 400.
        for (double w : {100.0, 200.0, 100.0}) {
            addColumn(b, {cell(b, 1), Value(1), Value("K")});
            const Value col = b->lastColumn();
            send(col, "SetSize", Value(makeArray({Value(w), Value(height(col))})), Value(false));
        }
        return b;
    }
    // Read from the live scroll bar and not computed, so the tests hold whatever the borders and
    // the vertical bar take from the window.
    static double available(const std::shared_ptr<Przegladarka>& b) {
        return width(Value(std::static_pointer_cast<Object>(b->oHScroll)));
    }
};

TEST_F(WidthsTest, OneColumnTakesTheDifferenceOrAllAreScaledAlike) {
    auto b = threeColumns();
    const double w = available(b);
    // The widths start at 400 in total; if no more were offered, there would be no widening to
    // test.
    ASSERT_GT(w, 400);
    b->przeskaluj(Value(2));
    // The chosen column takes the whole difference: with 490 available, column 2 grows from 200 to
    // 290 and the others keep their 100.
    EXPECT_EQ(widths(b), (std::vector<double>{100, 200 + w - 400, 100}));

    // The number 1, no number and a number beyond the last column all lead to proportional
    // scaling, unlike the 2 above.
    for (const Value& n : {Value(1), Value(), Value(9)}) {
        auto c = threeColumns();
        c->przeskaluj(n);
        const std::vector<double> got = widths(c);
        // Widths are rounded down and the last column takes what is left over: with 490 available,
        // 100, 200 and 100 become 122, 245 and 123. The sum therefore meets the available width
        // exactly.
        EXPECT_EQ(got[0], std::floor(100 * w / 400)) << n.toText();
        EXPECT_EQ(got[1], std::floor(200 * w / 400)) << n.toText();
        EXPECT_EQ(got[0] + got[1] + got[2], w) << "the rest goes to the last column";
        c->destroy();
    }
}

TEST_F(WidthsTest, OnlyWideningLeavesTooWideColumnsAloneAndHiddenOnesStayHidden) {
    auto b = threeColumns();
    const double w = available(b);
    const Value col = b->GetColumn(2);
    send(col, "SetSize", Value(makeArray({Value(w + 100), Value(height(col))})), Value(false));
    // The second argument allows widening only. The columns now need w + 300 against the w
    // available, so fitting them would mean shrinking and nothing is changed.
    b->przeskalujProporcjonalnie(Value(), Value(true));
    EXPECT_EQ(widths(b), (std::vector<double>{100, w + 100, 100}));
    // A chosen column that the others leave no room for is 0, never less.
    b->przeskalujProporcjonalnie(Value(3));
    EXPECT_EQ(widths(b)[2], 0);

    auto c = threeColumns();
    // A width of 0 marks a hidden column. It adds nothing to the total and stays at 0, so the two
    // visible columns share the full width.
    send(c->GetColumn(1), "SetSize", Value(makeArray({Value(0), Value(height(c->GetColumn(1)))})), Value(false));
    c->przeskalujProporcjonalnie();
    EXPECT_EQ(widths(c)[0], 0);
    EXPECT_EQ(widths(c)[1] + widths(c)[2], available(c));
}

TEST_F(WidthsTest, NoWidthAtAllIsLeftAlone) {
    auto b = threeColumns();
    for (int i = 1; i <= 3; ++i)
        send(b->GetColumn(i), "SetSize", Value(makeArray({Value(0), Value(height(b->GetColumn(i)))})), Value(false));
    // The widths add up to 0, so there is no ratio to scale by; the call has to return without
    // dividing by that sum.
    b->przeskaluj();
    EXPECT_EQ(widths(b), (std::vector<double>{0, 0, 0}));
}

TEST_F(WidthsTest, TheOriginalWidthsAndOrderComeBack) {
    auto b = browse({700, 400}, {500, 300});
    b->create();
    for (int i = 1; i <= 3; ++i) addColumn(b, {cell(b, 1), Value(10 * i), Value("K")});
    const std::vector<double> original = widths(b);
    b->przeskalujProporcjonalnie();
    // Without a real change here the comparison after the restore would prove nothing.
    ASSERT_NE(widths(b), original);
    b->ukryjKolumne(Value(2));
    // A drag moves column 3 before column 2.
    b->Scrollable = makeArray({Value(1), Value(3), Value(2)});
    // One call undoes three things: the scaled widths, the changed order and the hiding of column
    // 2.
    b->przywrocOryginalnaSzerokosc();
    EXPECT_EQ(widths(b), original);
    EXPECT_EQ(b->Scrollable->items(), (std::vector<Value>{Value(1), Value(2), Value(3)}));
    EXPECT_TRUE(send(b->GetColumn(2), "isVisible").toLogical(false));
}

TEST_F(WidthsTest, AResizedHeadingStretchesItsLabels) {
    auto b = browse();
    b->create();
    b->nWiersze = Value(2);
    addColumn(b, {cell(b, 1), Value(10), Value("Data\rwystawienia")});
    const Value head = headingOf(b, 1);
    const Value col = b->GetColumn(1);
    send(col, "SetSize", Value(makeArray({Value(240), Value(height(col))})), Value(false));
    // The heading itself is passed, not the column number. The labels are then fitted to it with 2
    // pixels free on either side: a heading 200 wide has labels 196 wide, starting at x = 2.
    b->zmienSzerokoscKolumny(head);
    const ArrayRef labels = b->aTekst->get(1).asArray();
    for (const Value& l : labels->items()) {
        EXPECT_EQ(width(l), width(head) - 4);
        EXPECT_EQ(x(l), 2);
    }
}

TEST_F(WidthsTest, DraggingAHeadingsBorderStretchesItsLabels) {
    auto b = browse();
    b->create();
    b->nWiersze = Value(2);
    addColumn(b, {cell(b, 1), Value(10), Value("Data\rwystawienia")});
    addColumn(b, {cell(b, 1), Value(10), Value("B")});
    const Value head = headingOf(b, 1);
    auto part = std::dynamic_pointer_cast<XbpWindow>(head.asObject());
    const double before = width(head);
    const int y = static_cast<int>(height(head) / 2);
    // The drag begins 2 pixels inside the right edge, at half height, and ends 40 further right.
    gui.drag(part, {static_cast<int>(before) - 2, y}, {static_cast<int>(before) + 38, y});
    // Only growth is required, not exactly 40 pixels. It also makes sure that the drag caught the
    // border, as the label checks would otherwise hold for an untouched heading.
    ASSERT_GT(width(head), before);
    const ArrayRef labels = b->aTekst->get(1).asArray();
    for (const Value& l : labels->items()) {
        EXPECT_EQ(width(l), width(head) - 4);
        EXPECT_EQ(x(l), 2);
    }
}

// Sorting -------------------------------------------------------------------------------

TEST_F(ArrayBrowseTest, SortingOrdersTheRowsByTheColumnsKey) {
    auto b = browse();
    b->create();
    const Value me(b);
    set(me, "aArray", rowsOf({row({Value(5), Value(1), Value(9)}), row({Value(1), Value(2), Value(2)}),
                              row({Value(7), Value(3), Value(4)})}));
    addColumn(b, {cell(b, 1), Value(5), Value("A")});
    addColumn(b, {cell(b, 3), Value(5), Value("C"), Value(), Value(), Value(3), Value("N")});
    // Column A has no key, so C, the second column, becomes the sort column. Its keys 9, 2 and 4
    // belong to the rows beginning with 5, 1 and 7, which gives 1, 7, 5.
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(1), Value(7), Value(5)}));

    // Texts in Polish order.
    set(me, "aArray", rowsOf({row({Value(1), Value("Malbork"_cp)}), row({Value(2), Value("Łódź"_cp)}),
                              row({Value(3), Value("Lublin")})}));
    addColumn(b, {cell(b, 2), Value(5), Value("Miasto"), Value(), Value(), Value(2)});
    EXPECT_EQ(send(me, "indeksuj", Value(3)), Value(true));
    // Lublin, Łódź, Malbork: Ł stands between L and M. A comparison of byte values would put Łódź
    // last.
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(3), Value(2), Value(1)}));
    EXPECT_EQ(b->nIndeks, 3);

    // A callback key is the goes-before test: descending here.
    set(me, "aArray", numbered(4));
    // The block gets two whole rows, not two cell values, and answers whether the first goes
    // before the second.
    addColumn(b, {cell(b, 1), Value(5), Value("D"), Value(), Value(), Value(makeBlock([](Args& a) {
                      return Value(arg(a, 0).asArray()->get(1).toNumber(0) > arg(a, 1).asArray()->get(1).toNumber(0));
                  }))});
    b->indeksuj(Value(4));
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(4), Value(3), Value(2), Value(1)}));
}

// Rows may be objects as well as arrays; this small class gives such rows one member to sort by.
class Osoba : public virtual Object {
public:
    static const ClassInfo& later() {
        // Binds the name cNazwisko to the field, which lets get, set and the sort reach it by
        // text.
        return later::standIn<Osoba>("TestOsoba",
                                     [](ClassBuilder<Osoba>& b) { b.member("cNazwisko", &Osoba::cNazwisko); });
    }
    KAD_LATER_VIEW(Osoba)
    Value cNazwisko;
};

TEST_F(ArrayBrowseTest, AMemberNameSortsObjectRows) {
    // Has to stay in scope for the whole test: the class is looked up by its name when the rows
    // are created below.
    const ScopedClass scoped(Osoba::later());
    auto b = browse();
    b->create();
    const ArrayRef rows = makeArray();
    for (const char* n : {"Nowak", "Adamska", "Kowal"}) {
        const Value o = send(ClassObject("TestOsoba"), "new");
        set(o, "cNazwisko", Value(n));
        rows->add(o);
    }
    set(Value(b), "aArray", Value(rows));
    // There is no cell block here; the sort key is the member's name, read from each row object.
    addColumn(b, {Value(), Value(10), Value("Nazwisko"), Value(), Value(), Value("cNazwisko")});
    std::vector<std::string> got;
    for (const Value& o : b->aArray.asArray()->items()) got.push_back(get(o, "cNazwisko").toText());
    EXPECT_EQ(got, (std::vector<std::string>{"Adamska", "Kowal", "Nowak"}));
}

TEST_F(SortMarksTest, ASortClickTurnsTheIconsAndAnUnsortableColumnMovesNothing) {
    auto b = browse();
    b->create();
    const Value me(b);
    set(me, "aArray", rowsOf({row({Value(2), Value("b")}), row({Value(1), Value("a")})}));
    addColumn(b, {cell(b, 1), Value(5), Value("A"), Value(), Value(), Value(1), Value("N")});
    addColumn(b, {cell(b, 2), Value(5), Value("B"), Value(), Value(), Value(2)});
    addColumn(b, {cell(b, 2), Value(5), Value("C")});
    const auto icon = [&](int n) { return shownMark(*b, n); };
    constexpr int idle = test::picture::kSortable, active = test::picture::kSorted;

    // A click on the second heading, through the driver.
    gui.click(std::dynamic_pointer_cast<XbpWindow>(headingOf(b, 2).asObject()));
    EXPECT_EQ(b->nIndeks, 2);
    EXPECT_EQ(icon(1), idle);
    EXPECT_EQ(icon(2), active);
    const std::vector<Value> sorted = firsts(b->aArray);
    // The heading object is accepted in place of a column number. Choosing the column that is
    // already active keeps the order and does not reverse it.
    b->indeksuj(headingOf(b, 2));
    EXPECT_EQ(firsts(b->aArray), sorted);

    const std::vector<Value> before = firsts(b->aArray);
    // The call answers true although column 3 has no key. The marks go idle on both sortable
    // columns, yet nIndeks stays at 2 and the rows do not move, so after this the number alone
    // does not say that a sort is shown.
    EXPECT_EQ(b->indeksuj(Value(3)), Value(true));
    EXPECT_EQ(icon(1), idle);
    EXPECT_EQ(icon(2), idle);
    EXPECT_EQ(b->nIndeks, 2);
    EXPECT_EQ(firsts(b->aArray), before);
    // przesortuj with no active icon does nothing.
    b->aArray.asArray()->items() = {row({Value(9), Value("z")}), row({Value(8), Value("y")})};
    b->przesortuj();
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(9), Value(8)}));

    b->indeksuj(Value(1));
    // A text is neither a column number nor a heading, so the call answers false and the sort on
    // column 1 stays active.
    EXPECT_EQ(b->indeksuj(Value("A")), Value(false));
    EXPECT_EQ(icon(1), active);
    EXPECT_EQ(b->nIndeks, 1);
    b->aArray.asArray()->items() = {row({Value(9), Value("z")}), row({Value(8), Value("y")})};
    b->przesortuj(Value(false));
    // With column 1 active again, the same call now sorts: 9, 8 becomes 8, 9.
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(8), Value(9)}));
}

TEST_F(ArrayBrowseTest, AFilterKeepsTheOrderAndPagingAsksThePageInstead) {
    auto b = browse();
    b->create();
    set(Value(b), "aArray", rowsOf({row({Value(2)}), row({Value(1)})}));
    // Set before the column is added, because that is when the first sortable column would sort.
    // The column still becomes the active one; just the rows keep their order.
    b->lFiltering = true;
    addColumn(b, {cell(b, 1), Value(5), Value("A"), Value(), Value(), Value(1), Value("N")});
    EXPECT_EQ(b->nIndeks, 1);
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(2), Value(1)}));

    auto p = browse();
    int loads = 0;
    p->withPaging(Value(makeBlock([&](Args&) {
        ++loads;
        return Value(2);
    })));
    p->create();
    // The count is taken after create, so the single load caused by adding the sortable column can
    // be told from the first page's load.
    const int afterCreate = loads;
    EXPECT_EQ(afterCreate, 1) << "create loads the first page";
    set(Value(p), "aArray", rowsOf({row({Value(2)}), row({Value(1)})}));
    addColumn(p, {cell(p, 1), Value(5), Value("A"), Value(), Value(), Value(1), Value("N")});
    EXPECT_EQ(loads, afterCreate + 1);
    // The loaded rows stay at 2, 1: with paging the order is the page block's affair, and sorting
    // one page here would not order the whole set.
    EXPECT_EQ(firsts(p->aArray), (std::vector<Value>{Value(2), Value(1)}));
}

TEST_F(ArrayBrowseTest, AnyGoesBeforeAnswerLeavesThePermutationAndMixedKeysHaveAFixedRank) {
    auto b = browse();
    b->create();
    const Value me(b);
    int calls = 0;
    set(me, "aArray", numbered(50));
    addColumn(b, {cell(b, 1), Value(5), Value("A"), Value(), Value(), Value(makeBlock([&calls](Args&) {
                      // The answer depends on the call count and not on the rows: true on each
                      // third call. That is no consistent order, and std::sort with such a test
                      // has undefined behaviour, so the browse's own sort has to cope with it.
                      return Value(++calls % 3 == 0);
                  }))});
    std::vector<Value> got = firsts(b->aArray);
    // The order after such a sort is arbitrary, so the values are put in numeric order here before
    // they are checked.
    std::sort(got.begin(), got.end(), [](const Value& x, const Value& y) { return x.asNumber() < y.asNumber(); });
    ASSERT_EQ(got.size(), 50u);
    // Finding exactly 1 to 50 shows that no row was lost or doubled.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], Value(i + 1));

    set(me, "aArray", rowsOf({row({Value("tekst")}), row({Value(Date::fromYmd(2024, 1, 2))}), row({Value(3)}),
                              row({Value()}), row({Value(true)}), row({Value(1)})}));
    addColumn(b, {cell(b, 1), Value(5), Value("B"), Value(), Value(), Value(1)});
    // Column 1 is still the active one, so the new column has to be chosen explicitly.
    b->indeksuj(Value(2));
    const std::vector<Value> mixed = firsts(b->aArray);
    // Values of different types are ranked by type first: nil, logical, number, date, text. Within
    // one type the values decide, so 1 comes before 3.
    EXPECT_TRUE(mixed[0].isNil());
    EXPECT_EQ(mixed[1], Value(true));
    EXPECT_EQ(mixed[2], Value(1));
    EXPECT_EQ(mixed[3], Value(3));
    EXPECT_TRUE(mixed[4].isDate());
    EXPECT_EQ(mixed[5], Value("tekst"));
}

}  // namespace
}  // namespace kad
