// The cell editor protocol and the text editor: the key table over an
// editable browse of 5 rows and 3 columns, the order of the write-back and
// its callbacks, the single end of an editor, and the text editor's length,
// edge keys and empty value.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/Colors.h"
#include "tests/arraybrowse/EditableFixture.h"
#include "tests/support/Caret.h"

namespace kad {
namespace {

using Cell = std::pair<double, int>;

// Each step starts from a browse of its own, so a move cannot carry over. Left and Right pass over
// row ends, as from {3, 3} to {4, 1} and back, but stop at the first and last cell of the table.
TEST_F(EditableTest, TheNavigationKeysMoveTheEditorAndWrapAtRowEnds) {
    struct Step {
        const char* what;
        Cell from;
        int64_t key;
        Cell to;
    };
    const std::vector<Step> steps{
        {"Left in the first cell", {1, 1}, key::Left, {1, 1}},
        {"Right in the last cell", {5, 3}, key::Right, {5, 3}},
        {"Enter in the last cell", {5, 3}, key::Enter, {5, 3}},
        {"Right at the end of row 3", {3, 3}, key::Right, {4, 1}},
        {"Left at the start of row 4", {4, 1}, key::Left, {3, 3}},
        {"Enter within a row", {2, 1}, key::Enter, {2, 2}},
        {"Up on row 1", {1, 2}, key::Up, {1, 2}},
        {"Down", {2, 2}, key::Down, {3, 2}},
        {"Page Down on row 5", {5, 2}, key::PgDn, {5, 2}},
        {"Page Up from row 5", {5, 2}, key::PgUp, {1, 2}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        auto b = editable(grid(5), false);
        focus(b);
        // Down and Right are called on the browse itself, past the editor; RefreshAll and
        // itemMarked then bring the editor to the cell that was reached.
        for (int i = 1; i < s.from.first; ++i) b->Down();
        for (int i = 1; i < s.from.second; ++i) b->Right();
        b->RefreshAll();
        send(Value(b), "itemMarked");
        gui.runUntilIdle();
        ASSERT_EQ(where(b), s.from);
        // The editor object is kept to compare identity: after a move oXbp must be another object,
        // without a move the same one.
        const Value before = b->oXbp;
        gui.press(s.key);
        gui.runUntilIdle();
        EXPECT_EQ(where(b), s.to);
        // Where nothing moved the editor stays; where it moved a new one is open on the cell.
        EXPECT_EQ(b->oXbp == before, s.from == s.to);
        EXPECT_EQ(send(b->oXbp, "status"), Value(1));
        EXPECT_EQ(gui.focused(), std::dynamic_pointer_cast<XbpWindow>(b->oXbp.asObject()));
        win->destroy();
    }
}

// The base editor is built by hand rather than opened by the browse, so its own key handling is
// seen. Left, Up and Page Up answer true in cell {1, 1} although they move nothing: the answer
// means the key was taken, not that the row or column changed.
TEST_F(EditableTest, TheBaseKeyTableAnswersTrueForTheSevenKeysAndHandsOnTheRest) {
    auto b = editable(grid(5), false);
    focus(b);
    auto e = std::make_shared<KomorkaTabeli>();
    Args a{Value(b), Value(makeArray({Value(1), Value(1)}))};
    e->init(a);
    e->create();
    for (int64_t k : {key::Left, key::Up, key::PgUp}) EXPECT_EQ(send(Value(e), "keyboard", Value(k)), Value(true)) << k;
    EXPECT_EQ(where(b), (Cell{1, 1}));
    for (int64_t k : {key::Tab, key::Esc, int64_t('x')}) EXPECT_EQ(send(Value(e), "keyboard", Value(k)), Value(false)) << k;
    // The letter was answered with false and still reached the control, which now holds it as its
    // text.
    EXPECT_EQ(e->getData(), Value("x"));
    EXPECT_EQ(send(Value(e), "keyboard", Value(key::Down)), Value(true));
    EXPECT_EQ(where(b), (Cell{2, 1}));
}

// The order is read from a shared list. upDate notes the cell as it finds it, so the entry "upDate
// xy   " proves that the padded text was stored before the callback ran.
TEST_F(EditableTest, ATypedChangeWritesTheCellThenUpdateThenBZmianaThenRepaints) {
    auto b = editable(grid(5), false);
    std::vector<std::string> order;
    b->upDate = block([&](Args& a) {
        order.push_back("upDate " + at(b, 1, 1).toText());
        EXPECT_EQ(arg(a, 0), Value(b));
    });
    b->open = [&](const Value& rc) {
        const Value e = textEditor(b, rc);
        // The block is stored in the editor itself; a strong pointer in it would make the editor
        // keep itself alive.
        const std::weak_ptr<Object> we = e.asObject();
        set(e, "bZmiana", block([&, we](Args& a) {
                order.push_back("bZmiana");
                EXPECT_TRUE(arg(a, 0).isNil() && arg(a, 1).isNil());
                EXPECT_EQ(arg(a, 2).asObject(), we.lock());
            }));
        return e;
    };
    b->StableBlock = block([&](Args&) { order.push_back("repaint"); });
    focus(b);
    // Opening the browse may already have repainted, so the list starts empty just before the
    // typing.
    order.clear();
    gui.type("xy");
    gui.press(key::Right);
    gui.runUntilIdle();
    ASSERT_GE(order.size(), 3u);
    // More repaints may follow the first, so just the leading three entries are compared.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"upDate xy   ", "bZmiana", "repaint"}));
    order.clear();
    // The editor of column 2 is left unchanged, so the first entry is a repaint with neither
    // callback ahead of it, and the cell keeps "b1" without padding.
    gui.press(key::Right);  // nothing typed in column 2
    gui.runUntilIdle();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "repaint");
    EXPECT_EQ(std::count(order.begin(), order.end(), "upDate b1"), 0);
    EXPECT_EQ(at(b, 1, 2), Value("b1"));
}

// Two editors built by hand differ in ustawZwrot, which names the cell to write to. The first
// lacks it: the typed "q" is dropped, the cell stays "a1" and upDate is not called, yet the editor
// still ends with status 0.
TEST_F(EditableTest, AnEditorWithoutTargetWritesNothingAndEndsOnce) {
    auto b = editable(grid(5), false);
    int updates = 0;
    b->upDate = block([&](Args&) { ++updates; });
    focus(b);
    auto e = std::make_shared<KomorkaTekstowa>();
    Args a{Value(b), Value(makeArray({Value(1), Value(1)})), Value(5)};
    e->init(a);
    e->create();
    e->ustawDana(Value("a1"));
    gui.runUntilIdle();
    gui.type("q");
    send(Value(e), "destroy");
    EXPECT_EQ(e->status(), 0);
    EXPECT_EQ(at(b, 1, 1), Value("a1"));
    EXPECT_EQ(updates, 0);

    // With a target: a second destroy, and the focus lost while the control
    // goes, store and call back once.
    auto f = std::make_shared<KomorkaTekstowa>();
    e = f;
    f->init(a);
    f->create();
    // With the target set, the first destroy stores "z" padded to the length 5 given to init. The
    // second one must find the editor ended, or updates would be 2.
    f->ustawZwrot(Value(1), Value(1));
    gui.runUntilIdle();
    gui.type("z");
    send(Value(f), "destroy");
    send(Value(f), "destroy");
    EXPECT_EQ(at(b, 1, 1), Value("z    "));
    EXPECT_EQ(updates, 1);
    // What it held stays readable once the control is gone.
    EXPECT_EQ(get(Value(f), "PobierzDana"), Value("z    "));
}

// Row 2 holds a text shorter than the length of 5 and row 3 one of 20 characters. Passing through
// without typing must leave both as they are; a write-back would turn "ab" into "ab   ", as it
// does with the text typed in row 1.
TEST_F(EditableTest, TheTextEditorPadsWhatIsTypedAndLeavesVisitedCellsAlone) {
    const Value rows = grid(5);
    rows.asArray()->get(2).asArray()->at(1) = Value("ab");
    rows.asArray()->get(3).asArray()->at(1) = Value("a twenty char text!!");
    auto b = editable(rows, false);
    focus(b);
    gui.type("ab");  // over a1, all marked
    gui.press(key::Down);
    gui.press(key::Down);  // through "ab" and the long text
    gui.press(key::Down);
    gui.runUntilIdle();
    EXPECT_EQ(at(b, 1, 1), Value("ab   "));
    EXPECT_EQ(at(b, 2, 1), Value("ab"));
    EXPECT_EQ(at(b, 3, 1), Value("a twenty char text!!"));
}

TEST_F(EditableTest, LeftAndRightLeaveTheCellOnlyFromTheEdgeOfTheText) {
    auto b = editable(grid(5), false);
    focus(b);
    send(Value(b), "right");
    b->RefreshAll();
    send(Value(b), "itemMarked");
    gui.runUntilIdle();
    auto e = std::dynamic_pointer_cast<KomorkaTekstowa>(b->oXbp.asObject());
    ASSERT_TRUE(e);
    // The mark runs from position 1 to 3 for the two characters of "b1", so its end is the
    // position behind the last one.
    EXPECT_EQ(e->queryMarked().asArray()->items(), (std::vector<Value>{Value(1), Value(3)}));
    gui.press(key::Left);  // all marked: straight to the previous cell
    gui.runUntilIdle();
    EXPECT_EQ(where(b), (Cell{1, 1}));

    send(Value(b), "right");
    b->RefreshAll();
    send(Value(b), "itemMarked");
    gui.runUntilIdle();
    e = std::dynamic_pointer_cast<KomorkaTekstowa>(b->oXbp.asObject());
    const test::Caret c = test::caret("b1|");
    ASSERT_EQ(e->getData(), Value(c.text));
    // Equal ends mean a caret with nothing marked, here behind "b1". Two presses of Left take it
    // from 3 to 2 and to 1 within the cell; the third, at the start of the text, goes to the
    // previous column.
    e->setMarked(Value(makeArray({Value(3), Value(3)})));
    for (int expected : {2, 1}) {
        gui.press(key::Left);
        gui.runUntilIdle();
        EXPECT_EQ(where(b), (Cell{1, 2}));
        EXPECT_EQ(e->queryMarked().asArray()->get(1), Value(expected));
    }
    gui.press(key::Left);
    gui.runUntilIdle();
    EXPECT_EQ(where(b), (Cell{1, 1}));
}

// What the control shows and what the editor hands back differ. Nil is shown as empty text, sets
// BrakWartosci and comes back as five spaces; "  x " is shown trimmed on both sides and clears
// BrakWartosci again.
TEST_F(EditableTest, TheTextEditorShowsNilAsEmptyAndPaintsPaleYellowOverTheCell) {
    auto b = editable(grid(5), false);
    focus(b);
    auto e = std::dynamic_pointer_cast<KomorkaTekstowa>(b->oXbp.asObject());
    ASSERT_TRUE(e);
    set(Value(e), "UstawDana", Value());
    EXPECT_EQ(e->getData(), Value(""));
    EXPECT_EQ(get(Value(e), "BrakWartosci"), Value(true));
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value("     "));
    set(Value(e), "UstawDana", Value("  x "));
    EXPECT_EQ(e->getData(), Value("x"));
    EXPECT_EQ(get(Value(e), "BrakWartosci"), Value(false));
    EXPECT_EQ(e->colorBG(), Value(static_cast<double>(GraMakeRGBColor(250, 250, 150))));
    // The first two elements of the rectangle of row 1 are its position, which the editor must
    // share to lie over the cell.
    const Value rect = send(get(b->GetColumn(1), "dataArea"), "cellRect", Value(1));
    ASSERT_TRUE(rect.isArray());
    EXPECT_EQ(send(Value(e), "currentPos").asArray()->items(),
              (std::vector<Value>{rect.asArray()->get(1), rect.asArray()->get(2)}));
}

}  // namespace
}  // namespace kad
