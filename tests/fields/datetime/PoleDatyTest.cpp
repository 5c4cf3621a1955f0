// The date field: its value in the segments, the one-letter keys, the entry,
// leave and change blocks as the user moves in and out, enabling and
// disabling, and the check on leaving with its questions answered.
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpStatic.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

class PoleDatyTest : public DatesTest {
protected:
    // A field with its blocks noting into the log, the focus in its day segment.
    Value watched() {
        const Value f = dateField();
        set(f, "setInputFocus", noting("entry"));
        set(f, "killInputFocus", noting("leave"));
        set(f, "dataZmieniona", noting("change"));
        // The focus comes last: with the blocks already set, this first entry is noted in the log.
        focus(segment(f, 1));
        return f;
    }
    // The messages of the check on leaving. All but the question about the year begin with this
    // text; correct asks whether to fix the date, and offer proposes one.
    const std::string wrong = "Nieprawidłowa data.\r\n\r\n"_cp;
    const std::string correct = wrong + "Czy chcesz ją poprawić?\r\n\r\nJeżeli nie poprawisz daty wpiszemy obecną datę."_cp;
    std::string offer(const char* date) const { return wrong + "Czy chodziło o "_cp + date + "?"; }
    static std::string year(const char* date) {
        return "Wprowadzona data "_cp + date + " wydaje się nieprawidłowa.\r\n\r\nCzy chcesz ją poprawić?"_cp;
    }
};

TEST_F(PoleDatyTest, TheValueLivesInTheSegments) {
    const Value f = dateField();
    EXPECT_EQ(texts(f), (Texts{"20", "05", "2021"}));
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 5, 20));
    // The field has a date but has not had the focus, so no visit is open.
    EXPECT_EQ(get(f, "Aktywny"), Value(false));

    send(f, "UstawDana", date(2020, 3, 5));
    EXPECT_EQ(texts(f), (Texts{"05", "03", "2020"}));
    set(f, "UstawDana", Value());
    EXPECT_EQ(texts(f), (Texts{"20", "05", "2021"})) << "NIL is today";
    // An empty date is a value of its own and blanks the segments, unlike NIL, which stands for
    // today.
    send(f, "UstawDana", Value(Date()));
    EXPECT_EQ(texts(f), (Texts{"", "", ""}));
    EXPECT_EQ(send(f, "PobierzDana"), Value(Date()));
    send(f, "UstawDana", date(2021, 1, 2));
    send(f, "UstawPustaDana");
    EXPECT_EQ(texts(f), (Texts{"", "", ""}));
    send(f, "UstawDana", date(2021, 1, 2));
    EXPECT_EQ(send(f, "wyczysc"), Value());
    EXPECT_EQ(texts(f), (Texts{"", "", ""}));

    // The segments keep whatever is typed. Reading them gives an empty date for an impossible one
    // and corrects nothing; proposals come only on leaving.
    typed(f, {"31", "04", "2021"});
    EXPECT_EQ(get(f, "PobierzDana"), Value(Date())) << "31 April is no date";
    typed(f, {"30", "04", "2021"});
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 4, 30));

    set(f, "killInputFocus", noting("leave"));
    set(f, "dataZmieniona", noting("change"));
    // The log was not touched before, so an empty one proves that none of the three setters ran
    // the leave or change block.
    send(f, "UstawDana", date(2022, 2, 2));
    send(f, "UstawPustaDana");
    send(f, "wyczysc");
    EXPECT_EQ(log(), Texts{}) << "setting a value runs no block";
    EXPECT_EQ(boxes(), Texts{});
    // Each call adds a mark, left of the day segment in the field's parent, where it shows.
    const auto stars = [this] {
        int n = 0;
        for (const auto& c : win(area)->children())
            if (const auto s = std::dynamic_pointer_cast<XbpStatic>(c); s && s->caption == Value("*")) {
                EXPECT_EQ(pairOf(send(Value(c), "currentPos")), Pair(8, 200));
                ++n;
            }
        return n;
    };
    // The first call answers the field itself, so it can be chained. The second is not ignored,
    // hence two marks.
    EXPECT_EQ(send(f, "wymagane"), f);
    send(f, "wymagane");
    EXPECT_EQ(stars(), 2);
    for (const char* cls : {"PoleDaty", "PoleMiesiaca", "Kalendarz", "KalendarzMiesiecy"})
        EXPECT_TRUE(ClassObject(cls).isObject()) << cls;
}

TEST_F(PoleDatyTest, OneLetterKeysSetCommonDates) {
    const Value f = dateField();
    // The start date, 10 March, and the clock's 20 May tell two kinds of key apart. '+', '-', 'z'
    // and 't' move from the shown date, so 'z' gives 10 + 7 = 17 March. 'd', 'j', 'w', 'o' and 'p'
    // count from the clock, so 'o' gives 31 May, not 31 March. 's' and 'k' give the ends of 2021,
    // the year of both dates.
    const struct {
        int64_t key;
        Date expected;
    } rows[] = {
        {'d', ymd(2021, 5, 20)}, {'j', ymd(2021, 5, 21)}, {'+', ymd(2021, 3, 11)}, {'=', ymd(2021, 3, 11)},
        {'-', ymd(2021, 3, 9)},  {'w', ymd(2021, 5, 19)}, {'z', ymd(2021, 3, 17)}, {'t', ymd(2021, 3, 3)},
        {'o', ymd(2021, 5, 31)}, {'p', ymd(2021, 5, 1)},  {'s', ymd(2021, 1, 1)},  {'k', ymd(2021, 12, 31)},
    };
    for (const auto& r : rows) {
        // Letters are tried in both cases: 'd' is 100, and 100 - 32 = 68 is 'D'. The signs lie
        // below 'a' and are simply pressed twice.
        for (int64_t k : {r.key, r.key >= 'a' ? r.key - 32 : r.key}) {
            SCOPED_TRACE(std::string(1, static_cast<char>(k)));
            // The first and last segments stand for the field as a whole: the key must act on the
            // full date wherever the focus is.
            for (std::size_t s : {1, 3}) {
                // Set anew for each press, because the press before has moved the date.
                send(f, "UstawDana", date(2021, 3, 10));
                focus(segment(f, s));
                gui.press(k);
                EXPECT_EQ(get(f, "PobierzDana"), Value(r.expected));
            }
        }
    }
    // 'd' + 256 is a function key's code: Chr gives "" and it matches no row.
    send(f, "UstawDana", date(2021, 3, 10));
    focus(segment(f, 2));
    // 356 has the same low byte as 'd' (356 - 256 = 100), so a handler that cut the code to one
    // byte would jump to today.
    send(f, "keyboard", Value(static_cast<double>('d' + 256)));
    gui.press(key::F5);
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 3, 10));
    // An empty field stays empty under the keys that count from the shown date.
    for (int64_t k : {'+', '-', 'z', 't'}) {
        send(f, "UstawPustaDana");
        gui.press(k);
        EXPECT_EQ(texts(f), (Texts{"", "", ""})) << static_cast<char>(k);
    }
    // 'd' takes its date from the clock, so it fills even the empty field left by the loop.
    gui.press('d');
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 5, 20));
    EXPECT_EQ(boxes(), Texts{});
}

TEST_F(PoleDatyTest, ShiftTabFromTheDayMovesBackOnceAndKeepsNoFlag) {
    // Created before the date field, so that it is the stop that Shift+Tab reaches.
    const Value before = text(20, 240);
    const Value f = dateField();
    // Shared with the block, which holds its own reference and so may outlive this variable.
    auto keys = std::make_shared<std::vector<int64_t>>();
    set(f, "keyboard", block([keys](Args& a) { keys->push_back(static_cast<int64_t>(arg(a, 0).toNumber())); }));
    focus(segment(f, 1));
    gui.press(key::ShiftTab);
    EXPECT_EQ(gui.focused(), win(before)) << "one step back, not two";
    // A single press reaches the block twice: once as the day segment passes the key on, and once
    // as the message the field gets to step back itself.
    EXPECT_EQ(*keys, (std::vector<int64_t>{key::ShiftTab, key::ShiftTab})) << "passed on, and posted to the field";
    EXPECT_EQ(get(f, "Aktywny"), Value(false)) << "left with today's date";
    // The one-shot flag is spent: the field given the focus hands it to the day.
    focus(f);
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));

    keys->clear();
    // From the year there is another segment to go back to, so nothing is posted to the field and
    // the key is noted once.
    focus(segment(f, 3));
    gui.press(key::ShiftTab);
    EXPECT_EQ(gui.focused(), win(segment(f, 2)));
    EXPECT_EQ(*keys, (std::vector<int64_t>{key::ShiftTab})) << "only passed on";
}

TEST_F(PoleDatyTest, BlocksRunOncePerVisitAndTheChangeBlockOnlyOnAChange) {
    const Value f = watched();
    // Two tabs, day to month to year, stay within one visit.
    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), win(segment(f, 2)));
    gui.press(key::Tab);
    EXPECT_EQ(log(), Texts{"entry - -"}) << "moving inside runs the entry block once";
    away();
    // The date is still the one found on entry, so leaving runs the leave block without the change
    // block.
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -"}));
    clearLog();

    focus(segment(f, 2));
    // With 06 typed over the 05, 20 May becomes 20 June.
    put(segment(f, 2), "[05]");
    gui.type("06");
    away();
    // The earlier leave closed its visit, so a new entry is noted. The change block gets the new
    // date first and the date from the entry second.
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -", "change 20210620 20210520"}));
    EXPECT_EQ(get(f, "Aktywny"), Value(false));
    EXPECT_EQ(boxes(), Texts{});
}

TEST_F(PoleDatyTest, DisablingNarrowsOnceAndEnablingSetsToday) {
    const Value f = dateField();
    const auto button = win(get(f, "Przycisk"));
    EXPECT_EQ(pairOf(send(f, "currentSize")), Pair(115, 20));
    // Disabled twice in a row: were the 20 units taken off each time, the width would fall from
    // 115 to 75 instead of 95. The true also sets the segments to zeros.
    for (int i = 0; i < 2; ++i) send(f, "disable", Value(true));
    EXPECT_EQ(texts(f), (Texts{"00", "00", "0000"}));
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(pairOf(send(f, "currentSize")), Pair(95, 20)) << "narrowed only once";
    EXPECT_EQ(send(f, "isEnabled"), Value(false));
    // Enabled twice for the same reason: the width must return to 115 and not grow to 135.
    for (int i = 0; i < 2; ++i) send(f, "enable");
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 5, 20));
    EXPECT_EQ(pairOf(send(f, "currentSize")), Pair(115, 20));
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());

    set(f, "tabStop", Value(5));
    EXPECT_EQ(get(f, "tabStop"), Value(true)) << "not a logical: nothing changes";
    EXPECT_FALSE(win(f)->tabStop) << "the container is never a tab stop";
    set(f, "tabStop", Value(false));
    // The setting is passed to the segments; the container keeps its own tab stop off whatever is
    // set.
    EXPECT_FALSE(win(segment(f, 3))->tabStop);
    set(f, "tabStop", Value(true));

    // With only the month disabled the field still counts as enabled; with the day disabled it
    // does not.
    send(segment(f, 2), "disable");
    EXPECT_EQ(send(f, "isEnabled"), Value(true)) << "the day segment decides";
    send(segment(f, 1), "disable");
    EXPECT_EQ(send(f, "isEnabled"), Value(false));
    send(segment(f, 1), "enable");

    focus(segment(f, 2));
    EXPECT_EQ(send(f, "hasInputFocus"), Value(true));
    // The two answers differ here on purpose: the button does not count as input focus, yet moving
    // to it does not end the visit.
    focus(get(f, "Przycisk"));
    EXPECT_EQ(send(f, "hasInputFocus"), Value(false)) << "the button does not count";
    EXPECT_EQ(get(f, "Aktywny"), Value(true)) << "the button is inside the field: no check";
    EXPECT_EQ(boxes(), Texts{});
}

// Each row: what is typed, whether empty is allowed, the answers, the boxes shown, the date after.
TEST_F(PoleDatyTest, LeavingChecksAndCorrectsAsTheAnswersSay) {
    // A trace: 31/04/2021 brings the offer of 30/04; No leads to the question whether to correct,
    // and a second No sets today, or the empty date where empty is allowed. In the rows about the
    // year, No keeps the date as typed. 1900 and 2031 pass unasked while 1899 and 2032 do not,
    // which fixes both ends of the range.
    const struct {
        const char* name;
        Texts typed;
        bool empty;
        std::vector<int> answers;
        Texts shown;
        Date after;
        // Whether the leave goes through and runs the blocks. Aktywny is expected to be its
        // opposite.
        bool blocks;
    } cases[] = {
        {"Q-first, yes", {"", "02", "2021"}, false, {kYes}, {offer("01/02/2021")}, ymd(2021, 2, 1), true},
        {"Q-last, yes", {"31", "04", "2021"}, false, {kYes}, {offer("30/04/2021")}, ymd(2021, 4, 30), true},
        {"Q-last in February", {"29", "02", "2021"}, false, {kYes}, {offer("28/02/2021")}, ymd(2021, 2, 28), true},
        {"no, no gives today", {"31", "04", "2021"}, false, {kNo, kNo}, {offer("30/04/2021"), correct},
         ymd(2021, 5, 20), true},
        {"no, no gives empty", {"31", "04", "2021"}, true, {kNo, kNo}, {offer("30/04/2021"), correct}, Date(), true},
        {"month 13", {"15", "13", "2021"}, false, {kNo}, {correct}, ymd(2021, 5, 20), true},
        {"all empty, not allowed", {"", "", ""}, false, {kNo}, {correct}, ymd(2021, 5, 20), true},
        {"all empty, allowed", {"", "", ""}, true, {}, {}, Date(), false},
        {"zeros count as empty", {"00", "00", "0000"}, true, {}, {}, Date(), false},
        {"day empty, allowed: Q-first", {"", "03", "2021"}, true, {kYes}, {offer("01/03/2021")}, ymd(2021, 3, 1), true},
        {"no year: straight to Q-correct", {"00", "05", ""}, false, {kNo}, {correct}, ymd(2021, 5, 20), true},
        {"year 0 is no proposal", {"31", "04", "0000"}, false, {kNo}, {correct}, ymd(2021, 5, 20), true},
        {"year 2040", {"01", "02", "2040"}, false, {kNo}, {year("01/02/2040")}, ymd(2040, 2, 1), true},
        {"year 1899", {"01", "02", "1899"}, false, {kNo}, {year("01/02/1899")}, ymd(1899, 2, 1), true},
        {"year 2032", {"01", "02", "2032"}, false, {kNo}, {year("01/02/2032")}, ymd(2032, 2, 1), true},
        {"year 1900", {"01", "02", "1900"}, false, {}, {}, ymd(1900, 2, 1), true},
        {"year 2031", {"01", "02", "2031"}, false, {}, {}, ymd(2031, 2, 1), true},
        {"year typed 21", {"01", "02", "21"}, false, {kNo}, {year("01/02/0021")}, ymd(21, 2, 1), true},
    };
    // The list of boxes grows over all rows, so each row compares only those after this index.
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh field for each row, destroyed at its end, so that neither a flag nor an open
        // visit carries over.
        const Value f = watched();
        send(f, "mozeBycPuste", Value(c.empty));
        typed(f, c.typed);
        // Drops the note of the entry, so that anything in the log afterwards comes from the
        // leave.
        clearLog();
        // The answers are queued in the order of the questions, before the focus moves and the
        // check asks them.
        for (int a : c.answers) gui.answerMessageBox(a);
        away();
        const auto all = boxes();
        EXPECT_EQ(Texts(all.begin() + static_cast<long>(seen), all.end()), c.shown);
        seen = all.size();
        EXPECT_EQ(get(f, "PobierzDana"), Value(c.after));
        EXPECT_EQ(!log().empty(), c.blocks);
        EXPECT_EQ(get(f, "Aktywny"), Value(!c.blocks)) << "an accepted empty field stays active";
        // No row sends the user back: Yes is given only to an offer, which settles the date, and
        // the other questions get No.
        EXPECT_EQ(gui.focused(), win(other_));
        send(f, "destroy");
    }
}

TEST_F(PoleDatyTest, YesSendsTheUserBackAndTheNextLeaveChecksAgain) {
    const Value f = watched();
    typed(f, {"15", "13", "2021"});
    // Yes to this question means the user wants to correct the date, so the leave is called off.
    gui.answerMessageBox(kYes);
    away();
    EXPECT_EQ(boxes(), Texts{correct}) << "no further question while the focus moves back";
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));
    // Neither a leave nor a second entry is noted: the visit goes on as if the focus had not
    // moved.
    EXPECT_EQ(log(), Texts{"entry - -"});
    EXPECT_EQ(get(f, "Aktywny"), Value(true));

    // A real date this time, so only its year is questioned.
    typed(f, {"15", "06", "2040"});
    gui.answerMessageBox(kYes);
    away();
    EXPECT_EQ(gui.focused(), win(segment(f, 3))) << "Q-year sends the user to the year";
    typed(f, {"15", "06", "2021"});
    away();
    // Two leaves were called off, but the old date is still 20 May, the one found when the visit
    // began.
    EXPECT_EQ(log(), (Texts{"entry - -", "leave - -", "change 20210615 20210520"}))
        << "compared with the date from the first entry";
    EXPECT_EQ(boxes().size(), 2u);

    // Tab from day 31 into an empty month checks nothing.
    focus(segment(f, 1));
    // An unfinished date is fine while the focus stays inside; the check belongs to leaving the
    // whole field. This visit began with 15 June, which the last step below relies on.
    typed(f, {"31", "", "2021"});
    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), win(segment(f, 2)));
    EXPECT_EQ(boxes().size(), 2u);

    // After an accepted empty leave the field stays active: no new entry block, and the
    // next leave compares with the date of the visit's first entry (15 June).
    send(f, "mozeBycPuste");
    typed(f, {"", "", ""});
    away();
    // Clears the entry noted for this visit, so that a wrongly repeated one would show in the last
    // check.
    clearLog();
    focus(segment(f, 2));
    typed(f, {"01", "07", "2021"});
    away();
    EXPECT_EQ(log(), (Texts{"leave - -", "change 20210701 20210615"}));
}

TEST_F(PoleDatyTest, TheModalWindowsFirstFocusGoesToTheDaySegment) {
    const Value w = send(ClassObject("OknoModalne"), "new", pair(300, 200), Value("Data"));
    set(w, "lPokazPomoc", Value(false));
    send(w, "create");
    const Value f = send(ClassObject("PoleDaty"), "new", get(w, "drawingArea"), pair(20, 100));
    send(f, "create");
    set(f, "setInputFocus", noting("entry"));
    send(w, "show");
    // Runs the events still waiting, so that a focus set through them is in place before it is
    // checked.
    gui.runUntilIdle();
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));
    EXPECT_EQ(log(), Texts{"entry - -"});
    EXPECT_EQ(get(f, "Aktywny"), Value(true));
    // The window belongs to this test rather than to the fixture, so it is closed here.
    send(w, "destroy");
}

TEST_F(PoleDatyTest, ThePasteSpreadsOverTheRealFieldsSegments) {
    const Value f = dateField();
    // Emptied first, so that all three parts must come from the clipboard.
    send(f, "wyczysc");
    focus(segment(f, 1));
    XbpClipboard::setText("16/03/2021");
    // Pasted into the day alone, the text is split at its slashes: the day keeps 16, and 03 and
    // 2021 go on to the next two segments.
    EXPECT_EQ(send(segment(f, 1), "pasteMarked"), Value(true));
    EXPECT_EQ(texts(f), (Texts{"16", "03", "2021"}));
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 3, 16));
}

}  // namespace
}  // namespace kad
