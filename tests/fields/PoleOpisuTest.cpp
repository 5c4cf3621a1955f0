// The memo field: its value operations, Enter as Tab or as a new line, Tab
// always moving on, the leave callback before the background comes back, and
// the required marker level with the top line.
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleOpisuTest = FieldsTest;

TEST_F(PoleOpisuTest, ValueOperations) {
    const Value f = memo();
    set(f, "UstawDana", Value("abc"));
    send(f, "ustawDana");
    // Calling the setter without an argument empties the memo. The memo reads back as "" with no
    // padding, unlike the text field, which pads to its length.
    EXPECT_EQ(get(f, "PobierzDana"), Value(""));
    EXPECT_EQ(get(f, "BrakWartosci"), Value(true));
    set(f, "UstawDana", Value("   "));
    EXPECT_EQ(get(f, "BrakWartosci"), Value(true)) << "blanks only";
    set(f, "UstawDana", Value("abcd"));
    EXPECT_EQ(get(f, "BrakWartosci"), Value(false));
    // Equal start and end select nothing and put the caret before the third character, so "xy"
    // turns "ab|cd" into "abxycd".
    edit(f)->setMarked(pair(3, 3));
    set(f, "WstawDana", Value("xy"));
    EXPECT_EQ(send(f, "pobierzDana"), Value("abxycd"));
    // With a second argument the insertion goes to that position: 1 puts "Q" in front of "abxycd".
    send(f, "wstawdana", Value("Q"), Value(1));
    EXPECT_EQ(send(f, "pobierzDana"), Value("Qabxycd"));
}

TEST_F(PoleOpisuTest, EnterByTheSettingTabAlwaysMovesOn) {
    for (const bool newLine : {false, true}) {
        SCOPED_TRACE(newLine);
        // The third argument decides about Enter: true adds "\r\n" to "ab" and keeps the focus,
        // false leaves "ab" and moves on.
        const Value f = memo(200, 100, Value(newLine));
        const Value next = text(20, 20);
        focus(f);
        gui.type("ab");
        gui.press(key::Enter);
        EXPECT_EQ(send(f, "pobierzDana"), Value(newLine ? "ab\r\n" : "ab"));
        EXPECT_EQ(gui.focused(), win(newLine ? f : next));
        focus(f);
        // End drops any selection, so a Tab that was typed would show up as an added character
        // instead of replacing the text.
        gui.press(key::End);
        gui.press(key::Tab);
        EXPECT_EQ(gui.focused(), win(next)) << "Tab is never typed";
        EXPECT_EQ(send(f, "pobierzDana"), Value(newLine ? "ab\r\n" : "ab"));
        // Both fields go before the next pass, which otherwise would have the old pair in its tab
        // order as well.
        send(f, "destroy");
        send(next, "destroy");
    }
    // Other keys reach the edit.
    const Value f = memo();
    focus(f);
    gui.type("x");
    EXPECT_EQ(send(f, "pobierzDana"), Value("x"));
}

TEST_F(PoleOpisuTest, LeaveCallbackOnEveryFocusLossBeforeTheBackgroundComesBack) {
    const Value f = memo();
    const Value before = bg(f);
    std::vector<Value> seen;
    std::vector<Value> background;
    set(f, "bOpusc", block([&](Args& a) {
            seen.assign(a.begin(), a.end());
            // Read inside the callback, so this is the colour at the moment it runs. It is still
            // the highlight, which shows that the old background is put back only afterwards.
            background.push_back(bg(f));
        }));
    for (int pass = 0; pass < 2; ++pass) {
        focus(f);
        away();
    }
    EXPECT_EQ(background, (std::vector<Value>{Value(kHighlight), Value(kHighlight)})) << "nothing typed, still run";
    // A wrong count stops the test here, before the elements are read by index.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], Value());
    EXPECT_EQ(seen[1], Value());
    EXPECT_EQ(seen[2], f);
    EXPECT_EQ(bg(f), before);
}

TEST_F(PoleOpisuTest, FocusSelectsAllSoTypingReplaces) {
    const Value f = memo();
    send(f, "UstawDana", Value("stary tekst"));
    focus(f);
    // "stary tekst" has 11 characters and the end of a selection is one past the last, hence 12.
    EXPECT_EQ(pairOf(edit(f)->queryMarked()), Pair(1, 12));
    gui.type("n");
    EXPECT_EQ(send(f, "pobierzDana"), Value("n"));
}

TEST_F(PoleOpisuTest, RequiredMarkerLevelWithTheTopLine) {
    const Value f = memo(200, 100);
    send(f, "wymagane");
    const auto star = gui.find(win(area), "XbpStaticScalable", "*");
    ASSERT_TRUE(star);
    // The star stands 12 less than the 200 and 60 more than the 100 given to memo.
    EXPECT_EQ(pairOf(send(objectValue(star), "currentPos")), Pair(188, 160));
    EXPECT_EQ(star->colorFG(), Value(3));
}

}  // namespace
}  // namespace kad
