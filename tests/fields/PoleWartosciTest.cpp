// The read-only value field: the grouped, right-aligned text it shows and
// reads back, Tab passing it by, a click selecting all, and typing refused.
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleWartosciTest = FieldsTest;

// Makes the field by new alone; no create call follows, as new already opens the window.
Value valueField(const Value& area, double y = 160) {
    return send(ClassObject("PoleWartosci"), "new", area, pair(20, y), pair(150, 22));
}

TEST_F(PoleWartosciTest, ShowsTheNumberGroupedAndReadsItBack) {
    const Value f = valueField(area);
    EXPECT_EQ(win(f)->status(), 1) << "created by new";
    EXPECT_EQ(send(f, "PobierzDana"), Value(0));
    EXPECT_EQ(get(f, "align"), Value(2));
    const struct {
        double value;
        const char* text;
        // Reading goes by the text shown, not by the number stored: 2.675 is shown as "2,68" and
        // comes back as 2.68.
        double read;
    } cases[] = {
        {1234567.5, "1 234 567,50", 1234567.5},
        {0, "0,00", 0},
        {2.675, "2,68", 2.68},
        {-1234.5, "-1 234,50", -1234.5},
        {1500000000000000.0, "1 500 000 000 000 000,00", 1500000000000000.0},  // beyond the picture
    };
    for (const auto& c : cases) {
        set(f, "UstawDana", Value(c.value));
        EXPECT_EQ(shown(f), c.text);
        EXPECT_EQ(get(f, "PobierzDana"), Value(c.read)) << c.text;
    }
}

TEST_F(PoleWartosciTest, TabPassesItByAClickSelectsAllAndTypingChangesNothing) {
    // The read-only field is made between two ordinary ones, so Tab and Shift+Tab would both land
    // on it if it were a tab stop.
    const Value before = text(20, 200);
    const Value f = valueField(area);
    const Value after = text(20, 120);
    send(f, "UstawDana", Value(1234.5));
    focus(before);
    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), win(after));
    gui.press(key::ShiftTab);
    EXPECT_EQ(gui.focused(), win(before));
    gui.click(win(f));
    EXPECT_EQ(gui.focused(), win(f));
    // The brackets show the whole text selected, the state in which typing would replace it all if
    // the field accepted keys.
    EXPECT_EQ(state(f), "[1 234,50]");
    gui.type("9");
    gui.press(key::Backspace);
    EXPECT_EQ(shown(f), "1 234,50");
    // Enter still works as Tab here. It goes on from the clicked field, not from the one that had
    // the focus before.
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(after)) << "from where the click put the focus";
}

}  // namespace
}  // namespace kad
