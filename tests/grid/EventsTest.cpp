// The grid's event dispatch: the owner's filter blocks on navigate, pan and
// stabilise, the notifications, the key table, the navigate codes, the wheel,
// clicks that become navigate events, right clicks, ColNum and ADJUSTPOS.
#include <gmock/gmock.h>

#include <string>

#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Functions.h"
#include "tests/grid/InputFixture.h"

namespace kad {
namespace {

using V = std::vector<int>;
using VV = std::vector<std::vector<int>>;

// Offsets of the grid's events from 1048976, as requests() reports them.
constexpr int kNav = 5, kPanned = 6, kStable = 8;

TEST_F(InputTest, NavigateBlockCancelsOrRewritesTheRequestAndMp2PassesThrough) {
    auto g = stableGrid(10, 3, 100);
    g->Down(4);
    g->ForceStable();
    // The stabilisation after Down(4) posts an item-marked event, which requests() would report as
    // {0, -1}. Emptying the queue here lets the check below see just what the cancelled navigate
    // leaves behind.
    queued();
    g->NavigateSlot = Value(makeBlock([](Args&) { return Value(); }));
    g->handleEvent(XbpBrowse::kNavigate, Value(1), Value());
    EXPECT_EQ(g->nState, 1) << "no move";
    EXPECT_EQ(g->nToSkip, 0);
    EXPECT_EQ(requests(), VV{}) << "no stabilise posted";

    std::vector<Value> seen;
    g->NavigateSlot = Value(makeBlock([&](Args& a) {
        seen.push_back(arg(a, 1));
        EXPECT_TRUE(arg(a, 2) == Value(g));
        const int code = static_cast<int>(arg(a, 0).toNumber());
        // Code 1 is rewritten to 2 and 3 to 7, and any other code passes unchanged.
        return Value(code == 1 ? 2 : code == 3 ? 7 : code);
    }));
    g->handleEvent(XbpBrowse::kNavigate, Value(1), Value("x"));
    EXPECT_EQ(g->nToSkip, -1) << "Down became Up";
    g->handleEvent(XbpBrowse::kNavigate, Value(3), Value(4));
    // Nothing stabilises between the two requests, so their skips add up: -1 from the first and +4
    // from code 7 with the original mp2 leave 3.
    EXPECT_EQ(g->nToSkip, 3) << "the rewritten code got the original mp2";
    EXPECT_EQ(seen, (std::vector<Value>{Value("x"), Value(4)}));
    // Each accepted request posts its own stabilise. Its mp1 is no number, which requests() shows
    // as -1.
    EXPECT_EQ(requests(), (VV{{kStable, -1}, {kStable, -1}}));
}

TEST_F(InputTest, PanBlockFiltersThePanRequest) {
    // Four columns of 80 make 320 pixels over a view of 200, so the panel can move at most 120.
    // That is the offset expected after the pan to the end.
    auto g = widthsGrid({80, 80, 80, 80});
    // The block answers nil for pan code 2, which cancels it, and 4 for any other code. One block
    // thus covers both outcomes.
    g->PanSlot = Value(makeBlock([](Args& a) { return arg(a, 0).toNumber() == 2 ? Value() : Value(4); }));
    g->handleEvent(XbpBrowse::kPan, Value(2), Value());
    EXPECT_EQ(offset(*g), 0) << "cancelled";
    g->handleEvent(XbpBrowse::kPan, Value(1), Value());
    EXPECT_EQ(offset(*g), 120) << "pan left rewritten to the end";
    for (const auto& r : requests()) EXPECT_NE(r.at(0), kStable) << "panning asks for no stabilisation";
}

TEST_F(InputTest, ForceStableBlockAnsweringNilSuppressesStabilisation) {
    auto g = stableGrid();
    g->Down();
    int calls = 0;
    g->ForceStableSlot = Value(makeBlock([&](Args& a) {
        ++calls;
        EXPECT_TRUE(arg(a, 0).isNil());
        EXPECT_TRUE(arg(a, 2) == Value(g));
        return Value();
    }));
    g->handleEvent(XbpBrowse::kStabilise, {}, {});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g->nState, 2);
    // With the block gone the same event does the work. This shows that the Down was still pending
    // (nState 2) and had been held back, not lost.
    g->ForceStableSlot = Value();
    g->handleEvent(XbpBrowse::kStabilise, {}, {});
    EXPECT_EQ(g->nState, 1);
    EXPECT_EQ(g->RowPos, 2);
}

// A subclass that records its hook methods and what reaches the static.
class RecordingGrid : public XbpBrowse {
public:
    // Not owned, and the overrides use it unchecked. It must be set before the first event or hook
    // call, which is why the test assigns it before init.
    std::vector<std::string>* log = nullptr;
    Value ItemSelected(const Value& mp1, const Value& mp2) override {
        // A "?" is added when mp2 is not nil, so the plain "method 4" expected below also proves
        // that mp2 arrived as nil.
        log->push_back("method " + std::to_string(numbers(mp1).at(0)) + (mp2.isNil() ? "" : "?"));
        return XbpBrowse::ItemSelected(mp1, mp2);
    }
    Value ItemMarked(const Value& mp1, const Value& mp2) override {
        log->push_back("marked method");
        return XbpBrowse::ItemMarked(mp1, mp2);
    }
    Value StaticHandleEvent(int64_t code, const Value& mp1, const Value& mp2) override {
        log->push_back("static " + std::to_string(code));
        XbpBrowse::StaticHandleEvent(code, mp1, mp2);
        // The base class's answer is replaced by a recognisable one, so the test can tell that
        // handleEvent hands back what the static returned.
        return Value("static answer");
    }
};

TEST_F(InputTest, NotificationsRunTheBlockThenTheMethodAndOtherEventsReachTheStatic) {
    std::vector<std::string> log;
    dlg = dialog({500, 400});
    source = ArraySource::make(50);
    // makeGrid builds a plain XbpBrowse, so the subclass is set up by hand in the same order:
    // init, data source, columns, then create.
    auto g = std::make_shared<RecordingGrid>();
    g->log = &log;
    Args a{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(400, heightFor(10))};
    g->init(a);
    source->install(Value(g));
    send(Value(g), "AddColumn", Value(FakeColumn::make(source->link())));
    g->create();
    g->ItemSelectedSlot = Value(makeBlock([&](Args& b) {
        log.push_back("block " + std::to_string(numbers(arg(b, 0)).at(0)));
        return Value();
    }));
    g->ItemMarkedSlot = Value(makeBlock([&](Args&) {
        log.push_back("marked block");
        return Value();
    }));
    // Sent by name with the code as a double, the way a dynamic caller would pass it. A handled
    // notification answers the grid itself.
    EXPECT_TRUE(send(Value(g), "HandleEvent", static_cast<double>(XbpBrowse::kItemSelected), pairOf(4, 1), Value()) == Value(g));
    g->handleEvent(XbpBrowse::kItemMarked, pairOf(1, 1), Value());
    // 1048983 is offset 7, inside the range of the grid's own numbers but not one of its
    // notifications, so it is expected to go to the static just like the foreign code on the next
    // line.
    EXPECT_TRUE(g->handleEvent(1048983, Value(), Value()) == Value("static answer"));
    EXPECT_TRUE(g->handleEvent(ev::Close + 7, Value(), Value()) == Value("static answer"));
    // The whole log is compared, so it also proves that the two notifications do not reach the
    // static and that creating the grid logged nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"block 4", "method 4", "marked block", "marked method", "static 1048983",
                                             "static " + std::to_string(ev::Close + 7)}));
}

// One row of the key table. An empty posted list means that the grid does not use the key and the
// parent must get it.
struct KeyCase {
    const char* name;
    int64_t key;
    int cursorMode;
    VV posted;  // {event offset, code}
};

class KeyTable : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, KeyPostsItsRequestOrGoesToTheParent) {
    const KeyCase& k = GetParam();
    auto g = stableGrid(10, 4, 100);
    g->CursorMode = k.cursorMode;
    std::vector<int64_t> toParent;
    // The drawing area is the grid's parent, so its keyboard block catches the keys that the grid
    // hands on.
    dlg->area()->keyboardSlot = Value(makeBlock([&](Args& a) {
        toParent.push_back(static_cast<int64_t>(arg(a, 0).toNumber()));
        return Value();
    }));
    const Value answer = send(Value(g), "Keyboard", k.key);
    EXPECT_EQ(answer == Value(g), !k.posted.empty()) << "the grid for a key of the table";
    EXPECT_EQ(requests(), k.posted);
    // The two outcomes exclude each other: a key that posts a request must not reach the parent as
    // well, and an unused key must reach it exactly once.
    EXPECT_EQ(toParent, k.posted.empty() ? std::vector<int64_t>{k.key} : std::vector<int64_t>{});
}

// Cursor mode decides what the plain horizontal keys do. Left posts {5, 9}, a navigate, in mode 2
// but {6, 1}, a pan, in mode 3. The names become part of the test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{"Down", key::Down, 2, {{kNav, 1}}}, KeyCase{"ShiftDown", key::shift(key::Down), 2, {{kNav, 1}}},
                      KeyCase{"Up", key::Up, 2, {{kNav, 2}}}, KeyCase{"ShiftUp", key::shift(key::Up), 3, {{kNav, 2}}},
                      KeyCase{"PgDn", key::PgDn, 2, {{kNav, 3}}}, KeyCase{"ShiftPgDn", key::shift(key::PgDn), 2, {{kNav, 3}}},
                      KeyCase{"PgUp", key::PgUp, 2, {{kNav, 4}}}, KeyCase{"ShiftPgUp", key::shift(key::PgUp), 2, {{kNav, 4}}},
                      KeyCase{"CtrlPgUp", key::ctrl(key::PgUp), 2, {{kNav, 5}}},
                      KeyCase{"CtrlPgDn", key::ctrl(key::PgDn), 2, {{kNav, 6}}},
                      KeyCase{"LeftCells", key::Left, 2, {{kNav, 9}}}, KeyCase{"LeftRows", key::Left, 3, {{kPanned, 1}}},
                      KeyCase{"RightCells", key::Right, 2, {{kNav, 8}}}, KeyCase{"RightRows", key::Right, 3, {{kPanned, 2}}},
                      KeyCase{"HomeCells", key::Home, 2, {{kNav, 10}}}, KeyCase{"HomeRows", key::Home, 3, {{kPanned, 3}}},
                      KeyCase{"EndCells", key::End, 2, {{kNav, 11}}}, KeyCase{"EndRows", key::End, 3, {{kPanned, 4}}},
                      KeyCase{"ShiftLeft", key::shift(key::Left), 2, {}}, KeyCase{"CtrlHome", key::ctrl(key::Home), 2, {}},
                      KeyCase{"CtrlDown", key::ctrl(key::Down), 2, {}}, KeyCase{"Letter", 'a', 2, {}},
                      KeyCase{"F2", key::F2, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, LeftInRowModePansAndKeepsTheColumn) {
    auto g = widthsGrid({80, 80, 80, 80});
    g->CursorMode = 3;
    g->ColPos = 3;
    g->PanEnd();
    send(Value(g), "Keyboard", key::Left);
    // The key just posts a pan request, so the event loop has to run before the offset can change.
    gui.runUntilIdle();
    EXPECT_EQ(g->ColPos, 3);
    EXPECT_EQ(offset(*g), 0) << "the column cut off at the left edge comes into view";
}

TEST_F(InputTest, EnterSelectsTheCursorCell) {
    auto g = stableGrid(10, 3, 100);
    g->Down(3);
    g->Right();
    g->ForceStable();
    // Drops the item-marked event of the stabilisation, so the one event found below comes from
    // Enter. Down(3) and Right from the first cell lead to row 4, column 2.
    queued();
    send(Value(g), "Keyboard", key::Enter);
    const auto q = queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].code, XbpBrowse::kItemSelected);
    EXPECT_EQ(numbers(q[0].mp1), (V{4, 2}));
    EXPECT_TRUE(q[0].mp2.isNil());
}

TEST_F(InputTest, GridWithoutColumnsPassesEveryKeyOn) {
    auto g = makeGrid(10, 0, 100);
    std::vector<int64_t> toParent;
    dlg->area()->keyboardSlot = Value(makeBlock([&](Args& a) {
        toParent.push_back(static_cast<int64_t>(arg(a, 0).toNumber()));
        return Value();
    }));
    for (int64_t k : {key::Down, key::Left, key::Enter, key::ctrl(key::PgDn)}) send(Value(g), "Keyboard", k);
    EXPECT_EQ(toParent, (std::vector<int64_t>{key::Down, key::Left, key::Enter, key::ctrl(key::PgDn)}));
    EXPECT_EQ(requests(), VV{});
}

TEST_F(InputTest, NavigateOnAGridWithoutRowsAnswersNilAndPostsNothing) {
    // The height for zero rows is 17 for the bar plus 20 for the heading, 37 pixels, which leaves
    // no room for a 16-pixel row. The assertion guards this setup, since the test would otherwise
    // prove nothing.
    auto g = makeGrid(0, 2, 100);
    ASSERT_EQ(g->RowCount, 0);
    EXPECT_TRUE(g->Navigate(1, Value()).isNil());
    EXPECT_TRUE(g->Navigate(13, Value(1)).isNil());
    EXPECT_EQ(requests(), VV{});
}

TEST_F(InputTest, ColumnMovesByCodeThirteenAndAlwaysAnUrgentStabilise) {
    auto g = stableGrid(10, 5, 100);
    g->ColPos = 5;
    PostAppEvent(ev::Close + 1, Value(), Value(), Value(g));  // a normal event queued first
    g->Navigate(13, Value(-3));
    EXPECT_EQ(g->ColPos, 2) << "three times Left";
    // The pair of stabilise events found below depends on this call: a move by zero columns leaves
    // ColPos at 2 but must still post one.
    g->Navigate(13, Value(0));
    EXPECT_EQ(g->ColPos, 2);
    const auto q = queued();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].code, XbpBrowse::kStabilise) << "urgent: ahead of the normal event";
    EXPECT_EQ(q[1].code, XbpBrowse::kStabilise) << "a move of no columns still stabilises";
    EXPECT_EQ(q[2].code, ev::Close + 1);
}

TEST_F(InputTest, CodeTwelveGoesToThePositionAndMarksEveryRow) {
    auto g = stableGrid(10, 2, 100);
    std::vector<Value> seen;
    g->GoPosBlock = Value(makeBlock([&](Args& a) {
        seen.push_back(arg(a, 0));
        EXPECT_TRUE(arg(a, 1) == Value(g));
        // The block moves the data source itself; the grid just hands it the position. Without
        // this line the redraw at the end would still show the old records.
        source->pos = static_cast<long>(arg(a, 0).toNumber());
        return Value();
    }));
    // Cleared first, so that finding it true afterwards proves that Navigate set it.
    g->lRedrawInvisible = false;
    g->Navigate(12, Value(40));
    EXPECT_EQ(seen, std::vector<Value>{Value(40)});
    EXPECT_TRUE(g->lRedrawInvisible);
    EXPECT_EQ(invalid(*g), (V{1, 10}));
    EXPECT_EQ(g->nState, 2);
    EXPECT_TRUE(columns[0]->needsReread(10));
    // Read before ForceStable, because that call posts an item-marked event which would appear in
    // the list too.
    EXPECT_EQ(requests(), (VV{{kStable, -1}}));
    g->ForceStable();
    EXPECT_EQ(columns[1]->cell(1), Value(40)) << "drawn from the new position";
}

struct WheelCase {
    int rows;
    int delta;
    std::optional<int> skip;  // the rows of navigate 7; none: nothing posted
};

class Wheel : public InputTest, public ::testing::WithParamInterface<WheelCase> {};

// The rows are multiplied by the notches before the fraction is cut off. With 20 rows, one notch
// of 120 gives 20 / 3 = 6, but -240 gives 40 / 3 = 13, not twice 6. A positive turn skips upwards,
// hence the minus sign.
TEST_P(Wheel, ATurnPostsAThirdOfTheRowsPerNotch) {
    const WheelCase& w = GetParam();
    auto g = stableGrid(w.rows, 2, 1000);
    ASSERT_EQ(g->RowCount, w.rows);
    g->handleEvent(ev::Wheel, pairOf(5, 5), pairOf(0, w.delta));
    const auto q = queued();
    if (!w.skip) {
        EXPECT_TRUE(q.empty());
        return;
    }
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].code, XbpBrowse::kNavigate);
    EXPECT_EQ(q[0].mp1, Value(7));
    EXPECT_EQ(q[0].mp2, Value(*w.skip));
}

// Two rows give 2 / 3 = 0, and that skip of 0 is still posted. A delta of 0 posts no event at all,
// which is why the expected skip is optional.
INSTANTIATE_TEST_SUITE_P(Turns, Wheel,
                         ::testing::Values(WheelCase{20, 120, -6}, WheelCase{20, -240, 13}, WheelCase{25, 120, -8},
                                           WheelCase{2, 120, 0}, WheelCase{20, 0, std::nullopt}));

TEST_F(InputTest, GotoItemAsksForTheMoveThroughNavigateEvents) {
    auto g = stableGrid(10, 4, 100);
    g->Down(2);
    g->Right();
    g->ForceStable();
    ASSERT_EQ(g->RowPos, 3);
    VV seen;
    g->NavigateSlot = Value(makeBlock([&](Args& a) {
        seen.push_back({static_cast<int>(arg(a, 0).toNumber()), static_cast<int>(arg(a, 1).toNumber())});
        // Answering nil cancels each move, so RowPos stays 3. The second GotoItem therefore asks
        // for the same two rows again.
        return Value();
    }));
    EXPECT_TRUE(g->GotoItem(5, 2));
    EXPECT_EQ(seen, (VV{{7, 2}}));
    seen.clear();
    g->ColPos = 4;
    EXPECT_TRUE(g->GotoItem(5, 2));
    // From row 3, column 4 to row 5, column 2 is two rows down and two columns back. The row
    // request comes first.
    EXPECT_EQ(seen, (VV{{7, 2}, {13, -2}}));
    seen.clear();
    EXPECT_FALSE(g->GotoItem(g->RowPos, g->ColPos));
    g->CursorMode = 3;
    // In cursor mode 3 a differing column is no reason to move, so the answer is false although
    // ColPos is 4.
    EXPECT_FALSE(g->GotoItem(g->RowPos, 1));
    EXPECT_EQ(seen, VV{});
}

TEST_F(InputTest, AClickTakesTheFocusAndMovesThereAndADoubleClickSelectsAfterIt) {
    auto g = stableGrid(10, 4, 100);
    // The focus is put on the parent first, otherwise the check after the click could pass without
    // the click having done anything.
    FocusManager::setFocus(dlg->area());
    g->ItemLbDown(5, Value(columns[2]));
    EXPECT_TRUE(g->hasInputFocus());
    g->ItemLbDblClick(5, Value(columns[2]));
    std::vector<Queued> own;
    // Other events, such as those of the focus change, may be queued as well, so just the grid's
    // own numbers are kept.
    for (const Queued& e : queued())
        if (e.code >= XbpBrowse::kItemMarked && e.code <= XbpBrowse::kStabilise) own.push_back(e);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].code, XbpBrowse::kStabilise) << "the click's row and column moves come first";
    EXPECT_EQ(own[1].code, XbpBrowse::kStabilise);
    EXPECT_EQ(own[2].code, XbpBrowse::kItemSelected);
    EXPECT_EQ(numbers(own[2].mp1), (V{5, 3}));
    // The column changes at once, while the row move waits for the stabilisation: from row 1 to
    // row 5 leaves 4 rows to skip.
    EXPECT_EQ(g->nToSkip, 4);
    EXPECT_EQ(g->ColPos, 3);
}

TEST_F(InputTest, EndingASizingThatNeverBeganChangesNothing) {
    auto g = stableGrid(10, 2, 100);
    g->EndSizeColumn(pairOf(10, 10));
    g->DoSizeColumn(pairOf(10, 10), true);
    EXPECT_EQ(g->nColumnSizeMode, 1);
    EXPECT_EQ(columns[0]->size().w, 60);
}

TEST_F(InputTest, ColNumIsThePlaceAmongNavigableColumns) {
    auto g = stableGrid(10, 4, 100);
    g->SetLeftFrozen(Value(makeArray({Value(3)})));
    // With column 3 frozen on the left the navigation order is 3, 1, 2, 4. Column 3 is thus first
    // and column 1 second, and a column that is not in the grid answers 0.
    EXPECT_EQ(g->ColNum(Value(columns[2])), 1);
    EXPECT_EQ(g->ColNum(Value(columns[0])), 2);
    auto stranger = FakeColumn::make(source->link());
    EXPECT_EQ(g->ColNum(Value(stranger)), 0);
}

TEST_F(InputTest, RightClicksReportTheCellInGridCoordinatesAndLeaveTheCursor) {
    auto g = stableGrid(10, 4, 100);
    std::vector<std::vector<Value>> items, heads;
    g->ItemRbDownSlot = Value(makeBlock([&](Args& a) {
        items.push_back({arg(a, 0), arg(a, 1), arg(a, 2)});
        return Value();
    }));
    g->HeaderRbDownSlot = Value(makeBlock([&](Args& a) {
        heads.push_back({arg(a, 0), arg(a, 1), arg(a, 2)});
        return Value();
    }));
    const auto& col = columns[2];
    const Rect row = col->DataArea->rowRect(5);
    // The x and y offsets differ, so swapped coordinates would show up as a failure.
    const Point inData{row.left + 7, row.bottom + 3};
    gui.rightClick(col->DataArea, inData);
    const Point o = col->DataArea->screenOrigin();
    const Point go = g->screenOrigin();
    // A point in one window is carried to another through the screen: add the origin of the window
    // clicked, then subtract the origin of the grid.
    const V inGrid{inData.x + o.x - go.x, inData.y + o.y - go.y};
    gui.rightClick(col->Heading, Point{7, 3});
    const Point ho = col->Heading->screenOrigin();
    const V headingInGrid{7 + ho.x - go.x, 3 + ho.y - go.y};
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(numbers(items[0][0]), inGrid);
    EXPECT_EQ(numbers(items[0][1]), (V{5, 3}));
    EXPECT_TRUE(items[0][2] == Value(g));
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(numbers(heads[0][0]), headingInGrid);
    EXPECT_EQ(heads[0][1], Value(3)) << "the column position alone";
    EXPECT_EQ(g->RowPos, 1);
    EXPECT_EQ(g->ColPos, 1);
    for (const auto& r : requests()) EXPECT_NE(r.at(0), kNav) << "no move asked for";
}

TEST_F(InputTest, AdjustPosWalksUpToTheAncestorOrTheRoot) {
    auto g = stableGrid(10, 2, 100);
    const auto& col = columns[1];
    const Value pos = pairOf(3, 4);
    // The array is changed in place, so the result is read back from pos and not from an answer.
    ADJUSTPOS(Value(g->oScrollBG), pos, Value(col));
    EXPECT_EQ(numbers(pos), (V{3 + col->pos().x, 4 + col->pos().y})) << "the direct parent: once";

    auto elsewhere = dialog({100, 100}, {600, 50});
    const Value far = pairOf(3, 4);
    // The other dialog is no ancestor of the column, so the walk ends at the root and adds the
    // column's full screen origin.
    EXPECT_TRUE(callFunction("ADJUSTPOS", Value(elsewhere), far, Value(col)).isNil());
    const Point o = col->screenOrigin();
    EXPECT_EQ(numbers(far), (V{3 + o.x, 4 + o.y})) << "not on the chain: up to the root";
}

}  // namespace
}  // namespace kad
