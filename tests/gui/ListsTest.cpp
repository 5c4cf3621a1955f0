// Combo boxes, list boxes and trees: the combo's size includes its list and a
// closed combo takes clicks on its entry only; measureItem and owner drawing;
// choices by keys and clicks; a tree reports every change of its marking and
// acts on keys posted to itself.
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpListBox.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/XbpTreeView.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using Lists = GuiFixture;

TEST_F(Lists, aComboReportsTheHeightGivenButTakesClicksOnItsEntryOnly) {
    auto d = dialog();
    // The static lies under the lower part of the combo's rectangle and serves as a probe: a click
    // that the combo lets through has to land on it.
    auto below = part<XbpStatic>(d, {10, 10}, {100, 50});
    auto combo = part<XbpComboBox>(d, {10, 20}, {150, 200});
    EXPECT_EQ(sizeOf(combo->currentSize()), (Size{150, 200}));
    const Point o = combo->screenOrigin();
    // Coordinates grow upwards, so y 190 of 200 is near the top, where the entry part is. The
    // second probe, y 10, is in the space kept for the list. It is dialog point (15, 30), which
    // the static also covers (y 10 to 60), so the answer shows which of the two takes the click.
    EXPECT_EQ(InputRouter::hitTest({o.x + 5, o.y + 190}), combo) << "the entry part";
    EXPECT_EQ(InputRouter::hitTest({o.x + 5, o.y + 10}), below) << "the closed list is not there";
}

TEST_F(Lists, measureItemSetsTheItemHeightAndOwnerDrawingMarksTheEntryPart) {
    auto d = dialog();
    std::vector<int> measured;
    std::vector<Value> drawn;
    auto combo = part<XbpComboBox>(d, {10, 10}, {150, 200}, [&](XbpComboBox& c) {
        c.type = 3;
        c.drawMode = 2;
        // The block answers through its second argument: it writes the height into element 2 of
        // the array it is given, and the combo reads it back from there. The first argument says
        // what is measured, 0 for the entry part or the item's position.
        c.measureItemSlot = block([&](Args& a) {
            measured.push_back(static_cast<int>(arg(a, 0).toNumber()));
            arg(a, 1).asArray()->at(2) = Value(24);
        });
        c.drawItemSlot = block([&](Args& a) { drawn.push_back(arg(a, 1)); });
    });
    combo->addItem(Value("Jeden"));
    combo->addItem(Value("Dwa"));
    EXPECT_EQ(measured, (std::vector<int>{0, 1, 2})) << "the entry part, then each item";
    EXPECT_EQ(combo->itemHeight(), 24);

    // Choosing item 2 before painting gives the entry part something to draw. The array passed to
    // drawItem then carries the item's position in element 1, state bits in element 3, where 4096
    // is set for the entry part, and the rectangle to draw in element 4.
    combo->setData(Value(2));
    combo->paintNow();
    ASSERT_EQ(drawn.size(), 1u) << "closed: the entry part only";
    const Array& info = *drawn[0].asArray();
    EXPECT_EQ(info.get(1), Value(2));
    EXPECT_TRUE(static_cast<int64_t>(info.get(3).toNumber()) & 4096);
    EXPECT_EQ(rectOf(info.get(4)), combo->entryRect());

    // Cleared so that the count covers the open list alone. The entry part is drawn first and the
    // items follow in order, so drawn[2] is item 2, the one chosen above; its state is exactly 1,
    // without the 4096 bit.
    drawn.clear();
    combo->listBoxFocus(Value(true));
    combo->paintNow();
    ASSERT_EQ(drawn.size(), 3u) << "open: the entry and both items";
    EXPECT_EQ(drawn[2].asArray()->get(3), Value(1)) << "the chosen item is highlighted";
}

TEST_F(Lists, keysAndClicksChooseAndGetDataAnswersThePositions) {
    auto d = dialog();
    std::vector<Value> selected;
    auto combo = part<XbpComboBox>(d, {10, 10}, {150, 200}, [&](XbpComboBox& c) {
        c.type = 3;
        c.itemSelectedSlot = block([&](Args& a) { selected.push_back(arg(a, 0)); });
    });
    for (const char* s : {"Pierwszy", "Drugi", "Trzeci"}) combo->addItem(Value(s));
    EXPECT_EQ(combo->getData().asArray()->size(), 0u) << "nothing chosen yet";
    FocusManager::setFocus(combo);
    // With nothing chosen, the first Down chooses item 1 and the second item 2. The list stays
    // closed meanwhile, yet each step is reported to itemSelected, which is why the list of
    // selections below starts with 1 and 2.
    gui.press(key::Down);
    gui.press(key::Down);
    EXPECT_EQ(combo->getData().asArray()->items(), (std::vector<Value>{Value(2)}));
    // The entry part is reached by name through the combo and answers the chosen item's text,
    // while the combo's own getData answers an array of positions.
    EXPECT_EQ(get(get(objectValue(combo), "XbpSLE"), "getData"), Value("Drugi"));

    gui.click(combo, Point{140, 190});  // the button opens the list
    ASSERT_TRUE(combo->listOpen());
    // The item's rectangle is taken after the list has opened, and the click goes to its middle
    // height. That click both chooses the item and closes the list; opening the list adds no entry
    // to the selections.
    const Rect third = combo->itemRect(3);
    gui.click(combo, Point{20, (third.bottom + third.top) / 2});
    EXPECT_FALSE(combo->listOpen());
    EXPECT_EQ(combo->getData().asArray()->items(), (std::vector<Value>{Value(3)}));
    EXPECT_EQ(selected, (std::vector<Value>{Value(1), Value(2), Value(3)}));
}

TEST_F(Lists, aTypableComboTypesIntoItsEntryPart) {
    auto d = dialog();
    // No type is set here, unlike the combos above that use 3, and typed characters go into the
    // entry part without any item being present.
    auto combo = part<XbpComboBox>(d, {10, 10}, {150, 200});
    FocusManager::setFocus(combo);
    gui.type("admin");
    EXPECT_EQ(combo->entryText(), "admin");
}

TEST_F(Lists, aListBoxMovesItsChoiceAndSelectsOnEnter) {
    auto d = dialog();
    std::vector<Value> marked, selected;
    auto list = part<XbpListBox>(d, {10, 10}, {150, 100}, [&](XbpListBox& l) {
        l.itemMarkedSlot = block([&](Args& a) { marked.push_back(arg(a, 0)); });
        l.itemSelectedSlot = block([&](Args& a) { selected.push_back(arg(a, 0)); });
    });
    for (const char* s : {"a", "b", "c"}) list->addItem(Value(s));
    FocusManager::setFocus(list);
    // Four Downs over three items: the choice goes 1, 2, 3 and then stays, and the fourth press
    // reports nothing. Unlike the combo, a list box reports an arrow key as itemMarked and leaves
    // itemSelected to Enter.
    gui.press(key::Down);
    gui.press(key::Down);
    gui.press(key::Down);
    gui.press(key::Down);
    gui.press(key::Enter);
    EXPECT_EQ(list->getData().asArray()->items(), (std::vector<Value>{Value(3)}));
    EXPECT_EQ(marked, (std::vector<Value>{Value(1), Value(2), Value(3)})) << "no mark past the end";
    EXPECT_EQ(selected, (std::vector<Value>{Value(3)}));
    EXPECT_EQ(list->getItem(Value(2)), Value("b"));
}

TEST_F(Lists, aTreeReportsEveryChangeOfItsMarkingAndActsOnKeysPostedToItself) {
    auto d = dialog();
    std::vector<std::string> marked;
    auto tree = part<XbpTreeView>(d, {10, 10}, {200, 200}, [&](XbpTreeView& t) {
        t.itemMarkedSlot = block([&](Args& a) { marked.push_back(treeItemOf(arg(a, 0))->caption.toText()); });
    });
    auto root = treeItemOf(tree->rootItem());
    auto first = treeItemOf(root->addItem(Value("Sprzedaz")));
    first->addItem(Value("Faktury"));
    root->addItem(Value("Magazyn"));
    // The branch must be open before the keys are handled, since Down walks the visible rows:
    // Sprzedaz, Faktury, Magazyn. Were it closed, the first Down would go straight to Magazyn.
    first->expand(Value(true));

    // Marking from code is reported just like a key, so the first entry is Sprzedaz. The posted
    // events name the tree as their receiver, so the test sets no focus, and they take effect only
    // when runUntilIdle handles them.
    tree->setData(Value(first));
    PostAppEvent(ev::Keyboard, Value(key::Down), Value(), objectValue(tree));
    PostAppEvent(ev::Keyboard, Value(key::Down), Value(), objectValue(tree));
    PostAppEvent(ev::Keyboard, Value(key::Up), Value(), objectValue(tree));
    gui.runUntilIdle();
    EXPECT_EQ(marked, (std::vector<std::string>{"Sprzedaz", "Faktury", "Magazyn", "Faktury"}));
    EXPECT_EQ(tree->getData(), first->getChildItems().asArray()->get(1));

    first->expand(Value(false));
    EXPECT_EQ(tree->rows().size(), 2u) << "a closed item hides its children";
    // Faktury was marked as a child of this item, so the tree must not go on answering an item
    // that has left it.
    root->delItem(Value(first));
    EXPECT_TRUE(tree->getData().isNil()) << "removing the marked item's branch clears the marking";
}

// The open button of a level-d row is drawn from d indents plus a pad, an
// indent wide: at 96 dpi 16 px indents and 4 px pads, at 144 dpi 24 and 6,
// at 192 dpi 32 and 8. A press on its middle opens and closes it.
TEST_F(Lists, aPressOnATreesOpenButtonOpensItAtEveryScale) {
    struct Case {
        int dpi, indent, pad;
    };
    for (const Case c : {Case{96, 16, 4}, Case{144, 24, 6}, Case{192, 32, 8}}) {
        SCOPED_TRACE(c.dpi);
        // Set before the dialog and tree are made, so that they are built and measured at this
        // scale.
        Screen::setDpi(c.dpi);
        auto d = dialog();
        auto tree = part<XbpTreeView>(d, {10, 10}, {300, 300}, [](XbpTreeView&) {});
        auto root = treeItemOf(tree->rootItem());
        auto top = treeItemOf(root->addItem(Value("Sprzedaz")));
        auto inner = treeItemOf(top->addItem(Value("Dokumenty")));
        inner->addItem(Value("Korekty"));
        top->expand(Value(true));
        const int rh = tree->rowHeight();
        const auto press = [&](int depth, int row) {
            // At 144 dpi a press at depth 1 falls on 24 + 6 + 12 = 42; at 96 dpi and depth 0 on 0
            // + 4 + 8 = 12.
            const int x = depth * c.indent + c.pad + c.indent / 2;
            // Rows count from 0 at the top while y grows upwards, so the offset is taken from the
            // top edge. With a row height of 20, say, row 1 of a tree 300 high is pressed at 299 -
            // 30 = 269.
            const int y = tree->size().h - 1 - (row * rh + rh / 2);
            tree->lbDown(Value(makeArray({Value(x), Value(y)})));
        };
        // The inner button comes first: it is on row 1 only while the top item is open, and the
        // second press closes that item.
        press(1, 1);
        EXPECT_TRUE(inner->isExpanded()) << "the second level's button";
        press(0, 0);
        EXPECT_FALSE(top->isExpanded()) << "the first level's button";
        // The scale is static state shared by the whole program, so it is put back for whatever
        // runs next.
        Screen::setDpi(96);
    }
}

}  // namespace
}  // namespace kad
