// Cell groups: what paints and what does not, colours dropped by SetCell, hit
// tests that agree with the cell rectangles, the row count from the height, and
// the multi-cell grid's marking.
#include <set>

#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Var2Char.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using CellGroup = GuiFixture;

// Row height 20 through presentation parameter 101; 100 px high: five rows.
std::shared_ptr<XbpCellGroup> column(GuiFixture&, const std::shared_ptr<XbpDialog>& d, Size size = {80, 100}) {
    auto cells = std::make_shared<XbpCellGroup>();
    Args a{objectValue(d->area()), Value(), pointValue({10, 10}), sizeValue(size),
           Value(makeArray({Value(makeArray({101, 20}))}))};
    cells->create(a);
    return cells;
}

// The rows the operations recorded since `from` start in (their lower-left corner).
std::set<int> rowsPainted(XbpCellGroup& c, std::size_t from) {
    std::set<int> rows;
    const auto ops = c.drawn();
    for (std::size_t i = from; i < ops.size(); ++i)
        if (!ops[i].points.empty()) rows.insert(c.CellFromPos(pointValue({1, ops[i].points[0].y})));
    return rows;
}

TEST_F(CellGroup, setCellWithAFinalFalsePaintsNothingAndDrawCellPaintsTheListedRows) {
    auto d = dialog();
    auto c = column(*this, d);
    gui.runUntilIdle();
    const std::size_t before = c->drawn().size();
    for (int row = 1; row <= 5; ++row) c->SetCell(Value(row), Value("w" + std::to_string(row)), Value(4), Value(false));
    EXPECT_EQ(c->drawn().size(), before);

    c->DrawCell(Value(makeArray({Value(), Value(2), Value(), Value(4)})));
    EXPECT_EQ(rowsPainted(*c, before), (std::set<int>{2, 4}));
    const auto ops = c->drawn();
    std::vector<std::string> texts;
    for (std::size_t i = before; i < ops.size(); ++i)
        if (!ops[i].text.empty()) texts.push_back(ops[i].text);
    EXPECT_EQ(texts, (std::vector<std::string>{"w2", "w4"}));
}

TEST_F(CellGroup, getCellIsNilUntilFilledAndSetCellDropsTheCellsColours) {
    auto d = dialog();
    auto c = column(*this, d);
    EXPECT_TRUE(c->GetCell(Value(3)).isNil());
    c->SetCell(Value(3), Value(), Value(4), Value(false));
    EXPECT_TRUE(c->GetCell(Value(3)).isNil()) << "NIL is a valid text cell";
    c->SetCell(Value(3), Value("x"), Value(4), Value(false));
    c->SetCellColor(Value(3), Value(3), Value(), Value(false));
    c->SetCellColor(Value(3), Value(), Value(15), Value(false));
    EXPECT_EQ(c->cells().at(3).fg, Value(3)) << "NIL keeps the other colour";
    EXPECT_EQ(c->cells().at(3).bg, Value(15));
    c->SetCell(Value(3), Value("x"), Value(4), Value(false));
    EXPECT_TRUE(c->cells().at(3).fg.isNil());
    EXPECT_TRUE(c->cells().at(3).bg.isNil());
    EXPECT_EQ(c->GetCell(Value(3)), Value("x"));
}

TEST_F(CellGroup, cellFromPosAndCellRectAgreeAndRowCountFollowsTheHeight) {
    auto d = dialog();
    auto c = column(*this, d, {80, 110});
    EXPECT_EQ(c->RowCount(), 5) << "110 / 20, whole rows only";
    for (int row = 1; row <= 5; ++row) {
        const Rect r = rectOf(c->cellRect(Value(row)));
        EXPECT_EQ(c->CellFromPos(pointValue({1, r.bottom})), row);
        EXPECT_EQ(c->CellFromPos(pointValue({1, r.top - 1})), row);
    }
    EXPECT_EQ(rectOf(c->cellRect(Value(1))).top, 110) << "row 1 is the top row";
    EXPECT_EQ(c->CellFromPos(pointValue({1, 5})), 0) << "below the last whole row";
    c->MaxRow = 3;
    EXPECT_EQ(c->RowCount(), 3);
}

TEST_F(CellGroup, aMinusOneSizeIsMeasuredFromTheReferenceTextAndTheFont) {
    auto d = dialog();
    auto c = std::make_shared<XbpCellGroup>();
    Args a{objectValue(d->area()), Value(), pointValue({0, 0}), sizeValue({-1, -1})};
    c->init(a);
    c->ReferenceString = "WWWW";
    c->MaxRow = 1;
    c->create();
    // Fixed metrics: 8 points at 96 dpi are 11 px high and 6 px a character.
    EXPECT_EQ(c->size(), (Size{4 * 6 + 8, 11 + 4}));
    EXPECT_EQ(c->RowCount(), 1);
}

TEST_F(CellGroup, scrollingMovesTheValuesAndClicksReportTheRow) {
    auto d = dialog();
    auto c = column(*this, d);
    std::vector<Value> marked;
    c->itemMarkedSlot = block([&](Args& a) { marked.push_back(arg(a, 0)); });
    for (int row = 1; row <= 5; ++row) c->SetCell(Value(row), Value(row), Value(4), Value(false));
    c->ScrollUp(Value(2), Value(false));
    EXPECT_EQ(c->GetCell(Value(1)), Value(3));
    EXPECT_TRUE(c->GetCell(Value(5)).isNil());
    c->ScrollDown(Value(1), Value(false));
    EXPECT_EQ(c->GetCell(Value(2)), Value(3));
    EXPECT_TRUE(c->GetCell(Value(1)).isNil());
    const Rect r = rectOf(c->cellRect(Value(4)));
    gui.click(c, Point{5, r.bottom + 2});
    EXPECT_EQ(marked, (std::vector<Value>{Value(4)}));
}

TEST(CellGroupText, NumbersShowAtMostFifteenSignificantDigitsSoASumsBinaryNoiseNeverShows) {
    const std::pair<double, const char*> cases[] = {
        {100.1 + 200.3, "300.4"}, {69.08999999999997, "69.09"}, {12, "12"}, {-0.5, "-0.5"},
        {1234.5, "1234.5"},      {0.1 + 0.2, "0.3"},            {0, "0"},   {-1e-20, "0"},
        {123456789012.25, "123456789012.25"},
    };
    for (const auto& [n, shown] : cases) EXPECT_EQ(XbpCellGroup::cellText(Value(n)), shown) << n;
    EXPECT_EQ(XbpCellGroup::cellText(Value(1e20)), Var2Char(Value(1e20))) << "too large to round: shown as it is";
    EXPECT_EQ(XbpCellGroup::cellText(Value("1 234,50")), "1 234,50");
    EXPECT_EQ(XbpCellGroup::cellText(Value()), "");
}

TEST_F(CellGroup, theMultiCellGridMarksByClickAndArrowAndSelectsOnEnter) {
    auto d = dialog();
    std::vector<std::pair<int, int>> marked, selected;
    auto pairOf = [](const Value& v) {
        return std::pair{static_cast<int>(v.asArray()->get(1).toNumber()), static_cast<int>(v.asArray()->get(2).toNumber())};
    };
    auto grid = part<XbpMultiCellGroup>(d, {0, 0}, {182, 120}, [&](XbpMultiCellGroup& g) {
        g.maxCol = 7;
        g.maxRow = 6;
        g.itemMarkedSlot = block([&](Args& a) { marked.push_back(pairOf(arg(a, 0))); });
        g.itemSelectedSlot = block([&](Args& a) { selected.push_back(pairOf(arg(a, 0))); });
    });
    grid->setCell(Value(2), Value(3), Value("10"));
    EXPECT_EQ(grid->getCell(Value(2), Value(3)), Value("10"));
    EXPECT_TRUE(grid->getCell(Value(1), Value(1)).isNil());
    const Rect cell = grid->cellRect(2, 3);
    EXPECT_EQ(cell, (Rect{52, 80, 78, 100})) << "26 px columns, 20 px rows, row 1 on top";
    gui.click(grid, Point{cell.left + 2, cell.bottom + 2});
    gui.press(key::Right);
    gui.press(key::Enter);
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 3}, {2, 4}}));
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{2, 4}}));
    grid->setColWidth(Value(50), Value(1));
    EXPECT_EQ(grid->cellRect(1, 1).right, 50);
}

}  // namespace
}  // namespace kad
