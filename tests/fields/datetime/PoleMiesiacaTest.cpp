// The month field: the first day of the shown month as its value, the checks
// on leaving (a month and year that make a date, a likely year), the one key
// it knows, and its button hidden with the field disabled.
#include <algorithm>

#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

// Adds a month field whose entry, leave and change blocks write to the fixture's log, so a test
// can tell which of them ran and in what order.
class PoleMiesiacaTest : public DatesTest {
protected:
    // The blocks are set before the focus moves in, so the log already holds "entry - -" when the
    // field is returned.
    Value watched() {
        const Value f = monthField();
        set(f, "setInputFocus", noting("entry"));
        set(f, "killInputFocus", noting("leave"));
        set(f, "dataZmieniona", noting("change"));
        focus(segment(f, 1));
        return f;
    }
};

TEST_F(PoleMiesiacaTest, TheValueIsTheFirstDayOfTheShownMonth) {
    const Value f = monthField();
    EXPECT_EQ(texts(f), (Texts{"05", "2021"}));
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 5, 1));
    // The day is dropped: 31 December goes in and 1 December comes out.
    send(f, "UstawDana", date(2020, 12, 31));
    EXPECT_EQ(texts(f), (Texts{"12", "2020"}));
    EXPECT_EQ(get(f, "PobierzDana"), date(2020, 12, 1));
    // The empty date blanks both segments, whereas NIL, further down, brings back the month that a
    // new field shows.
    send(f, "UstawDana", Value(Date()));
    EXPECT_EQ(texts(f), (Texts{"", ""}));
    EXPECT_EQ(get(f, "PobierzDana"), Value(Date()));
    set(f, "UstawDana", Value());
    EXPECT_EQ(texts(f), (Texts{"05", "2021"}));
    EXPECT_EQ(send(f, "wyczysc"), Value());
    EXPECT_EQ(texts(f), (Texts{"", ""}));
}

TEST_F(PoleMiesiacaTest, LeavingChecksTheMonthAndTheYear) {
    const Value f = watched();
    // Month 13, month 00 and no month at all. Leaving is refused each time and the focus returns
    // to the month, so the log still holds the single entry of the start after all three rounds.
    for (const char* month : {"13", "00", ""}) {
        SCOPED_TRACE(month);
        typed(f, {month, "2021"});
        gui.answerMessageBox(1);
        away();
        EXPECT_EQ(boxes().back(), "Nieprawidłowa data"_cp);
        EXPECT_EQ(gui.focused(), win(segment(f, 1)));
        EXPECT_EQ(log(), Texts{"entry - -"}) << "no leave block";
        EXPECT_EQ(get(f, "Aktywny"), Value(true));
    }
    // The pairs stand on both sides of each limit: 1900 to 2031 pass without a question, 1899 and
    // 2032 bring one.
    const struct {
        const char* year;
        bool asked;
    } years[] = {{"1899", true}, {"2032", true}, {"1900", false}, {"2031", false}};
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        clearLog();
        focus(segment(f, 1));
        const std::size_t before = boxes().size();
        typed(f, {"05", y.year});
        // Queued only where a question is due, so that no unused answer is left for a later box.
        if (y.asked) gui.answerMessageBox(kNo);
        away();
        EXPECT_EQ(boxes().size(), before + (y.asked ? 1 : 0));
        if (y.asked) {
            EXPECT_EQ(boxes().back(), "Wprowadzona data 01/05/"_cp + y.year +
                                          " wydaje się nieprawidłowa. Czy chcesz ją poprawić?"_cp);
        }
        // Only the leave note is looked for, because the changed year can put a change note in the
        // log as well.
        EXPECT_NE(std::find(log().begin(), log().end(), "leave - -"), log().end()) << "no accepts the value";
        EXPECT_EQ(get(f, "Aktywny"), Value(false));
    }
    // The month changed since entry: the change block too, with NIL, NIL and the field.
    clearLog();
    focus(segment(f, 1));
    typed(f, {"07", "2021"});
    away();
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -", "change - -"}));
    // The same month: no change block; yes to the year question sends the user to the year.
    clearLog();
    focus(segment(f, 1));
    // Tab only moves to the year without typing, so the value at leaving equals the value at
    // entry.
    gui.press(key::Tab);
    away();
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -"}));
    focus(segment(f, 1));
    typed(f, {"07", "1800"});
    gui.answerMessageBox(kYes);
    away();
    EXPECT_EQ(gui.focused(), win(segment(f, 2)));
    EXPECT_EQ(get(f, "Aktywny"), Value(true));
}

TEST_F(PoleMiesiacaTest, OnlyDChangesTheFieldAndTheButtonFollowsTheState) {
    const Value f = monthField();
    // Moved away from May 2021 first; otherwise the D key, which brings that month back, would
    // show no effect.
    send(f, "UstawDana", date(2020, 1, 1));
    focus(segment(f, 2));
    for (int64_t k : {'j', 'o', 'p', 's', 'k', '+', 'z'}) gui.press(k);
    EXPECT_EQ(get(f, "PobierzDana"), date(2020, 1, 1));
    gui.press('D');
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 5, 1));

    const auto button = win(get(f, "Przycisk"));
    EXPECT_TRUE(button->isVisible());
    send(f, "disable", Value(true));
    // The zeros are only what a disabled field displays; the month returns when it is enabled
    // again.
    EXPECT_EQ(texts(f), (Texts{"00", "0000"}));
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(pairOf(send(f, "currentSize")), Pair(85, 20)) << "keeps its width";
    send(f, "hide");
    send(f, "show");
    EXPECT_FALSE(button->isVisible()) << "shown disabled, without its button";
    send(f, "enable");
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 5, 1));
    EXPECT_TRUE(button->isVisible());

    set(f, "tabStop", Value("tak"));
    // The text "tak" was assigned, yet the member reads back as a logical.
    EXPECT_EQ(get(f, "tabStop"), Value(true));
    focus(get(f, "Przycisk"));
    // The focus is on the field's own button, which does not count as the field having it.
    EXPECT_EQ(send(f, "hasInputFocus"), Value(false));
}

}  // namespace
}  // namespace kad
