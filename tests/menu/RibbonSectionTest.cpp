// The ribbon section: its sizes and layout at scales 1 and 1.5, compaction and
// its compacted button, the dressing properties, the relay reaching hidden
// parts, and the compacted button's menu and enabling check.
#include <gtest/gtest.h>

#include "platform/gui/XbpMenuBar.h"
#include "platform/text/Literal.h"
#include "tests/menu/RibbonFixture.h"

namespace kad::test {
namespace {

// Works a section of the ribbon directly, sending it layout and compaction messages and reading
// the windows it arranges. Parts are added before the section is created, captions are given a
// measured width after that, and the layout then turns both into sizes and positions. Compaction
// hides the ordinary parts behind one button made by the section, which compactedButton() fetches.
// A derived fixture gets to that state through the tab, by leaving it too little width, and then
// clicks the button to see which actions and options it offers.
class RibbonSectionTest : public RibbonFixture {
protected:
    RibbonSectionTest() {
        ribbonValue = newRibbon();
        tab = newTab(ribbonValue);
    }

    void create() {
        send(ribbonValue, "create");
        gui.runUntilIdle();
    }
    // A bare part that answers w x h: its border is 1 pixel larger all round.
    static Value barePart(const Value& section, int w, int h) {
        const Value p = send(ClassObject("RibbonPart"), "new", section);
        // setSize takes the border's size, so 2 is added for the part inside to answer exactly w x
        // h.
        send(p, "setSize", pair(w + 2, h + 2), Value(false));
        return p;
    }
    static RibbonSection& s(const Value& v) { return *as<RibbonSection>(v); }
    static Point borderPos(const Value& part) { return posOfPart(as<RibbonPart>(part)->oBorder); }
    // NIL when the section has made no compacted button, which several tests check for.
    static Value compactedButton(const Value& section) {
        const auto parts = s(section).aCompactedParts.asArray()->items();
        return parts.empty() ? Value() : parts[0];
    }

    Value ribbonValue, tab;
};

// The parts and captions are given in device pixels and stay the same at both scales; the margins,
// the footer and the height are what grow.
TEST_F(RibbonSectionTest, SizesAndPlacesAtScaleOneAndOneAndAHalf) {
    struct Case {
        int dpi;
        std::vector<Size> parts;
        int caption;
        Size section;
        Size panel;
        Point panelAt;
        int footerHeight;
        std::vector<Point> partsAt;
        Point captionAt;
    };
    // First row: 50 + 60 + 7 + 10 = 127 wide, and the panel is 10 less, 117. The row of parts is
    // centred in the panel, (117 - 110) / 2 = 3.5, so 4. The next part stands at 54, because parts
    // are spaced by the size they answer, 50, and not by their border's 52. The caption sits one
    // pixel right of centre, (117 - 41) / 2 + 1 = 39. At 144 dpi the margins come to 11 and 15,
    // giving 110 + 11 + 15 = 136.
    const Case cases[] = {
        {96, {{50, 60}, {60, 60}}, 41, {127, 100}, {117, 90}, {5, 5}, 25, {{4, 25}, {54, 25}}, {39, 3}},
        // A caption wider than the row widens the section; the row is centred (52.5 -> 53).
        {96, {{50, 60}, {60, 60}}, 200, {225, 100}, {215, 90}, {5, 5}, 25, {{53, 25}, {103, 25}}, {9, 3}},
        // No parts: max(S(7), c + S(15)) + S(10) wide, S(100) high.
        {96, {}, 41, {66, 100}, {56, 90}, {5, 5}, 25, {}, {9, 3}},
        {144, {{50, 60}, {60, 60}}, 41, {136, 150}, {121, 135}, {8, 8}, 38, {{6, 38}, {56, 38}}, {41, 3}},
        {144, {{50, 60}, {60, 60}}, 200, {238, 150}, {223, 135}, {8, 8}, 38, {{57, 38}, {107, 38}}, {13, 3}},
        {144, {}, 41, {79, 150}, {64, 135}, {8, 8}, 38, {}, {13, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, caption " << c.caption << ", parts " << c.parts.size());
        // The scale has to be in force before the section is made and laid out.
        screenAt(c.dpi);
        // Compactable just where there are no parts, to show that permission alone makes no
        // compacted button.
        const Value section = newSection(tab, "Sekcja", c.parts.empty());
        std::vector<Value> parts;
        for (Size p : c.parts) parts.push_back(barePart(section, p.w, p.h));
        send(section, "create");
        // The caption must exist to be given a width, and Layout must find that width already set.
        measured(s(section).oCaption, {c.caption, 16});
        send(section, "Layout");
        EXPECT_EQ(sizeOfPart(section), c.section);
        EXPECT_EQ(sizeAnswered(section, "CurrentSize"), (Size{c.section.w, c.section.h}));
        EXPECT_EQ(sizeOfPart(s(section).oBackground), c.panel);
        EXPECT_EQ(posOfPart(s(section).oBackground), c.panelAt);
        EXPECT_EQ(sizeOfPart(s(section).oFooter), (Size{c.panel.w, c.footerHeight}));
        EXPECT_EQ(posOfPart(s(section).oFooter), (Point{0, 0}));
        for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(borderPos(parts[i]), c.partsAt[i]) << "part " << i;
        EXPECT_EQ(posOfPart(s(section).oCaption), c.captionAt);
        if (c.parts.empty()) {
            EXPECT_TRUE(compactedButton(section).isNil()) << "compactable, but no parts";
        }
        win(section)->destroy();
    }
}

// The compacted button borrows both pictures from the section's first button; the second has no
// disabled picture to offer.
TEST_F(RibbonSectionTest, CompactedShowsOnlyItsCentredButton) {
    const Value section = newSection(tab, "Sekcja", true);
    const Value a = newButton(section, "", Value(ribbon::kImage), Value(ribbon::kDisabled));
    const Value b = newButton(section);
    create();
    // At 41 the caption needs 41 + 15 + 10 = 66, less than the buttons do in either state, so the
    // buttons set the width.
    measured(s(section).oCaption, {41, 16});
    send(section, "Layout");
    const Value button = compactedButton(section);
    ASSERT_TRUE(button.isObject());
    EXPECT_EQ(get(button, "image"), Value(ribbon::kImage));
    EXPECT_EQ(get(button, "imageDisabled"), Value(ribbon::kDisabled));
    // The compacted button is kept among the ordinary parts as well, hence three for two buttons.
    EXPECT_EQ(s(section).aParts.asArray()->size(), 3u);
    EXPECT_FALSE(win(button)->isVisible()) << "uncompacted, the compacted button is hidden";
    EXPECT_EQ(sizeOfPart(section), (Size{131, 100})) << "and not counted: 57 + 57 + 7 + 10";

    EXPECT_TRUE(send(section, "Compact").toLogical(false));
    // Compact answers whether it changed anything, so a repeat gives false; Uncompact below
    // answers true both times.
    EXPECT_FALSE(send(section, "Compact").toLogical(true)) << "a second Compact";
    // The visibility and the width are read after a new layout: 57 + 7 + 10 = 74.
    send(section, "Layout");
    EXPECT_TRUE(win(button)->isVisible());
    EXPECT_FALSE(win(a)->isVisible());
    EXPECT_FALSE(win(b)->isVisible());
    EXPECT_EQ(sizeOfPart(section), (Size{74, 100}));
    EXPECT_EQ(borderPos(button), (Point{4, 25})) << "(64 - 57) / 2 = 3.5";

    EXPECT_TRUE(send(section, "Uncompact").toLogical(false));
    EXPECT_TRUE(send(section, "Uncompact").toLogical(false));
    send(section, "Layout");
    EXPECT_FALSE(win(button)->isVisible());
    EXPECT_TRUE(win(a)->isVisible());
    EXPECT_EQ(compactedButton(section), button) << "made once";
    EXPECT_EQ(s(section).aParts.asArray()->size(), 3u);
}

// The refusal shows in the answer and in the state, and the layout after it makes no compacted
// button either.
TEST_F(RibbonSectionTest, ANonCompactableSectionRefusesCompaction) {
    const Value section = newSection(tab, "Sekcja", false);
    newButton(section);
    create();
    EXPECT_FALSE(send(section, "Compact").toLogical(true));
    EXPECT_FALSE(get(section, "isCompacted").toLogical(true));
    send(section, "Layout");
    EXPECT_TRUE(compactedButton(section).isNil());
}

// Both properties pass their value on to a window and read back as NIL, so the result has to be
// checked on the panel and the footer.
TEST_F(RibbonSectionTest, BitmapAndFooterDressThePanelAndTheFooter) {
    const Value section = newSection(tab);
    create();
    const auto panel = as<XbpStatic>(s(section).oBackground);
    const auto footer = as<XbpStatic>(s(section).oFooter);
    gui.runUntilIdle();
    // Started after the creation paints are done, so that the count of 0 below speaks for the
    // refused value alone.
    const Repaints& repaints = Repaints::watch();
    set(section, "bitmap", Value("obraz"));
    // Text is no bitmap: the panel keeps its type and empty caption, and no repaint is asked for.
    EXPECT_EQ(panel->type, 1);
    EXPECT_TRUE(panel->caption.isNil());
    EXPECT_TRUE(get(section, "bitmap").isNil());
    EXPECT_EQ(repaints.n, 0);

    const Value bitmap = send(ClassObject("Ribbon"), "createBitmap", Value(GraMakeRGBColor(200, 220, 255)));
    set(section, "bitmap", bitmap);
    EXPECT_EQ(panel->type, 5);
    EXPECT_EQ(panel->caption, bitmap);
    EXPECT_EQ(panel->options, 64);
    EXPECT_GT(repaints.of(s(section).oBackground), 0) << "the change shows at the next paint";
    EXPECT_TRUE(get(section, "bitmap").isNil());

    set(section, "footer", Value(GraMakeRGBColor(10, 20, 30)));
    // A footer takes a colour as its background and keeps its type, whereas a bitmap changes the
    // panel's type.
    EXPECT_EQ(footer->colorBG(), Value(GraMakeRGBColor(10, 20, 30)));
    EXPECT_EQ(footer->type, 1);
    EXPECT_TRUE(get(section, "footer").isNil());
}

// Folding hides the button but must not cut it off from evaluation, or it would be out of date
// when the section opens again.
TEST_F(RibbonSectionTest, EvaluateFromTheTabReachesHiddenParts) {
    const Value section = newSection(tab, "Sekcja", true);
    const Value first = newButton(section);
    int asked = 0;
    bool yes = true;
    set(first, "canActivate", answering(yes, &asked));
    create();
    send(section, "Compact");
    send(section, "Layout");
    ASSERT_FALSE(win(first)->isVisible());
    // Creating and laying out may already have asked the block, so the count starts again here.
    asked = 0;
    send(section, "Evaluate", tab);
    // Once for itself, once more through the compacted button's check.
    EXPECT_EQ(asked, 2);
}

// The section is made ready to fold, and a test fills it before calling compact(), since the
// compacted button takes its pictures from the buttons present.
class CompactedMenuTest : public RibbonSectionTest {
protected:
    CompactedMenuTest() {
        section = newSection(tab, "Sekcja", true);
    }
    // A failed ASSERT leaves this method but not the test that called it.
    void compact() {
        create();
        send(tab, "LayOut", Value(10));  // too narrow for any section: this one compacts
        ASSERT_TRUE(get(section, "isCompacted").toLogical(false));
        button = compactedButton(section);
        ASSERT_TRUE(button.isObject());
    }
    void click() { gui.click(win(as<RibbonButton>(button)->oButton)); }
    std::vector<MenuRequest> menus() { return gui.script().menus(); }

    Value section, button;
};

// One enabled action is no choice, so the compacted button runs it without opening a menu.
TEST_F(CompactedMenuTest, ASingleEnabledActionRunsAtOnce) {
    const Value only = newButton(section, "Zapisz");
    Calls ran;
    set(only, "activate", counting(ran));
    compact();
    click();
    EXPECT_EQ(ran.n, 1);
    EXPECT_TRUE(menus().empty());
}

// A button with both an action and options is listed once, by its name; its options are left out,
// so "Nie pokazuj" must not appear. A button with options alone is listed as those options.
TEST_F(CompactedMenuTest, ListsActionsAndOptionsWithSeparatorsAndGreyedDisabledButtons) {
    const Value action = newButton(section, "Zapisz");
    const Value both = newButton(section, "Drukuj");
    const Value options = newButton(section, "Eksport");
    const Value disabled = newButton(section, "Usuń"_cp);
    Calls saved, printed, option, removed;
    set(action, "activate", counting(saved));
    set(both, "activate", counting(printed));
    send(both, "addOption", Value("Nie pokazuj"), counting(option));
    send(options, "addOption", Value("CSV"), counting(option));
    send(options, "addOption", Value(""), Value());
    send(options, "addOption", Value("XML"), counting(option));
    set(disabled, "activate", counting(removed));
    bool no = false;
    set(disabled, "canActivate", answering(no));
    compact();
    // Counting the separator, the fifth entry is "XML". The same counter serves three options, so
    // it is the position that tells which one ran.
    gui.answerMenu(5);
    click();
    ASSERT_EQ(menus().size(), 1u);
    EXPECT_EQ(menus()[0].items, (std::vector<std::string>{"Zapisz", "Drukuj", "CSV", "", "XML", "Usuń"_cp}));
    const std::vector<bool> enabled = menus()[0].enabled;
    // The size is asserted first because the lines below index the list.
    ASSERT_EQ(enabled.size(), 6u);
    EXPECT_TRUE(enabled[0] && enabled[1] && enabled[2] && enabled[4]);
    EXPECT_FALSE(enabled[5]) << "a disabled button is listed greyed";
    EXPECT_EQ(menus()[0].at, win(button)->screenOrigin());
    EXPECT_EQ(option.n, 1) << "XML chosen";
    EXPECT_EQ(printed.n + saved.n + removed.n, 0);
}

// The menu's check asks the buttons behind it: if none can act, the compacted button itself is
// disabled and a click opens nothing.
TEST_F(CompactedMenuTest, AllButtonsDisabledDisableTheCompactedButton) {
    const Value a = newButton(section, "A", Value(ribbon::kImage), Value(ribbon::kDisabled));
    const Value b = newButton(section, "B");
    bool no = false;
    Calls ran;
    for (const Value& x : {a, b}) {
        set(x, "activate", counting(ran));
        set(x, "canActivate", answering(no));
    }
    compact();
    EXPECT_FALSE(send(section, "CompactedMenuCanActivate").toLogical(true));
    // The check alone changes no picture; Evaluate carries its answer to the compacted button.
    send(section, "Evaluate", tab);
    EXPECT_FALSE(send(button, "isEnabled").toLogical(true));
    EXPECT_TRUE(win(as<RibbonButton>(button)->oButtonDisabled)->isVisible());
    gui.click(win(as<RibbonButton>(button)->oButtonDisabled));
    EXPECT_TRUE(menus().empty());
    EXPECT_EQ(ran.n, 0);

    // Both blocks refer to this one flag, so the section's check gives the new answer at once,
    // without another Evaluate.
    no = true;
    EXPECT_TRUE(send(section, "CompactedMenuCanActivate").toLogical(false));
}

// An option with empty text is a separator and offers nothing to choose.
TEST_F(CompactedMenuTest, OnlySeparatorsDoNotEnableTheCompactedButton) {
    const Value options = newButton(section, "Eksport");
    send(options, "addOption", Value(""), Value());
    compact();
    EXPECT_FALSE(send(section, "CompactedMenuCanActivate").toLogical(true));
    // Added after the section has folded, to show that the check reads the current options. The
    // NIL action does not matter: a named option is enough.
    send(options, "addOption", Value("CSV"), Value());
    EXPECT_TRUE(send(section, "CompactedMenuCanActivate").toLogical(false));
}

}  // namespace
}  // namespace kad::test
