// Construction of the grid: what new, init and create give, the columns'
// common heading and footing, the row count and LastScroll, the optional
// parts, registration by name, and the scalable grid.
#include <gmock/gmock.h>

#include "grid/ColumnArrays.h"
#include "grid/XbpBrowseScalable.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "scaling/ScalableControls.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {
namespace {

// Entries count from 1 here, so slot(layout, 1) is the first one. The value must hold an array,
// since asArray() is used without a test.
Value slot(const Value& layout, int n) { return layout.asArray()->get(static_cast<std::size_t>(n)); }

TEST_F(GridTest, NewWithoutArgumentsTakesTheApplicationWindowAndItsSize) {
    auto d = dialog({420, 260});
    FocusManager::setAppWindow(Value(d));
    const Value g = send(ClassObject("XbpBrowse"), "new");
    auto grid = std::dynamic_pointer_cast<XbpBrowse>(g.asObject());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->oParent, Value(d));
    // A size of -1 by -1 stands for one not given. It stays so until Create, which then gives the
    // grid the size of its parent, here the application window.
    EXPECT_EQ(grid->aSize, (Size{-1, -1}));
    EXPECT_TRUE(grid->visible);
    send(g, "Create");
    EXPECT_EQ(grid->size(), d->size());
    EXPECT_TRUE(grid->isVisible());
    // The application window is a static setting that outlives the grid, so it is emptied again
    // for the tests that follow.
    FocusManager::setAppWindow(Value());
}

TEST_F(GridTest, InitGivesTheMemberAndLayoutDefaults) {
    // The metric has to be set before the grid is initialised, because the 21 comes back below as
    // nScrollHeight.
    Screen::setSystemMetric(3, 21);
    auto g = std::make_shared<XbpBrowse>();
    // Key 4 is given twice with different values. Slot 2 of the data area layout ends up as 12345
    // and not 999, so the first pair counts.
    const Value pp(makeArray({pairOf(4, 12345), pairOf(4, 999)}));
    Args a{Value(), Value(), Value(), Value(), pp};
    g->init(a);
    EXPECT_EQ(g->nState, 2);
    EXPECT_EQ(g->RowCount, -1);
    EXPECT_EQ(g->CursorMode, 2);
    EXPECT_EQ(g->LastScroll, 1);
    EXPECT_EQ(g->nMinWidth, 10);
    EXPECT_EQ(g->nScrollHeight, 21);
    EXPECT_EQ(g->type, 9);
    EXPECT_TRUE(g->clipChildren);
    const std::vector<Value> others{Value(), Value(12345), Value(-33), Value(-32), Value(), Value(-1),
                                    Value(-1), Value(-1), Value(-1), Value(), Value(0), Value(0),
                                    Value(18), Value(18), Value(2), Value()};
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(slot(g->DataAreaLayout, i), others[static_cast<std::size_t>(i - 1)]) << "slot " << i;
    EXPECT_EQ(slot(g->HeaderLayout, 2), Value(-53));
    EXPECT_EQ(slot(g->FooterLayout, 4), Value(146));
}

TEST_F(GridTest, ColumnsGetOneHeadingAndFootingHeightAndTheGridHeight) {
    auto g = makeGrid(10, 0, 100, [this](XbpBrowse& b) {
        // The columns come with no heading height, 20 and 16, and all must end at the largest, 20.
        // No footing has a height, so slot 6 of each footer becomes -1.
        for (const Value& h : {Value(), Value(20), Value(16)}) {
            columns.push_back(FakeColumn::make(source->link(), 60, h));
            columns.back()->FooterLayout.asArray()->at(6) = Value();
            send(Value(b.self()), "AddColumn", Value(columns.back()));
        }
    });
    for (auto& c : columns) {
        EXPECT_EQ(slot(c->HeaderLayout, 6), Value(20));
        EXPECT_EQ(slot(c->FooterLayout, 6), Value(-1));
        EXPECT_EQ(c->size().h, g->aSize.h - kBar);
        EXPECT_EQ(c->parentPart(), g->oScrollBG);
    }
}

TEST_F(GridTest, RowCountComesFromTheFirstColumnAndBoundsLastScroll) {
    // With five rows the highest value kept is 4. A negative value is not simply raised to 0: -2
    // gives 0, but -6, which like 7 reaches past the row count, gives 4. A value within the rows,
    // such as 2, stands.
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{7, 4}, {-6, 4}, {-2, 0}, {2, 2}}) {
        auto g = makeGrid(5, 2, 100, [given = given](XbpBrowse& b) { b.LastScroll = given; });
        EXPECT_EQ(g->RowCount, 5);
        EXPECT_EQ(g->LastScroll, kept) << "LastScroll " << given;
        EXPECT_EQ(g->aRecNo->size(), 5u);
        EXPECT_EQ(invalid(*g), (std::vector<int>{1, 5}));
    }
}

TEST_F(GridTest, PhysicalPositionTakesThePositionBlockWhenUnset) {
    auto g = makeGrid(10, 1, 100, [](XbpBrowse& b) { b.PhyPosBlock = Value(); });
    EXPECT_TRUE(g->PhyPosBlock == g->PosBlock);
    // The comparison above would also hold if both blocks were empty; this line makes sure there
    // is a block to call.
    EXPECT_TRUE(g->PhyPosBlock.isBlock());
}

TEST_F(GridTest, OptionalPartsFollowHScrollAndVisibility) {
    auto g = makeGrid(10, 1, 100, [](XbpBrowse& b) { b.HSCroll = false; });
    // Status 0 is a part that was not created and 1 one that was. The objects exist either way, so
    // a part switched off can still be asked for its status.
    EXPECT_EQ(g->oHScroll->status(), 0);
    EXPECT_EQ(g->oBR_BG->status(), 0);
    EXPECT_EQ(g->oBL_BG->status(), 1);
    EXPECT_EQ(g->oVScroll->status(), 1);

    auto hidden = makeGrid(10, 1, 100, [](XbpBrowse& b) { b.visible = false; });
    // Being created and being visible are separate: a hidden grid still goes through creation and
    // reaches status 1.
    EXPECT_EQ(hidden->status(), 1);
    EXPECT_FALSE(hidden->visible);
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(GridTest, ScrollBarsAndAreasAreProtectedAndTheViewportsReadThroughTheirMethods) {
    auto g = makeGrid(10, 1);
    const Value me(g);
    for (const char* name : {"oVScroll", "oHScroll", "oBG", "oScrollBG", "oBR_BG", "oBL_BG"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(get(me, name), Error) << "not readable from outside";
        EXPECT_THROW(set(me, name, Value()), Error);
        // sendFrom names the class on whose behalf the send is made. With the grid's own class the
        // same names that throw above give back the parts.
        EXPECT_TRUE(sendFrom(XbpBrowse::staticClass(), me, name).isObject()) << "the grid's own methods read it";
    }
    EXPECT_EQ(send(me, "GetBG"), Value(g->oBG));
    EXPECT_EQ(send(me, "GetScrollBG"), Value(g->oScrollBG));
}

TEST_F(GridTest, TheClassInitialiserAnswersByNameWithTheClass) {
    for (const char* name : {"XbpBrowse", "XbpBrowseScalable"}) {
        const Value cls = ClassObject(name);
        EXPECT_EQ(send(cls, "initClass"), cls) << name;
    }
}

TEST_F(GridTest, OneGridAnswersItsDataReferenceAndItsStatic) {
    auto g = stableGrid(10, 2, 100);
    const Value me(g);
    // Down only notes the move and ForceStable carries it out, so GetData must come after both.
    // From record 1, two down gives 3.
    g->Down(2);
    g->ForceStable();
    EXPECT_EQ(numbers(send(me, "GetData")), (std::vector<int>{3}));
    send(me, "setCaption", Value("x"));
    EXPECT_EQ(g->caption, Value("x"));
    EXPECT_TRUE(isDerivedFrom(me, Value("DataRef")));
    EXPECT_TRUE(isDerivedFrom(me, Value("XbpStatic")));
    bool stored = false;
    // The flag is set inside the block, so it turns true only if GetData really calls the data
    // link and hands it the buffer with 3 as first argument.
    g->DataLink = Value(makeBlock([&](Args& a) {
        stored = numbers(arg(a, 0)) == std::vector<int>{3};
        return Value();
    }));
    send(me, "GetData");
    EXPECT_TRUE(stored) << "the buffer goes through the data link";
}

// A class of the host's derived from the grid: by-name sends reach the grid.
class HostBrowse : public XbpBrowse {
    KAD_CLASS(HostBrowse)
public:
    int marked = 0;
};

}  // namespace

// ClassObject finds the class under the registered name, which differs from the C++ one. Naming
// XbpBrowse as parent is what lets sends such as Down reach the grid's methods.
KAD_REGISTER(HostBrowse, "GridTestHostBrowse") { c.parents<XbpBrowse>(); }

namespace {

TEST_F(GridTest, RegisteredByNameAndDerivable) {
    for (const char* name : {"XbpBrowse", "XbpBrowseScalable", "XbpColumn", "DataRef"}) {
        const ClassInfo* ci = ClassInfo::find(name);
        ASSERT_NE(ci, nullptr) << name;
        EXPECT_TRUE(ci->canCreate()) << name;
    }
    EXPECT_TRUE(ClassInfo::find("XbpBrowseScalable")->isDerivedFrom("XbpBrowse"));
    const Value host = send(ClassObject("GridTestHostBrowse"), "new", Value(dialog()->area()), Value(), pairOf(0, 0),
                            pairOf(200, heightFor(4)));
    // The block returns the count it is given, as a data source would that can always move the
    // full distance.
    send(host, "SkipBlock", Value(makeBlock([](Args& a) { return arg(a, 0); })));
    send(host, "Down", Value(2));
    // Without a stabilising call the move is still pending: the row stays at 1 and the two steps
    // wait in nToSkip.
    EXPECT_EQ(get(host, "RowPos"), Value(1));
    EXPECT_EQ(std::dynamic_pointer_cast<XbpBrowse>(host.asObject())->nToSkip, 2);
    EXPECT_TRUE(isDerivedFrom(host, Value("XbpBrowse")));
}

TEST_F(GridTest, ScalableGridSizesInScreenPixelsAndAnswersLogicalOnes) {
    // The scale is the dpi over 96, so 144 gives 1.5. The logical 200 by 100 becomes 300 by 150 on
    // the screen, and currentSize divides it back. The screen has to be set before the dialog and
    // grid are made.
    screenAt(144);
    auto d = std::make_shared<XbpDialogScalable>();
    Args da{Value(), Value(), pairOf(100, 100), pairOf(600, 400)};
    d->init(da);
    d->create();
    auto g = std::make_shared<XbpBrowseScalable>();
    Args a{Value(d->area()), Value(), pairOf(10, 10), pairOf(200, 100)};
    g->init(a);
    g->create();
    EXPECT_EQ(g->nScale, 1.5);
    EXPECT_EQ(g->size(), (Size{300, 150}));
    EXPECT_EQ(g->aSize, (Size{300, 150}));
    EXPECT_EQ(numbers(g->currentSize()), (std::vector<int>{200, 100}));
    // The screen scale is shared by the whole process, so it is dropped here to keep it out of
    // other tests.
    forgetScreenScale();
}

TEST_F(GridTest, ColumnFunctionsAreCallableByNameAndListed) {
    const auto names = FunctionRegistry::names();
    for (const char* f : {"AINSNUMBERED", "ADJUSTCOLUMNARRAYS"})
        EXPECT_NE(std::find(names.begin(), names.end(), f), names.end()) << f;

    struct Case {
        std::vector<int> in;
        int v;
        std::vector<int> out;
    };
    // The cases put a value next to its equal without dropping either, put one before all others,
    // and fill an empty array.
    for (const Case& c : {Case{{1, 3, 5}, 3, {1, 3, 3, 5}}, Case{{1, 2}, 0, {0, 1, 2}}, Case{{}, 9, {9}}}) {
        auto a = makeArray();
        for (int n : c.in) a->add(Value(n));
        const Value r = callFunction("AINSNUMBERED", Value(a), Value(c.v));
        // The insertion works on the caller's array and returns that same array, so a caller that
        // needs the old content must copy it first.
        EXPECT_TRUE(r == Value(a)) << "the same array";
        EXPECT_EQ(numbers(r), c.out);
    }

    // The grid has no columns of its own; the lists of column numbers are filled by hand, so that
    // only the function changes them.
    auto g = makeGrid(10, 0);
    g->Scrollable->items() = {Value(1), Value(3), Value(5)};
    g->LeftFrozen->items() = {Value(3)};
    // With 1 as the last argument the entries from 3 upward rise by one: 1, 3, 5 becomes 1, 4, 6.
    // Both lists are adjusted in the one call.
    callFunction("ADJUSTCOLUMNARRAYS", Value(g), Value(3), Value(1));
    EXPECT_EQ(numbers(g->Scrollable), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(numbers(g->LeftFrozen), (std::vector<int>{4}));
    // Without a last argument the step is one down, for the entries above 3: 1, 4, 6 goes back to
    // 1, 3, 5.
    callFunction("ADJUSTCOLUMNARRAYS", Value(g), Value(3));
    EXPECT_EQ(numbers(g->Scrollable), (std::vector<int>{1, 3, 5}));
    g->Scrollable->items() = {Value(1), Value(3), Value(5)};
    // Going down, the entry 3 itself stays and only 5 drops to 4, whereas going up, the entry 3
    // moves too.
    ADJUSTCOLUMNARRAYS(*g, 3);
    EXPECT_EQ(numbers(g->Scrollable), (std::vector<int>{1, 3, 4})) << "an entry equal to p keeps its value";
}

}  // namespace
}  // namespace kad
