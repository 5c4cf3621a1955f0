// Cell groups: what paints and what does not, colours dropped by SetCell, hit
// tests that agree with the cell rectangles, the row count from the height, and
// the multi-cell grid's marking.
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpStatic.h"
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

// The text a number showed as when it went through printf's "%.*f": the
// formatter that replaced it must give the same text for every value.
std::string printfShown(double n) {
    if (!std::isfinite(n) || std::fabs(n) >= 1e15) return Var2Char(Value(n));
    const int whole = n == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(n)))) + 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 15 - whole), n);
    std::string t = buf;
    if (t.find('.') != std::string::npos) {
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
    }
    return t == "-0" ? "0" : t;
}

TEST(CellGroupText, NumbersShowAsPrintfShowedThemOverSignsRoundingZeroAndEveryWidth) {
    std::vector<double> values = {0.0,       -0.0,       0.5,         -0.5,      0.125,        2.5,
                                  0.05,      0.15,       1.005,       2.675,     1e-15,        5e-16,
                                  -4.9e-16,  1e-300,     0.1 + 0.2,   999.9995,  999999999999999.0,
                                  999999999999999.9, 99999999999999.95, 1e15 - 0.5, 123.456e7, 7.0e-5,
                                  -1234567.891, 1.0 / 3,  2.0 / 3,     -2.0 / 3,  1e14 + 0.5,   4503599627370495.5,
                                  0.000123456789012345678, 9.999999999999999e14};
    // Every width from 1 to 15 whole digits, below and above the powers of ten
    // where the count of decimals changes, and halves that round either way.
    for (double p = 1e-6; p < 1e15; p *= 10)
        for (double f : {1.0, 0.999999999999999, 1.000000000000001, 1.25, 3.5, 9.999999, 0.5 + 1e-9})
            for (double sign : {1.0, -1.0}) values.push_back(sign * p * f);
    for (int i = 1; i < 2000; ++i) values.push_back(i * 0.01 - 7.005), values.push_back(i * 1234.5678 / 7);
    // Amounts of two and three decimals, as sums leave them, and any binary
    // value at every scale: the shortest decimal is taken only where it fits.
    std::mt19937_64 random(75);
    for (int i = 0; i < 20000; ++i) {
        const double cents = static_cast<double>(static_cast<int64_t>(random() % 2000000000000) - 1000000000000);
        values.push_back(cents / 100), values.push_back(cents / 1000 + 0.1 + 0.2);
        const int scale = static_cast<int>(random() % 36) - 20;
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, scale));
    }
    for (double n : values) EXPECT_EQ(XbpCellGroup::cellText(Value(n)), printfShown(n)) << std::hexfloat << n;
}

// Colours and values of rows asked to be painted between two looks at the record.
struct Shown {
    int row;
    std::string text;
    Ink back;
};
std::vector<Shown> shownSince(XbpCellGroup& c, std::size_t from) {
    std::vector<Shown> out;
    const auto ops = c.drawn();
    for (std::size_t i = from; i < ops.size(); ++i) {
        const int row = c.CellFromPos(pointValue({1, ops[i].points[0].y}));
        if (ops[i].kind == DrawKind::Box && ops[i].fill == 2) out.push_back({row, "", ops[i].ink});
        if (ops[i].kind == DrawKind::CaptionStr && !out.empty()) out.back().text = ops[i].text;
    }
    return out;
}

TEST_F(CellGroup, aCellAskedForAgainAndAgainIsDrawnOnceAsItStandsInTheOrderLastAskedFor) {
    auto d = dialog();
    auto c = column(*this, d);
    for (int row = 1; row <= 5; ++row) c->SetCell(Value(row), Value("w" + std::to_string(row)), Value(4), Value(false));
    gui.runUntilIdle();
    std::size_t before = c->drawn().size();
    // A one-row move: the cursor leaves row 2, row 3 is read, the cursor lands on it.
    c->HiliteCell(Value(2), Value(true), Value(false), Value(true));
    c->SetCell(Value(3), Value("new 3"), Value(4), Value(true));
    c->HiliteCell(Value(2), Value(false), Value(false), Value(true));
    c->HiliteCell(Value(3), Value(true), Value(false), Value(true));
    auto shown = shownSince(*c, before);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].row, 2);
    EXPECT_EQ(shown[0].text, "w2");
    EXPECT_EQ(shown[0].back, Ink(StyleRole::Window));
    EXPECT_EQ(shown[1].row, 3);
    EXPECT_EQ(shown[1].text, "new 3");
    EXPECT_EQ(shown[1].back, Ink(StyleRole::Selection));

    // A cell changed quietly after it was asked for shows what it was asked to
    // show, as it did when every request drew at once.
    before = c->drawn().size();
    c->HiliteCell(Value(4), Value(true), Value(false), Value(true));
    c->SetCell(Value(4), Value("quiet"), Value(4), Value(false));
    c->HiliteCell(Value(4), Value(false), Value(false), Value(false));
    shown = shownSince(*c, before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "w4");
    EXPECT_EQ(shown[0].back, Ink(StyleRole::Selection));

    // Rows lower than the font: a cell's text reaches past its row, so a later
    // drawing does not hide an earlier one; every request draws at once, after
    // the cells already waiting.
    auto low = std::make_shared<XbpCellGroup>();
    Args a{objectValue(d->area()), Value(), pointValue({100, 10}), sizeValue({80, 50}),
           Value(makeArray({Value(makeArray({101, 10}))}))};
    low->create(a);
    gui.runUntilIdle();
    before = low->drawn().size();
    low->DrawCell(Value(1));
    low->HiliteCell(Value(1), Value(true), Value(false), Value(true));
    low->SetCell(Value(5), Value("x"), Value(4), Value(true));
    shown = shownSince(*low, before);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].row, 1);
    EXPECT_EQ(shown[1].row, 1);
    EXPECT_EQ(shown[2].row, 5);
    EXPECT_EQ(shown[2].text, "x");

    // A full paint draws every cell as it stands: nothing waits after it.
    c->HiliteCell(Value(1), Value(true), Value(false), Value(true));
    c->paintNow();
    before = c->drawn().size();
    EXPECT_TRUE(shownSince(*c, before).empty());
}

// A scroll in view marks the whole group for a paint: the cells drawn before
// that paint are drawn over by it, so they are not recorded, and a reader of
// the record before the paint runs gets the paint, every cell as it stands.
TEST_F(CellGroup, cellsDrawnWhileAWholeRepaintIsPostedAreLeftToThatPaint) {
    auto d = dialog();
    auto c = column(*this, d);
    for (int row = 1; row <= 5; ++row) c->SetCell(Value(row), Value("w" + std::to_string(row)), Value(4), Value(false));
    gui.runUntilIdle();
    const std::size_t painted = c->windowPS()->opCount();
    ASSERT_GT(painted, 0u);
    c->ScrollUp(Value(1), Value(true));
    c->SetCell(Value(5), Value("new 5"), Value(4), Value(true));
    c->HiliteCell(Value(4), Value(true), Value(false), Value(true));
    c->endRun();
    EXPECT_EQ(c->windowPS()->opCount(), painted) << "nothing recorded before the paint";
    std::vector<std::string> texts;
    for (const DrawOp& op : c->drawn())
        if (!op.text.empty()) texts.push_back(op.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"w2", "w3", "w4", "w5", "new 5"}));
    const std::vector<DrawOp> read = c->drawn();
    gui.runUntilIdle();  // the posted paint draws the same
    EXPECT_EQ(c->drawn().size(), read.size());

    // With nothing posted, a cell drawn is recorded at once.
    const std::size_t before = c->drawn().size();
    c->SetCell(Value(1), Value("x"), Value(4), Value(true));
    c->endRun();
    EXPECT_EQ(shownSince(*c, before).size(), 1u);
}

// Moves that nobody looks at between record nothing: the group keeps which
// cells wait, not a list of their drawings. The record read after a thousand
// moves draws each waiting cell once as it then stands, in the order last
// asked for; a cell changed quietly in a later move shows what it was asked
// to show.
TEST_F(CellGroup, movesWithNobodyReadingTheRecordRecordNothingAndTheReadShowsEachCellOnce) {
    auto d = dialog();
    auto c = column(*this, d);
    for (int row = 1; row <= 5; ++row) c->SetCell(Value(row), Value("w" + std::to_string(row)), Value(4), Value(false));
    gui.runUntilIdle();
    const std::size_t painted = c->windowPS()->opCount();
    ASSERT_GT(painted, 0u);
    // The cursor runs up and down rows 1 to 4, ending on row 3 (moved up from row 4).
    int at = 1;
    c->HiliteCell(Value(at), Value(true), Value(false), Value(true));
    c->endRun();
    for (int move = 0; move < 1000; ++move) {
        const int to = move % 6 < 3 ? at + 1 : at - 1;
        c->HiliteCell(Value(at), Value(false), Value(false), Value(true));
        c->HiliteCell(Value(to), Value(true), Value(false), Value(true));
        c->endRun();
        at = to;
    }
    ASSERT_EQ(at, 3);
    EXPECT_EQ(c->windowPS()->opCount(), painted) << "nothing recorded while nobody read";
    // One more move: row 5 is asked for, then changed quietly by the move after.
    c->SetCell(Value(5), Value("asked"), Value(4), Value(true));
    c->endRun();
    c->SetCell(Value(5), Value("quiet"), Value(4), Value(false));
    c->endRun();
    const auto shown = shownSince(*c, painted);
    ASSERT_EQ(shown.size(), 5u) << "each cell asked for, once";
    std::vector<int> rows;
    for (const Shown& s : shown) rows.push_back(s.row);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 4, 3, 5})) << "the order last asked for";
    for (const Shown& s : shown) {
        EXPECT_EQ(s.back, Ink(s.row == 3 ? StyleRole::Selection : StyleRole::Window)) << s.row;
        EXPECT_EQ(s.text, s.row == 5 ? "asked" : "w" + std::to_string(s.row)) << s.row;
    }
    EXPECT_EQ(c->GetCell(Value(5)), Value("quiet"));
    const std::size_t read = c->drawn().size();
    EXPECT_EQ(c->drawn().size(), read) << "a second read draws nothing again";
}

// The look a group resolved is kept from one move to the next; whatever
// changed in between shows in the next cell drawn.
TEST_F(CellGroup, theLookKeptBetweenMovesFollowsColoursFontsAndPresentationParameters) {
    auto d = dialog();
    auto c = column(*this, d);
    for (int row = 1; row <= 5; ++row) c->SetCell(Value(row), Value("w" + std::to_string(row)), Value(4), Value(false));
    gui.runUntilIdle();
    struct Seen {
        Ink back;
        Ink text;
        std::string font;
    };
    // One move: row n is read and drawn, as the grid draws it at its end.
    const auto move = [&](int row) {
        const std::size_t before = c->drawn().size();
        c->SetCell(Value(row), Value("m" + std::to_string(row)), Value(4), Value(true));
        c->endRun();
        Seen seen;
        const auto ops = c->drawn();
        for (std::size_t i = before; i < ops.size(); ++i) {
            if (ops[i].kind == DrawKind::Box && ops[i].fill == 2) seen.back = ops[i].ink;
            if (ops[i].kind == DrawKind::CaptionStr) {
                seen.text = ops[i].ink;
                seen.font = ops[i].font ? ops[i].font->compoundName() : "";
            }
        }
        return seen;
    };
    const Seen first = move(1);
    EXPECT_EQ(move(2).back, first.back) << "nothing changed";

    c->setColorBG(Colour{255});
    const Seen red = move(3);
    EXPECT_NE(red.back, first.back) << "its own background";
    c->setColorFG(Colour{65280});
    EXPECT_NE(move(4).text, red.text) << "its own foreground";

    const std::string font = move(5).font;
    d->area()->setFontCompoundName(FontDesc{"Courier", 14, true});
    EXPECT_NE(move(1).font, font) << "a font set on a window above it";

    c->HiliteCell(Value(2), Value(true), Value(false), Value(false));
    const Ink selection = move(2).back;
    Args pp{Value(makeArray({Value(makeArray({Value(pp::HiliteBackground), Value(16711680)}))}))};
    c->setPresParam(pp);
    EXPECT_NE(move(2).back, selection) << "its presentation parameters";
}

// The group's own parent stays; a window above it moves under one with
// another font, and the next move draws in that font.
TEST_F(CellGroup, theLookKeptBetweenMovesFollowsAWindowAboveItMovedUnderAnotherFont) {
    auto d = dialog();
    auto holder = part<XbpStatic>(d, {0, 0}, {120, 140});
    auto courier = part<XbpStatic>(d, {130, 0}, {120, 140});
    courier->setFontCompoundName(FontDesc{"Courier", 14, true});
    auto cells = std::make_shared<XbpCellGroup>();
    Args a{objectValue(holder), Value(), pointValue({10, 10}), sizeValue({80, 100}),
           Value(makeArray({Value(makeArray({101, 20}))}))};
    cells->create(a);
    gui.runUntilIdle();
    const auto fontOfMove = [&](int row) {
        const std::size_t before = cells->drawn().size();
        cells->SetCell(Value(row), Value("m" + std::to_string(row)), Value(4), Value(true));
        cells->endRun();
        std::string font;
        const auto ops = cells->drawn();
        for (std::size_t i = before; i < ops.size(); ++i)
            if (ops[i].kind == DrawKind::CaptionStr && ops[i].font) font = ops[i].font->compoundName();
        return font;
    };
    const std::string plain = fontOfMove(1);
    EXPECT_EQ(fontOfMove(2), plain);
    Args moveTo{objectValue(courier)};
    holder->setParent(moveTo);
    const std::string moved = fontOfMove(3);
    EXPECT_NE(moved, plain);
    EXPECT_EQ(moved, courier->font().compoundName());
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
