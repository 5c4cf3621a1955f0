// The time field: its value in three forms, the check when the focus leaves
// both segments, the leave and change blocks, and its button, which follows
// disable and enable and sets the clock's time.
#include "platform/gui/Screen.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

class PoleGodzinyTest : public DatesTest {
protected:
    // The clock stands at 10:00 on the fixture's day.
    Value timeField(Value withButton = {}, double x = 20, double y = 200) {
        // Leaving withButton NIL gives a field with its button; false makes one without.
        const Value f = send(ClassObject("PoleGodziny"), "new", area, pair(x, y), withButton);
        send(f, "create");
        return f;
    }
    Value watched(Value withButton = {}) {
        const Value f = timeField(withButton);
        set(f, "setInputFocus", noting("entry"));
        set(f, "killInputFocus", noting("leave"));
        set(f, "godzinaZmieniona", noting("change"));
        // Last, so that the entry block is already set when the first visit opens with 10:00.
        focus(segment(f, 1));
        return f;
    }
};

TEST_F(PoleGodzinyTest, TheValueMovesAsArrayTextOrMinutes) {
    const Value f = timeField();
    EXPECT_EQ(texts(f), (Texts{"10", "00"})) << "made on the clock's time";
    EXPECT_EQ(pairOf(get(f, "PobierzDana")), Pair(10, 0));

    // A number counts minutes: 485 = 8 * 60 + 5 gives 08:05, and 1440 gives 24:00 without wrapping
    // to 00:00. "7:30" is read by position, so its minutes start at the fourth character, the 0,
    // and become 00. The rows build on each other: the last two must leave the 08:05 set before
    // them.
    const struct {
        Value given;
        Texts shown;
    } sets[] = {
        {Value(485), {"08", "05"}},       {Value(1439), {"23", "59"}},     {Value(1440), {"24", "00"}},
        {Value("17:45"), {"17", "45"}},   {Value("7:30"), {"07", "00"}},  // read by position
        {Value(makeArray({Value(8), Value(5)})), {"08", "05"}},
        {Value(), {"08", "05"}},          {Value(true), {"08", "05"}},   // nothing changes
    };
    for (const auto& s : sets) {
        set(f, "UstawDana", s.given);
        EXPECT_EQ(texts(f), s.shown);
    }
    EXPECT_EQ(pairOf(send(f, "PobierzDana")), Pair(8, 5));
    EXPECT_EQ(send(f, "PobierzDana", Value("C")), Value("08:05"));
    EXPECT_EQ(send(f, "PobierzDana", Value("N")), Value(485));
    // A form other than the known letters gives NIL instead of falling back to the array.
    EXPECT_EQ(send(f, "PobierzDana", Value("X")), Value());
    send(f, "UstawDana", Value(0));
    // With the second argument true, midnight reads as an empty text; without it the same value is
    // "00:00".
    EXPECT_EQ(send(f, "PobierzDana", Value("C"), Value(true)), Value(""));
    EXPECT_EQ(send(f, "PobierzDana", Value("C")), Value("00:00"));
    typed(f, {"", ""});
    EXPECT_EQ(send(f, "PobierzDana", Value("N")), Value(0)) << "blank segments count as 0";
}

TEST_F(PoleGodzinyTest, LeavingChecksTheTimeAndRunsTheBlocks) {
    const Value f = watched();
    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), win(segment(f, 2)));
    EXPECT_EQ(log(), Texts{"entry - -"}) << "tabbing between the segments checks nothing";

    // Both are the first values past the limit. 24:00 can be set from code, as the table above
    // shows, but it does not pass the check on leaving.
    for (const Texts& wrong : {Texts{"12", "60"}, Texts{"24", "00"}}) {
        SCOPED_TRACE(wrong[0] + ":" + wrong[1]);
        typed(f, wrong);
        // Each refused leave shows one box, answered in advance. The visit stays open between the
        // two rounds, so no second entry is noted.
        gui.answerMessageBox(1);
        away();
        EXPECT_EQ(boxes().back(), "Nieprawidłowa godzina"_cp);
        EXPECT_EQ(gui.focused(), win(segment(f, 1))) << "the hour segment, also for wrong minutes";
        EXPECT_EQ(log(), Texts{"entry - -"});
        EXPECT_EQ(get(f, "Aktywny"), Value(true));
    }
    typed(f, {"10", "00"});
    away();
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -"})) << "the entry time: the leave block only";
    EXPECT_EQ(get(f, "Aktywny"), Value(false));

    clearLog();
    // The last leave ended the visit, so this is a new one that starts from 10:00; 11:30 therefore
    // counts as a change.
    focus(segment(f, 2));
    typed(f, {"11", "30"});
    away();
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -", "change - -"}));
}

TEST_F(PoleGodzinyTest, TheButtonSetsTheClocksTimeAndFollowsTheState) {
    const Value f = watched();
    typed(f, {"07", "15"});
    // The clock is set in hundredths of a second: 13:47:12 is 49632 seconds, or 4963200. The field
    // shows hours and minutes, so the 12 seconds do not appear.
    clock_->set(Date::fromYmd(2021, 5, 20), (13 * 3600 + 47 * 60 + 12) * 100);
    const Value button = get(f, "Przycisk");
    EXPECT_EQ(pairOf(send(button, "currentPos")), Pair(73, 200));
    EXPECT_FALSE(get(button, "tabStop").toLogical(true));
    gui.click(win(button));
    EXPECT_EQ(texts(f), (Texts{"13", "47"}));
    EXPECT_EQ(log(), Texts{"entry - -"}) << "the change block waits for the leave";
    // Goes back into a segment before leaving; the log below shows that this is still the same
    // visit, with one entry.
    focus(segment(f, 2));
    away();
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -", "change - -"}));

    send(f, "disable");
    EXPECT_FALSE(win(button)->isVisible());
    // Disabling hides the button and also takes its activate block away; enabling must bring back
    // both.
    EXPECT_TRUE(get(button, "activate").isNil());
    EXPECT_EQ(texts(f), (Texts{"13", "47"})) << "disable without the flag keeps the time";
    send(f, "disable", Value(true));
    EXPECT_EQ(texts(f), (Texts{"00", "00"}));
    send(f, "enable");
    EXPECT_TRUE(win(button)->isVisible());
    EXPECT_TRUE(get(button, "activate").isBlock());
    Screen::advanceClockMs(1000);  // not a double click
    // Proves that the restored block works: the zeros left by the disable with the flag give way
    // to the clock's time.
    gui.click(win(button));
    EXPECT_EQ(texts(f), (Texts{"13", "47"}));

    send(f, "hide");
    // Hiding has to reach both segments and the button, as each is a window of its own.
    for (std::size_t i = 1; i <= 2; ++i) EXPECT_FALSE(win(segment(f, i))->isVisible());
    EXPECT_FALSE(win(button)->isVisible());
}

TEST_F(PoleGodzinyTest, WithoutAButtonTheCheckRunsAsSoonAsTheSegmentsLoseTheFocus) {
    const Value f = watched(Value(false));
    EXPECT_TRUE(get(f, "Przycisk").isNil());
    typed(f, {"25", "00"});
    gui.answerMessageBox(1);
    // 25:00 is refused, and the focus is back in the field by the time this returns, though there
    // is no button to wait for.
    away();
    EXPECT_EQ(boxes().back(), "Nieprawidłowa godzina"_cp);
    EXPECT_EQ(send(f, "hasInputFocus"), Value(true));
    send(f, "wymagane");
    typed(f, {"09", "00"});
    away();
    // 09:00 differs from the 10:00 found on entry, so the change block runs; the refused leave
    // before it added nothing to the log.
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -", "change - -"}));
    EXPECT_EQ(send(f, "hasInputFocus"), Value(false));
    EXPECT_EQ(get(f, "editable"), Value(true));
}

}  // namespace
}  // namespace kad
