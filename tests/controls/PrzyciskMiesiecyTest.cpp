// The months chooser: the three value forms in and out, the summary of runs,
// unavailable months left out of both, the pop-up's place, boxes and buttons,
// and the host's callback exactly once per changed choice, also when the
// close button is followed by the focus loss that destroying the pop-up
// causes.
#include "controls/PrzyciskMiesiecy.h"

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

// Drives a real chooser through messages and simulated clicks. `calls` collects the choice handed
// to each callback as a string of twelve letters, and `last` holds the newest chooser, which the
// callback must name as its sender.
class PrzyciskMiesiecyTest : public ControlsTest {
protected:
    // The names must be published before a chooser is created, since its summary is built from
    // them. Short names keep the expected text readable: months 1 to 3 read "M1-M3".
    PrzyciskMiesiecyTest() {
        std::vector<Value> names;
        for (int i = 1; i <= 12; ++i) names.push_back(Value("M" + std::to_string(i)));
        Publics::set("MiesiacE", Value(makeArray(std::move(names))));
        test::addIconPictures({1, 26, 101, 102});
    }
    // The month names live outside the fixture, so they are taken back here and do not reach the
    // next test.
    ~PrzyciskMiesiecyTest() override { Publics::release("MiesiacE"); }

    // The callback compares its sender with `last`, so after a second call to `chooser` only the
    // newer control may report a change without failing the check.
    std::shared_ptr<PrzyciskMiesiecy> chooser() {
        auto c = made<PrzyciskMiesiecy>("PrzyciskMiesiecy", area, pair(150, 100));
        c->WybranoMiesiace = block([this](Args& a) {
            calls.push_back(letters(a[1]));
            EXPECT_EQ(a[0].asObject().get(), static_cast<Object*>(last.get()));
        });
        last = c;
        return c;
    }
    static std::string shown(const std::shared_ptr<PrzyciskMiesiecy>& c) {
        std::string text = send(c->oPole, "pobierzDana").toText();
        // Trailing blanks are cut off before comparing. For an all-blank text `find_last_not_of`
        // gives `npos`, adding 1 wraps to 0, and `erase(0)` leaves an empty string.
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    static std::string letters(const Value& v) {
        std::string out;
        for (const Value& m : v.asArray()->items()) out += m.asLogical() ? 'T' : 'N';
        return out;
    }
    std::shared_ptr<XbpDialog> popup(const std::shared_ptr<PrzyciskMiesiecy>& c) {
        return std::dynamic_pointer_cast<XbpDialog>(windowOf(c->oOkno));
    }
    // Needs an open pop-up, because the search starts in its drawing area. The tests rely on the
    // order found: index 0 is month 1 and index 11 is month 12.
    std::vector<Value> boxes(const std::shared_ptr<PrzyciskMiesiecy>& c) {
        const ArrayRef found = XbpFind(get(c->oOkno, "drawingArea"), Value("PoleZaznaczenia"));
        return found->items();
    }
    // The tests use the order found: 0 closes the pop-up, 1 checks all boxes and 2 clears them.
    std::vector<Value> buttons(const std::shared_ptr<PrzyciskMiesiecy>& c) {
        const ArrayRef found = XbpFind(get(c->oOkno, "drawingArea"), Value("ProstyPrzycisk"));
        return found->items();
    }
    // Which fixture picture a bitmap is: the colour inside its black frame.
    static int pictureOf(const Value& caption) {
        // Gives 0 when there is no bitmap or it is too narrow to have an inside, and -1 for a
        // bitmap that matches none of the fixture's pictures.
        auto b = std::dynamic_pointer_cast<XbpBitmap>(caption.asObject());
        if (!b || b->xSize < 3) return 0;
        // The pixels lie row after row, so width + 1 is the second pixel of the second row, just
        // inside the frame. In a bitmap 20 wide that is index 21; in the 3 x 3 reference square it
        // is index 4, the centre.
        const uint32_t inside = b->pixels()[static_cast<std::size_t>(b->xSize) + 1];
        for (int id : {1, 26, 101, 102})
            if (inside == square(3, 3, id).argb[4]) return id;
        return -1;
    }

    std::shared_ptr<PrzyciskMiesiecy> last;
    std::vector<std::string> calls;
};

// The position given at creation goes to the text field. The button itself follows at the field's
// right edge: 150 + 110 = 260.
TEST_F(PrzyciskMiesiecyTest, ANewControlHasNothingChosenAndItsPlacesOnTheForm) {
    auto c = chooser();
    EXPECT_EQ(letters(c->pobierzDana()), "NNNNNNNNNNNN");
    EXPECT_EQ(send(Value(c), "pobierzDana", Value("C")), Value("NNNNNNNNNNNN"));
    EXPECT_EQ(shown(c), "");
    EXPECT_EQ(pairOf(send(c->oPole, "currentPos")), Pair(150, 100));
    EXPECT_EQ(pairOf(send(c->oPole, "currentSize")), Pair(110, 20));
    EXPECT_FALSE(send(c->oPole, "isEnabled").toLogical(true));
    EXPECT_EQ(pairOf(c->currentPos()), Pair(260, 100));
    EXPECT_EQ(pairOf(c->currentSize()), Pair(20, 20));
    EXPECT_EQ(pictureOf(c->caption), 1);
    EXPECT_EQ(send(c->helpLink, "getID"), Value("Wybierz miesiące"_cp));
    // A form the control does not know yields nil, not the array that a call without an argument
    // returns.
    EXPECT_TRUE(send(Value(c), "pobierzDana", Value("X")).isNil());
}

// Neighbouring months join into one run, even when there are only two of them, and a lone month
// stands by itself. Only a capital T chooses a month: "TtT" at the start leaves month 2 unchosen
// and splits the run into "M1, M3".
TEST_F(PrzyciskMiesiecyTest, ValuesGiveTheSummaryOfRuns) {
    const struct {
        Value value;
        const char* months;
        const char* summary;
    } cases[] = {
        {Value(true), "TTTTTTTTTTTT", "M1-M12"},
        {Value("TTTNNTNNNTTT"), "TTTNNTNNNTTT", "M1-M3, M6, M10-M12"},
        {Value("NNNTTNNNNNNN"), "NNNTTNNNNNNN", "M4-M5"},
        {Value("NNNNNNNNNNNT"), "NNNNNNNNNNNT", "M12"},
        {Value("TtTNNNNNNNNN"), "TNTNNNNNNNNN", "M1, M3"},
        {Value(false), "NNNNNNNNNNNN", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.months);
        // A new chooser for each case keeps one value from influencing the next.
        auto c = chooser();
        send(Value(c), "ustawDana", k.value);
        EXPECT_EQ(letters(c->pobierzDana()), k.months);
        EXPECT_EQ(shown(c), k.summary);
    }
}

TEST_F(PrzyciskMiesiecyTest, AValueItDoesNotUnderstandChangesNoMonthButRefreshesTheSummary) {
    auto c = chooser();
    send(Value(c), "ustawDana", Value("TTTTTTNNNNNN"));
    // This makes the refresh visible. The summary still reads "M1-M6" at this point, and only a
    // redraw that leaves out month 2 can turn it into "M1, M3-M6".
    send(Value(c), "udostepnij", Value(2), Value(false));
    for (const Value& bad : {Value("TTT"), Value(7), Value()}) {
        SCOPED_TRACE(Var2Char(bad));
        send(Value(c), "ustawDana", bad);
        EXPECT_FALSE(c->lZmienionoMiesiace);
        EXPECT_EQ(letters(c->aMiesiac), "TTTTTTNNNNNN");
        EXPECT_EQ(shown(c), "M1, M3-M6");
    }
}

// Availability is a filter over the held choice. Month 3 disappears from the summary and from
// every returned form, while `aMiesiac` keeps it as chosen.
TEST_F(PrzyciskMiesiecyTest, UnavailableMonthsAreLeftOutButStillHeld) {
    auto c = chooser();
    send(Value(c), "ustawDana", Value("TTTTTTNNNNNN"));
    EXPECT_EQ(send(Value(c), "udostepnij", Value(3), Value(false)), Value(false));
    EXPECT_EQ(shown(c), "M1-M6") << "udostepnij alone leaves the summary";
    send(Value(c), "aktualizuj");
    EXPECT_EQ(shown(c), "M1-M2, M4-M6");
    EXPECT_EQ(send(Value(c), "pobierzDana", Value("C")), Value("TTNTTTNNNNNN"));
    // The two extra arguments replace T and N in the returned text. Month 3 gets the sign for not
    // chosen, although it is still held.
    EXPECT_EQ(send(Value(c), "pobierzDana", Value("C"), Value("X"), Value("-")), Value("XX-XXX------"));
    EXPECT_EQ(letters(c->pobierzDana()), "TTNTTTNNNNNN");
    EXPECT_TRUE(c->aMiesiac.asArray()->get(3).asLogical()) << "month 3 stays held";
    const Value out = c->pobierzDana();
    // `items()` counts from 0 and `get` from 1, so both lines concern month 1. Had `pobierzDana`
    // handed out the control's own array, this write would have cleared the held month.
    out.asArray()->items()[0] = Value(false);
    EXPECT_TRUE(c->aMiesiac.asArray()->get(1).asLogical()) << "the result is a copy";
}

TEST_F(PrzyciskMiesiecyTest, TheRestOfTheYearAndTheSameArrayChangedInPlace) {
    auto c = chooser();
    send(Value(c), "ustawDana", Value("TTNNNNNNNNNN"));
    // Sets month 10 and those after it, leaving the earlier ones as they were: months 1 and 2 stay
    // chosen beside 10 to 12. The later call with false from month 1 therefore clears the whole
    // year.
    send(Value(c), "ustawOdMiesiaca", Value(true), Value(10));
    EXPECT_EQ(letters(c->pobierzDana()), "TTNNNNNNNTTT");
    EXPECT_TRUE(c->lZmienionoMiesiace);
    send(Value(c), "ustawOdMiesiaca", Value(false), Value(1));
    EXPECT_EQ(letters(c->pobierzDana()), "NNNNNNNNNNNN");

    const Value mine(makeArray(std::vector<Value>(12, Value(false))));
    send(Value(c), "ustawDana", mine);
    // Index 4 is month 5. Passing the same array again leaves the change flag false, yet the
    // summary is drawn anew and shows the month, so a caller cannot rely on the flag after editing
    // an array in place.
    mine.asArray()->items()[4] = Value(true);
    send(Value(c), "ustawDana", mine);
    EXPECT_FALSE(c->lZmienionoMiesiace) << "the very array, changed in place, is no change";
    EXPECT_EQ(shown(c), "M5");
}

TEST_F(PrzyciskMiesiecyTest, ThePopUpHangsBelowTheButtonWithBoxesAndThreeButtons) {
    auto c = chooser();
    send(Value(c), "ustawDana", Value("TNNNNNNNNNNN"));
    gui.click(c);
    ASSERT_TRUE(c->oOkno.isObject());
    auto p = popup(c);
    EXPECT_FALSE(p->titleBar);
    EXPECT_EQ(p->border, 11);
    EXPECT_EQ(pairOf(send(c->oOkno, "currentSize")), Pair(200, 175));
    const Point button = PrawdziwaPozycja(Value(c));
    // Vertical positions grow upwards. The lower edge lies 155 below the button's, so with a
    // height of 175 the pop-up's top is level with the top of the 20 pixel high button. Its right
    // edge, at -177 + 200 = 23, lies 3 pixels beyond the button's.
    EXPECT_EQ(p->pos(), (Point{button.x - 177, button.y - 155}));
    EXPECT_TRUE(p->isVisible());
    ASSERT_TRUE(gui.focused());
    EXPECT_EQ(gui.focused()->topLevel(), std::static_pointer_cast<XbpWindow>(p));

    const auto b = boxes(c);
    ASSERT_EQ(b.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const Value& box = b[static_cast<std::size_t>(i - 1)];
        // Two columns of six, filled from the top down. Month 8 has (8 - 1) % 6 = 1, so it stands
        // at x 100 and y 150 - 30 = 120; month 6 ends the first column at y 0.
        EXPECT_EQ(pairOf(send(box, "currentPos")), Pair(i <= 6 ? 10 : 100, 150 - 30 * ((i - 1) % 6)));
        EXPECT_EQ(send(box, "pobierzDana"), Value(i == 1));
        EXPECT_EQ(send(get(box, "helpLink"), "getID"), Value(1509));
    }
    // The buttons are placed against the drawing area, which is smaller than the pop-up because of
    // the border, so its size is asked for instead of using 200 x 175. They stack downwards from
    // the top right corner in steps of 20.
    const auto [w, h] = pairOf(send(c->oOkno, "drawingAreaCurrentSize"));
    const auto k = buttons(c);
    ASSERT_EQ(k.size(), 3u);
    const struct {
        double y;
        int picture, help;
    } expected[] = {{h - 20, 26, 1512}, {h - 40, 101, 1581}, {h - 60, 102, 1580}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pairOf(send(k[i], "currentPos")), Pair(w - 20, expected[i].y));
        EXPECT_EQ(pairOf(send(k[i], "currentSize")), Pair(20, 20));
        EXPECT_EQ(pictureOf(get(k[i], "caption")), expected[i].picture);
        EXPECT_EQ(send(get(k[i], "helpLink"), "getID"), Value(expected[i].help));
    }

    const Value open = c->oOkno;
    // Opening again while the pop-up is there must keep the very same window. A second one would
    // replace `oOkno` and leave the first without its owner's reference.
    send(Value(c), "otworz");
    EXPECT_EQ(c->oOkno.asObject().get(), open.asObject().get()) << "a second press does nothing";
}

// Halves are rounded up in size: 177 x 1.5 = 265.5 becomes 266, 155 x 1.5 = 232.5 becomes 233, and
// the height 175 x 1.5 = 262.5 becomes 263. The width comes out even at 300.
TEST_F(PrzyciskMiesiecyTest, AtOneAndAHalfThePopUpsOffsetAndSizeScale) {
    screen(144);
    auto c = chooser();
    gui.click(c);
    auto p = popup(c);
    ASSERT_TRUE(p);
    const Point button = PrawdziwaPozycja(Value(c));
    EXPECT_EQ(p->pos(), (Point{button.x - 266, button.y - 233}));
    EXPECT_EQ(p->size(), (Size{300, 263}));
}

TEST_F(PrzyciskMiesiecyTest, CheckAllAndClearAllTouchOnlyAvailableMonths) {
    auto c = chooser();
    send(Value(c), "udostepnij", Value(4), Value(false));
    gui.click(c);
    const auto b = boxes(c);
    const auto k = buttons(c);
    EXPECT_FALSE(send(b[3], "isEnabled").toLogical(true));
    gui.click(windowOf(k[1]));
    // The marks are read from the boxes themselves, since the pop-up is still open and the choice
    // is taken over only when it closes. Month 4 stays N in both passes.
    std::string marks;
    for (const Value& box : b) marks += send(box, "pobierzDana").toLogical(false) ? 'T' : 'N';
    EXPECT_EQ(marks, "TTTNTTTTTTTT");
    gui.click(windowOf(k[2]));
    marks.clear();
    for (const Value& box : b) marks += send(box, "pobierzDana").toLogical(false) ? 'T' : 'N';
    EXPECT_EQ(marks, "NNNNNNNNNNNN");
}

TEST_F(PrzyciskMiesiecyTest, TheCallbackRunsOncePerChangedChoice) {
    auto c = chooser();
    gui.click(c);
    // Closing compares the boxes with the held choice, so a pop-up nobody touched closes without a
    // callback.
    gui.click(windowOf(buttons(c)[0]));
    EXPECT_TRUE(c->oOkno.isNil());
    EXPECT_TRUE(calls.empty()) << "opened and closed untouched";

    gui.click(c);
    ASSERT_TRUE(c->oOkno.isObject());
    // Month 8: the pop-up's thick border leaves the top row partly outside its drawing area.
    const Value theseBoxes(makeArray(boxes(c)));
    gui.click(windowOf(boxes(c)[7]));
    EXPECT_TRUE(send(boxes(c)[7], "pobierzDana").toLogical(false));
    gui.click(windowOf(buttons(c)[0]));
    // Lets the focus loss queued by destroying the pop-up arrive before the calls are counted;
    // otherwise a second callback could go unnoticed.
    gui.runUntilIdle();
    EXPECT_TRUE(c->oOkno.isNil());
    EXPECT_EQ(calls, std::vector<std::string>{"NNNNNNNTNNNN"}) << "once, after the close and its focus loss";
    EXPECT_EQ(shown(c), "M8");
    // A late second close request for the same pop-up, as the focus loss of the
    // destroyed pop-up would make it, reads nothing and calls nobody.
    send(Value(c), "zamknij", theseBoxes);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(shown(c), "M8");
}

// Opening the pop-up changes what happens to a held but unavailable month. Its box is shown
// unchecked, closing reads the boxes, and so month 3 is stored as not chosen. That differs from
// the value before, hence one callback although the user checked nothing.
TEST_F(PrzyciskMiesiecyTest, LosingTheFocusClosesAndTakesOverAnUnavailableChosenMonth) {
    auto c = chooser();
    send(Value(c), "ustawDana", Value("NNTNNNNNNNNN"));
    send(Value(c), "udostepnij", Value(3), Value(false));
    gui.click(c);
    const Value third = boxes(c)[2];
    EXPECT_FALSE(send(third, "pobierzDana").toLogical(true)) << "shown unchecked";
    EXPECT_FALSE(send(third, "isEnabled").toLogical(true)) << "and disabled";
    // A click on the dialog takes the focus from the pop-up, which closes it without its close
    // button.
    gui.click(dlg);
    gui.runUntilIdle();
    EXPECT_TRUE(c->oOkno.isNil()) << "the focus loss closed it";
    EXPECT_EQ(calls, std::vector<std::string>{"NNNNNNNNNNNN"});
    EXPECT_FALSE(c->aMiesiac.asArray()->get(3).asLogical()) << "stored as not chosen";
}

// The field is a separate control beside the button, so hiding or showing the chooser has to be
// passed on to it.
TEST_F(PrzyciskMiesiecyTest, HideAndShowTakeTheFieldWithTheButton) {
    auto c = chooser();
    send(Value(c), "hide");
    EXPECT_FALSE(send(c->oPole, "isVisible").toLogical(true));
    EXPECT_FALSE(c->isVisible());
    send(Value(c), "show");
    EXPECT_TRUE(send(c->oPole, "isVisible").toLogical(false));
    EXPECT_TRUE(c->isVisible());
}

}  // namespace
}  // namespace kad
