// The browse column on its own: heading and width, layouts and alignment,
// footing and rearrangement, row drawing and its flags, presentation
// parameters and the mouse as the grid receives it (through a recording grid).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/XbpBrowse.h"
#include "grid/XbpColumn.h"
#include "grid/XbpColumnScalable.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "scaling/ScalableControls.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {
namespace {

using V = std::vector<Value>;

Value pairOf(int a, int b) { return Value(makeArray({Value(a), Value(b)})); }
Value arr(V items) { return Value(makeArray(std::move(items))); }

// Turns the elements into whole numbers; one that is no number, such as a NIL slot in Invalid,
// becomes -999, so it can be told from a row number.
std::vector<int> ints(const Value& v) {
    std::vector<int> out;
    for (const Value& e : v.asArray()->items()) out.push_back(e.isNumber() ? static_cast<int>(e.asNumber()) : -999);
    return out;
}

// A grid that records what its columns tell it, by message name.
class RecordingGrid : public XbpBrowse {
public:
    static const ClassInfo& later() {
        return later::standIn<RecordingGrid, XbpBrowse>("RecordingGrid", [](ClassBuilder<RecordingGrid>& c) {
            for (const char* m : {"HFLbDown", "DALbDown", "HFLbUp", "DALbUp", "HFMotion", "DAMotion", "ItemLbDown",
                                  "ItemLbDblClick", "HandleEvent"})
                c.method(m, [m](RecordingGrid& g, Args& a) {
                    // The argument list is copied, but arrays in it are still shared with the
                    // caller. A test that looks at a recorded array sees later changes to it as
                    // well.
                    g.calls.push_back({m, Args(a)});
                    return Value(g.self());
                });
            c.method("getBg", [](RecordingGrid& g, Args&) { return Value(g.bg); });
        });
    }
    KAD_LATER_VIEW(RecordingGrid)

    struct Call {
        std::string name;
        Args args;
    };
    std::vector<Call> calls;
    std::shared_ptr<XbpStatic> bg;
};

class ColumnTest : public GuiFixture {
protected:
    // The parent dialog must exist before any column is made, since each column is placed in its
    // drawing area.
    ColumnTest() { dlg = dialog({500, 400}); }

    // A created column over `link`, of the given height; `before` runs between init and create.
    std::shared_ptr<XbpColumn> column(const Value& link, const std::function<void(XbpColumn&)>& before = {},
                                      int height = 300, const Value& owner = {}, const Value& aPP = {}) {
        // The width of -1 leaves the column to work out its own from heading and data. The
        // position (10, 10) matters too: the mouse test adds it to the coordinates it expects.
        auto c = std::make_shared<XbpColumn>();
        const Value area(dlg->area());
        Args a{area, owner.isNil() ? area : owner, pairOf(10, 10), pairOf(-1, height), aPP};
        c->init(a);
        // The link is set before create because create reads a value through it, to measure the
        // width and choose the alignment. Layout slots that shape the result have to be set in
        // `before` for the same reason.
        c->DataLink = link;
        if (before) before(*c);
        c->create();
        return c;
    }

    static Value constant(const Value& v) {
        return Value(makeBlock([v](Args&) { return v; }));
    }

    // A data link that answers the values in turn, counting its reads.
    Value sequence(std::vector<Value> values) {
        // The count goes up first, so read 1 gives the first value, and reads beyond the end
        // repeat the last one. Setting `reads` back to 0 starts the values over. The list needs at
        // least one value, as size() - 1 would wrap on an empty one.
        return Value(makeBlock([this, values](Args&) {
            ++reads;
            return values[std::min(values.size() - 1, static_cast<std::size_t>(reads - 1))];
        }));
    }

    // The width a cell group needs for a text: the text in the group's own font at the current
    // dpi, plus 8 pixels. The width tests compare the column with this sum.
    static int measured(const std::string& text, const XbpCellGroup& g) {
        return Screen::textMetrics()->measure(text, g.font(), Screen::dpi()).width + 8;
    }

    // Slot 7 of the data area is the row height. At 16 the row counts are easy to check: a 160
    // high data area holds 10 rows.
    static void rows16(XbpColumn& c) { c.DataAreaLayout.asArray()->at(7) = Value(16); }

    std::shared_ptr<XbpDialog> dlg;
    int reads = 0;
};

// Returns the layout's own array, so writing through at() changes the column or grid it belongs
// to, with no setter in between.
Array& slotsOf(const Value& layout) { return *layout.asArray(); }

// Heading and width ------------------------------------------------------------

TEST_F(ColumnTest, HeadingComesWithItsCaptionAndTheWidthTakesTheWiderOfHeadingAndData) {
    // Without a caption the heading object exists but is never created (status 0), so only the
    // data counts: the width is that of "abc" plus the padding.
    auto bare = column(constant(Value("abc")));
    EXPECT_FALSE(bare->hasHeading());
    EXPECT_EQ(bare->Heading->status(), 0);
    EXPECT_EQ(bare->DataArea->pos(), (Point{0, 0}));
    EXPECT_EQ(bare->DataArea->size().h, 300) << "the data area takes the whole height";
    EXPECT_EQ(bare->size().w, bare->DataArea->size().w) << "no heading counts towards the width";
    EXPECT_EQ(bare->DataArea->size().w, measured("abc", *bare->DataArea));

    auto empty = column(constant(Value("abc")), [](XbpColumn& c) { slotsOf(c.HeaderLayout).at(7) = Value(""); });
    EXPECT_EQ(empty->Heading->status(), 1) << "an empty caption still makes a heading";
    EXPECT_EQ(empty->Heading->ReferenceString, "W");
    EXPECT_EQ(empty->size().w, std::max(measured("W", *empty->Heading), measured("abc", *empty->DataArea)));
    EXPECT_EQ(empty->Heading->size().w, empty->size().w) << "every group takes the column width";
    EXPECT_EQ(empty->DataArea->size().h + empty->Heading->size().h, 300);
    EXPECT_EQ(empty->Heading->pos().y, empty->DataArea->size().h) << "the heading sits on top";

    struct Case {
        Value letters;
        std::string reference;
    };
    // A number in slot 16 sets the data width in letters, whatever the value's length: 7 measures
    // seven W's, and 0 measures an empty text, leaving the width to the heading. The long value is
    // there to show that it plays no part.
    for (const Case& k : {Case{Value(7), "WWWWWWW"}, Case{Value(0), ""}}) {
        auto c = column(constant(Value("a much longer value than seven letters")), [&](XbpColumn& col) {
            slotsOf(col.DataAreaLayout).at(16) = k.letters;
            slotsOf(col.HeaderLayout).at(7) = Value("Nazwa towaru");
        });
        EXPECT_EQ(c->DataArea->ReferenceString, k.reference) << k.letters.asNumber();
        const int expected = std::max(measured(k.reference, *c->DataArea), c->Heading->size().w);
        EXPECT_EQ(c->size().w, expected);
        // The footing is made only now, after create, and must be brought to the same width as the
        // other two groups.
        slotsOf(c->FooterLayout).at(7) = Value("");
        c->RearrangeFooting();
        c->SetSize(pairOf(expected, 300), false);
        for (const auto& g : {c->Heading, c->DataArea, c->Footing}) EXPECT_EQ(g->size().w, expected);
    }

    const std::string caption = "Nazwa kontrahenta 20";
    // The caption has 20 characters against 8 in the value, so the data area too is measured by
    // the caption. The number below would print 11 digits, also longer than the value, yet only a
    // text caption is considered.
    auto wide = column(constant(Value("8 znakow")), [&](XbpColumn& c) { slotsOf(c.HeaderLayout).at(7) = Value(caption); });
    EXPECT_EQ(wide->DataArea->ReferenceString, caption);
    EXPECT_EQ(wide->DataArea->size().w, measured(caption, *wide->DataArea));
    auto numbered = column(constant(Value("8 znakow")), [](XbpColumn& c) { slotsOf(c.HeaderLayout).at(7) = Value(12345678901.0); });
    EXPECT_EQ(numbered->DataArea->ReferenceString, "8 znakow") << "a caption that is no text is ignored";
}

// Layouts and alignment ----------------------------------------------------------

TEST_F(ColumnTest, LayoutsInheritTheGridsUnsetSlotsThenTakeTheCreationList) {
    auto grid = std::make_shared<XbpBrowse>();
    Args ga{Value(dlg->area())};
    grid->init(ga);
    // The grid offers slots 1 and 3. The column holds its own 5 in slot 1 and nothing in slot 3,
    // so only 333 is taken over.
    slotsOf(grid->DataAreaLayout).at(1) = Value(111);
    slotsOf(grid->DataAreaLayout).at(3) = Value(333);
    grid->AdjustHeight = true;
    const Value pp = arr({pairOf(103, 999), pairOf(118, 7)});
    auto c = column(
        constant(Value(1)), [](XbpColumn& col) { slotsOf(col.DataAreaLayout).at(1) = Value(5); }, 300, Value(grid),
        Value());
    EXPECT_EQ(slotsOf(c->DataAreaLayout).get(1), Value(5)) << "a slot the column holds is kept";
    EXPECT_EQ(slotsOf(c->DataAreaLayout).get(3), Value(333)) << "an unset slot comes from the grid";
    EXPECT_EQ(slotsOf(c->DataAreaLayout).get(2), Value(-53));
    EXPECT_TRUE(c->AdjustHeight);

    auto given = std::make_shared<XbpColumn>();
    Args a{Value(dlg->area()), Value(grid), pairOf(0, 0), pairOf(-1, 200)};
    given->init(a);
    given->DataLink = constant(Value(1));
    // The list is the fifth argument of create. Its id 103 lands in slot 3 of the data area, over
    // the 333 inherited from the grid, and id 118 in slot 2 of the heading.
    Args ca{Value(), Value(), Value(), Value(), pp};
    given->create(ca);
    EXPECT_EQ(slotsOf(given->DataAreaLayout).get(3), Value(999)) << "the creation list goes over the inherited value";
    EXPECT_EQ(slotsOf(given->HeaderLayout).get(2), Value(7));

    struct Case {
        Value value;
        Value align;
    };
    // An unset alignment is chosen by the type of the value the link gives: numbers and dates get
    // 6, logicals 5, texts and memos 4. An array is none of these, so the slot stays NIL.
    for (const Case& k : {Case{Value(1.5), Value(6)}, Case{Value(Date::fromYmd(2024, 5, 1)), Value(6)},
                          Case{Value(true), Value(5)}, Case{Value("x"), Value(4)}, Case{Value::memo("m"), Value(4)},
                          Case{arr({}), Value()}}) {
        auto col = column(constant(k.value));
        EXPECT_EQ(slotsOf(col->DataAreaLayout).get(10), k.align) << k.value.typeLetter();
        EXPECT_EQ(slotsOf(col->FooterLayout).get(5), k.align) << "the footing follows the data";
    }
}

TEST_F(ColumnTest, ConfigureKeepsTheSlotsAndRereadsEveryRowAndDestroyOnlyFlagsAnUncreatedColumn) {
    auto c = column(sequence({Value("a")}), rows16, 160);
    slotsOf(c->DataAreaLayout).at(4) = Value(44);
    // Every row is filled first, so the marks found after configure can only come from configure
    // itself. The value set by hand in slot 4 must survive it.
    for (int r = 1; r <= c->RowCount(); ++r) c->DrawRow(r);
    EXPECT_FALSE(c->needsReread(1));
    Args args{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(-1, 160)};
    c->configure(args);
    EXPECT_EQ(c->status(), 1);
    EXPECT_EQ(slotsOf(c->DataAreaLayout).get(4), Value(44));
    EXPECT_EQ(c->RowCount(), 10);
    for (int r = 1; r <= 10; ++r) EXPECT_TRUE(c->needsReread(r)) << r;

    // This column has no parent, no link and no create. It reports no rows, and Destroy still
    // answers the column itself and leaves its status at 0.
    auto never = std::make_shared<XbpColumn>();
    Args none;
    never->init(none);
    EXPECT_EQ(never->RowCount(), 0);
    EXPECT_TRUE(never->Destroy() == Value(never));
    EXPECT_EQ(never->status(), 0);
}

// Footing ------------------------------------------------------------------------

TEST_F(ColumnTest, AFootingCaptionGivenBeforeCreateIsDiscardedAndTheFootingLooksItsOwn) {
    auto grid = std::make_shared<XbpBrowse>();
    Args ga{Value(dlg->area())};
    grid->init(ga);
    // The grid offers 12 and 99 and a creation list is passed as well, but slots 2 and 4 end up
    // with the footing's own values. Only the alignment in slot 5 depends on the data: the link
    // gives a number, hence 6.
    slotsOf(grid->FooterLayout).at(2) = Value(12);
    slotsOf(grid->FooterLayout).at(4) = Value(99);
    auto c = column(
        constant(Value(10)), [](XbpColumn& col) { slotsOf(col.FooterLayout).at(7) = Value("Suma"); }, 300,
        Value(grid), arr({pairOf(130, 0), pairOf(125, 1), pairOf(127, 5)}));
    EXPECT_FALSE(c->hasFooting());
    EXPECT_EQ(c->Footing->status(), 0);
    EXPECT_EQ(slotsOf(c->FooterLayout).get(2), Value(static_cast<double>(GraMakeRGBColor(91, 192, 222))));
    EXPECT_EQ(slotsOf(c->FooterLayout).get(4), Value(2));
    EXPECT_EQ(slotsOf(c->FooterLayout).get(5), Value(6));
}

TEST_F(ColumnTest, RearrangeFootingShowsAndHidesTheFootingAndTheDataAreaTakesTheRest) {
    auto c = column(constant(Value("x")), [](XbpColumn& col) {
        rows16(col);
        slotsOf(col.HeaderLayout).at(7) = Value("Kwota");
        slotsOf(col.HeaderLayout).at(6) = Value(20);
    });
    const int rowsBefore = c->RowCount();
    // The 300 high column less the heading's 20 leaves 280, which holds 17 whole rows of 16; the
    // remaining 8 pixels make no row.
    EXPECT_EQ(rowsBefore, 280 / 16);
    // The caption has to be set after create, which discards an earlier one. The footing takes 24
    // at the bottom, so the data area starts at y 24 and shrinks to 280 - 24 = 256, or 16 rows.
    slotsOf(c->FooterLayout).at(7) = Value("");
    slotsOf(c->FooterLayout).at(6) = Value(24);
    c->RearrangeFooting();
    const auto footing = c->Footing;
    EXPECT_EQ(c->Footing->status(), 1);
    EXPECT_TRUE(c->Footing->isVisible());
    EXPECT_EQ(c->DataArea->size().h, 256);
    EXPECT_EQ(c->DataArea->pos(), (Point{0, 24}));
    EXPECT_EQ(c->Heading->pos().y, 280) << "the heading stays on top";
    EXPECT_EQ(c->RowCount(), 256 / 16);
    EXPECT_EQ(c->Footing->GetCell(Value(1)), Value("")) << "an empty caption counts as present";
    const std::size_t children = c->children().size();
    c->RearrangeFooting();
    EXPECT_EQ(c->children().size(), children) << "the second call creates nothing";
    EXPECT_TRUE(c->Footing == footing);

    // A NIL caption, unlike an empty one, means no footing. The group is hidden but kept, and the
    // data area gets its 24 pixels back.
    slotsOf(c->FooterLayout).at(7) = Value();
    c->RearrangeFooting();
    EXPECT_EQ(c->Footing->status(), 1) << "RearrangeFooting only hides";
    EXPECT_FALSE(c->Footing->isVisible());
    EXPECT_EQ(c->DataArea->size().h, 280);
    EXPECT_EQ(c->DataArea->pos(), (Point{0, 0}));
    EXPECT_EQ(c->RowCount(), rowsBefore);

    slotsOf(c->FooterLayout).at(7) = Value("Suma");
    c->RearrangeFooting();
    // The same missing caption, this time met by a full rearrangement, which setting presentation
    // parameters starts even with an empty list. It removes the group instead of hiding it.
    slotsOf(c->FooterLayout).at(7) = Value();
    c->SetPresParam(arr({}));
    EXPECT_EQ(c->Footing->status(), 0) << "Rearrange destroys a footing whose caption went";
}

TEST_F(ColumnTest, SetSizeGivesTheGainToTheDataAreaAndKeepsTheMarksOfRowsThatRemain) {
    auto c = column(constant(Value("x")), [](XbpColumn& col) {
        rows16(col);
        slotsOf(col.HeaderLayout).at(7) = Value("H");
        slotsOf(col.HeaderLayout).at(6) = Value(20);
    }, 180);
    slotsOf(c->FooterLayout).at(7) = Value("F");
    slotsOf(c->FooterLayout).at(6) = Value(24);
    c->RearrangeFooting();
    const int w = c->size().w;
    // At 180 high the data area has 180 - 20 - 24 = 136, or 8 rows. All are drawn, then only row 2
    // is marked, so the marks can be followed through the resizing.
    for (int r = 1; r <= c->RowCount(); ++r) c->DrawRow(r);
    c->RefreshRow(Value(2));
    // Heading and footing keep their heights, so all 64 pixels go to the data area: 136 + 64 =
    // 200, or 12 rows. The marks array grows with the row count and keeps what it held.
    c->SetSize(pairOf(w, 180 + 64));
    EXPECT_EQ(c->Heading->size().h, 20);
    EXPECT_EQ(c->Footing->size().h, 24);
    EXPECT_EQ(c->DataArea->size().h, 136 + 64);
    EXPECT_EQ(c->Heading->pos().y, 24 + 200) << "the heading moved up by the gain";
    EXPECT_EQ(c->RowCount(), 200 / 16);
    EXPECT_EQ(c->RefreshFlags->size(), 12u) << "one slot a row";
    EXPECT_TRUE(c->needsReread(2)) << "a remaining row keeps its mark";
    EXPECT_FALSE(c->needsReread(3));
    // Shrinking leaves 48 for the data area, 3 rows, and the array of rows waiting for painting is
    // cut to match.
    c->SetSize(pairOf(w, 24 + 20 + 48));
    EXPECT_EQ(c->RowCount(), 3);
    EXPECT_EQ(c->Invalid->size(), 3u);
}

// Rows ---------------------------------------------------------------------------

TEST_F(ColumnTest, DrawRowFetchesOnlyFlaggedOrEmptyRowsAndStoresOnlyRealChanges) {
    struct Case {
        const char* what;
        int type;
        Value oldValue;  // NIL: the cell was never filled
        Value newValue;
        bool stored;
    };
    // In this table a fetched value is left unstored only when it equals a non-empty old one and
    // the type is 3 or 4. An empty old value (NIL, "" or 0) or a type of 5 or 6 brings a store
    // even with nothing changed. The comparison is exact: "abc" and "abc " differ.
    const std::vector<Case> cases{
        {"trailing blank is a change", 4, Value("abc"), Value("abc "), true},
        {"equal text", 4, Value("abc"), Value("abc"), false},
        {"empty old text", 4, Value(""), Value(""), true},
        {"old zero", 4, Value(0), Value(0), true},
        {"never filled", 4, Value(), Value("a"), true},
        {"blank new value", 4, Value("abc"), Value("   "), true},
        {"type 5 unchanged", 5, Value("abc"), Value("abc"), true},
        {"type 6 unchanged", 6, Value(7), Value(7), true},
        {"type 3 unchanged", 3, Value(7), Value(7), false},
        {"type 3 changed", 3, Value(7), Value(8), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // `reads` is cleared twice: here so that the link starts with its first value, and again
        // after create, which reads the link too, so that only DrawRow is counted.
        reads = 0;
        auto c = column(sequence({k.newValue}), rows16, 160);
        reads = 0;
        c->Type = Value(k.type);
        if (!k.oldValue.isNil()) c->DataArea->SetCell(Value(1), k.oldValue, Value(4), Value(false));
        // These colours serve as a marker. Storing a value wipes them, so finding them afterwards
        // proves that DrawRow stored nothing.
        c->DataArea->SetCellColor(Value(1), Value(1), Value(2), Value(false));
        // The cell may already be filled, and a filled row without a mark would not be read again.
        c->RefreshRow(Value(1));
        EXPECT_TRUE(c->DrawRow(1));
        EXPECT_EQ(reads, 1);
        // A store drops the colours of the cell; without one they stay.
        EXPECT_EQ(c->DataArea->cells().at(1).bg.isNil(), k.stored);
        EXPECT_TRUE(exactEquals(c->EditBuffer(), k.newValue));
        EXPECT_EQ(ints(Value(c->Invalid))[0], k.stored ? 1 : -999) << "only a stored row waits for painting";
    }

    reads = 0;
    int colourCalls = 0;
    auto c = column(sequence({Value("x")}), rows16, 160);
    reads = 0;
    c->ColorBlock = Value(makeBlock([&](Args&) {
        ++colourCalls;
        return Value();
    }));
    c->DrawRow(1);
    c->Redraw();
    EXPECT_EQ(reads, 1);
    // The earlier Redraw emptied the list of rows to paint. The second DrawRow neither reads the
    // link nor runs the colour block, but it puts row 1 back on that list.
    EXPECT_TRUE(c->DrawRow(1)) << "a filled, unflagged row";
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(colourCalls, 1);
    EXPECT_EQ(ints(Value(c->Invalid))[0], 1);
    EXPECT_EQ(c->EditBuffer(), Value("x"));
    // Rows run from 1 to RowCount; the numbers on either side are refused with false.
    EXPECT_FALSE(c->DrawRow(0));
    EXPECT_FALSE(c->DrawRow(c->RowCount() + 1));
}

TEST_F(ColumnTest, APictureFormatsWhatIsStoredColouredAndBuffered) {
    Value seen;
    auto c = column(constant(Value(1234.5)), rows16, 160);
    c->Picture = Value("9999.99");
    // The block gets the value, the column and the row number. The value is already formatted:
    // 1234.5 under the picture "9999.99" arrives as the text "1234.50", the same text that the
    // cell and the edit buffer hold.
    c->ColorBlock = Value(makeBlock([&](Args& a) {
        seen = arg(a, 0);
        EXPECT_TRUE(arg(a, 1) == Value(c));
        EXPECT_EQ(arg(a, 2), Value(1));
        return Value();
    }));
    c->DrawRow(1);
    EXPECT_EQ(c->GetRow(1), Value("1234.50"));
    EXPECT_EQ(seen, Value("1234.50"));
    EXPECT_EQ(c->EditBuffer(), Value("1234.50"));

    // The setter raises on anything but a text before it changes the column, so the old picture
    // stays in force.
    EXPECT_THROW(set(Value(c), "SetPicture", Value(5)), Error);
    EXPECT_EQ(c->Picture, Value("9999.99"));
    set(Value(c), "SetPicture", Value("@!"));
    EXPECT_EQ(c->Picture, Value("@!"));
}

TEST_F(ColumnTest, ColoursFromTheBlockAreDroppedOnceTheBlockGoes) {
    // The link reads this variable by reference, so the test can change the value between two
    // draws of the same row.
    Value link = Value("a");
    auto c = column(Value(makeBlock([&](Args&) { return link; })), rows16, 160);
    c->ColorBlock = Value(makeBlock([](Args&) { return arr({Value(), Value(77)}); }));
    c->DrawRow(1);
    const auto cell = c->DataArea->cells().at(1);
    EXPECT_TRUE(cell.fg.isNil()) << "a NIL foreground stays NIL";
    EXPECT_EQ(cell.bg, Value(77));
    EXPECT_EQ(c->HasCellColor->get(1), Value(true));

    // The value is still "a", which would normally not be stored again, and the old colour would
    // stay. The row's entry in HasCellColor tells DrawRow that colours are left over from the
    // block; storing the value drops them, and the entry is cleared.
    c->ColorBlock = Value();
    c->RefreshRow(Value(1));
    c->DrawRow(1);
    EXPECT_TRUE(c->DataArea->cells().at(1).bg.isNil()) << "the same value stored again drops the colours";
    EXPECT_TRUE(c->HasCellColor->get(1).isNil());

    // The row is coloured again first. Then the block goes and the value changes together, so the
    // ordinary store of "b" removes the colours.
    c->ColorBlock = Value(makeBlock([](Args&) { return arr({Value(), Value(77)}); }));
    c->RefreshRow(Value(1));
    c->DrawRow(1);
    c->ColorBlock = Value();
    link = Value("b");
    c->RefreshRow(Value(1));
    c->DrawRow(1);
    EXPECT_EQ(c->GetRow(1), Value("b")) << "a changed value is only stored";
    EXPECT_TRUE(c->HasCellColor->get(1).isNil());
}

TEST_F(ColumnTest, FlagsHighlightRedrawAndTheMark) {
    auto c = column(sequence({Value("a")}), rows16, 320);
    ASSERT_EQ(c->RowCount(), 20);
    // A range whose end lies before its start marks nothing, while 0 to 99 is cut to the existing
    // rows 1 to 20. The first loop also shows that create leaves no row marked; new rows are read
    // because they are empty.
    c->RefreshRows(Value(5), Value(3));
    for (int r = 1; r <= 20; ++r) EXPECT_FALSE(c->needsReread(r));
    c->RefreshRows(Value(0), Value(99));
    for (int r = 1; r <= 20; ++r) EXPECT_TRUE(c->needsReread(r));

    c->DataArea->SetCell(Value(4), Value("old"), Value(4), Value(false));
    // The fallback given to toLogical is the opposite of the expected answer, here and for rows 0
    // and 21 below, so a NIL answer would fail the test.
    EXPECT_TRUE(c->HiliteRow(Value(4), true, false).toLogical(false));
    EXPECT_EQ(c->GetRow(4), Value("a")) << "a flagged row is fetched before the highlight";
    EXPECT_TRUE(c->DataArea->cells().at(4).hilite);
    EXPECT_FALSE(c->HiliteRow(Value(0), true, false).toLogical(true));
    EXPECT_FALSE(c->HiliteRow(Value(21), true, false).toLogical(true));

    // Pending painting is finished and the list of waiting rows emptied, so that the count taken
    // next can grow only through the Redraw calls that follow.
    gui.runUntilIdle();
    c->Validate();
    const auto before = gui.drawn(c->DataArea).size();
    c->Redraw();
    EXPECT_EQ(gui.drawn(c->DataArea).size(), before) << "an array of NILs paints nothing";
    c->DrawRow(2);
    c->Redraw();
    EXPECT_GT(gui.drawn(c->DataArea).size(), before) << "the recorded row is painted";
    for (const Value& v : c->Invalid->items()) EXPECT_TRUE(v.isNil());

    // SetMark answers the previous mark, NIL the first time. The true answered by the last call
    // shows that the false passed just before it changed nothing.
    EXPECT_TRUE(c->SetMark(Value(true)).isNil());
    EXPECT_EQ(c->SetMark(Value(true)), Value(true));
    EXPECT_EQ(c->SetMark(Value(false)), Value(true));
    EXPECT_EQ(c->SetMark(Value()), Value(true)) << "the mark is never cleared";
}

// Presentation parameters ----------------------------------------------------------

TEST_F(ColumnTest, PresentationParametersGoIntoTheLayoutsAndOutToTheCellGroups) {
    const double c1 = static_cast<double>(GraMakeRGBColor(10, 20, 30));
    auto col = column(constant(Value("x")), [](XbpColumn& c) { slotsOf(c.HeaderLayout).at(7) = Value("H"); });
    // The general id 2 goes into slot 1 of the data area. The column also adds the pair {101,
    // value} to the list it was given, so the caller's array grows from one pair to two.
    const Value given = arr({Value(makeArray({Value(2), Value(c1)}))});
    col->SetPresParam(given);
    EXPECT_EQ(slotsOf(col->DataAreaLayout).get(1), Value(c1));
    ASSERT_EQ(given.asArray()->size(), 2u);
    EXPECT_EQ(ints(given.asArray()->get(2)), (std::vector<int>{101, static_cast<int>(c1)}));
    EXPECT_EQ(col->DataArea->presParam(2), Value(c1)) << "the data area is reconfigured";

    col->SetPresParam(arr({pairOf(101, 1), pairOf(2, 3)}));
    EXPECT_EQ(slotsOf(col->DataAreaLayout).get(1), Value(3)) << "the general id wins";

    const Value current = col->SetPresParam(Value());
    ASSERT_TRUE(current.isArray());
    EXPECT_TRUE(current.asArray()->items().back().isArray()) << "the footing part comes last";

    // Only the caption in slot 7 is filled, and it is not forwarded. The two pairs left, 109 and
    // 108 with 0, are added to every heading or footing list.
    auto hf = callFunction("XBPGETHFABUNDLE", arr({Value(), Value(), Value(), Value(), Value(), Value(), Value("x")}));
    ASSERT_EQ(hf.asArray()->size(), 2u);
    EXPECT_EQ(ints(hf.asArray()->get(1)), (std::vector<int>{109, 0}));
    EXPECT_EQ(ints(hf.asArray()->get(2)), (std::vector<int>{108, 0}));
    // Each filled slot becomes a pair of the id at the same place in the slot table and the slot's
    // value: slot 14 gives {109, 14} and slot 15 gives {108, 15}. Slot 16 has NIL in the table and
    // 17 lies beyond it.
    auto da = callFunction("XBPGETDABUNDLE", arr({Value(1), Value(), Value(), Value(), Value(), Value(), Value(),
                                                  Value(), Value(), Value(), Value(), Value(), Value(), Value(14),
                                                  Value(15), Value(16), Value(17)}));
    ASSERT_EQ(da.asArray()->size(), 3u) << "slot 16 and any slot beyond are never forwarded";
    EXPECT_EQ(ints(da.asArray()->get(2)), (std::vector<int>{109, 14}));
    EXPECT_EQ(ints(da.asArray()->get(3)), (std::vector<int>{108, 15}));

    col->SetPresParam(arr({pairOf(126, 0)}));
    // The font reaches the footing's layout although no footing exists yet. It waits in slot 3 and
    // is passed on as parameter 15 when the group is made.
    col->SetFontCompoundName(Value("10.Arial"));
    EXPECT_EQ(slotsOf(col->FooterLayout).get(3), Value("10.Arial")) << "stored with no footing";
    EXPECT_EQ(col->Footing->status(), 0);
    slotsOf(col->FooterLayout).at(7) = Value("Suma");
    col->RearrangeFooting();
    EXPECT_EQ(col->Footing->presParam(15), Value("10.Arial")) << "in effect once the footing is made";

    const Value headingBg = col->Heading->colorBG();
    const Value previous = slotsOf(col->DataAreaLayout).get(2);
    // The setter answers the old value of slot 2 and changes the data area alone; the heading
    // keeps its background.
    EXPECT_EQ(col->SetColorBG(Value(55)), previous);
    EXPECT_EQ(col->DataArea->colorBG(), Value(55));
    EXPECT_EQ(col->Heading->colorBG(), headingBg);
}

TEST_F(ColumnTest, TheGridHandsEachColumnItsOwnCopyOfAPresentationArray) {
    auto grid = std::make_shared<XbpBrowse>();
    Args ga{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(300, 200)};
    grid->init(ga);
    for (int i = 0; i < 3; ++i) send(Value(grid), "AddColumn", constant(Value("x")));
    // The grid has no data source here, so this block stands in for one and reports that no record
    // was skipped.
    grid->SkipBlock = Value(makeBlock([](Args&) { return Value(0); }));
    grid->create();
    const Value given = arr({pairOf(2, 5)});
    // A column adds pairs to the list it receives. Were the same array handed to all three, the
    // caller's single pair would be joined by others.
    send(Value(grid), "SetPresParam", given);
    EXPECT_EQ(given.asArray()->size(), 1u) << "the caller's array stays as it was";
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(get(send(Value(grid), "GetColumn", Value(i)), "DataAreaLayout").asArray()->get(1), Value(5));
}

// Mouse --------------------------------------------------------------------------

TEST_F(ColumnTest, TheMouseReachesTheGridInTheCoordinatesItExpects) {
    auto grid = std::make_shared<RecordingGrid>();
    Args ga{Value(dlg->area())};
    grid->init(ga);
    grid->bg = std::make_shared<XbpStatic>();
    // The background stands at x 7, a value that differs from the column's 10, so the sums below
    // show that both offsets were added.
    Args ba{Value(dlg->area()), Value(), pairOf(7, 0), pairOf(10, 10)};
    grid->bg->create(ba);
    auto c = column(constant(Value("x")), [](XbpColumn& col) {
        rows16(col);
        slotsOf(col.HeaderLayout).at(7) = Value("H");
        slotsOf(col.HeaderLayout).at(6) = Value(20);
    }, 180, Value(grid));
    slotsOf(c->FooterLayout).at(7) = Value("F");
    slotsOf(c->FooterLayout).at(6) = Value(24);
    c->RearrangeFooting();
    for (int r = 1; r <= c->RowCount(); ++r) c->DrawRow(r);

    // Down: the caller's arrays change in place.
    const Value pos = pairOf(3, 5);
    const Value cell = arr({Value(c->DataArea), Value(2)});
    // The data area begins above the 24 high footing, so y 5 becomes 29 in the column, while x
    // stays. The cell array changes from {group, row} to {column, row, group}.
    c->RowLbDown(pos, cell);
    EXPECT_EQ(ints(pos), (std::vector<int>{3, 5 + 24}));
    ASSERT_EQ(cell.asArray()->size(), 3u);
    EXPECT_TRUE(cell.asArray()->get(1) == Value(c));
    EXPECT_TRUE(cell.asArray()->get(3) == Value(c->DataArea));
    EXPECT_EQ(grid->calls.back().name, "DALbDown");

    // Up and motion: a copy moves by the column's and the background's x.
    for (const char* m : {"RowLbUp", "RowMotion"}) {
        const Value p = pairOf(3, 5);
        const Value k = arr({Value(c->Heading), Value(1)});
        send(Value(c), m, p, k);
        EXPECT_EQ(ints(p), (std::vector<int>{3, 5})) << m;
        EXPECT_EQ(k.asArray()->size(), 3u) << m;
        const auto& call = grid->calls.back();
        EXPECT_EQ(call.name, std::string(m) == "RowLbUp" ? "HFLbUp" : "HFMotion");
        // The column has 24 of footing, 136 of data and 20 of heading, so the heading begins at
        // 160. Its point (3, 5) becomes x = 3 + 10 + 7 = 20 and y = 5 + 160 + 10 = 175.
        EXPECT_EQ(ints(call.args[0]), (std::vector<int>{3 + 10 + 7, 5 + 24 + 136 + 10})) << m;
    }

    // Through the driver: a footing press is a heading press, a double click
    // selects the row, a right click on the heading is 1048979.
    grid->calls.clear();
    gui.click(c->Footing, Point{5, 5});
    ASSERT_FALSE(grid->calls.empty());
    EXPECT_EQ(grid->calls.front().name, "HFLbDown");
    // The grid has no separate message for the footing; the third element of the cell array is
    // what tells it from the heading.
    EXPECT_TRUE(grid->calls.front().args[1].asArray()->get(3) == Value(c->Footing));

    grid->calls.clear();
    // Rows count from the top but y counts from the bottom. A point 20 below the top edge lies
    // past row 1 (0 to 16) and inside row 2 (16 to 32).
    gui.doubleClick(c->DataArea, Point{5, c->DataArea->size().h - 20});
    bool selected = false;
    // A double click sends other messages as well, so the list is searched by name rather than
    // read at a fixed place.
    for (const auto& call : grid->calls)
        if (call.name == "ItemLbDblClick") {
            selected = true;
            EXPECT_EQ(call.args[0], Value(2));
            EXPECT_TRUE(call.args[1] == Value(c));
        }
    EXPECT_TRUE(selected);

    grid->calls.clear();
    gui.rightClick(c->Heading, Point{4, 4});
    // HandleEvent is matched with its event number, since the same method may receive other
    // events. Its third argument carries the column and the row, 1 for the heading.
    bool header = false;
    for (const auto& call : grid->calls)
        if (call.name == "HandleEvent" && call.args[0] == Value(1048979)) {
            header = true;
            EXPECT_TRUE(call.args[2].asArray()->get(1) == Value(c));
            EXPECT_EQ(call.args[2].asArray()->get(2), Value(1));
        }
    EXPECT_TRUE(header);
}

// Registration and scaling -----------------------------------------------------------

TEST_F(ColumnTest, TheColumnAndItsWrapperRegisterByNameAndTheWrapperAnswersLogicalPixels) {
    for (const char* name : {"XbpColumn", "XbpColumnScalable"}) EXPECT_NE(ClassInfo::find(name), nullptr) << name;
    for (const char* f : {"XBPGETDABUNDLE", "XBPGETHFABUNDLE"}) EXPECT_TRUE(IsFunction(f)) << f;
    EXPECT_TRUE(isDerivedFrom(ClassObject("XbpColumnScalable"), Value("XbpColumn")));

    // 144 dpi is 1.5 times 96. Position (10, 20) becomes (15, 30) on the screen and the height 200
    // becomes 300, while currentPos and currentSize divide by the scale again.
    screenAt(144);
    auto d = std::make_shared<XbpDialogScalable>();
    Args da{Value(), Value(), pairOf(100, 100), pairOf(400, 300)};
    d->init(da);
    d->create();
    auto c = std::make_shared<XbpColumnScalable>();
    Args a{Value(d->area()), Value(), pairOf(10, 20), pairOf(80, 200)};
    c->init(a);
    c->DataLink = constant(Value("x"));
    rows16(*c);
    c->create();
    EXPECT_EQ(c->nScale, 1.5);
    EXPECT_EQ(c->pos(), (Point{15, 30}));
    EXPECT_EQ(ints(c->currentPos()), (std::vector<int>{10, 20})) << "logical pixels";
    EXPECT_EQ(c->size().h, 300);
    EXPECT_EQ(ints(c->currentSize())[1], 200);
    // Sent by name, the size is taken as logical: (100, 160) becomes (150, 240). The row height of
    // 16 was written straight into the layout and is not scaled, so 240 / 16 = 15 rows fit.
    send(Value(c), "setSize", pairOf(100, 160));
    EXPECT_EQ(c->size(), (Size{150, 240})) << "the column's own sizing runs at screen size";
    EXPECT_EQ(c->DataArea->size(), (Size{150, 240}));
    EXPECT_EQ(c->RowCount(), 240 / 16);
    d->destroy();
    forgetScreenScale();
}

TEST_F(ColumnTest, TheSlotTablesAreClassVariablesAndOwnerIsProtected) {
    const Value cls = ClassObject("XbpColumn");
    const Value nil;
    // The place in the table is the layout slot and the value is the parameter id it is forwarded
    // under: slot 1 goes out as 2. The closing NIL marks a slot that is kept back, 16 in the data
    // area and the caption slot 7 in heading and footing.
    const std::vector<Value> da{Value(2),   Value(4),   Value(6),   Value(8),   Value(15),  Value(100),
                                Value(101), Value(102), Value(103), Value(104), Value(105), Value(106),
                                Value(107), Value(109), Value(108), nil};
    const std::vector<Value> hfa{Value(2), Value(4), Value(15), Value(107), Value(104), Value(101), nil};
    EXPECT_EQ(get(cls, "aDABundleMap").asArray()->items(), da);
    EXPECT_EQ(get(cls, "aHFABundleMap").asArray()->items(), hfa);
    EXPECT_THROW(set(cls, "aDABundleMap", Value()), Error) << "read-only from outside";
    // initClass by name builds them again.
    sendFrom(XbpColumn::staticClass(), cls, "aHFABundleMap", Value(makeArray()));
    EXPECT_TRUE(get(cls, "aHFABundleMap").asArray()->empty());
    EXPECT_EQ(send(cls, "initClass"), cls);
    EXPECT_EQ(get(cls, "aHFABundleMap").asArray()->items(), hfa);

    const Value col = send(cls, "new");
    // The same split applies to an instance: a read from outside raises, while one made in the
    // class's own name succeeds and finds NIL.
    EXPECT_THROW(get(col, "Owner"), Error) << "protected";
    EXPECT_TRUE(sendFrom(XbpColumn::staticClass(), col, "Owner").isNil()) << "the column neither sets nor reads it";
}

}  // namespace
}  // namespace kad
