// The drop-down, code and check-box cell editors: the key table as they keep
// it, the value a choice stores and shows, the choice by text and by first
// letter, the code of an entry, the placement over the cell, and the change
// that the code list and the check box store at once.
#include <string>
#include <vector>

#include "arraybrowse/KomorkaKodu.h"
#include "arraybrowse/KomorkaZaznaczenia.h"
#include "arraybrowse/KomorkaZwijana.h"
#include "platform/gui/Colors.h"
#include "tests/arraybrowse/EditableFixture.h"

namespace kad {
namespace {

using Cell = std::pair<double, int>;

// Each test drives a host browse through its open block: the block gets a {row, column} pair and
// returns the editor that the helpers here build for that cell.
class ChoiceTest : public EditableTest {
protected:
    // Constructs the editor and runs init with the host and the cell pair, but leaves create to
    // the caller. A drop-down needs that gap, because its entries are added in between.
    template <class E>
    std::shared_ptr<E> build(const std::shared_ptr<HostEditable>& b, const Value& rc) {
        auto e = std::make_shared<E>();
        Args a{Value(b), rc};
        e->init(a);
        return e;
    }
    // Entries and callback are in place before create; the cell's value is loaded after it, since
    // choosing by value needs the list. ustawZwrot comes last and tells the editor which row and
    // column it returns its value to.
    Value dropDown(const std::shared_ptr<HostEditable>& b, const Value& rc, std::vector<std::string> items,
                   bool code = false) {
        std::shared_ptr<KomorkaZwijana> e;
        // KomorkaKodu is held through its base pointer, so the steps below serve both kinds of
        // list.
        if (code) e = build<KomorkaKodu>(b, rc);
        else e = build<KomorkaZwijana>(b, rc);
        for (const std::string& i : items) e->addItem(Value(i));
        if (onSelected.isBlock()) e->itemSelectedSlot = onSelected;
        e->create();
        const auto [r, c] = target(rc);
        e->ustawDana(at(b, r, c));
        e->ustawZwrot(Value(r), Value(c));
        return Value(e);
    }
    Value checkBox(const std::shared_ptr<HostEditable>& b, const Value& rc) {
        auto e = build<KomorkaZaznaczenia>(b, rc);
        e->create();
        const auto [r, c] = target(rc);
        e->ustawDana(at(b, r, c));
        e->ustawZwrot(Value(r), Value(c));
        return Value(e);
    }
    // The pair is a one-based array, {row, column}. It is dereferenced unchecked, so the argument
    // has to be an array.
    static std::pair<int, int> target(const Value& rc) {
        return {static_cast<int>(rc.asArray()->get(1).toNumber(0)), static_cast<int>(rc.asArray()->get(2).toNumber(0))};
    }
    // A fixed browse of 5 rows whose cells hold numbers (or logical values).
    static Value cells(const Value& v) {
        const ArrayRef a = makeArray();
        // Three equal values per row make a grid of 5 by 3, whose last cell is {5, 3}. The row and
        // column limits in the tests rest on this size.
        for (int i = 1; i <= 5; ++i) a->add(row({v, v, v}));
        return Value(a);
    }
    // The moves are relative and count from {1, 1}, so this works only on a browse still at its
    // first cell: {3, 3} takes two Downs and two Rights. itemMarked is sent by hand after the
    // moves, and the idle run lets the queued work finish. The assertion at the end leaves this
    // helper only; the calling test goes on.
    void goTo(const std::shared_ptr<HostEditable>& b, Cell c) {
        for (int i = 1; i < c.first; ++i) b->Down();
        for (int i = 1; i < c.second; ++i) b->Right();
        b->RefreshAll();
        send(Value(b), "itemMarked");
        gui.runUntilIdle();
        ASSERT_EQ(where(b), c);
    }

    // Nil unless a test fills it; dropDown hands it to the editor only when it holds a block.
    Value onSelected;
};

TEST_F(ChoiceTest, TheDropDownAndTheCheckBoxKeepTheKeyTable) {
    struct Step {
        const char* what;
        Cell from;
        int64_t key;
        Cell listTo;   // the drop-down: Up and Down stay in its list
        Cell boxTo;
    };
    // The seven steps run for both editors. Enter at {3, 3} wraps forward to {4, 1}, and Left at
    // {4, 1} wraps back to {3, 3}, while the outer corners hold. Down is the step where the
    // editors differ: the list keeps it, the check box lets it move the browse to row 3.
    const std::vector<Step> steps{
        {"Left in the first cell", {1, 1}, key::Left, {1, 1}, {1, 1}},
        {"Right in the last cell", {5, 3}, key::Right, {5, 3}, {5, 3}},
        {"Enter at the end of row 3", {3, 3}, key::Enter, {4, 1}, {4, 1}},
        {"Left at the start of row 4", {4, 1}, key::Left, {3, 3}, {3, 3}},
        {"Down", {2, 2}, key::Down, {2, 2}, {3, 2}},
        {"Up on row 1", {1, 2}, key::Up, {1, 2}, {1, 2}},
        {"Page Down on row 5", {5, 2}, key::PgDn, {5, 2}, {5, 2}},
    };
    int callbacks = 0;
    onSelected = block([&](Args&) { ++callbacks; });
    for (bool box : {false, true}) {
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(box ? "check box: " : "drop-down: ") + s.what);
            auto b = editable(cells(box ? Value(true) : Value(1)), false);
            // The block is stored in the browse itself. A shared pointer captured by value would
            // make the browse own itself and never be freed, so the block takes a weak one and
            // locks it on each call.
            std::weak_ptr<HostEditable> w = b;
            b->open = [&, w, box](const Value& rc) {
                return box ? checkBox(w.lock(), rc) : dropDown(w.lock(), rc, {"A", "B", "C"});
            };
            focus(b);
            goTo(b, s.from);
            // Getting to the start cell may already have run the callback, so the count starts
            // again just before the key under test.
            callbacks = 0;
            gui.press(s.key);
            gui.runUntilIdle();
            EXPECT_EQ(where(b), box ? s.boxTo : s.listTo);
            // Status 1 means an editor is open again after the key, also when the key could not
            // move the browse.
            EXPECT_EQ(send(b->oXbp, "status"), Value(1));
            if (!box) EXPECT_GE(callbacks, 1) << "the drop-down's callback after every key";
            else EXPECT_EQ(callbacks, 0);
            win->destroy();
        }
    }
}

// Value and position are linked by stored value = position + nShift, and the test goes through
// that sum in both directions.
TEST_F(ChoiceTest, TheDropDownStoresThePositionPlusTheShiftAndLiesOverTheCell) {
    auto b = editable(cells(Value(1)), false);
    std::shared_ptr<KomorkaZwijana> e;
    b->open = [&](const Value& rc) {
        const Value v = dropDown(b, rc, {"A", "B", "C"});
        // Overwritten at each opening, so e is the editor opened last.
        e = std::dynamic_pointer_cast<KomorkaZwijana>(v.asObject());
        return v;
    };
    focus(b);
    ASSERT_TRUE(e);
    const Value rect = send(get(b->GetColumn(1), "dataArea"), "cellRect", Value(1));
    const ArrayRef r = rect.asArray();
    // The rectangle is {x1, y1, x2, y2} with y growing upwards. The editor starts 280 below the
    // cell and is 280 taller, so its top edge, y1 - 280 + (y2 - y1) + 280, falls on y2, the top of
    // the cell.
    EXPECT_EQ(e->pos(), (Point{static_cast<int>(r->get(1).toNumber()), static_cast<int>(r->get(2).toNumber()) - 280}));
    EXPECT_EQ(e->size().h, static_cast<int>(r->get(4).toNumber() - r->get(2).toNumber()) + 280);
    EXPECT_EQ(e->colorBG(), Value(static_cast<double>(GraMakeRGBColor(250, 250, 150))));
    EXPECT_EQ(get(Value(e), "PobierzZawartosc"), Value("A"));
    set(Value(e), "UstawDana", Value(2));
    EXPECT_EQ(get(Value(e), "PobierzZawartosc"), Value("B"));
    e->setData(Value(3));
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(3));
    // With a shift of -1, position 3 reads as 2. Going the other way, the value 0 set below
    // selects position 1, which is A.
    e->nShift = Value(-1);
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(2));
    set(Value(e), "UstawDana", Value(0));
    EXPECT_EQ(get(Value(e), "PobierzZawartosc"), Value("A"));
    // This editor has no entries. The shift is not applied to a missing choice: the result is 0,
    // not 0 - 1 = -1.
    auto empty = build<KomorkaZwijana>(b, Value(makeArray({Value(1), Value(2)})));
    empty->nShift = Value(-1);
    EXPECT_EQ(empty->pobierzDana(), Value(0)) << "nothing chosen";

    // The write-back: bDestroy first, then the cell; an empty upDate only repaints.
    std::vector<std::string> order;
    b->upDate = Value();
    set(Value(e), "bDestroy", block([&](Args&) { order.push_back("bDestroy " + at(b, 1, 1).toText("n")); }));
    // The repaint notes what the cell holds at that moment, which shows whether the value was
    // stored before the repaint or after it.
    b->StableBlock = block([&](Args&) { order.push_back("repaint " + std::to_string(static_cast<int>(at(b, 1, 1).toNumber()))); });
    // Position 3 with the shift still at -1 stores 2, hence "repaint 2" below.
    e->setData(Value(3));
    send(Value(e), "destroy");
    // At least two, because further repaints may follow; the assertion also guards the two index
    // accesses.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "bDestroy n");
    EXPECT_EQ(order[1], "repaint 2");
}

TEST_F(ChoiceTest, EntriesAreChosenByTheirTrimmedTextOrTheirFirstLetter) {
    auto b = editable(cells(Value(0)), false);
    auto e = build<KomorkaZwijana>(b, Value(makeArray({Value(1), Value(1)})));
    // Once trimmed, entries 1 and 3 are the same text. The later one wins, so " Bank" selects 3.
    for (const char* i : {"Bank ", "Kasa", "Bank"}) e->addItem(Value(i));
    e->create();
    set(Value(e), "ustawZawartosc", Value(" Bank"));
    EXPECT_EQ(e->getData().asArray()->get(1), Value(3));
    // Blanks at the ends are ignored but letter case counts: "bank" is not found, "Kasa " is.
    EXPECT_EQ(send(Value(e), "naLiscie", Value("bank")), Value(false));
    EXPECT_EQ(send(Value(e), "naLiscie", Value("Kasa ")), Value(true));
    set(Value(e), "ustawZawartosc", Value("Inne"));
    // A text that is not on the list leaves the earlier choice standing.
    EXPECT_EQ(e->getData().asArray()->get(1), Value(3));

    auto s = build<KomorkaZwijana>(b, Value(makeArray({Value(1), Value(2)})));
    for (const char* i : {"bilans", "Bank", "brutto"}) s->addItem(Value(i));
    s->create();
    set(Value(s), "ustawSkrot", Value("b"));
    // As with whole texts, the last match wins: brutto, not bilans.
    EXPECT_EQ(s->getData().asArray()->get(1), Value(3));
    // Neither a letter that starts no entry nor an empty text clears the choice.
    for (const char* k : {"x", ""}) {
        set(Value(s), "ustawSkrot", Value(k));
        EXPECT_EQ(s->getData().asArray()->get(1), Value(3)) << k;
    }
}

TEST_F(ChoiceTest, TheCodeListStoresTheCodeOfTheChosenEntryAtOnce) {
    struct Case {
        const char* text;
        double code;
    };
    // The code is the number at the start of the text, with or without a blank after it: 123Bank
    // gives 123. A text with no leading digits gives 0.
    for (const Case& c : {Case{"01 Kasa", 1}, Case{"1  Kasa", 1}, Case{"123Bank", 123}, Case{"Kasa", 0}})
        EXPECT_EQ(KomorkaKodu::kod(Value(c.text)), c.code) << c.text;

    auto b = editable(cells(Value(2)), false);
    // Keeps the closed editors alive too, so that the status of an earlier one can still be read
    // after its successor has opened.
    std::vector<std::shared_ptr<KomorkaZwijana>> opened;
    b->open = [&](const Value& rc) {
        const Value v = dropDown(b, rc, {"01 Kasa", "02 Bank", "2  Inne"}, true);
        opened.push_back(std::dynamic_pointer_cast<KomorkaZwijana>(v.asObject()));
        return v;
    };
    focus(b);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back()->getData().asArray()->get(1), Value(3)) << "the last entry with code 2";
    // Up in the list chooses 02 Bank: it is stored, and an editor opens on the same cell.
    b->aArray.asArray()->get(1).asArray()->at(1) = Value(1);
    set(Value(opened.back()), "UstawDana", Value(1));
    // Cell and editor were just put on code 1, the first entry, so Down goes to entry 2 and its
    // code 2 replaces the 1 in the cell. The count taken here makes opened[before - 1] the editor
    // that received the key.
    const std::size_t before = opened.size();
    gui.press(key::Down);
    gui.runUntilIdle();
    EXPECT_EQ(at(b, 1, 1), Value(2));
    EXPECT_GT(opened.size(), before);
    EXPECT_EQ(opened[before - 1]->status(), 0);
    EXPECT_EQ(send(b->oXbp, "status"), Value(1));
    EXPECT_EQ(where(b), (Cell{1, 1}));
}

TEST_F(ChoiceTest, TheCheckBoxTakesTAndNAndAClickStoresAtOnce) {
    auto b = editable(cells(Value(false)), false);
    int updates = 0;
    b->upDate = block([&](Args&) { ++updates; });
    std::shared_ptr<KomorkaZaznaczenia> e;
    b->open = [&](const Value& rc) {
        const Value v = checkBox(b, rc);
        e = std::dynamic_pointer_cast<KomorkaZaznaczenia>(v.asObject());
        return v;
    };
    focus(b);
    ASSERT_TRUE(e);
    struct Case {
        int64_t key;
        bool state;
    };
    // The cases run in order on one editor. The last follows N, so the box is clear; 't' + 256
    // must leave it so, which fails if the key code is cut to its low byte.
    for (const Case& c : {Case{'T', true}, Case{'n', false}, Case{'t', true}, Case{'N', false}, Case{'t' + 256, false}}) {
        send(Value(e), "Keyboard", Value(c.key));
        EXPECT_EQ(get(Value(e), "PobierzDana"), Value(c.state)) << c.key;
    }
    // t on a set box stores nothing and runs no update, but repaints.
    b->aArray.asArray()->get(1).asArray()->at(1) = Value(true);
    // The N above left the box clear, so t sets it and it now equals the cell. Closing therefore
    // finds no change to store.
    send(Value(e), "Keyboard", Value('t'));
    int repaints = 0;
    b->StableBlock = block([&](Args&) { ++repaints; });
    send(Value(e), "destroy");
    EXPECT_EQ(updates, 0);
    EXPECT_GE(repaints, 1);
    // A click stores the new state at once and reopens on the same cell.
    send(Value(b), "itemMarked");
    gui.runUntilIdle();
    // The reopening triggered by the click overwrites e, so the clicked editor is kept apart for
    // the comparison below.
    auto clicked = e;
    gui.click(clicked);
    gui.runUntilIdle();
    // The cell held true, so one click turns it to false, and upDate runs exactly once for it.
    EXPECT_EQ(at(b, 1, 1), Value(false));
    EXPECT_EQ(updates, 1);
    EXPECT_NE(e, clicked);
    EXPECT_EQ(e->status(), 1);
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(false));
    // A cell holding no logical value becomes false on a visit.
    b->aArray.asArray()->get(2).asArray()->at(1) = Value("x");
    // Down opens an editor on the cell with the text and Up closes it again; that closing writes
    // the false.
    gui.press(key::Down);
    gui.press(key::Up);
    gui.runUntilIdle();
    EXPECT_EQ(at(b, 2, 1), Value(false));
}

TEST_F(ChoiceTest, TheCheckBoxIsCentredAsASquareOfItsHeight) {
    auto b = editable(cells(Value(false)), false);
    auto e = build<KomorkaZaznaczenia>(b, Value(makeArray({Value(1), Value(1)})));
    e->create();
    const Value rect = send(get(b->GetColumn(1), "dataArea"), "cellRect", Value(1));
    const ArrayRef r = rect.asArray();
    const int x1 = static_cast<int>(r->get(1).toNumber()), y1 = static_cast<int>(r->get(2).toNumber());
    const int w = static_cast<int>(r->get(3).toNumber()) - x1, h = static_cast<int>(r->get(4).toNumber()) - y1;
    const int box = e->size().h;
    // Half of the spare room goes on each side, in whole pixels: a cell of 84 by 20 with a box of
    // 16 gives offsets of 34 and 2.
    EXPECT_EQ(e->pos(), (Point{x1 + (w - box) / 2, y1 + (h - box) / 2}));
}

// No entry stands for 7 in a list of three, so nothing is chosen and the editor's value is 0.
// Leaving the cell writes that 0 over the 7.
TEST_F(ChoiceTest, ADropDownCellWhoseValueIsNotOnTheListBecomesZeroOnAVisit) {
    auto b = editable(cells(Value(7)), false);
    b->open = [&](const Value& rc) { return dropDown(b, rc, {"A", "B", "C"}); };
    focus(b);
    gui.press(key::Right);
    gui.runUntilIdle();
    EXPECT_EQ(at(b, 1, 1), Value(0));
    EXPECT_EQ(at(b, 1, 2), Value(7)) << "the editor now open has stored nothing yet";
}

}  // namespace
}  // namespace kad
