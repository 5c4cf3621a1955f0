// Paging of the table browse over SQLite through the real SQL manager: the
// page size from the data area, the page and row of a record found through
// the full listing, the page set without a reload, paging switched off and
// on; and the positions of a paged and of a plain SQL browse, with the jump
// to the last row that waits for the end of the one-row placeholder.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui/Keys.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Var2Char.h"
#include "tests/browse/PagingFixture.h"

namespace kad {
namespace {

// A data area whose rows have no height.
class FlatCells : public XbpCellGroup {
public:
    static const ClassInfo& later() {
        return later::standIn<FlatCells, XbpCellGroup>("FlatCells", [](ClassBuilder<FlatCells>& c) {
            c.method("cellRect", [](FlatCells&, Args&) { return arr({Value(0), Value(380), Value(100), Value(380)}); });
        });
    }
    KAD_LATER_VIEW(FlatCells)
};

// Plan: a record list window with the frame state it is given, recording
// every value given to ignoreRefresh.
class FramedPlan : public later::Plan {
public:
    static const ClassInfo& later() {
        return later::standIn<FramedPlan, later::Plan>("FramedPlan", [](ClassBuilder<FramedPlan>& c) {
            c.method("getFrameState", [](FramedPlan& p, Args&) { return Value(p.state); });
            c.access("ignoreRefresh", [](FramedPlan& p, Args&) { return Value(!p.ignored.empty() && p.ignored.back()); });
            c.assign("ignoreRefresh", [](FramedPlan& p, Args& a) {
                p.ignored.push_back(arg(a, 0).toLogical());
                return arg(a, 0);
            });
        });
    }
    KAD_LATER_VIEW(FramedPlan)
    int state = 3;
    std::vector<bool> ignored;
};

Value dataArea(const std::shared_ptr<ProstaPrzegladarka>& b) { return get(send(Value(b), "GetColumn", Value(1)), "DataArea"); }

TEST_F(PagingTest, ThePageSizeIsTheWholeRowsOfTheDataAreaAndZeroWhereThereIsNoPage) {
    numbered(3);
    auto b = open(Value("KLIENT"));
    EXPECT_EQ(b->PageSize(), Value(20)) << "the fixture's data area of 400 with rows of 20";
    auto cells = std::dynamic_pointer_cast<XbpCellGroup>(dataArea(b).asObject());
    send(Value(cells), "setPresParam", arr({pairOf(101, 20)}));
    for (int height : {400, 410, 419}) {
        cells->setSize({300, height}, false);
        EXPECT_EQ(b->PageSize(), Value(20)) << height;
    }
    cells->setSize({300, 420}, false);
    EXPECT_EQ(b->PageSize(), Value(21));

    // Rows of no height give no page rather than a division by zero.
    ScopedClass flat(FlatCells::later());
    auto column = std::dynamic_pointer_cast<XbpColumn>(send(Value(b), "GetColumn", Value(1)).asObject());
    const auto kept = column->DataArea;
    column->DataArea = std::dynamic_pointer_cast<XbpCellGroup>(send(ClassObject("FlatCells"), "new").asObject());
    EXPECT_EQ(b->PageSize(), Value(0));
    column->DataArea = kept;

    // Paging off and a browse without columns have no page either.
    b->wylaczPaging();
    EXPECT_EQ(b->PageSize(), Value(0));
    b->wlaczPaging();
    EXPECT_GT(b->PageSize().toNumber(), 0);
    auto bare = std::make_shared<RecordingBrowse>();
    Args a{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(200, 200), Value("KLIENT"), Value()};
    bare->init(a);
    bare->create();
    EXPECT_TRUE(bare->lPaging);
    EXPECT_EQ(bare->PageSize(), Value(0));
    bare->destroy();
    b->destroy();
}

TEST_F(PagingTest, ADbfBrowseHasNoPage) {
    table(5);
    callFunction("DbCloseArea");
    dlg = dialog({600, 520});
    const Value v = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                         pairOf(560, 472), Value((folder.path() / "t").string()));
    send(v, "create");
    auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(v.asObject());
    std::vector<Value> args{field("NAZWA"), Value(15), Value("Nazwa"), Value(), Value(), Value(), Value(), Value()};
    Args c(args.begin(), args.end());
    b->AddColumn(c);
    EXPECT_EQ(get(v, "PageSize"), Value(0));
    EXPECT_EQ(get(v, "IsPaging"), Value(false));
    EXPECT_TRUE(get(v, "Page").isNil());
    b->MaintainPosition(Value(3));
    b->destroy();
}

TEST_F(PagingTest, TheRecordsPageIsFoundThroughTheFullListingAndItsRowGetsTheCursor) {
    numbered(60);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    ASSERT_EQ(b->PageSize(), Value(20));
    ASSERT_EQ(get(b->oPager, "nMaxStrona"), Value(3));
    auto rec = recordRequeries();
    struct Case {
        int id, page, row;
        bool moved;
    } cases[] = {{45, 3, 5, true}, {41, 3, 1, false}, {40, 2, 20, true}, {1, 1, 1, false}, {60, 3, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        rec->requeries.clear();
        b->rowsAbove.clear();
        b->MaintainPosition(Value(c.id));
        EXPECT_EQ(get(Value(b), "Page"), Value(c.page));
        EXPECT_EQ(currentId(b), c.id);
        ASSERT_EQ(rec->requeries.size(), 2u);
        const Requery& listing = rec->requeries[0];
        EXPECT_EQ(Var2Char(arr({listing.where, listing.orderBy, listing.flag, listing.page, listing.size, listing.count})),
                  Var2Char(arr({b->cWhere, b->cOrderBy, Value(false), Value(1), Value(100000), Value(-1)})));
        const Requery& onPage = rec->requeries[1];
        EXPECT_EQ(Var2Char(arr({onPage.flag, onPage.page, onPage.size, onPage.count})),
                  Var2Char(arr({Value(true), Value(c.page), Value(20), Value(0)})));
        EXPECT_EQ(rowsHeld(b), 20);
        EXPECT_EQ(b->rowsAbove, c.moved ? std::vector<int>{c.row - 1} : std::vector<int>{});
        if (c.moved) {
            b->ForceStable();
            EXPECT_EQ(b->RowPos, c.row);
            EXPECT_EQ(currentId(b), c.id) << "the cursor row is the record's";
        }
    }
    // Without an identifier the current row's is taken.
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoTop");
    callFunction("DbSkip", Value(6));
    b->MaintainPosition();
    EXPECT_EQ(currentId(b), 47);
    EXPECT_EQ(get(Value(b), "Page"), Value(3));
    b->destroy();
}

TEST_F(PagingTest, AnEmptyFullListingAsksForPageOneNotPageZero) {
    numbered(30);
    auto b = open(Value("KLIENT"));
    b->RefreshAll(Value("ILOSC=2"));
    ASSERT_EQ(rowsHeld(b), 0);
    auto rec = recordRequeries();
    b->MaintainPosition(Value(7));
    ASSERT_EQ(rec->requeries.size(), 2u);
    EXPECT_EQ(rec->requeries[1].page, Value(1));
    EXPECT_EQ(get(Value(b), "Page"), Value(1));
    EXPECT_EQ(rowsHeld(b), 0);
    b->destroy();
}

TEST_F(PagingTest, AnAssignedPageIsStoredAsGivenAndReadAtTheNextRefresh) {
    numbered(50);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    ASSERT_EQ(get(b->oPager, "nMaxStrona"), Value(3));
    auto rec = recordRequeries();
    const Value pageField = std::dynamic_pointer_cast<Pager>(b->oPager.asObject())->aPole->get(1);
    const Value shown = send(pageField, "PobierzDana");
    set(Value(b), "Page", Value(7));
    EXPECT_EQ(get(b->oPager, "nStrona"), Value(7)) << "no clamping";
    EXPECT_EQ(get(Value(b), "Page"), Value(7));
    EXPECT_EQ(send(pageField, "PobierzDana"), shown) << "the strip's field is not updated";
    EXPECT_TRUE(rec->requeries.empty()) << "no reload";
    set(Value(b), "Page", Value());
    EXPECT_EQ(get(Value(b), "Page"), Value(7)) << "an empty value is not stored";
    b->RefreshAll();
    ASSERT_FALSE(rec->requeries.empty());
    EXPECT_EQ(rec->requeries[0].page, Value(7));
    b->destroy();
}

TEST_F(PagingTest, PagingOffHoldsEveryRowAndOnAgainKeepsThemUntilTheNextRefresh) {
    numbered(50);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    send(b->oPager, "UstawStrone", Value(2));
    b->RefreshAll();
    ASSERT_EQ(rowsHeld(b), 20);
    auto rec = recordRequeries();
    b->wylaczPaging();
    EXPECT_EQ(get(Value(b), "IsPaging"), Value(false));
    EXPECT_EQ(rowsHeld(b), 50);
    ASSERT_EQ(rec->requeries.size(), 1u);
    EXPECT_TRUE(rec->requeries[0].page.isNil() && rec->requeries[0].size.isNil());
    EXPECT_EQ(get(b->oPager, "nStrona"), Value(2)) << "the strip keeps its numbers";
    EXPECT_EQ(get(b->oPager, "nMaxStrona"), Value(3));

    b->wlaczPaging();
    EXPECT_EQ(get(Value(b), "IsPaging"), Value(true));
    EXPECT_EQ(rowsHeld(b), 50) << "nothing is re-queried";
    EXPECT_EQ(rec->requeries.size(), 1u);
    b->RefreshAll();
    EXPECT_EQ(rowsHeld(b), 20);
    EXPECT_EQ(rec->requeries.back().page, Value(2));
    b->destroy();
}

// Positions --------------------------------------------------------------------------

TEST_F(PagingTest, APagedPositionRestoresTheSearchTextThePageAndTheRow) {
    numbered(60);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    b->cScan = Value("Klient 10");
    send(b->oPager, "UstawStrone", Value(2));
    b->RefreshAll();
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoTop");
    callFunction("DbSkip", Value(6));
    const Value where = b->pozycja();
    ASSERT_TRUE(where.isArray());
    EXPECT_EQ(where.asArray()->size(), 3u);
    EXPECT_EQ(where.asArray()->get(1), Value("Klient 10"));
    EXPECT_EQ(where.asArray()->get(2), Value(2));
    EXPECT_EQ(where.asArray()->get(3), Value(27));

    // Elsewhere: no search, page 1.
    b->cScan = Value("");
    b->RefreshAll(Value(""));
    send(b->oPager, "UstawStrone", Value(1));
    b->RefreshAll();
    ASSERT_EQ(currentId(b), 1);
    // The grid marks the row it moves to as well; the browse's own call comes last, on the record.
    std::vector<double> marked;
    b->ItemMarkedSlot = Value(makeBlock([&](Args&) {
        marked.push_back(currentId(b));
        return Value();
    }));
    callFunction("DbSelectArea", 1);
    b->idzDoPozycji(where);
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(marked.back(), 27);
    ASSERT_EQ(b->searched.size(), 1u);
    EXPECT_EQ(b->searched[0], Value("Klient 10"));
    EXPECT_EQ(b->cScan, Value("Klient 10"));
    EXPECT_EQ(get(Value(b), "Page"), Value(2));
    EXPECT_EQ(currentId(b), 27);
    EXPECT_EQ(b->rowsAbove, std::vector<int>{6});
    b->ForceStable();
    EXPECT_EQ(b->RowPos, 7);
    EXPECT_TRUE(b->lRefresh);
    EXPECT_EQ(callFunction("Select"), Value(1)) << "the selected area is given back";
    b->destroy();
}

TEST_F(PagingTest, AnErrorWhileGoingToAPositionLeavesRefreshesOn) {
    numbered(30);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    b->failSearch = true;
    EXPECT_THROW(b->idzDoPozycji(arr({Value("Klient"), Value(1), Value(3)})), Error);
    EXPECT_TRUE(b->lRefresh);
    b->failSearch = false;
    b->RefreshAll(Value("ILOSC=1"));
    EXPECT_EQ(b->cWhere, Value("ILOSC=1")) << "the browse refreshes again";
    b->destroy();
}

TEST_F(PagingTest, APlainSqlPositionIsTheIdAndAMissingOneEndsOnTheFirstRecord) {
    numbered(30, false);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoTop");
    callFunction("DbSkip", Value(11));
    EXPECT_EQ(b->pozycja(), Value(12));
    callFunction("DbGoTop");
    b->idzDoPozycji(Value(12));
    EXPECT_EQ(currentId(b), 12);
    EXPECT_TRUE(b->searched.empty());
    b->idzDoPozycji(Value(999));
    EXPECT_EQ(currentId(b), 1);
    b->destroy();
}

TEST_F(PagingTest, AStartingPositionOnThePlaceholderWaitsForTheFirstRefresh) {
    numbered(30, false);
    auto b = open(Value("KLIENT"));
    callFunction("DbSelectArea", b->WorkSpace);
    b->pozycjaPoczatkowa(Value(17));
    EXPECT_TRUE(b->bDbLocate.isBlock());
    EXPECT_TRUE(b->nPozycjaPoczatkowa.isNil());
    b->RefreshAll();
    EXPECT_EQ(currentId(b), 17);
    EXPECT_TRUE(b->bDbLocate.isNil());
    // Past the placeholder it goes at once and keeps the position.
    b->pozycjaPoczatkowa(Value(5));
    EXPECT_EQ(currentId(b), 5);
    EXPECT_EQ(b->nPozycjaPoczatkowa, Value(5));
    b->destroy();
}

TEST_F(PagingTest, APagedStartingPositionGoesToItsPageAndKeepsTheId) {
    numbered(60);
    auto b = open(Value("KLIENT"));
    callFunction("DbSelectArea", b->WorkSpace);
    b->pozycjaPoczatkowa(arr({Value(""), Value(3), Value(44)}));
    EXPECT_EQ(get(Value(b), "Page"), Value(3));
    EXPECT_EQ(currentId(b), 44);
    EXPECT_EQ(b->rowsAbove, std::vector<int>{3});
    EXPECT_EQ(b->nPozycjaPoczatkowa, Value(44));
    ASSERT_EQ(b->searched.size(), 1u);
    EXPECT_EQ(b->searched[0], Value(""));
    b->destroy();
}

// The jump to the last row ---------------------------------------------------------------

TEST_F(PagingTest, TheJumpToTheEndWaitsForThePlaceholderToGiveWayToTheRows) {
    numbered(30, false);
    auto b = open(Value("KLIENT"));
    gui.runUntilIdle();
    b->skoczNaKoniec();
    EXPECT_TRUE(b->lSkoczNaKoniec);
    gui.runUntilIdle();
    EXPECT_EQ(rowsHeld(b), 1) << "nothing moves on the placeholder";
    b->RefreshAll();
    EXPECT_FALSE(b->lSkoczNaKoniec);
    EXPECT_EQ(currentId(b), 1) << "the jump is posted, not made";
    gui.runUntilIdle();
    b->ForceStable();
    EXPECT_EQ(currentId(b), 30) << "the grid ends on the last row";
    b->destroy();
}

TEST_F(PagingTest, AQueryWithItsOwnTopJumpsAtOnce) {
    numbered(30, false);
    auto b = open(arr({Value("KLIENT"), Value("SELECT TOP 100 ID, NAZWA FROM KLIENT")}));
    gui.runUntilIdle();
    ASSERT_EQ(rowsHeld(b), 30);
    b->skoczNaKoniec();
    EXPECT_FALSE(b->lSkoczNaKoniec);
    EXPECT_EQ(currentId(b), 1);
    gui.runUntilIdle();
    b->ForceStable();
    EXPECT_EQ(currentId(b), 30);
    b->destroy();
}

TEST_F(PagingTest, APagedJumpCountsTheRowsThenTurnsToTheLastPage) {
    numbered(40);
    ScopedClass framed(FramedPlan::later());
    later::LaterClasses doubles;
    for (int state : {3, 1}) {
        SCOPED_TRACE(state);
        const Value pv = send(ClassObject("FramedPlan"), "new", Value(), Value(), pairOf(20, 20), pairOf(616, 559));
        auto plan = std::dynamic_pointer_cast<FramedPlan>(pv.asObject());
        plan->state = state;
        plan->border = 9;
        plan->create();
        auto b = open(Value("KLIENT"), Value(plan->area()));
        b->RefreshAll();
        manager->session()->execute("INSERT INTO KLIENT (NAZWA, ILOSC) VALUES ('Klient 1041', 1)");
        ASSERT_EQ(get(b->oPager, "nMaxStrona"), Value(2)) << "the count before the new row";
        auto rec = recordRequeries();
        b->skoczNaKoniec();
        EXPECT_EQ(plan->ignored, (state == 3 ? std::vector<bool>{true, false} : std::vector<bool>{}));
        ASSERT_GE(rec->requeries.size(), 2u);
        EXPECT_TRUE(rec->requeries[0].onlyCount) << "the first re-query only counts";
        EXPECT_FALSE(rec->requeries.back().onlyCount);
        EXPECT_FALSE(manager->onlyGetCountOnRequery);
        EXPECT_EQ(get(b->oPager, "nMaxStrona"), Value(3));
        EXPECT_EQ(get(Value(b), "Page"), Value(3));
        EXPECT_EQ(rowsHeld(b), 1);
        b->destroy();
        plan->destroy();
        Publics::set("oSqlManager", Value(std::static_pointer_cast<Object>(manager)));
        manager->session()->execute("DELETE FROM KLIENT WHERE NAZWA='Klient 1041'");
    }
}

}  // namespace
}  // namespace kad
