// The day calendar opened from the date field's button and on another
// control: the month laid out Monday first, stepping with the arrows, where
// it opens on the screen, and what choosing, an outside click and destroy
// give back to the opener.
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Events.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/gui/XbpStatic.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;
using Grid = std::shared_ptr<XbpMultiCellGroup>;
// The background of the highlighted day. selected() looks for exactly this value, so a changed
// highlight colour in the calendar has to be changed here as well.
constexpr int64_t kSelected = 16777216 + 255 + 256 * 90 + 65536 * 90;

// Drives the calendar mostly through the date field's button and checks three things: the cells
// and captions it shows, its place on the screen, and what returns to the field when it closes.
// Tests that open it several times close it each time, because open() returns the first living
// calendar it finds and would otherwise hand back an old one.
class KalendarzTest : public DatesTest {
protected:
    static std::shared_ptr<XbpDialog> open(const char* cls = "Kalendarz") {
        for (const auto& w : Desktop::instance()->children())
            if (w->alive() && isDerivedFrom(Value(w), Value(cls))) return std::dynamic_pointer_cast<XbpDialog>(w);
        return nullptr;
    }
    // The calendar the field's button opens.
    std::shared_ptr<XbpDialog> clickButton(const Value& f) {
        Screen::advanceClockMs(1000);  // a click, not the second half of a double click
        gui.click(win(get(f, "Przycisk")));
        return open();
    }
    // Looks only at direct children of the calendar's area and keeps their order, on which the
    // callers' indexes depend. Derived classes match too, so asking for XbpStatic also brings push
    // buttons.
    static std::vector<std::shared_ptr<XbpWindow>> parts(const std::shared_ptr<XbpDialog>& d, const char* cls) {
        std::vector<std::shared_ptr<XbpWindow>> out;
        for (const auto& c : d->area()->children())
            if (auto w = std::dynamic_pointer_cast<XbpWindow>(c); w && isDerivedFrom(Value(c), Value(cls)))
                out.push_back(w);
        return out;
    }
    // The calendar holds two grids: the days come first, the row of weekday names second. at()
    // throws if the grid is missing, instead of reading past the end.
    static Grid days(const std::shared_ptr<XbpDialog>& d) {
        return std::dynamic_pointer_cast<XbpMultiCellGroup>(parts(d, "XbpMultiCellGroup").at(0));
    }
    static std::string cell(const Grid& g, int r, int c) { return g->cells()[{r, c}].text; }
    // The highlighted cells as {row, col}.
    static std::vector<std::pair<int, int>> selected(const Grid& g) {
        std::vector<std::pair<int, int>> out;
        for (const auto& [rc, c] : g->cells())
            if (c.bg == Value(kSelected)) out.push_back(rc);
        return out;
    }
    // Gives the year and then the month. Buttons are left out, since they are statics with
    // captions of their own.
    static std::vector<std::string> captions(const std::shared_ptr<XbpDialog>& d) {
        std::vector<std::string> out;
        for (const auto& s : parts(d, "XbpStatic"))
            if (!isDerivedFrom(Value(s), Value("XbpPushButton")))
                out.push_back(std::dynamic_pointer_cast<XbpStatic>(s)->caption.toText());
        return out;
    }
    // The arrow buttons with that caption, the year's first.
    static std::vector<std::shared_ptr<XbpWindow>> arrows(const std::shared_ptr<XbpDialog>& d, const char* caption) {
        std::vector<std::shared_ptr<XbpWindow>> out;
        for (const auto& b : parts(d, "ProstyPrzycisk"))
            if (get(Value(b), "caption").toText() == caption) out.push_back(b);
        return out;
    }
    // The clock moves first, so two picks in a row on one cell stay two separate clicks. Without
    // that, a single click could count as choosing.
    void pick(const Grid& g, int r, int c, bool twice) {
        Screen::advanceClockMs(1000);
        const Rect rc = g->cellRect(r, c);
        const Point at{(rc.left + rc.right) / 2, (rc.bottom + rc.top) / 2};
        if (twice)
            gui.doubleClick(g, at);
        else
            gui.click(g, at);
    }
};

TEST_F(KalendarzTest, TheMonthIsLaidOutMondayFirst) {
    const Value f = dateField();
    // The last day's place follows from the first day's column. With the 1st in column 7, the 31st
    // is cell 6 + 31 = 37, which is 5 * 7 + 2: row 6, column 2. With the 1st in column 1 it is
    // cell 31, or 4 * 7 + 3: row 5, column 3.
    const struct {
        Date shown;
        int column;
        const char* last;
        int lastRow, lastCol;
    } months[] = {
        {ymd(2021, 8, 10), 7, "31", 6, 2},  // 1 August 2021 is a Sunday
        {ymd(2021, 3, 10), 1, "31", 5, 3},  // 1 March 2021 is a Monday
    };
    for (const auto& m : months) {
        send(f, "UstawDana", Value(m.shown));
        const auto cal = clickButton(f);
        ASSERT_TRUE(cal);
        const Grid g = days(cal);
        EXPECT_EQ(cell(g, 1, m.column), "1");
        // Cells before the 1st hold one space, not an empty text; empty text is what a calendar
        // shows before a month is loaded.
        for (int c = 1; c < m.column; ++c) EXPECT_EQ(cell(g, 1, c), " ");
        EXPECT_EQ(cell(g, m.lastRow, m.lastCol), m.last);
        EXPECT_EQ(cell(g, 6, 7), " ") << "after the last day";
        EXPECT_EQ(selected(g).size(), 1u);
        send(Value(cal), "destroy");
    }
    const auto cal = clickButton(f);
    const auto header = std::dynamic_pointer_cast<XbpMultiCellGroup>(parts(cal, "XbpMultiCellGroup").at(1));
    EXPECT_EQ(cell(header, 1, 1), "Pn");
    EXPECT_EQ(cell(header, 1, 7), "Ni");
    EXPECT_EQ(captions(cal), (Texts{"2021", "Marzec"}));
    send(Value(cal), "destroy");
}

TEST_F(KalendarzTest, TheArrowsStepAndKeepTheDayInTheMonth) {
    const Value f = dateField();
    send(f, "UstawDana", date(2021, 3, 31));
    auto cal = clickButton(f);
    auto g = days(cal);
    // The paint block keeps a reference to this local counter, so it is taken off again before the
    // calendar is closed.
    int paints = 0;
    set(Value(g), "paint", block([&paints](Args&) { ++paints; }));
    // Paints still waiting from the opening are run off first and the counter is cleared, so that
    // only the step's own repaint is counted.
    gui.runUntilIdle();
    paints = 0;
    // With both rows of arrows present, index 0 steps the year and index 1 the month.
    gui.click(arrows(cal, ">").at(1));
    EXPECT_EQ(paints, 1) << "42 cells rewritten, one repaint";
    EXPECT_EQ(captions(cal), (Texts{"2021", "Kwiecień"_cp}));
    ASSERT_EQ(selected(g).size(), 1u);
    // 31 March has no match in April, so the day is cut to the month's last, 30.
    EXPECT_EQ(cell(g, selected(g)[0].first, selected(g)[0].second), "30");
    set(Value(g), "paint", Value());
    send(Value(cal), "destroy");

    send(f, "UstawDana", date(2024, 2, 29));
    cal = clickButton(f);
    g = days(cal);
    // A step of one year from 29 February 2024 lands in a common year, so the day becomes 28.
    gui.click(arrows(cal, ">").at(0));
    EXPECT_EQ(captions(cal), (Texts{"2025", "Luty"}));
    EXPECT_EQ(cell(g, selected(g).at(0).first, selected(g).at(0).second), "28");
    send(Value(cal), "destroy");

    // The year segment disabled fixes the year: no year buttons, December runs on to January.
    send(f, "UstawDana", date(2021, 12, 5));
    send(segment(f, 3), "disable");
    cal = clickButton(f);
    EXPECT_EQ(arrows(cal, ">").size(), 1u);
    EXPECT_EQ(arrows(cal, "<").size(), 1u);
    // With the year's arrows gone, index 0 is now the month's arrow. From December it goes to
    // January of the same 2021, because a fixed year must not move on.
    gui.click(arrows(cal, ">").at(0));
    EXPECT_EQ(captions(cal), (Texts{"2021", "Styczeń"_cp}));
    for (const auto& s : parts(cal, "XbpStaticScalable")) {
        // Buttons would match this class too, so they are skipped and only the captions are
        // measured.
        if (isDerivedFrom(Value(s), Value("XbpPushButton"))) continue;
        EXPECT_EQ(pairOf(send(Value(s), "currentSize")), Pair(142, 20));
    }
    send(Value(cal), "destroy");
}

TEST_F(KalendarzTest, TheTypedSegmentsChooseTheMonthAndTheDay) {
    const Value f = dateField();
    // 31 April does not exist, so its month is shown without a highlight. An empty day still
    // highlights the 20th in the typed month, and with all three segments empty the calendar opens
    // on May with the 20th marked.
    const struct {
        Texts typed;
        const char* month;
        const char* day;  // nullptr: nothing highlighted
    } cases[] = {
        {{"31", "04", "2021"}, "Kwiecień", nullptr},
        {{"", "02", "2020"}, "Luty", "20"},
        {{"", "", ""}, "Maj", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        typed(f, c.typed);
        const auto cal = clickButton(f);
        const Grid g = days(cal);
        // The calendar's texts are in code page 852, so the month name from the source must be
        // converted before comparing; plain "Kwiecień" would not match.
        EXPECT_EQ(captions(cal).at(1), toCp852(c.month));
        if (c.day) {
            ASSERT_EQ(selected(g).size(), 1u);
            EXPECT_EQ(cell(g, selected(g)[0].first, selected(g)[0].second), c.day);
        } else {
            EXPECT_EQ(selected(g).size(), 0u);
        }
        send(Value(cal), "destroy");
    }
    // Choosing a day on the April with nothing highlighted works as usual.
    typed(f, {"31", "04", "2021"});
    const auto cal = clickButton(f);
    pick(days(cal), 1, 4, true);  // 1 April 2021 is a Thursday
    EXPECT_FALSE(open());
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 4, 1));
}

TEST_F(KalendarzTest, ItOpensBelowTheDaySegmentOrAboveWithinTheScreen) {
    // Heights count from the bottom edge, so the field at 5 is the one without room beneath it and
    // the field at 200 has enough.
    const Value low = dateField(20, 5);
    const Value high = dateField(20, 200);
    for (const Value& f : {high, low}) {
        const Point anchor = PrawdziwaPozycja(segment(f, 1));
        const auto cal = clickButton(f);
        const Point at = cal->pos();
        EXPECT_EQ(at.x, anchor.x);
        // A window's position is its lower left corner, so opening below means subtracting the
        // calendar's height. With an anchor at 150 and a height of 200 that would give -50, and
        // the calendar would open at 150 + 25 = 175 instead.
        if (anchor.y - cal->size().h > 0) {
            EXPECT_EQ(at.y, anchor.y - cal->size().h);
        } else {
            EXPECT_EQ(at.y, anchor.y + 25) << "above, 25 unscaled pixels over the anchor";
        }
        send(Value(cal), "destroy");
    }
    // Guards the setup: if the low field stood higher, the loop could pass without ever taking the
    // branch that opens above.
    EXPECT_LT(PrawdziwaPozycja(segment(low, 1)).y, 180) << "the low field has no room below";
    // Puts the field so far right that a calendar starting at its left edge would run past the
    // screen.
    dlg->setPos(pair(1800, 100), Value());
    const auto cal = clickButton(high);
    EXPECT_EQ(cal->pos().x + cal->size().w, Desktop::instance()->size().w) << "moved left to the screen's edge";
    send(Value(cal), "destroy");
}

TEST_F(KalendarzTest, ChoosingWritesBackAndRunsTheOpenersBlocks) {
    const Value f = dateField();
    set(f, "killInputFocus", noting("leave"));
    set(f, "dataZmieniona", noting("change"));
    send(f, "UstawDana", date(2021, 3, 10));
    auto cal = clickButton(f);
    // March 2021 starts on a Monday, so row 2, column 3 is 7 + 3 = 10.
    pick(days(cal), 2, 3, false);  // 10 March, the date held
    EXPECT_TRUE(open()) << "a single click only marks";
    pick(days(cal), 2, 3, true);
    EXPECT_FALSE(open());
    EXPECT_EQ(log(), Texts{"leave - -"}) << "the same date: no change block";
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));

    clearLog();
    cal = clickButton(f);
    // The last of the 42 cells is blank in March 2021. The calendar must stay open and usable, as
    // the next pick in the same window shows.
    pick(days(cal), 6, 7, true);
    EXPECT_TRUE(open()) << "a blank cell chooses nothing";
    pick(days(cal), 3, 4, true);
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 3, 18));
    // The change block gets the new date first and the old one second, after the leave block has
    // run.
    EXPECT_EQ(log(), (Texts{"leave - -", "change 20210318 20210310"}));

    clearLog();
    cal = clickButton(f);
    // This only marks 1 March; the outside click that follows must drop the mark, leaving the 18th
    // in the field and running no block.
    pick(days(cal), 1, 1, false);
    gui.clickAt({dlg->screenOrigin().x + 300, dlg->screenOrigin().y + 50});
    EXPECT_FALSE(open()) << "an outside click closes it";
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 3, 18));
    EXPECT_EQ(log(), Texts{});

    cal = clickButton(f);
    send(Value(cal), "destroy");
    // The leave block and the focus are checked after the waiting events have run, as destroy()
    // need not have finished them on return.
    gui.runUntilIdle();
    EXPECT_FALSE(open());
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 3, 18)) << "destroy() writes nothing back";
    EXPECT_EQ(log(), Texts{"leave - -"});
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));
    // No message box may have come up during any of these ways of closing.
    EXPECT_EQ(boxes(), Texts{});
}

TEST_F(KalendarzTest, AnotherOpenerHearsOnlyThroughItemSelected) {
    const Value other = text(20, 100);
    focus(other);
    // The calendar is made directly on a text control, without a date field behind it. Nobody
    // loads a month for it, and its choice goes out through itemSelected.
    const Value cal = send(ClassObject("Kalendarz"), "new", other);
    EXPECT_EQ(cell(days(open()), 1, 1), "") << "the caller loads the month";
    std::vector<Date> chosen;
    set(cal, "itemSelected", block([&chosen](Args& a) { chosen.push_back(arg(a, 0).asDate()); }));
    send(cal, "zaladujMiesiac", Value(2021), Value(6), Value(15));
    // 1 June 2021 falls in column 2, so the 15th is cell 1 + 15 = 16, which is 2 * 7 + 2: row 3,
    // column 2.
    pick(days(open()), 3, 2, true);  // 15 June 2021, a Tuesday
    EXPECT_EQ(chosen, std::vector<Date>{ymd(2021, 6, 15)});
    // A text control is no date field, so the calendar must not write the chosen date into it.
    EXPECT_EQ(shown(other), "");
}

TEST_F(KalendarzTest, AMessageBoxRaisedWhileChoosingClosesItOnce) {
    const Value f = dateField();
    send(f, "UstawDana", date(2021, 3, 10));
    auto cal = clickButton(f);
    int destroyed = 0;
    set(Value(cal), "bDestroy", block([&destroyed](Args&) { ++destroyed; }));
    // The box takes the display focus from the pop-up while it is being closed.
    std::weak_ptr<XbpDialog> weak = cal;
    set(Value(cal), "itemSelected", block([weak](Args&) {
            Powiadomienie("Wybrano");
            // The loss of focus is delivered by hand while the choice is still being handled, so
            // closing is asked for a second time from inside the first. The block lives in the
            // calendar itself and therefore holds it weakly; a shared pointer would keep the
            // calendar alive through its own block.
            if (const auto c = weak.lock()) c->handleEvent(ev::KillDisplayFocus, Value(), Value());
        }));
    // The answer is prepared before the pick, because the message box comes up in the middle of
    // it.
    gui.answerMessageBox(1);
    pick(days(cal), 3, 1, true);
    EXPECT_FALSE(open());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 3, 15));
    // The local pointer still holds the closed calendar, so messages can reach it. Neither a late
    // loss of focus nor another destroy may run bDestroy again.
    send(Value(cal), "killDisplayFocus");
    send(Value(cal), "destroy", Value(true));
    EXPECT_EQ(destroyed, 1) << "closed is closed";
}

}  // namespace
}  // namespace kad
