// The browse base over a DBF work area: skipping with its snaps to the ends,
// navigation blocks that read WorkSpace when they run, row colours (stripes,
// colour blocks, the invalid-character red, frozen grey), the program
// column's values, ISORDKEYNOEVEN, IsUtfFriendly and the change notifications.
#include <gtest/gtest.h>

#include "platform/gui/AppEvents.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/table/WorkArea.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Diagnostics that keep what they are asked to trace.
class TracingDiagnostyka : public virtual Object {
public:
    // The class information carries the name Diagnostyka and a single class method, trace, which
    // stores the text of its first argument and returns NIL. It takes effect only while a
    // ScopedClass made from it is alive.
    static const ClassInfo& later() {
        return later::standIn<TracingDiagnostyka>("Diagnostyka", [](ClassBuilder<TracingDiagnostyka>& c) {
            c.classMethod("trace", [](const ClassInfo&, Args& a) {
                lines().push_back(arg(a, 0).toText());
                return Value();
            });
        });
    }
    // One list for the whole process, filled by whichever test traces. It keeps lines from earlier
    // use, so a test has to clear it before it compares the contents.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
};

// Counts the footer recomputations the notifications ask for.
class CountingBrowse : public XbpCustomBrowse {
public:
    Value sumToFooter() override {
        ++sums;
        return {};
    }
    int sums = 0;
};

// A created counting browse over `area` with the one column.
std::shared_ptr<CountingBrowse> counting(const std::shared_ptr<XbpDialog>& dlg, int area,
                                         const std::shared_ptr<XbpCustomColumn>& col) {
    auto g = std::make_shared<CountingBrowse>();
    Args a{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(300, 150)};
    g->init(a);
    g->WorkSpace = Value(area);
    send(Value(g), "addColumn", Value(col));
    g->create();
    return g;
}

// A skip answers the rows really moved, not the rows asked for. From position 3 a skip of -5 gives
// -2 and rests on 1; from 9 a skip of 5 gives 1 and rests on 10. The pointer must come back from
// the end of file, which is why Eof is checked to be false.
TEST_F(BrowseTest, SkippingSnapsToTheEndsOfTheOrder) {
    const int area = table(10);
    auto g = browse(area, 5);
    toPosition(3);
    EXPECT_EQ(g->skipBlockIt(-5), -2);
    EXPECT_EQ(position(), 1);
    toPosition(9);
    EXPECT_EQ(g->skipBlockIt(5), 1);
    EXPECT_EQ(position(), 10);
    EXPECT_EQ(callFunction("Eof"), Value(false));
    toPosition(4);
    EXPECT_EQ(g->skipBlockIt(3), 3);
    EXPECT_EQ(position(), 7);
}

TEST_F(BrowseTest, ASkipOfNoRowsThatMovedThePointerGoesBackAndPostsTheRestabiliseEvent) {
    const int area = table(10);
    auto g = browse(area, 5);
    // Creating the browse may leave events in the queue. They are drained first, so that a
    // restabilise event found later can only come from the skip.
    while (ThreadQueue::current()->pop()) {}
    callFunction("DbGoto", Value(4));
    // The filter hides record 4 and the records after it in the order (3, 2, 1): the skip finds
    // no row ahead, and coming back from the end it stops on record 5, not on record 4.
    callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(callFunction("RecNo").toNumber() > 4); })),
                 Value("RECNO() > 4"));
    EXPECT_EQ(g->skipBlockIt(1), 0);
    EXPECT_EQ(callFunction("RecNo"), Value(4));
    bool posted = false;
    // The queue is emptied to the end, and the event must be aimed at this very browse; the code
    // alone would not prove that.
    while (auto e = ThreadQueue::current()->pop())
        if (e->code == XbpCustomBrowse::kRestabilise) posted = e->target.lock().get() == g.get();
    EXPECT_TRUE(posted);
}

// The blocks are made while WorkSpace is the first area and run after it was changed to the
// second. A block that had captured the area number would answer for ten records instead of four.
TEST_F(BrowseTest, NavigationBlocksSelectWorkSpaceAsItIsWhenTheyRun) {
    const int first = table(10, {}, "a");
    const int second = table(4, {}, "b");
    auto g = browse(first, 3);
    g->WorkSpace = Value(second);
    // The first area is selected again before the blocks run, so a block that merely used the
    // current selection would be caught.
    callFunction("DbSelectArea", Value(first));
    Eval(g->GoBottomBlock);
    EXPECT_EQ(static_cast<int>(callFunction("Select").toNumber()), second);
    EXPECT_EQ(callFunction("RecNo"), Value(1)) << "the last of the order is record 1";
    callFunction("DbSelectArea", Value(first));
    EXPECT_EQ(Eval(g->LastPosBlock), Value(4));
    // The pointer of the second area still stands where GoBottomBlock left it, on position 4, so
    // the current and the last position agree.
    EXPECT_EQ(Eval(g->PosBlock), Value(4));
    callFunction("DbSelectArea", Value(first));
    Eval(g->GoPosBlock, Value(2));
    EXPECT_EQ(static_cast<int>(callFunction("Select").toNumber()), second);
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(Eval(g->FirstPosBlock), Value(1));
}

TEST_F(BrowseTest, RowsAreStripedByTheirPositionAndTheStripesCanBeSwitchedOff) {
    const int area = table(10);
    auto col = programColumn(field("NAZWA"));
    auto g = browse(area, 6, [&](XbpCustomBrowse& b) { send(Value(b.self()), "addColumn", Value(col)); });
    g->ForceStable();
    // Odd rows get 0.0 and even rows the stripe colour. The browse starts at the top of the order,
    // so row and position are the same number here.
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(bgOf(col, row), Value(row % 2 ? 0.0 : kStripe)) << row;
    EXPECT_EQ(col->GetRow(1).toText(), "Pozycja 10          ");

    // A block assigned replaces the stripes; anything else is ignored.
    const Value me(g);
    const Value block = Value(makeBlock([](Args&) { return Value(); }));
    set(me, "ColorBlock", Value("tekst"));
    set(me, "ColorBlock", Value(5));
    // The stripes are not kept in bColorBlock: it is NIL while they are in force, and it stays NIL
    // after a text and a number were assigned.
    EXPECT_TRUE(g->bColorBlock.isNil());
    set(me, "ColorBlock", block);
    EXPECT_TRUE(get(me, "ColorBlock") == block);

    set(opcje, "tabelaBezKoloru", Value(true));
    auto own = programColumn(field("KOD"), "Kod");
    own->ColorBlock = Value(makeBlock([](Args& a) {
        EXPECT_TRUE(arg(a, 0).isNil()) << "the browse hands a column's block NIL, itself and the row";
        // The pair is foreground, then background. NIL in the first place gives no text colour,
        // and 4242 is what bgOf must find.
        return Value(makeArray({Value(), Value(4242)}));
    }));
    auto plain = programColumn(field("NAZWA"));
    callFunction("DbGoTop");
    dlg.reset();
    auto off = browse(area, 6, [&](XbpCustomBrowse& b) {
        send(Value(b.self()), "addColumn", Value(plain));
        send(Value(b.self()), "addColumn", Value(own));
    });
    EXPECT_FALSE(off->UseColors);
    off->ForceStable();
    for (int row = 1; row <= 6; ++row) {
        EXPECT_TRUE(bgOf(plain, row).isNil()) << row;
        EXPECT_EQ(bgOf(own, row), Value(4242)) << "a column's own block still applies";
    }
}

// Three rules meet on row 2: the red wins over the stripe for an ordinary column, while a frozen
// column keeps 15 on that row as on the others. Rows 3 and 4 show that the stripes go on
// undisturbed after the red row.
TEST_F(BrowseTest, BadCharactersPaintTheRowRedAndFrozenColumnsStayGrey) {
    const int area = table(10, {9});  // record 9 is position 2
    set(opcje, "wyszukujNieprawidloweZnaki", Value(true));
    auto name = programColumn(field("NAZWA"));
    auto frozen = programColumn(field("KOD"), "Kod", 60);
    frozen->Frozen = true;
    auto g = browse(area, 6, [&](XbpCustomBrowse& b) {
        send(Value(b.self()), "addColumn", Value(frozen));
        send(Value(b.self()), "addColumn", Value(name));
    });
    g->ForceStable();
    EXPECT_EQ(bgOf(name, 2), Value(kRed));
    EXPECT_EQ(bgOf(name, 3), Value(0.0));
    EXPECT_EQ(bgOf(name, 4), Value(kStripe));
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(bgOf(frozen, row), Value(15)) << row;

    set(opcje, "tabelaBezKoloru", Value(true));
    auto alone = programColumn(field("NAZWA"));
    dlg.reset();
    callFunction("DbSelectArea", Value(area));
    callFunction("DbGoTop");
    auto off = browse(area, 6, [&](XbpCustomBrowse& b) { send(Value(b.self()), "addColumn", Value(alone)); });
    off->ForceStable();
    EXPECT_EQ(bgOf(alone, 2), Value(kRed)) << "the red applies without stripes";
    EXPECT_TRUE(bgOf(alone, 3).isNil());
}

TEST_F(BrowseTest, WithoutAWorkAreaNoCharacterTestIsMadeAndTheStripesFollowNPos) {
    set(opcje, "wyszukujNieprawidloweZnaki", Value(true));
    int tests = 0;
    // The replacement counts its calls and answers false, the answer that would turn a row red. A
    // character test made by mistake would therefore show both in the count and in the colours.
    ScopedFunction utf("IsUtfFriendly", [&](Args&) {
        ++tests;
        return Value(false);
    });
    auto g = browse(table(3), 4);
    g->HasWorkSpace = false;
    auto col = programColumn(Value(makeBlock([](Args&) { return Value("w"); })));
    Args add{Value(col)};
    g->addColumn(add);
    // With no work area to ask, the test sets nPos itself before each draw. Position 2 gives the
    // stripe, 1 and 3 give 0.0.
    for (int pos : {1, 2, 3}) {
        g->nPos = Value(pos);
        col->RefreshRow(Value(pos));
        g->DrawRow(pos, true);
        EXPECT_EQ(bgOf(col, pos), Value(pos % 2 ? 0.0 : kStripe)) << pos;
    }
    EXPECT_EQ(tests, 0);
}

TEST_F(BrowseTest, TheProgramColumnStripesItselfWhenNoPairComes) {
    const int area = table(10);
    auto col = programColumn(field("NAZWA"));
    auto g = browse(area, 6, [&](XbpCustomBrowse& b) { send(Value(b.self()), "addColumn", Value(col)); });
    g->ForceStable();

    // A marking block answers for some rows only; the rest keep their stripes.
    set(Value(g), "ColorBlock", Value(makeBlock([](Args& a) {
            return arg(a, 2) == Value(3) ? arr({Value(), Value(51)}) : Value();
        })));
    // The pointer is moved along with the row because the stripes follow the position in the
    // order, not the row number passed in. Drawing row 4 with the pointer elsewhere could give the
    // wrong colour.
    for (int row = 1; row <= 4; ++row) {
        toPosition(row);
        col->RefreshRow(Value(row));
        g->DrawRow(row, true);
    }
    EXPECT_EQ(bgOf(col, 3), Value(51));
    EXPECT_EQ(bgOf(col, 4), Value(kStripe));
    EXPECT_EQ(bgOf(col, 1), Value(0.0));

    // Two arguments (a highlight redraw): the browse's own stripes.
    set(Value(g), "bColorBlock", Value());
    toPosition(2);
    col->RefreshRow(Value(2));
    // Row 2 was already striped by the loop above. Another colour is written over it first,
    // otherwise the check would pass even if the redraw set nothing.
    col->DataArea->SetCellColor(Value(2), Value(), Value(1), Value(false));
    send(Value(col), "DrawRow", Value(2), Value(false));
    EXPECT_EQ(bgOf(col, 2), Value(kStripe));

    // Under a plain grid no colours are set.
    auto grid = std::make_shared<XbpBrowse>();
    Args ga{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(200, 200)};
    grid->init(ga);
    auto lone = programColumn(field("NAZWA"));
    Args add{Value(lone)};
    grid->AddColumn(add);
    // The block answers 0 to every skip, so the grid finds no further rows and needs no work area
    // of its own.
    grid->SkipBlock = Value(makeBlock([](Args&) { return Value(0); }));
    grid->create();
    lone->RefreshRow(Value(1));
    lone->DrawRow(1, false);
    EXPECT_TRUE(bgOf(lone, 1).isNil());
}

TEST_F(BrowseTest, ProgramColumnValuesToleranceAndTheSharedFont) {
    const int area = table(3);
    auto g = browse(area, 4);
    // The column's block captures this variable by reference, so each assignment below changes
    // what the next RefreshRow reads.
    Value value(12.0);
    auto col = programColumn(Value(makeBlock([&](Args&) { return value; })));
    col->Picture = Value("9999.99");
    send(Value(g), "addColumn", Value(col));
    col->DrawRow(1, true, Value());
    EXPECT_EQ(col->GetRow(1), Value(12.0)) << "a picture has no effect";
    value = Value("dwanaście"_cp);
    col->RefreshRow(Value(1));
    EXPECT_TRUE(col->DrawRow(1, true, Value()));
    EXPECT_EQ(col->GetRow(1), Value("dwanaście"_cp)) << "a value that changed type is stored";

    const ScopedClass diagnostics(TracingDiagnostyka::later());
    TracingDiagnostyka::lines().clear();
    col->Type = Value(3);
    // NIL follows a stored text. The draw must leave the old text in the cell, trace exactly one
    // line and still mark the row as invalid.
    value = Value();
    col->RefreshRow(Value(1));
    col->DrawRow(1, true, Value());
    EXPECT_EQ(col->GetRow(1), Value("dwanaście"_cp)) << "NIL is not stored";
    EXPECT_EQ(TracingDiagnostyka::lines(),
              std::vector<std::string>{"XbpCustomColumn:SetCell with null xCaption -> That could generate Exception"});
    EXPECT_EQ(col->Invalid->get(1), Value(1)) << "the row is still marked for painting";

    auto other = programColumn(field("KOD"));
    EXPECT_TRUE(XbpCustomColumn::oFont().isObject());
    EXPECT_TRUE(get(Value(other), "oFont") == get(Value(col), "oFont")) << "one font for every program column";

    const Value cls = ClassObject("DpiScale");
    // The setting belongs to the class, not to an object, so it is saved here and put back after
    // the column is made. Left changed, it would reach every later test in the process.
    const Value before = send(cls, "lUseSystemSettings");
    send(cls, "lUseSystemSettings", Value(false));
    auto unscaled = programColumn(field("KOD"));
    EXPECT_EQ(unscaled->nScale, 1);
    send(cls, "lUseSystemSettings", before);
    // Rows count from 1, so row 0 is refused with false.
    EXPECT_FALSE(col->DrawRow(0, true, Value()));
}

// The answer is true for position 1 and false for 2. With no key number at all it falls to true,
// the same as an odd position.
TEST_F(BrowseTest, IsOrdKeyNoEvenAnswersTrueForOddPositionsAndForNoNumber) {
    table(4);
    toPosition(1);
    EXPECT_EQ(callFunction("ISORDKEYNOEVEN"), Value(true));
    toPosition(2);
    EXPECT_EQ(callFunction("ISORDKEYNOEVEN"), Value(false));
    callFunction("DbSelectArea", Value(0));  // an unused area has no key number
    EXPECT_EQ(callFunction("ISORDKEYNOEVEN"), Value(true));
}

TEST_F(BrowseTest, IsUtfFriendlyReadsTheTextAndMemoFieldsOfTheCurrentRecord) {
    table(1);
    struct Case {
        std::string name;
        std::string memo;
        bool friendly;
    };
    // The accepted cases cover Polish letters and a few other signs in both fields. The refused
    // ones each hold a single raw byte, and the last keeps it in the memo with a good text beside
    // it, so reading the text field alone would not pass.
    for (const Case& k : {Case{"Łódź żółć"_cp, "Gęś ĄĆĘŁŃÓŚŹŻ"_cp, true}, Case{"Ärger"_cp, "§ 5"_cp, true},
                          Case{"ramka \xC4", "", false}, Case{"twarda\xFFspacja", "", false},
                          Case{"dobrze", "w notatce \xCF", false}}) {
        callFunction("FieldPut", Value(2), Value(k.name));
        callFunction("FieldPut", Value(3), Value(k.memo));
        EXPECT_EQ(callFunction("IsUtfFriendly"), Value(k.friendly)) << k.name << "|" << k.memo;
    }
}

// A recomputation needs three things together: a footer button, sums that are shown, and handling
// switched on. The test adds them one at a time and sends the same message after each.
TEST_F(BrowseTest, NotificationsRecomputeOnlyWhenAskedAndMessageOneEndsTheRegistration) {
    const int area = table(5);
    auto col = programColumn(field("NAZWA"));
    auto g = counting(dialog({500, 400}), area, col);
    const Value me(g);

    send(me, "notify", Value(1049600), Value(6));
    EXPECT_EQ(g->sums, 0) << "no summed columns: nothing";
    g->oFooterButton = Value(g);  // a summed column and its button
    send(me, "notify", Value(1049600), Value(6));
    EXPECT_EQ(g->sums, 0) << "sums hidden: nothing";
    col->FooterLayout.asArray()->at(7) = Value("");
    col->RearrangeFooting();
    send(me, "notify", Value(1049600), Value(6));
    EXPECT_EQ(g->sums, 1);
    // notifyEnabled answers the state after the call. Only a change from off to on recomputes, so
    // asking for on when it is already on leaves the count at 1.
    EXPECT_EQ(send(me, "notifyEnabled", Value(true)), Value(true));
    EXPECT_EQ(g->sums, 1) << "already on: nothing recomputed";
    EXPECT_EQ(send(me, "notifyEnabled", Value(false)), Value(false));
    send(me, "notify", Value(1049600), Value(7));
    EXPECT_EQ(g->sums, 1);
    EXPECT_EQ(send(me, "notifyEnabled"), Value(false)) << "a query only";
    EXPECT_EQ(send(me, "notifyEnabled", Value(true)), Value(true));
    EXPECT_EQ(g->sums, 2) << "switched on again: recomputed once";

    // Message 1 deregisters even while handling is off.
    g->registerWorkArea(area);
    send(me, "notifyEnabled", Value(false));
    callFunction("DbSelectArea", Value(area));
    WorkAreaSet::current().selected()->notify(1);
    WorkAreaSet::current().selected()->notify(5);
    send(me, "notifyEnabled", Value(true));
    // The count is read after handling is switched on again, because that switch recomputes by
    // itself and would otherwise look like a message heard.
    const int heard = g->sums;
    WorkAreaSet::current().selected()->notify(5);
    EXPECT_EQ(g->sums, heard) << "no longer registered";
    g->oFooterButton = Value();  // the browse stood in for its own button
}

TEST_F(BrowseTest, ADestroyedBrowseHearsNothingMore) {
    const int area = table(5);
    auto col = programColumn(field("NAZWA"));
    auto g = counting(dialog({500, 400}), area, col);
    g->oFooterButton = Value(g);
    col->FooterLayout.asArray()->at(7) = Value("");
    col->RearrangeFooting();
    g->registerWorkArea(area);
    callFunction("DbSelectArea", Value(area));
    // This first message must be heard, giving a count of 1. Without it the check after destroy
    // would pass even if the registration had never worked.
    WorkAreaSet::current().selected()->notify(5);
    EXPECT_EQ(g->sums, 1);
    g->destroy();
    // The area stays open after the browse is destroyed, so the second message really is sent; the
    // browse must have left the area's listeners.
    callFunction("DbSelectArea", Value(area));
    WorkAreaSet::current().selected()->notify(5);
    EXPECT_EQ(g->sums, 1);
    g->oFooterButton = Value();  // the browse stood in for its own button
}

TEST_F(BrowseTest, GetDataReadsTheBrowsesAreaAndRestoresTheCallersSelection) {
    const int mine = table(5, {}, "a");
    const int other = table(2, {}, "b");
    auto col = programColumn(field("NAZWA"));
    auto g = browse(mine, 4, [&](XbpCustomBrowse& b) { send(Value(b.self()), "addColumn", Value(col)); });
    g->ForceStable();
    callFunction("DbSelectArea", Value(other));
    // Filled by the data reference with the area selected at the moment it runs, which may differ
    // from the one selected before and after GetData.
    int seenArea = 0;
    g->DataLink = Value(makeBlock([&](Args&) {
        seenArea = static_cast<int>(callFunction("Select").toNumber());
        return Value();
    }));
    const Value data = send(Value(g), "GetData");
    ASSERT_TRUE(data.isArray());
    EXPECT_EQ(data.asArray()->get(1).toText(), "Pozycja 5           ") << "the last record is first in the order";
    EXPECT_EQ(seenArea, mine) << "the data reference reads the browse's area";
    EXPECT_EQ(static_cast<int>(callFunction("Select").toNumber()), other);
}

// A row of program columns is drawn in one frame of the column's DrawRow,
// but a colour block runs outside it, as between two sends: the frames a
// block sees are the same wherever it stands in the row.
TEST_F(BrowseTest, ARowsColumnsRunInTheColumnsFrameAndColourBlocksOutsideIt) {
    // Walks the call stack from the innermost frame until a level has no name, counting the frames
    // named after the column's DrawRow.
    const auto columnFrames = [] {
        int n = 0;
        for (int level = 0; !ProcName(level).empty(); ++level) n += ProcName(level) == "XBPCUSTOMCOLUMN:DRAWROW";
        return n;
    };
    std::vector<int> links, blocks;
    const auto link = [&](const char* name) {
        const std::string n = name;
        // The name is copied into the block, while the list and the counter are captured by
        // reference. Those two must therefore outlive the browse's drawing, which they do as
        // locals of the test.
        return Value(makeBlock([&, n](Args&) {
            links.push_back(columnFrames());
            return callFunction("FieldGet", callFunction("FieldPos", Value(n)));
        }));
    };
    const int area = table(6);
    auto first = programColumn(link("NAZWA"));
    auto coloured = programColumn(link("KOD"), "Kod", 60);
    auto last = programColumn(link("NAZWA"));
    coloured->ColorBlock = Value(makeBlock([&](Args&) {
        blocks.push_back(columnFrames());
        return arr({Value(), Value(77)});
    }));
    // The coloured column stands between two others, so the shared frame has to be left for its
    // block and entered again for the column after it.
    auto g = browse(area, 4, [&](XbpCustomBrowse& b) {
        for (const auto& c : {first, coloured, last}) send(Value(b.self()), "addColumn", Value(c));
    });
    links.clear();  // the columns' own reads while they are made
    g->ForceStable();
    // With no drawing at all both lists would be empty and the next check would hold as 0 = 3 * 0,
    // so an empty list fails first.
    ASSERT_FALSE(blocks.empty());
    // Each drawn row reads three columns and runs one colour block: four rows would give 12 reads
    // and 4 block calls. A column read twice for one row breaks the ratio.
    ASSERT_EQ(links.size(), 3 * blocks.size());
    for (int seen : links) EXPECT_EQ(seen, 1);
    for (int seen : blocks) EXPECT_EQ(seen, 0);
    EXPECT_EQ(bgOf(coloured, 2), Value(77));
    EXPECT_EQ(bgOf(last, 2), Value(kStripe));
}

// Names are looked up at run time, so a class or function that was never registered still compiles
// and would fail only where it is used. The derivation checks pin the scalable parents of both
// custom classes.
TEST_F(BrowseTest, TheClassesAndFunctionsAreReachableByName) {
    for (const char* name : {"XbpColumn", "XbpColumnScalable", "XbpCustomBrowse", "XbpCustomColumn"})
        EXPECT_NE(ClassInfo::find(name), nullptr) << name;
    for (const char* f : {"ISORDKEYNOEVEN", "XBPGETDABUNDLE", "XBPGETHFABUNDLE", "IsUtfFriendly"})
        EXPECT_TRUE(IsFunction(f)) << f;
    EXPECT_TRUE(isDerivedFrom(ClassObject("XbpCustomBrowse"), Value("XbpBrowseScalable")));
    EXPECT_TRUE(isDerivedFrom(ClassObject("XbpCustomColumn"), Value("XbpColumnScalable")));
}

}  // namespace
}  // namespace kad
