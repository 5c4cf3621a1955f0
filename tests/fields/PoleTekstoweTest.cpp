// The text field: padded values, insertion at the caret, the whole text
// selected on entry, Enter as Tab, and the watermark in every state it
// passes through, including values set by code while it shows.
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleTekstoweTest = FieldsTest;


TEST_F(PoleTekstoweTest, ValueIsTrimmedAndPaddedToTheLength) {
    const Value f = text();
    // Without a length argument the field takes 15 characters, and the padded values below follow
    // from that.
    EXPECT_EQ(get(f, "bufferLength"), Value(15));
    EXPECT_EQ(get(f, "PobierzDana"), Value(Space(15)));
    EXPECT_EQ(get(f, "BrakWartosci"), Value(true));
    edit(f)->setData(Value("  ab "));
    // The blanks around "ab" are cut first, then 13 are added to reach 15.
    EXPECT_EQ(get(f, "PobierzDana"), Value("ab" + Space(13)));
    EXPECT_EQ(get(f, "BrakWartosci"), Value(false));
    const Value shortOne = text(20, 240, Value(4));
    send(shortOne, "ustawDana", Value(" xy "));
    // Padding belongs to the value read, not to the text in the edit: " xy " is held as "xy" and
    // returned as "xy  " for a length of 4.
    EXPECT_EQ(edit(shortOne)->getData(), Value("xy"));
    EXPECT_EQ(send(shortOne, "pobierzDana"), Value("xy  "));
}

TEST_F(PoleTekstoweTest, InsertAtTheCaretInPlaceOfTheSelection) {
    const struct {
        const char* before;
        Value insert;
        // Nil leaves the default length. With 5, "abcd" has room for one more character, so of
        // "xyz" only the "x" goes in.
        Value length;
        const char* after;
    } cases[] = {
        {"ab|cd", Value("xy"), Value(), "abxycd"},
        {"a[bc]d", Value("xy"), Value(), "axyd"},
        {"abcd|", Value("xyz"), Value(5), "abcdx"},
        {"ab|cd", Value(), Value(), "abcd"},
        {"|", Value("q"), Value(), "q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Splits the notation into the plain text and the start and end of the selection, which
        // are equal when there is only a caret.
        const test::Caret at = test::caret(c.before);
        const Value f = text(20, 200, c.length);
        send(f, "ustawDana", Value(at.text));
        edit(f)->setMarked(pair(at.start, at.end));
        send(f, "wstawDana", c.insert);
        EXPECT_EQ(edit(f)->getData(), Value(c.after));
    }
    // The assignment form reaches the same code.
    const Value f = text();
    send(f, "ustawDana", Value("abcd"));
    edit(f)->setMarked(pair(3, 3));
    set(f, "wstawDana", Value("xy"));
    EXPECT_EQ(edit(f)->getData(), Value("abxycd"));
}

TEST_F(PoleTekstoweTest, FocusInSelectsAllSoTypingReplaces) {
    const Value f = text();
    send(f, "ustawDana", Value("stary"));
    focus(f);
    // Read before anything is typed, as the first key replaces the selection. The array holds the
    // start and the end, counted from 1.
    const Value marked = edit(f)->queryMarked();
    EXPECT_EQ(test::marked("stary", static_cast<long>(marked.asArray()->get(1).toNumber()),
                           static_cast<long>(marked.asArray()->get(2).toNumber())),
              "[stary]");
    gui.type("nowy");
    gui.press(key::Tab);
    EXPECT_EQ(send(f, "pobierzDana"), Value(PadR("nowy", 15)));
}

TEST_F(PoleTekstoweTest, EnterPostsTabToItselfAndTheChangeRunsAtThatFocusOut) {
    const Value f = text();
    const Value next = text(20, 160);
    int runs = 0;
    set(f, "bZmiana", block([&](Args&) { ++runs; }));
    focus(f);
    gui.type("ab");
    // The key goes straight to the field, so the message queue does not run yet. That makes the
    // moment visible when Tab is posted but the focus has not moved.
    win(f)->keyboard(Value(key::Enter));
    EXPECT_EQ(edit(f)->getData(), Value("ab")) << "Enter inserts nothing";
    EXPECT_EQ(runs, 0) << "only posted so far";
    gui.runUntilIdle();
    EXPECT_EQ(gui.focused(), win(next));
    // The change callback waits for the focus to leave and then runs once for the two typed
    // characters.
    EXPECT_EQ(runs, 1);
}

TEST_F(PoleTekstoweTest, WatermarkShowsWhileEmptyAndUnfocused) {
    // Made without create, because the hint has to be assigned before the window exists for this
    // case.
    const Value f = send(ClassObject("PoleTekstowe"), "new", area, pair(20, 200), pair(150, 22), Value(30));
    set(f, "WaterMark", Value("CTRL + S aby wyszukać"_cp));
    send(f, "create");  // assigned before create: shown at create
    const std::string hint = "CTRL + S aby wyszukać"_cp;
    EXPECT_EQ(edit(f)->getData(), Value(hint));
    EXPECT_EQ(fg(f), Value(kGrey));
    // The hint is in the edit but is not a value, so the field reads as 30 blanks and counts as
    // empty.
    EXPECT_EQ(send(f, "pobierzDana"), Value(Space(30)));
    EXPECT_EQ(send(f, "brakWartosci"), Value(true));

    focus(f);
    EXPECT_EQ(edit(f)->getData(), Value(""));
    // No text colour was set here, so -56 stands in for it when the grey is taken away.
    EXPECT_EQ(fg(f), Value(-56));
    away();
    EXPECT_EQ(edit(f)->getData(), Value(hint)) << "left empty";
    EXPECT_EQ(fg(f), Value(kGrey));

    // Typed exactly: reads as empty, grey after leaving.
    focus(f);
    // Text equal to the hint cannot be told from the hint itself, so it is lost as a value once it
    // is typed.
    gui.type(hint);
    away();
    EXPECT_EQ(send(f, "pobierzDana"), Value(Space(30)));
    EXPECT_EQ(fg(f), Value(kGrey));

    for (const bool noArgument : {false, true}) {
        // A real value takes the hint away first, so each way of emptying has to bring it back:
        // once with "" and once without an argument.
        send(f, "ustawDana", Value("x"));
        EXPECT_EQ(fg(f), Value(-56));
        if (noArgument)
            send(f, "ustawDana");
        else
            send(f, "ustawDana", Value(""));
        EXPECT_EQ(edit(f)->getData(), Value(hint));
        EXPECT_EQ(fg(f), Value(kGrey));
    }
    // On the second call the current colour is already grey. If it were saved as the colour to go
    // back to, the next value would stay grey.
    send(f, "ustawDana");  // shown twice in a row
    send(f, "ustawDana", Value("x"));
    EXPECT_EQ(fg(f), Value(-56)) << "a repeated watermark never keeps the grey; none reported gives -56";
}

TEST_F(PoleTekstoweTest, ValuesSetByCodeTakeTheWatermarkAway) {
    const Value f = send(ClassObject("PoleTekstowe"), "new", area, pair(20, 200), pair(150, 22));
    // Set before the hint is first shown, so blue is the colour to come back with a real value.
    win(f)->setColorFG(Colour{clr::Blue});
    set(f, "WaterMark", Value("Szukaj"));
    send(f, "create");
    ASSERT_EQ(fg(f), Value(kGrey));
    send(f, "ustawDana", Value("Kowalski"));
    EXPECT_EQ(fg(f), Value(clr::Blue)) << "a real value is never grey";
    EXPECT_EQ(send(f, "pobierzDana"), Value(PadR("Kowalski", 15)));

    send(f, "ustawDana");
    ASSERT_EQ(edit(f)->getData(), Value("Szukaj"));
    // Puts the caret inside the hint. Taken as ordinary text, "Szukaj" would become "Szabukaj";
    // expected is "ab" alone.
    edit(f)->setMarked(pair(3, 3));
    send(f, "wstawDana", Value("ab"));
    EXPECT_EQ(edit(f)->getData(), Value("ab")) << "inserted into an empty field, not into the hint";
    EXPECT_EQ(fg(f), Value(clr::Blue));
}

TEST_F(PoleTekstoweTest, NoWatermarkLeavesTheFieldBlank) {
    const Value f = text();
    send(f, "ustawDana", Value("x"));
    send(f, "ustawDana", Value(""));
    EXPECT_EQ(edit(f)->getData(), Value(""));
    // Without a watermark the colour is never touched, so it stays nil and not the -56 seen after
    // a hint was removed.
    EXPECT_EQ(fg(f), Value());
}

}  // namespace
}  // namespace kad
