// The editable browse: the empty last row and the rows that go, the row the
// next editor opens on, the fixed mode, loading from and saving to objects,
// and what the item notifications do with the editor.
#include <string>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "tests/arraybrowse/EditableFixture.h"

namespace kad {
namespace {

std::vector<std::string> firstTexts(const Value& rows) {
    std::vector<std::string> out;
    for (const Value& r : rows.asArray()->items()) out.push_back(r.asArray()->get(1).isNil() ? "-" : r.asArray()->get(1).toText());
    return out;
}

TEST_F(EditableTest, ANewBrowseHasOneEmptyRowAndTheFocusOpensItsFirstCell) {
    auto b = editable();
    ASSERT_EQ(b->aArray.asArray()->size(), 1u);
    EXPECT_TRUE(at(b, 1, 1).isNil());
    EXPECT_TRUE(b->oXbp.isNil());
    focus(b);
    ASSERT_TRUE(b->oXbp.isObject());
    EXPECT_EQ(b->CursorMode, 2);
    EXPECT_EQ(where(b), (std::pair<double, int>{1, 1}));
    EXPECT_EQ(gui.focused(), std::dynamic_pointer_cast<XbpWindow>(b->oXbp.asObject()));
}

TEST_F(EditableTest, TypingIntoTheFirstElementOfTheLastRowAppendsAnEmptyRow) {
    auto b = editable();
    focus(b);
    gui.press(key::Right);  // another element first: no new row
    gui.type("x");
    gui.press(key::Left);  // the caret first, then the cell
    gui.press(key::Left);
    gui.runUntilIdle();
    EXPECT_EQ(b->aArray.asArray()->size(), 1u);
    gui.type("Jan");
    gui.press(key::Right);
    gui.runUntilIdle();
    EXPECT_EQ(firstTexts(b->aArray), (std::vector<std::string>{"Jan  ", "-"}));
    EXPECT_EQ(at(b, 1, 2), Value("x    "));
}

TEST_F(EditableTest, AClearedMiddleRowGoesAtTheNextChangedCellAndTheCursorKeepsItsRow) {
    const Value rows = grid(4);
    rows.asArray()->add(row({Value(), Value(), Value()}));
    auto b = editable(rows);
    int updates = 0;
    const Value update = b->upDate;
    b->upDate = block([&, update](Args& a) {
        ++updates;
        Eval(update, arg(a, 0));
    });
    // Row 2 loses its first element from outside: nothing goes while no cell changes.
    b->aArray.asArray()->get(2).asArray()->at(1) = Value("");
    focus(b);
    gui.press(key::Down);
    gui.press(key::Down);
    gui.press(key::Right);
    gui.runUntilIdle();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(b->aArray.asArray()->size(), 5u);
    // A change in row 3, then Down: row 2 goes, and the editor opens on the
    // row the user went to, the former row 4.
    gui.type("Q");
    gui.press(key::Down);
    gui.runUntilIdle();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(firstTexts(b->aArray), (std::vector<std::string>{"a1", "a3", "a4", "-"}));
    EXPECT_EQ(at(b, 2, 2), Value("Q    "));
    EXPECT_EQ(b->nPos, Value(3));
    EXPECT_EQ(get(b->oXbp, "PobierzDana"), Value("b4   "));
}

TEST_F(EditableTest, TheFixedModeOnlyRepaintsAndAnEmptiedListGetsItsEmptyRow) {
    auto b = editable(grid(2), false);
    b->aArray.asArray()->get(1).asArray()->at(1) = Value();
    int repaints = 0;
    b->StableBlock = block([&](Args&) { ++repaints; });
    send(Value(b), "update");
    EXPECT_EQ(b->aArray.asArray()->size(), 2u);
    EXPECT_GE(repaints, 1);

    auto v = editable();
    v->aArray = Value(makeArray());
    send(Value(v), "update");
    EXPECT_EQ(firstTexts(v->aArray), (std::vector<std::string>{"-"}));
}

// A row object of the host: its row, and a class that builds one from a row.
class Pozycja : public virtual Object {
public:
    static const ClassInfo& cls() {
        static ClassInfo* info = [] {
            auto* ci = new ClassInfo("PozycjaTestowa", [] { return std::static_pointer_cast<Object>(std::make_shared<Pozycja>()); });
            ClassBuilder<Pozycja> c(*ci);
            c.member("aWiersz", &Pozycja::aWiersz)
                .method("init", [](Pozycja& p, Args& a) {
                    p.aWiersz = arg(a, 0);
                    return Value(p.self());
                })
                .method("array", [](Pozycja& p, Args&) { return p.aWiersz; });
            return ci;
        }();
        return *info;
    }
    ::kad::SelfView kadView() override { return {&cls(), static_cast<void*>(this)}; }
    Value aWiersz;
};

Value pozycja(std::vector<Value> cells) {
    return send(Pozycja::cls().classObject(), "new", Value(makeArray(std::move(cells))));
}

TEST_F(EditableTest, ObjectsLoadAsRowsAndOnlyFullRowsComeBack) {
    auto b = editable();
    send(Value(b), "ustawObjekty", Value(makeArray()));
    EXPECT_EQ(firstTexts(b->aArray), (std::vector<std::string>{"-"}));

    const Value three = Value(makeArray({pozycja({Value("x"), Value(1), Value()}), pozycja({Value("y"), Value(2), Value()}),
                                         pozycja({Value("z"), Value(3), Value()})}));
    send(Value(b), "ustawObjekty", three);
    EXPECT_EQ(firstTexts(b->aArray), (std::vector<std::string>{"x", "y", "z", "-"}));

    // A last row with an empty first element gets no row after it and stays.
    const Value ending = Value(makeArray({pozycja({Value("x"), Value(), Value()}), pozycja({Value(""), Value(9), Value()})}));
    send(Value(b), "ustawObjekty", ending);
    EXPECT_EQ(firstTexts(b->aArray), (std::vector<std::string>{"x", ""}));

    send(Value(b), "ustawObjekty", three);
    b->aArray.asArray()->get(2).asArray()->at(1) = Value();
    const Value back = send(Value(b), "pobierzObjekty", Pozycja::cls().classObject());
    ASSERT_TRUE(back.isArray());
    std::vector<std::string> names;
    for (const Value& o : back.asArray()->items()) names.push_back(get(o, "aWiersz").asArray()->get(1).toText());
    EXPECT_EQ(names, (std::vector<std::string>{"x", "z"}));
}

TEST_F(EditableTest, TheItemNotificationsEndTheEditorAndOpenOnlyWhereTheyMay) {
    auto b = editable(grid(3), false);
    focus(b);
    const Value first = b->oXbp;
    ASSERT_TRUE(first.isObject());
    // The caller's array gets the row's index.
    b->Down();
    b->Down();
    b->RefreshAll();
    const Value rc = Value(makeArray({Value(2), Value(1)}));
    send(Value(b), "itemMarked", rc);
    EXPECT_EQ(rc.asArray()->get(1), Value(3));
    EXPECT_EQ(send(first, "status"), Value(0));
    // The default item-selected reaction ends the editor and opens none.
    const Value second = b->oXbp;
    const int opened = b->opened;
    send(Value(b), "itemSelected");
    EXPECT_EQ(send(second, "status"), Value(0));
    EXPECT_EQ(b->opened, opened);
    EXPECT_TRUE(b->oXbp.isNil());
    // An editor that has ended already is left alone, and with nPos past the
    // end no hook is asked and the browse keeps its reference.
    send(Value(b), "itemMarked");
    const Value third = b->oXbp;
    ASSERT_TRUE(third.isObject());
    send(third, "destroy");
    b->nPos = Value(9);
    send(Value(b), "itemMarked");
    EXPECT_EQ(b->opened, opened + 1);
    EXPECT_EQ(b->oXbp, third);
    b->nPos = Value(3);
}

}  // namespace
}  // namespace kad
