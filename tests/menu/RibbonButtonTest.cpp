// The ribbon's part, caption and button: the border kept around the part, the
// button's wanted size and layout at scale 1, its enabled state and images by
// canActivate, its click with an action or with options, and pointer tracking
// that changes nothing on screen.
#include <gtest/gtest.h>


#include "tests/menu/RibbonFixture.h"

namespace kad::test {
namespace {

// Builds a ribbon, tab and section by name, to which a test adds its own parts or buttons before
// sending them messages. The constructor stops short of creating the tree, because the tests
// differ in what they put in before create(). Once create() has made the windows, layout() places
// them; both run the GUI until idle, so that sizes, pictures and click targets have settled when
// they are read. The checks go past the messages to the windows themselves through win() and b(),
// so what a part answers can be compared with what its window holds.
class RibbonButtonTest : public RibbonFixture {
protected:
    RibbonButtonTest() {
        ribbonValue = newRibbon();
        tab = newTab(ribbonValue);
        section = newSection(tab, "Sekcja");
    }

    void create() {
        send(ribbonValue, "create");
        gui.runUntilIdle();
    }
    void layout() {
        send(ribbonValue, "layout");
        gui.runUntilIdle();
    }
    static RibbonButton& b(const Value& v) { return *as<RibbonButton>(v); }
    static bool shows(const Value& part) { return win(part)->isVisible(); }

    Value ribbonValue, tab, section;
};

// The size given to a part is that of its border, and the part fills it less one pixel on each
// side: 100 x 80 leaves 98 x 78 at (1, 1), and 50 x 60 leaves 48 x 58.
TEST_F(RibbonButtonTest, PartKeepsItsBorderOnePixelAround) {
    const Value part = send(ClassObject("RibbonPart"), "new", section);
    create();
    const auto border = win(as<RibbonPart>(part)->oBorder);
    EXPECT_EQ(border->parentPart(), win(get(section, "drawingArea")));
    EXPECT_TRUE(border->clipChildren);
    EXPECT_EQ(win(part)->parentPart(), border);

    // Paints still owed from creation must be done before the watch starts, or they would be
    // counted against a resize that asks for none.
    gui.runUntilIdle();
    const Repaints& repaints = Repaints::watch();
    send(part, "setSize", pair(100, 80), Value(false));
    EXPECT_EQ(border->size(), (Size{100, 80}));
    EXPECT_EQ(sizeOfPart(part), (Size{98, 78}));
    EXPECT_EQ(posOfPart(part), (Point{1, 1}));
    EXPECT_EQ(repaints.n, 0) << "no repaint asked for";
    EXPECT_EQ(sizeAnswered(part, "currentSize"), (Size{98, 78})) << "a bare part answers its own size inside the border";

    // The final true asks for a repaint, where the setSize above passed false and left the count
    // at 0; border and part must both be painted.
    send(part, "setPosAndSize", pair(10, 25), pair(50, 60), Value(true));
    EXPECT_EQ(border->pos(), (Point{10, 25}));
    EXPECT_EQ(border->size(), (Size{50, 60}));
    EXPECT_EQ(sizeOfPart(part), (Size{48, 58}));
    EXPECT_GT(repaints.of(as<RibbonPart>(part)->oBorder), 0);
    EXPECT_GT(repaints.of(part), 0);
    send(part, "layout");
    EXPECT_EQ(border->size(), (Size{50, 60})) << "a bare part lays out nothing";
}

// Without canActivate the button is enabled and its normal picture is on show. A show that simply
// revealed all children would bring up the disabled picture too.
TEST_F(RibbonButtonTest, HideAndShowTakeBorderAndPartTogetherAndLeaveTheHiddenImageHidden) {
    const Value button = newButton(section, "Zapisz", Value(ribbon::kImage), Value(ribbon::kDisabled));
    create();
    layout();
    const auto border = win(b(button).oBorder);
    send(button, "hide");
    EXPECT_FALSE(border->isVisible());
    EXPECT_FALSE(shows(button));
    send(button, "show");
    EXPECT_TRUE(border->isVisible());
    EXPECT_TRUE(shows(button));
    EXPECT_TRUE(win(b(button).oButton)->isVisible());
    EXPECT_FALSE(win(b(button).oButtonDisabled)->isVisible());
}

// The widths fit the larger of 57 and caption + 5: a caption of 41 gives 57, one of 80 gives 85.
// Caption and picture are centred in that width, as in (57 - 41) / 2 = 8. Heights count from the
// bottom: the caption stands at 0 with the picture above it at 25, and without a caption the
// picture is centred, (62 - 32) / 2 = 15.
TEST_F(RibbonButtonTest, WantedSizeAndLayoutAtScaleOne) {
    struct Case {
        const char* name;
        int captionWidth;  // 0: no caption
        Size wanted;
        Point image;
        int captionX;
    };
    // Halves are rounded up where they reach the screen: 12.5 -> 13, 26.5 -> 27, 2.5 -> 3.
    const Case cases[] = {
        {"Zapisz", 41, {57, 62}, {13, 25}, 8},
        {"", 0, {57, 62}, {13, 15}, 0},
        {"Drukuj", 80, {85, 62}, {27, 25}, 3},
    };
    std::vector<Value> buttons;
    for (const Case& c : cases) buttons.push_back(newButton(section, c.name));
    create();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        RibbonButton& button = b(buttons[i]);
        EXPECT_EQ(sizeOfPart(button.oButton), (Size{32, 32}));
        if (c.captionWidth == 0) {
            EXPECT_TRUE(button.oCaption.isNil());
        } else {
            // Set after create has made the caption and before layout reads its size, so the
            // expected numbers do not depend on a font.
            measured(button.oCaption, {c.captionWidth, 16});
        }
        send(buttons[i], "layout");
        EXPECT_EQ(sizeAnswered(buttons[i], "currentSize"), (Size{c.wanted.w, c.wanted.h}));
        EXPECT_EQ(win(button.oBorder)->size(), c.wanted);
        // The wanted size belongs to the border; the button inside loses a pixel on each side.
        EXPECT_EQ(sizeOfPart(buttons[i]), (Size{c.wanted.w - 2, c.wanted.h - 2}));
        EXPECT_EQ(posOfPart(button.oButton), c.image);
        if (c.captionWidth) {
            EXPECT_EQ(posOfPart(button.oCaption), (Point{c.captionX, 0}));
        }
    }
}

// The part is already created, so the caption's window must be usable straight from new, with no
// create message of its own. The NIL in second place is the position left out.
TEST_F(RibbonButtonTest, ACaptionMadeWithoutAPositionStandsAtThePartsOrigin) {
    const Value part = send(ClassObject("RibbonPart"), "new", section);
    create();
    const Value caption = send(ClassObject("RibbonCaption"), "new", part, Value(), Value("Etykieta"));
    EXPECT_EQ(win(caption)->status(), 1);
    EXPECT_EQ(posOfPart(caption), (Point{0, 0}));
    EXPECT_EQ(win(caption)->parentPart(), win(part));
    EXPECT_TRUE(win(caption)->tracksPointer());
}

// A NIL image means no picture window is made, so layout has to cope with a NIL oButton and leave
// the size at zero.
TEST_F(RibbonButtonTest, ButtonWithoutImageWantsNoRoomAndLaysOutNothing) {
    const Value button = newButton(section, "", Value());
    EXPECT_EQ(sizeAnswered(button, "currentSize"), (Size{0, 0})) << "before create";
    create();
    EXPECT_TRUE(b(button).oButton.isNil());
    send(button, "layout");
    EXPECT_EQ(sizeAnswered(button, "currentSize"), (Size{0, 0}));
}

// The last two rows differ in one thing: with no disabled picture to swap in, a disabled button
// keeps showing its normal one, yet a click on it must still do nothing.
TEST_F(RibbonButtonTest, CanActivateDecidesTheImageAndTheClick) {
    struct Case {
        const char* what;
        bool hasBlock;
        bool answer;
        bool disabledImage;
        bool enabled;
        bool showsNormal;
        bool acts;
    };
    const Case cases[] = {
        {"no block", false, false, true, true, true, true},
        {"block true", true, true, true, true, true, true},
        {"block false, disabled image", true, false, true, false, false, false},
        {"block false, no disabled image", true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new main window, published again as GOkno, so that no picture or state
        // of the case before remains. The ribbon must come after it, because newRibbon takes the
        // current window's drawing area as parent.
        window->destroy();
        window = dialog({1000, 300});
        Publics::set("GOkno", Value(window));
        ribbonValue = newRibbon();
        tab = newTab(ribbonValue);
        section = newSection(tab);
        const Value button = newButton(section, "Akcja", Value(ribbon::kImage),
                                       c.disabledImage ? Value(ribbon::kDisabled) : Value());
        // The block made by answering() holds a reference to this flag, so changing it later
        // changes the next answer without setting canActivate again.
        bool answer = c.answer;
        Calls acted;
        set(button, "activate", counting(acted));
        if (c.hasBlock) set(button, "canActivate", answering(answer));
        create();
        layout();
        send(button, "evaluate", section);
        EXPECT_EQ(send(button, "isEnabled"), Value(c.enabled));
        EXPECT_EQ(win(b(button).oButton)->isVisible(), c.showsNormal);
        if (c.disabledImage) {
            EXPECT_EQ(win(b(button).oButtonDisabled)->isVisible(), !c.showsNormal);
        }
        // The click goes to whichever picture is visible, as a user's would.
        gui.click(win(c.showsNormal ? b(button).oButton : b(button).oButtonDisabled));
        EXPECT_EQ(acted.n, c.acts ? 1 : 0);
        if (c.hasBlock && c.answer) {
            answer = false;  // the block is asked again at the click
            // No evaluate is sent after the answer changed, so the button still looks enabled; the
            // count staying at 1 shows that the click does not rely on the earlier evaluation.
            gui.click(win(b(button).oButton));
            EXPECT_EQ(acted.n, 1);
        }
        if (c.hasBlock && !c.answer && c.disabledImage) {
            answer = true;
            // Unlike the click, the pictures follow a changed answer through evaluate.
            send(button, "evaluate", section);
            EXPECT_TRUE(win(b(button).oButton)->isVisible());
            EXPECT_FALSE(win(b(button).oButtonDisabled)->isVisible());
        }
    }
}

// Clicking the caption runs the action just as clicking the picture does, and the button passes
// itself as the third argument.
TEST_F(RibbonButtonTest, TheActionGetsNilNilAndTheButton) {
    const Value button = newButton(section, "Akcja");
    Calls acted;
    set(button, "activate", counting(acted));
    create();
    layout();
    EXPECT_TRUE(send(button, "isEnabled").toLogical(false)) << "the strip's first paint evaluated it";
    gui.click(win(b(button).oCaption));
    ASSERT_EQ(acted.n, 1);
    ASSERT_EQ(acted.args[0].size(), 3u);
    EXPECT_TRUE(acted.args[0][0].isNil());
    EXPECT_TRUE(acted.args[0][1].isNil());
    EXPECT_EQ(acted.args[0][2], button);
    EXPECT_TRUE(get(button, "activate").isBlock()) << "the member reads as the block";
}

// An option's block runs with no arguments, whereas activate gets three. Two or more options open
// a menu, and so does having none, with an empty list.
TEST_F(RibbonButtonTest, OptionsOfADropDownButton) {
    const Value one = newButton(section, "Jedna");
    const Value three = newButton(section, "Trzy");
    const Value none = newButton(section, "Zadna");
    Calls a, sep, c;
    send(one, "addOption", Value("A"), counting(a));
    send(three, "addOption", Value("A"), counting(a));
    send(three, "addOption", Value(""), counting(sep));
    send(three, "addOption", Value("B"), counting(c));
    create();
    layout();

    gui.click(win(b(one).oButton));
    EXPECT_EQ(a.n, 1) << "a single option runs at once";
    EXPECT_TRUE(a.args[0].empty());
    EXPECT_TRUE(gui.script().menus().empty());

    // The answer is queued before the click that opens the menu. Entries count from 1 and the
    // separator takes a number, so 3 means "B".
    gui.answerMenu(3);
    gui.click(win(b(three).oButton));
    ASSERT_EQ(gui.script().menus().size(), 1u);
    EXPECT_EQ(gui.script().menus()[0].items, (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(gui.script().menus()[0].at, win(three)->screenOrigin());
    EXPECT_EQ(c.n, 1);
    EXPECT_EQ(sep.n, 0);
    EXPECT_EQ(get(three, "options").asArray()->size(), 3u);

    gui.answerMenu(0);
    gui.click(win(b(none).oButton));
    ASSERT_EQ(gui.script().menus().size(), 2u);
    EXPECT_TRUE(gui.script().menus()[1].items.empty());
    EXPECT_EQ(send(none, "isEnabled"), Value(true)) << "no canActivate: enabled";
}

// The pointer enters the picture, crosses to the caption, leaves for the section and comes back to
// the button's own surface; none of these moves may cause a repaint.
TEST_F(RibbonButtonTest, PointerEnteringAndLeavingChangesNothingOnScreen) {
    const Value button = newButton(section, "Akcja", Value(ribbon::kImage), Value(ribbon::kDisabled));
    create();
    layout();
    const Repaints& repaints = Repaints::watch({win(ribbonValue).get()});
    gui.moveTo(win(b(button).oButton), {5, 5});
    gui.moveTo(win(b(button).oCaption), {2, 2});
    gui.moveTo(win(section), {1, 1});
    gui.moveTo(win(button), {1, 1});
    EXPECT_EQ(repaints.n, 0);
    const Value pointer = win(b(button).oButton)->pointer();
    ASSERT_TRUE(pointer.isArray());
    // The pointer is a pair counted from 1: the library's path, then a number. The disabled
    // picture has none.
    EXPECT_EQ(pointer.asArray()->get(1).toText(),
              Publics::get("KatalogProgramu").toText() + "\\Biblioteki\\Grafika\\Pointavo.dll");
    EXPECT_EQ(pointer.asArray()->get(2), Value(1));
    EXPECT_TRUE(win(b(button).oButtonDisabled)->pointer().isNil());
}

}  // namespace
}  // namespace kad::test
