// The date cell editor over an editable browse of dates: its value in the
// three parts, the write-back that stores only a real change and never an
// impossible date, enabling, the focus rules with the calendar, the letter
// keys against a fixed today, the moves from the edge parts, and the check
// when the focus leaves with the message boxes answered.
#include <memory>
#include <string>
#include <vector>

#include "arraybrowse/KomorkaDaty.h"
#include "fields/PolePojedyncze.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/text/Literal.h"
#include "tests/arraybrowse/EditableFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

// Drives the date editor through a real browse: the fixture's hook builds an editor whenever the
// browse opens a cell, and the tests fill its parts, move the focus or press keys, then read the
// cell, the message boxes and the editor's status. Two ways of ending run through the tests. A
// browse move or a direct destroy writes back without asking, while a focus that leaves for
// another control is checked first and may be held back. Expected dates depend on the fixture's
// clock, which stands at 20 May 2021, and message boxes must have their answers queued before the
// action that raises them.
constexpr int kYes = 6, kNo = 7;
using Texts = std::vector<std::string>;

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// Replaces the process-wide clock, date format and message handler for the length of one test. The
// clock and format found at the start are kept and put back; the message handler is reset to null.
class DateEditorTest : public EditableTest {
protected:
    DateEditorTest() {
        test::addIconPictures({test::picture::kDateButtons});
        // clock_ has an initialiser at its declaration, so it already exists when this body runs.
        previousClock_ = setCurrentClock(clock_);
        // The format decides how a date reads inside the question about the year, for example
        // 05/03/1899.
        previousFormat_ = SetDateFormat("dd/mm/yyyy");
        setMessageHandler(dialogMessageHandler);
    }
    ~DateEditorTest() override {
        setMessageHandler(nullptr);
        SetDateFormat(previousFormat_);
        setCurrentClock(previousClock_);
    }

    // An editable browse of `rows` (three cells a row) whose hook opens a date
    // editor, loads the cell when `load` says so, and lets a test set it up.
    std::shared_ptr<HostEditable> dates(const Value& rows, bool load = true,
                                        std::function<void(KomorkaDaty&)> setup = {}) {
        // This call also creates the dialog in win, so the outside field on the next line must
        // come after it. That field gives the focus somewhere to go that is not part of the
        // editor.
        auto b = editable(rows, false);
        other = part<XbpSLE>(win, {10, 10}, {100, 24});
        // The hook is stored in the browse, so it must not own it.
        std::weak_ptr<HostEditable> w = b;
        b->open = [this, w, load, setup](const Value& rc) {
            auto host = w.lock();
            auto e = std::make_shared<KomorkaDaty>();
            Args a{Value(host), rc};
            e->init(a);
            e->create();
            // Runs after create and before the cell is loaded, so blocks set here are in place for
            // the editor's whole use.
            if (setup) setup(*e);
            const std::size_t r = static_cast<std::size_t>(rc.asArray()->get(1).toNumber(0));
            const std::size_t c = static_cast<std::size_t>(rc.asArray()->get(2).toNumber(0));
            // When load is false the editor keeps the value it was created with, which is today's
            // date.
            if (load) e->UstawDana(host->aArray.asArray()->get(r).asArray()->get(c));
            e->ustawZwrot(Value(static_cast<double>(r)), Value(static_cast<double>(c)));
            // Keeps the editor object alive after it has ended, so that a test can still ask for
            // its status and value.
            editors.push_back(e);
            return Value(e);
        };
        // Focusing the browse opens the first editor, on row 1, column 1.
        focus(b);
        return b;
    }
    static Value dateRows(int n, Date d = ymd(2021, 3, 5)) {
        const ArrayRef a = makeArray();
        for (int i = 0; i < n; ++i) a->add(row({Value(d), Value(d), Value(d)}));
        return Value(a);
    }
    // Gives null when the open editor is of another class, hence the ASSERT_TRUE after most calls.
    static std::shared_ptr<KomorkaDaty> editor(const std::shared_ptr<HostEditable>& b) {
        return std::dynamic_pointer_cast<KomorkaDaty>(b->oXbp.asObject());
    }
    // Reads the raw text of the day, month and year, so blanks, leading zeros and impossible
    // values show as they stand.
    static Texts texts(const KomorkaDaty& e) {
        Texts out;
        for (int n = 1; n <= 3; ++n) out.push_back(e.part(n)->editBuffer().toText());
        return out;
    }
    // Puts the texts in directly, without keystrokes. It needs three entries: part numbers start
    // at 1 and the vector at 0.
    static void typed(const KomorkaDaty& e, const Texts& parts) {
        for (int n = 1; n <= 3; ++n) e.part(n)->setData(Value(parts[static_cast<std::size_t>(n - 1)]));
    }
    // Lists the boxes recorded since the test began, so a test with several cases has to skip the
    // earlier ones itself.
    Texts boxes() {
        Texts out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    // The moves are relative and count from row 1, column 1, so this suits a browse just made by
    // dates(). For row 4, column 1 it sends three downs and no right. The editor opened by the
    // focus is still on the old cell until itemMarked ends it and opens one on the new cell.
    void openAt(const std::shared_ptr<HostEditable>& b, int row, int col) {
        for (int i = 1; i < row; ++i) send(Value(b), "down");
        for (int i = 1; i < col; ++i) send(Value(b), "right");
        b->RefreshAll();
        send(Value(b), "itemMarked");
        gui.runUntilIdle();
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>(ymd(2021, 5, 20), 36000 * 100);
    std::shared_ptr<XbpSLE> other;

private:
    std::shared_ptr<Clock> previousClock_;
    std::string previousFormat_;
};

TEST_F(DateEditorTest, TheDateLivesInTheThreeParts) {
    auto b = dates(dateRows(1), false);
    auto e = editor(b);
    ASSERT_TRUE(e);
    // Nothing was loaded from the cell, so this is the clock's day and not the 5 March in the row.
    EXPECT_EQ(texts(*e), (Texts{"20", "05", "2021"}));
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(ymd(2021, 5, 20)));
    set(Value(e), "UstawDana", Value(Date()));
    EXPECT_EQ(texts(*e), (Texts{"", "", ""}));
    // An empty date and NIL differ: the first blanks the parts and reads back as an empty date,
    // while NIL, set next, brings today.
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(Date()));
    set(Value(e), "UstawDana", Value());
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(ymd(2021, 5, 20)));
    set(Value(e), "UstawDana", Value(ymd(2021, 3, 5)));
    EXPECT_EQ((std::vector<double>{e->number(1), e->number(2), e->number(3)}), (std::vector<double>{5, 3, 2021}));
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(ymd(2021, 3, 5)));
    // The parts own no separator labels between them: a paste into the day part
    // takes the day's share and the rest is dropped.
    XbpClipboard::setText(std::string("16032021"));
    set(Value(e), "UstawDana", Value(Date()));
    FocusManager::setFocus(e->part(1));
    gui.runUntilIdle();
    gui.press(key::ShiftIns);
    gui.runUntilIdle();
    EXPECT_EQ(texts(*e), (Texts{"16", "", ""}));
    // The paste drops what does not fit the day but leaves the clipboard's text whole.
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("16032021"));
    XbpClipboard::resetForTests();
}

TEST_F(DateEditorTest, TheCellTakesOnlyARealChangeAndNeverAnImpossibleDate) {
    struct Case {
        const char* what;
        Value cell;
        Texts parts;
        bool stored;
    };
    const Date d = ymd(2021, 3, 5);
    // The stored flag says whether the cell must take the editor's value. Empty against empty
    // leaves the cell as it was, so NIL is not turned into an empty date; a cell of another type
    // counts as a change; 31 February is dropped without touching the cell.
    const std::vector<Case> cases{
        {"empty cell, empty date", Value(), {"", "", ""}, false},
        {"empty text, empty date", Value(""), {"", "", ""}, false},
        {"the same date", Value(d), {"05", "03", "2021"}, false},
        {"a text cell", Value("x"), {"05", "03", "2021"}, true},
        {"a NIL cell", Value(), {"05", "03", "2021"}, true},
        {"another date", Value(ymd(2020, 1, 1)), {"05", "03", "2021"}, true},
        {"a date emptied", Value(d), {"", "", ""}, true},
        {"an impossible date", Value(d), {"31", "02", "2021"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Value rows = dateRows(1);
        // The cell must hold its case value before dates() is called, since the focus given there
        // already opens and loads the editor.
        rows.asArray()->get(1).asArray()->at(1) = c.cell;
        std::vector<std::string> order;
        auto b = dates(rows, true, [&order](KomorkaDaty& e) {
            e.bDestroy = Value(makeBlock([&order](Args&) {
                order.push_back("bDestroy");
                return Value();
            }));
        });
        b->upDate = block([&](Args&) { order.push_back("upDate"); });
        auto e = editor(b);
        ASSERT_TRUE(e);
        // Overwrites whatever the load put into the parts, so the outcome depends on the cell and
        // these texts alone.
        typed(*e, c.parts);
        send(Value(e), "destroy");
        // The second destroy must add nothing: the expected order below has bDestroy once and
        // upDate at most once.
        send(Value(e), "destroy");
        EXPECT_EQ(order, c.stored ? (Texts{"bDestroy", "upDate"}) : (Texts{"bDestroy"}));
        const Value now = at(b, 1, 1);
        // A stored value is compared with what the ended editor still returns; otherwise the cell
        // must equal its starting value.
        EXPECT_EQ(now, c.stored ? get(Value(e), "PobierzDana") : c.cell);
        win->destroy();
    }
}

TEST_F(DateEditorTest, DisablingNarrowsOnceAndEnablingRestoresAndLoadsToday) {
    auto b = dates(dateRows(1));
    auto e = editor(b);
    ASSERT_TRUE(e);
    const int wide = e->size().w;
    const int button = windowOf(e->Przycisk)->size().w;
    send(Value(e), "disable");
    // Disabling twice must take the button's width off once; a second subtraction would also leave
    // the editor too narrow after enabling.
    send(Value(e), "disable");
    EXPECT_EQ(e->size().w, wide - button);
    EXPECT_FALSE(windowOf(e->Przycisk)->isVisible());
    // With the day blank the parts no longer form a date, so enabling has to yield the clock's 20
    // May 2021 and not the 5 March loaded at first.
    e->part(1)->setData(Value(""));
    send(Value(e), "enable");
    EXPECT_EQ(e->size().w, wide);
    EXPECT_TRUE(windowOf(e->Przycisk)->isVisible());
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(ymd(2021, 5, 20)));
}

TEST_F(DateEditorTest, TheButtonAndTheCalendarCountAsTheEditorsFocus) {
    auto b = dates(dateRows(2));
    auto e = editor(b);
    ASSERT_TRUE(e);
    EXPECT_TRUE(FocusManager::hasFocus(*e->part(1)));
    FocusManager::setFocus(windowOf(e->Przycisk));
    gui.runUntilIdle();
    EXPECT_EQ(send(Value(e), "hasInputFocus"), Value(true));
    EXPECT_EQ(b->oXbp, Value(e)) << "moving to the button checks nothing";

    // Dismissed: the editor stays open.
    bool open = false;
    // Queued before the click so that it runs while the calendar is up. It records the focus state
    // and then dismisses the pop-up; open starts as false, so the check further on also proves
    // that the callback ran.
    gui.onIdle([&] {
        open = send(Value(e), "hasInputFocus").toLogical(false) && e->lHasInputFocus.toLogical(false);
        gui.click(win->area(), Point{300, 30});  // outside the pop-up, on no part
    });
    gui.click(windowOf(e->Przycisk));
    gui.runUntilIdle();
    EXPECT_TRUE(open);
    EXPECT_EQ(e->lHasInputFocus, Value(false));
    EXPECT_EQ(e->status(), 1);

    // Chosen: the editor ends and the date is in the cell at once.
    std::vector<Date> changed;
    e->dataZmieniona = block([&](Args& a) { changed.push_back(arg(a, 0).asDate()); });
    // Plays the user's choice: the calendar is found by class name among the desktop's children,
    // set to 15 June 2021 and ended with true, which this test expects to count as choosing.
    gui.onIdle([&] {
        for (const auto& w : Desktop::instance()->children())
            if (isDerivedFrom(Value(w), Value("Kalendarz"))) {
                send(Value(w), "zaladujMiesiac", Value(2021), Value(6), Value(15));
                send(Value(w), "destroy", Value(true));
            }
    });
    gui.click(windowOf(e->Przycisk));
    gui.runUntilIdle();
    EXPECT_EQ(e->status(), 0);
    EXPECT_EQ(at(b, 1, 1), Value(ymd(2021, 6, 15)));
    // Comparing the whole list shows that the change is reported once, with the new date.
    EXPECT_EQ(changed, std::vector<Date>{ymd(2021, 6, 15)});
}

TEST_F(DateEditorTest, LettersGiveDatesAroundTheEditorsDateOrToday) {
    struct Case {
        Date from;
        char letter;
        Date to;
    };
    // With today at 20 May 2021, d gives today, j and w step one day on and back, z and t a week.
    // The letters p and o give the first and last day of May although the editor stands in March,
    // so they follow today's month. The steps cross month ends and a leap day: 1 March 2024 less
    // one day is 29 February. An empty date stays empty under j.
    const std::vector<Case> cases{
        {ymd(2021, 1, 31), 'd', ymd(2021, 5, 20)}, {ymd(2021, 1, 31), 'D', ymd(2021, 5, 20)},
        {ymd(2021, 1, 31), 'j', ymd(2021, 2, 1)},  {ymd(2021, 3, 3), 't', ymd(2021, 2, 24)},
        {ymd(2024, 3, 1), 'w', ymd(2024, 2, 29)},  {ymd(2021, 3, 3), 'z', ymd(2021, 3, 10)},
        {ymd(2021, 3, 3), 'o', ymd(2021, 5, 31)},  {ymd(2021, 3, 3), 'p', ymd(2021, 5, 1)},
        {ymd(2021, 3, 3), 's', ymd(2021, 1, 1)},   {ymd(2021, 3, 3), 'k', ymd(2021, 12, 31)},
        {Date(), 'j', Date()},
    };
    auto b = dates(dateRows(1));
    auto e = editor(b);
    ASSERT_TRUE(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        set(Value(e), "UstawDana", Value(c.from));
        gui.press(c.letter);
        gui.runUntilIdle();
        EXPECT_EQ(get(Value(e), "PobierzDana"), Value(c.to));
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DateEditorTest, ShiftTabInTheDayPartStepsOffTheEditorOnce) {
    auto b = dates(dateRows(1));
    auto e = editor(b);
    ASSERT_TRUE(e);
    ASSERT_TRUE(FocusManager::hasFocus(*e->part(1)));
    gui.press(key::ShiftTab);
    // Read before the queue is drained: the key press itself sets the flag, and the focus moves
    // only afterwards.
    EXPECT_EQ(e->lIgnoreSetInputFocus, Value(true));
    gui.runUntilIdle();
    EXPECT_FALSE(FocusManager::hasFocus(*e->part(1))) << "the focus went back out of the editor";

    // The arrival the flag is for is used up, and the next one goes to the day part again.
    auto next = editor(dates(dateRows(1)));
    ASSERT_TRUE(next);
    FocusManager::setFocus(next->part(2));
    gui.runUntilIdle();
    // Sets the flag by hand to test its use alone. The first setInputFocus clears it and leaves
    // the focus in the month part; the second finds it cleared and goes to the day part.
    next->lIgnoreSetInputFocus = Value(true);
    next->setInputFocus();
    EXPECT_EQ(next->lIgnoreSetInputFocus, Value(false));
    gui.runUntilIdle();
    EXPECT_TRUE(FocusManager::hasFocus(*next->part(2)));
    next->setInputFocus();
    gui.runUntilIdle();
    EXPECT_TRUE(FocusManager::hasFocus(*next->part(1)));
}

TEST_F(DateEditorTest, ACorrectedDateIsAcceptedAtTheNextLeave) {
    auto b = dates(dateRows(1));
    auto e = editor(b);
    ASSERT_TRUE(e);
    typed(*e, {"31", "02", "2021"});
    gui.answerMessageBox(kYes);
    gui.click(other);
    gui.runUntilIdle();
    // The first leave is refused: the editor is still open, now holding 28 February, with the
    // focus back in the day part.
    ASSERT_EQ(e->status(), 1);
    EXPECT_TRUE(FocusManager::hasFocus(*e->part(1)));
    clock_->advance(100);  // a second click, not a double click
    gui.click(other);
    gui.runUntilIdle();
    EXPECT_EQ(e->status(), 0);
    EXPECT_EQ(at(b, 1, 1), Value(ymd(2021, 2, 28)));
    // One box for two leaves shows that the corrected date passed the second check without a
    // question.
    EXPECT_EQ(boxes(), Texts{"Nieprawidłowa data"_cp});
}

TEST_F(DateEditorTest, OnlyTheEdgePartsMoveTheEditor) {
    using Cell = std::pair<double, int>;
    struct Step {
        const char* what;
        Cell from;
        int part;
        int64_t key;
        Cell to;
    };
    // Rows run from 1 to 5 and columns from 1 to 3. Left from row 4, column 1 wraps to row 3,
    // column 3, and Right from row 3, column 3 to row 4, column 1, but the first and last cells do
    // not wrap. Up and Down leave the browse where it is, whichever part has the focus.
    const std::vector<Step> steps{
        {"Left in the day part, first cell", {1, 1}, 1, key::Left, {1, 1}},
        {"Left in the day part, row 4 column 1", {4, 1}, 1, key::Left, {3, 3}},
        {"Left in the month part", {2, 2}, 2, key::Left, {2, 2}},
        {"Right in the year part, last cell", {5, 3}, 3, key::Right, {5, 3}},
        {"Right in the year part, row 3 last column", {3, 3}, 3, key::Right, {4, 1}},
        {"Enter in the year part, last cell", {5, 3}, 3, key::Enter, {5, 3}},
        {"Enter in the year part, row 2", {2, 2}, 3, key::Enter, {2, 3}},
        {"Right in the day part", {2, 2}, 1, key::Right, {2, 2}},
        {"Page Down on the last row", {5, 2}, 2, key::PgDn, {5, 2}},
        {"Page Up from row 5", {5, 2}, 1, key::PgUp, {1, 2}},
        {"Up", {3, 2}, 1, key::Up, {3, 2}},
        {"Down", {3, 2}, 3, key::Down, {3, 2}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        auto b = dates(dateRows(5));
        openAt(b, static_cast<int>(s.from.first), s.from.second);
        auto e = editor(b);
        ASSERT_TRUE(e);
        auto p = e->part(s.part);
        FocusManager::setFocus(p);
        gui.runUntilIdle();
        // Caret positions start at 1, so the end lies one past the length: 5 for "2021", 3 for
        // "05".
        const long end = static_cast<long>(p->editBuffer().toText().size()) + 1;
        const long at = s.key == key::Left ? 1 : end;
        // Equal start and end place the caret without a selection. At the part's outer edge the
        // arrow has no text left to cross, so one press shows whether the part passes it on to the
        // browse.
        p->setMarked(Value(makeArray({Value(static_cast<double>(at)), Value(static_cast<double>(at))})));
        gui.press(s.key);
        gui.runUntilIdle();
        EXPECT_EQ(where(b), s.to);
        // A move must bring a new editor, and a key that moves nothing must keep this same one
        // open.
        EXPECT_EQ(b->oXbp == Value(e), s.from == s.to);
        win->destroy();
    }
}

TEST_F(DateEditorTest, LeavingChecksTheDateCorrectsItAndAsksAboutTheYear) {
    const std::string wrongYear = "Wprowadzona data "_cp;
    struct Case {
        const char* what;
        Texts typed;
        std::vector<int> answers;
        Texts shown;     // message boxes
        Texts after;     // the parts afterwards
        bool ended;
        int focusPart;   // where the focus is when the editor stays, 0 when elsewhere
    };
    const std::string invalid = "Nieprawidłowa data"_cp;
    const std::string asks1899 = wrongYear + "05/03/1899 wydaje się nieprawidłowa. Czy chcesz ją poprawić?"_cp;
    const std::string asks2032 = wrongYear + "05/03/2032 wydaje się nieprawidłowa. Czy chcesz ją poprawić?"_cp;
    // Each wrong part is brought to the nearest possible value: day 31 in February becomes 28, day
    // 0 becomes 1, month 13 becomes 12 and a blank month 1. The year limits are inclusive: 1900
    // and 2031, today's year plus 10, pass without a question, while 1899 and 2032 ask. Yes keeps
    // the editor open in the year part with the date unchanged; No accepts it.
    const std::vector<Case> cases{
        {"31 February", {"31", "02", "2021"}, {kYes}, {invalid}, {"28", "02", "2021"}, false, 1},
        {"0/13", {"0", "13", "2021"}, {kYes}, {invalid}, {"01", "12", "2021"}, false, 1},
        {"blank month", {"15", "", "2021"}, {kYes}, {invalid}, {"15", "01", "2021"}, false, 1},
        {"all blank", {"", "", ""}, {}, {}, {"", "", ""}, false, 0},
        {"1899, yes", {"05", "03", "1899"}, {kYes}, {asks1899}, {"05", "03", "1899"}, false, 3},
        {"1900", {"05", "03", "1900"}, {}, {}, {"05", "03", "1900"}, true, 0},
        {"this year + 10", {"05", "03", "2031"}, {}, {}, {"05", "03", "2031"}, true, 0},
        {"this year + 11, no", {"05", "03", "2032"}, {kNo}, {asks2032}, {"05", "03", "2032"}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui.script().messageBoxes();
        // The record of boxes grows across the cases, so the count taken here marks where this
        // case's own boxes begin.
        const std::size_t before = gui.script().messageBoxes().size();
        auto b = dates(dateRows(1));
        auto e = editor(b);
        ASSERT_TRUE(e);
        typed(*e, c.typed);
        // The answers go in before the click, because the box appears while the click's events are
        // being handled.
        for (int a : c.answers) gui.answerMessageBox(a);
        gui.click(other);
        gui.runUntilIdle();
        Texts shown;
        const auto all = boxes();
        for (std::size_t i = before; i < all.size(); ++i) shown.push_back(all[i]);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(texts(*e), c.after);
        EXPECT_EQ(e->status() != 1, c.ended);
        // Zero skips the focus check, which covers both the ended editors and the all-blank one
        // that stays open.
        if (c.focusPart != 0) {
            EXPECT_TRUE(FocusManager::hasFocus(*e->part(c.focusPart)));
        }
        win->destroy();
    }
}

TEST_F(DateEditorTest, AnAcceptedLeaveEndsThenReportsAChange) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        Texts order;
        auto b = dates(dateRows(1), true, [&order](KomorkaDaty& e) {
            e.dataZmieniona = Value(makeBlock([&order](Args&) {
                order.push_back("dataZmieniona");
                return Value();
            }));
        });
        auto e = editor(b);
        ASSERT_TRUE(e);
        b->upDate = block([&](Args&) { order.push_back("upDate"); });
        // Tabbing between the parts checks nothing.
        gui.press(key::Tab);
        gui.runUntilIdle();
        EXPECT_TRUE(FocusManager::hasFocus(*e->part(2)));
        // The focus is in the month part after Tab, so the typed text turns 5 March into 5 April.
        if (change) gui.type("04");
        gui.click(other);
        gui.runUntilIdle();
        EXPECT_EQ(e->status(), 0);
        // upDate comes first: the cell is already written when dataZmieniona is called. Without a
        // change neither block runs.
        EXPECT_EQ(order, change ? (Texts{"upDate", "dataZmieniona"}) : Texts{});
        EXPECT_EQ(at(b, 1, 1), Value(change ? ymd(2021, 4, 5) : ymd(2021, 3, 5)));
        win->destroy();
    }
}

TEST_F(DateEditorTest, AnImpossibleDateEndedByAMoveKeepsTheCellsDate) {
    auto b = dates(dateRows(5));
    auto e = editor(b);
    ASSERT_TRUE(e);
    typed(*e, {"31", "02", "2021"});
    // Page Down ends the editor through the browse, so no question is asked; the impossible date
    // is dropped and row 1 keeps 5 March.
    gui.press(key::PgDn);
    gui.runUntilIdle();
    EXPECT_NE(b->oXbp, Value(e));
    EXPECT_EQ(at(b, 1, 1), Value(ymd(2021, 3, 5)));
    EXPECT_TRUE(boxes().empty());

    auto next = editor(b);
    ASSERT_TRUE(next);
    typed(*next, {"31", "02", "2021"});
    // Repeats the case with itemMarked as the ending. The row is then read from nPos, because Page
    // Down has moved the browse off row 1.
    send(Value(b), "itemMarked");
    gui.runUntilIdle();
    EXPECT_EQ(at(b, static_cast<int>(b->nPos.toNumber(0)), 1), Value(ymd(2021, 3, 5)));
}

TEST_F(DateEditorTest, AnOpenDateEditorPaintsItsPartsAndButtonOverTheCell) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        auto b = dates(dateRows(3));
        openAt(b, 2, 2);
        ASSERT_TRUE(editor(b));
        const pictures::Pixels pic = pictures::expectPainted(win, "date-editor-" + std::to_string(dpi));
        // Over the cell of row 2, column 2: the day, month and year each inked
        // in its own place, left to right.
        const pictures::Box cell = pictures::cellBoxOf(*win, *b, 2, 2);
        EXPECT_TRUE(pictures::within(pictures::boxOf(*win, *editor(b)), cell, 1));
        // Starting at the cell's left edge and moving on to each part's right edge proves that the
        // parts neither overlap nor change order.
        int lastRight = cell.x;
        for (int n = 1; n <= 3; ++n) {
            const pictures::Box part = pictures::boxOf(*win, *editor(b)->part(n));
            EXPECT_TRUE(pictures::within(part, cell, 1)) << n;
            EXPECT_TRUE(pictures::hasInk(pic, part.inset(2), 3)) << n;
            EXPECT_GE(part.x, lastRight) << n;
            lastRight = part.right();
        }
        win->destroy();
        // The scale is reset inside the loop, after the dialog is gone, since this fixture has no
        // tear-down of its own for it.
        forgetScreenScale();
    }
}

}  // namespace
}  // namespace kad
