// The grid's look for all columns at once: the font and colour setters, the
// presentation parameters in and out, the current-row buffer, Show on a grid
// never stabilised, and the names the class answers to.
#include <gmock/gmock.h>

#include "platform/gui/PresParams.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Var2Char.h"
#include "tests/grid/InputFixture.h"

namespace kad {
namespace {

// Arrays compare by what they hold.
std::string shown(const Value& v) { return Var2Char(v); }
// Pairs are appended in the order given and repeated ids are kept, which the test of the first of
// an id depends on.
Value pp(std::initializer_list<std::pair<int, Value>> pairs) {
    auto a = makeArray();
    for (const auto& [id, v] : pairs) a->add(Value(makeArray({Value(id), v})));
    return Value(a);
}

TEST_F(InputTest, SettersWithNilAnswerTheCurrentValueAndChangeNothing) {
    auto g = stableGrid(10, 2, 100);
    // Known values in slots 1 and 5 make the answers recognisable as the data area's colour and
    // font.
    g->DataAreaLayout.asArray()->at(1) = Value(5);
    g->DataAreaLayout.asArray()->at(5) = Value("9.Arial");
    // The layouts are kept as text, since text cannot change along with an array that is later
    // written in place.
    const std::string data = shown(g->DataAreaLayout), head = shown(g->HeaderLayout), foot = shown(g->FooterLayout);
    EXPECT_EQ(send(Value(g), "SetColorFG", Value()), Value(5));
    EXPECT_EQ(send(Value(g), "SetColorBG", Value()), Value(-53));
    EXPECT_EQ(send(Value(g), "SetFontCompoundName", Value()), Value("9.Arial"));
    EXPECT_EQ(shown(g->DataAreaLayout), data);
    EXPECT_EQ(shown(g->HeaderLayout), head);
    EXPECT_EQ(shown(g->FooterLayout), foot);
}

TEST_F(InputTest, TheFontReachesAllThreeAreasAndTheColoursOnlyTheData) {
    auto g = stableGrid(10, 2, 100);
    const std::string head = shown(g->HeaderLayout), foot = shown(g->FooterLayout);
    // A setter answers the value it replaces: nil here because no foreground had been set, and -53
    // below for the background that was in force.
    EXPECT_EQ(send(Value(g), "SetColorFG", Value(3)), Value());
    EXPECT_EQ(send(Value(g), "SetColorBG", Value(7)), Value(-53));
    EXPECT_EQ(g->DataAreaLayout.asArray()->get(1), Value(3));
    EXPECT_EQ(g->DataAreaLayout.asArray()->get(2), Value(7));
    EXPECT_EQ(shown(g->HeaderLayout), head);
    EXPECT_EQ(shown(g->FooterLayout), foot);
    EXPECT_EQ(g->colorFG(), Value(3));
    // Changing the layout array alone would not recolour existing columns, so the data area of
    // each column is asked as well.
    for (auto& c : columns) {
        EXPECT_EQ(c->DataArea->colorFG(), Value(3)) << "every column";
        EXPECT_EQ(c->DataArea->colorBG(), Value(7));
    }

    send(Value(g), "SetFontCompoundName", Value("10.Arial"));
    // The font sits in slot 3 of the heading and footing layouts but in slot 5 of the data layout,
    // so a change to the setter must keep the two positions apart.
    for (const Value& layout : {g->HeaderLayout, g->FooterLayout}) EXPECT_EQ(layout.asArray()->get(3), Value("10.Arial"));
    EXPECT_EQ(g->DataAreaLayout.asArray()->get(5), Value("10.Arial"));
    EXPECT_EQ(g->font().compoundName(), "10.Arial");
    for (auto& c : columns) EXPECT_EQ(c->font().compoundName(), "10.Arial");
}

TEST_F(InputTest, PresParamsTakeTheFirstOfAnIdAndReportThePlainIdsAsDataSlots) {
    auto g = stableGrid(10, 2, 100);
    // An area's id is its base plus the slot: 100 for data, 116 for headings, 123 for footings.
    // Thus 110 is data slot 10, 117 heading slot 1 and 124 footing slot 1. The plain ids 2 and 15
    // go to data slots 1 and 5.
    const Value result = send(Value(g), "SetPresParam",
                              pp({{2, Value(11)}, {2, Value(12)}, {117, Value(21)}, {124, Value(31)}, {110, Value(41)},
                                  {15, Value("8.Arial")}}));
    // Bound after the call, so it reads the layout as SetPresParam left it.
    const Array& d = *g->DataAreaLayout.asArray();
    EXPECT_EQ(d.get(1), Value(11)) << "the first of id 2";
    EXPECT_EQ(d.get(10), Value(41));
    EXPECT_EQ(d.get(5), Value("8.Arial"));
    EXPECT_EQ(g->HeaderLayout.asArray()->get(1), Value(21));
    EXPECT_EQ(g->FooterLayout.asArray()->get(1), Value(31));
    ASSERT_TRUE(result.isArray());
    const auto& items = result.asArray()->items();
    // The array test comes first, so an item that is no pair is passed over and not indexed.
    const auto has = [&](int id, const Value& v) {
        for (const Value& r : items)
            if (r.isArray() && r.asArray()->get(1) == Value(id) && r.asArray()->get(2) == v) return true;
        return false;
    };
    // Plain ids come back in the data area's numbering: id 2 as 100 + 1 and id 15 as 100 + 5. The
    // second value given for id 2 must not be reported either.
    EXPECT_TRUE(has(101, Value(11)));
    EXPECT_TRUE(has(105, Value("8.Arial")));
    EXPECT_FALSE(has(101, Value(12)));
}

TEST_F(InputTest, PresParamsWithoutArgumentsAnswerDataThenHeadingAndFootingBundles) {
    auto g = stableGrid(10, 2, 100);
    const Value answer = send(Value(g), "SetPresParam");
    const Value data = XBPGETPPBUNDLE(g->DataAreaLayout, 100);
    const auto& items = answer.asArray()->items();
    // The data parameters are listed one by one, while headings and footings add one item each,
    // hence the 2. The check is fatal because the indexing below relies on this size.
    ASSERT_EQ(items.size(), data.asArray()->size() + 2);
    for (std::size_t i = 0; i < data.asArray()->size(); ++i) EXPECT_EQ(shown(items[i]), shown(data.asArray()->items()[i]));
    EXPECT_EQ(shown(items[items.size() - 2]), shown(XBPGETPPBUNDLE(g->HeaderLayout, 116)));
    EXPECT_EQ(shown(items.back()), shown(XBPGETPPBUNDLE(g->FooterLayout, 123)));
}

TEST_F(InputTest, EditBufferReadsTheCursorRowByMode) {
    auto g = stableGrid(10, 3, 100);
    // Down(3) and Right put the cursor on row 4, column 2, after stabilisation; row 4 shows record
    // 4, so each column's value there is 4.
    g->Down(3);
    g->Right();
    g->ForceStable();
    // Emptying row 4 of the third column makes its stored value nil, so the third 4 expected below
    // can come only from drawing that cell anew.
    columns[2]->DataArea->SetCell(Value(4), Value(), Value(4), Value(false));
    ASSERT_TRUE(columns[2]->GetRow(4).isNil());
    g->CursorMode = 3;
    // Mode 3 gathers the whole row, mode 2 just the cursor's cell and mode 1 nothing.
    EXPECT_EQ(numbers(g->EditBuffer()), (std::vector<int>{4, 4, 4})) << "a cell never read is drawn first";
    g->CursorMode = 2;
    EXPECT_EQ(numbers(g->EditBuffer()), (std::vector<int>{4}));
    EXPECT_EQ(numbers(send(Value(g), "GetData")), (std::vector<int>{4}));
    g->CursorMode = 1;
    EXPECT_TRUE(g->EditBuffer().asArray()->empty());
    g->CursorMode = 3;
    // The pending move makes the grid unstable, and the buffer is then empty even in the mode that
    // returned three values.
    g->Down();
    EXPECT_TRUE(g->EditBuffer().asArray()->empty()) << "not stable";
}

TEST_F(InputTest, ShowOnAGridNeverStabilisedDrawsEveryRowBeforeTheWindowShows) {
    // The grid is made invisible before its creation ends, so it reaches Show with nState 2 and no
    // row drawn.
    auto g = makeGrid(10, 2, 100, [](XbpBrowse& grid) { grid.visible = false; });
    ASSERT_EQ(g->nState, 2);
    ASSERT_FALSE(g->isVisible());
    bool shownWhileDrawing = false;
    // The flag is accumulated over the draws; a plain assignment would let a later hidden draw
    // wipe out an earlier visible one.
    columns[0]->onDraw = [&](int) { shownWhileDrawing = shownWhileDrawing || g->isVisible(); };
    send(Value(g), "Show");
    EXPECT_EQ(g->nState, 1);
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(shownWhileDrawing);
    // The exact list also rules out a second pass: each row is drawn once, from top to bottom.
    EXPECT_EQ(columns[0]->drawnRows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(InputTest, TheNewMethodsAnswerByNameAndAdjustPosIsAFunction) {
    auto g = stableGrid(10, 2, 100);
    for (const char* name : {"Keyboard", "Navigate", "Pan", "ItemMarked", "ItemSelected", "ItemLbDown", "ItemLbDblClick",
                             "ItemRbDown", "HeaderRbDown", "FooterRbDown", "Right", "Left", "PanLeft", "PanRight",
                             "PanHome", "PanEnd", "VScroll", "HScroll", "ScrollPanel", "HFLbDown", "HFLbUp", "HFMotion",
                             "DALbDown", "DALbUp", "DAMotion", "Motion", "LbUp", "BeginSizeColumn", "DoSizeColumn",
                             "EndSizeColumn", "SetFontCompoundName", "SetColorFG", "SetColorBG", "SetPresParam"})
        EXPECT_TRUE(IsMethod(Value(g), name)) << name;
    EXPECT_TRUE(IsFunction("ADJUSTPOS"));
    // A pan answers the grid itself, so calls sent by name can be chained.
    EXPECT_TRUE(send(Value(g), "PanEnd") == Value(g));
    // ItemMarked names both a method and a member. Reading it must give the member, nil while no
    // block is set, and not something made from the method.
    EXPECT_TRUE(get(Value(g), "ItemMarked").isNil()) << "the member of the same name stays a member";
}

}  // namespace
}  // namespace kad
