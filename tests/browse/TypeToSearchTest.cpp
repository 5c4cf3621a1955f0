// Type-to-search of the browse base: the keys that feed the typed text (and
// the key-ahead that turns a queued burst into one scan), paste, the yellow
// window over the sort column's heading with its picture and margins, its
// countdown (one period after the opening key, up to two after an extension,
// none in a paged browse), the table browse's Esc over SQLite, the countdown
// thread class by name, and a stress run of searches opened, extended and
// closed against Esc and destruction at random.
//
// The keys are handed to szukaj as the table browse's keyboard handler hands
// them (and, once, typed into a focused table browse); what else the queue
// holds is posted to the browse as real keystrokes.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "browse/ExtendedThread.h"
#include "browse/Pager.h"
#include "browse/ProstaPrzegladarka.h"
#include "controls/Rysunek.h"
#include "outside/sibling/SqlStatement.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/browse/SqlKlient.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {
namespace {

using Clock = std::chrono::steady_clock;

// Array elements count from 1, so this is the width of a {width, height} pair; a value that is no
// array gives 0.
double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber(0) : 0; }

// A browse that records what type-to-search asks of the concrete browse.
class SearchProbe : public XbpCustomBrowse {
public:
    // Registers the probe as a class that can be created by name. RefreshAll is replaced in the
    // class's method table, while scan, IsPaging and the others are replaced as C++ virtuals. The
    // replaced RefreshAll only counts, so no test over this probe re-reads its rows through it.
    static const ClassInfo& later() {
        return later::standIn<SearchProbe, XbpCustomBrowse>("SearchProbe", [](ClassBuilder<SearchProbe>& c) {
            c.method("RefreshAll", [](SearchProbe& p, Args&) {
                ++p.refreshes;
                return Value(p.self());
            });
        });
    }
    KAD_LATER_VIEW(SearchProbe)

    Value scan() override {
        // Stores the text as it stands at the moment of the call and seeks nothing, so the list
        // shows both how many scans ran and what each one would have looked for.
        scans.push_back(cScan.toText());
        return {};
    }
    Value IsPaging() override { return Value(paged); }
    Value zniszczOknoWyszukiwania(const Value& lRefresh) override {
        // Calls that find no window are left out, so closedOn holds one entry per real close. It
        // must be tested before the base method runs, because that method removes the window.
        if (oknoWyszukiwaniaValue.isObject()) {
            // The stress test checks which thread closes a window, so the list must stay
            // consistent even if the close came from another thread.
            std::lock_guard hold(lock);
            closedOn.push_back(ThreadID());
        }
        return XbpCustomBrowse::zniszczOknoWyszukiwania(lRefresh);
    }
    void keyboard(const Value& key, const Value& mp2) override {
        // Only keys that reach the browse as events are recorded here; those the key-ahead takes
        // out of the queue don't show up.
        keys.push_back(static_cast<int64_t>(key.toNumber(0)));
        XbpCustomBrowse::keyboard(key, mp2);
    }

    // Tells whether the window exists, not whether text is being collected: a search on a numeric
    // column keeps its text and still gives false.
    bool searching() const { return oknoWyszukiwaniaValue.isObject(); }
    Value window() const { return oknoWyszukiwaniaValue; }
    Value label() const { return szukajValue; }
    // Null when no countdown thread of this class has been set.
    std::shared_ptr<ExtendedThread> thread() const {
        return std::dynamic_pointer_cast<ExtendedThread>(oThread.asObject());
    }

    bool paged = false;
    int refreshes = 0;
    std::vector<std::string> scans;
    std::vector<int64_t> keys;
    std::mutex lock;
    std::vector<int> closedOn;
};

// Diagnostyka as the macro reaches it: the trace lines, kept.
class TraceDouble : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<TraceDouble>("Diagnostyka", [](ClassBuilder<TraceDouble>& c) {
            // Stands in for the real trace while a ScopedClass holds it. The lines live in a
            // function static that outlasts a test, so the test has to empty them before it
            // starts.
            c.classMethod("trace", [](const ClassInfo&, Args& a) {
                lines().push_back(arg(a, 0).toText());
                return Value();
            });
        });
    }
    KAD_LATER_VIEW(TraceDouble)
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
};

class TypeToSearchTest : public BrowseTest {
protected:
    // A short display period keeps the tests quick; those that measure time or test the threads
    // set their own.
    TypeToSearchTest() { set(opcje, "czasPokazywaniaOknaWyszukiwania", Value(0.2)); }
    // The clipboard is shared by the tests of the process, so text put there must not reach the
    // next paste.
    ~TypeToSearchTest() override { XbpClipboard::setText(std::nullopt); }

    // A probe over a table of 10 records with one text column of `width`, sorted by it.
    std::shared_ptr<SearchProbe> probe(int width = 200, const char* type = "C") {
        // The table is made once per test and shared by the probes that follow; the stress test
        // creates many of them.
        if (area == 0) area = table(10);
        if (!dlg) dlg = dialog({500, 400});
        const Value b = send(ClassObject("SearchProbe"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                             pairOf(480, 300));
        auto p = std::dynamic_pointer_cast<SearchProbe>(b.asObject());
        // The work area, the column, its type and the sort column are all set before create, so
        // the browse is complete when it is first built.
        p->WorkSpace = Value(area);
        send(b, "addColumn", Value(programColumn(field("NAZWA"), "Nazwa", width)));
        // The type letter decides whether a search opens a window: "C" does, "N" only collects the
        // text.
        p->colType->add(Value(type));
        p->nIndeks = 1;
        p->create();
        return p;
    }

    // Calls szukaj directly, so the key is fully handled on return and doesn't pass through the
    // event queue. Keys posted with queue wait there until szukaj looks ahead or the events are
    // run.
    static void key(const std::shared_ptr<XbpCustomBrowse>& b, const Value& k) {
        Args a{k};
        b->szukaj(a);
    }
    static void key(const std::shared_ptr<XbpCustomBrowse>& b, int64_t k) { key(b, Value(static_cast<double>(k))); }
    static void queue(const std::shared_ptr<XbpCustomBrowse>& b, int64_t k) {
        PostAppEvent(ev::Keyboard, Value(static_cast<double>(k)), Value(), Value(b));
    }

    // Runs the browse's events until `done`, giving the model up between rounds.
    bool until(const std::function<bool()>& done, double seconds = 5) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        // The condition is checked before the deadline, so one that already holds costs no wait.
        // With a condition that is always false, the tests use this as a pause that keeps events
        // running.
        while (!done()) {
            if (Clock::now() > end) return false;
            {
                // The countdown thread may need the model to finish, so it is released during the
                // sleep. The inner block ends before the events run, which takes it back in time.
                GuiRelease unlocked;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            gui.runUntilIdle();
        }
        return true;
    }
    // Seconds from `since` until the search window has closed.
    double closesAfter(const std::shared_ptr<SearchProbe>& b, Clock::time_point since) {
        // A window that stays open fails here after five seconds, and the time returned is then
        // only the length of the wait.
        EXPECT_TRUE(until([&] { return !b->searching(); }));
        return std::chrono::duration<double>(Clock::now() - since).count();
    }

    // Keeps the probe class registered by name for the life of the fixture.
    ScopedClass probeClass{SearchProbe::later()};
    int area = 0;
};

// Keys ---------------------------------------------------------------------------------

TEST_F(TypeToSearchTest, TheFirstKeyOpensTheWindowAndAQueuedBurstCostsOneScan) {
    ScopedClass trace{TraceDouble::later()};
    TraceDouble::lines().clear();
    auto b = probe();
    EXPECT_TRUE(b->cScan.isNil()) << "never searched";
    key(b, 'a');
    EXPECT_TRUE(b->searching());
    EXPECT_TRUE(send(Value(b), "WTrakcieWyszukiwania").toLogical(false));
    EXPECT_EQ(b->scans, std::vector<std::string>{"a"});
    EXPECT_EQ(get(b->label(), "caption"), Value("a"));
    gui.runUntilIdle();
    // c arrives while b is handled; an upper-case letter and a Polish one join
    // too, a cursor key ends the burst and stays for the grid.
    for (int64_t k : {int64_t('c'), int64_t('D'), int64_t(static_cast<unsigned char>("ł"_cp[0])), key::Down,
                      int64_t('e')})
        queue(b, k);
    // This key goes in directly and takes c, D and the Polish letter from the queue before
    // scanning once. The cursor key stops the look-ahead, so the e behind it isn't joined although
    // it is a letter.
    key(b, 'b');
    EXPECT_EQ(b->scans, (std::vector<std::string>{"a", "abcD" + "ł"_cp}));
    EXPECT_EQ(get(b->label(), "caption"), b->cScan);
    // One line for each of the three keys taken from the queue.
    EXPECT_EQ(TraceDouble::lines(), std::vector<std::string>(3, "quick keyboard handing search"));
    gui.runUntilIdle();
    EXPECT_EQ(b->keys, (std::vector<int64_t>{key::Down, 'e'})) << "what the key-ahead left reaches the browse";
    b->destroy();
}

TEST_F(TypeToSearchTest, BackspaceEnterAndScanningOnlyOnEnter) {
    auto b = probe();
    key(b, 'a');
    key(b, 'b');
    key(b, key::Backspace);
    EXPECT_EQ(b->cScan, Value("a"));
    key(b, key::Backspace);
    key(b, key::Backspace);
    EXPECT_EQ(b->cScan, Value("")) << "Backspace on an empty text changes nothing";
    EXPECT_TRUE(b->searching());
    key(b, key::Enter);
    // Each key scans, even a Backspace that has nothing to remove: a, ab, a, then an empty text
    // twice for the two further Backspaces, and once more for Enter.
    EXPECT_EQ(b->scans, (std::vector<std::string>{"a", "ab", "a", "", "", ""}));

    // With lScanOnEnterOnly the text changes and only Enter and Esc scan.
    b->scans.clear();
    b->lScanOnEnterOnly = true;
    key(b, 'x');
    key(b, 'y');
    key(b, key::Backspace);
    EXPECT_EQ(get(b->label(), "caption"), Value("x"));
    EXPECT_TRUE(b->scans.empty());
    key(b, key::Enter);
    key(b, key::Esc);
    // Typing x and y and removing y scans nothing; Enter scans the x that is left, and Esc scans
    // the emptied text.
    EXPECT_EQ(b->scans, (std::vector<std::string>{"x", ""}));
    EXPECT_FALSE(b->searching());
    EXPECT_TRUE(b->label().isNil()) << "the label goes with its window";
    // No search running: Esc and Backspace start nothing, Enter neither.
    for (int64_t k : {key::Esc, key::Backspace, key::Enter}) key(b, k);
    EXPECT_FALSE(b->searching());
    EXPECT_EQ(b->cScan, Value(""));
    b->destroy();
}

TEST_F(TypeToSearchTest, PasteAppendsOrStartsAndAnEmptyClipboardDoesNothing) {
    auto b = probe();
    XbpClipboard::setText("  ab\r\n");
    key(b, 'x');
    key(b, key::ctrl('v'));
    // The blanks and the line end around the pasted text are dropped, so only ab is appended.
    EXPECT_EQ(b->cScan, Value("xab"));
    key(b, key::ShiftIns);
    EXPECT_EQ(b->cScan, Value("xabab"));
    key(b, key::Esc);

    b->scans.clear();
    key(b, key::ShiftIns);
    EXPECT_TRUE(b->searching());
    EXPECT_EQ(b->cScan, Value("ab"));
    EXPECT_EQ(b->scans, std::vector<std::string>{"ab"});
    key(b, key::Esc);

    // No text, an empty text and one made only of blanks and line ends are treated alike: they
    // neither start a search nor change or scan a running one.
    for (std::optional<std::string> text : {std::optional<std::string>{}, std::optional<std::string>{""},
                                            std::optional<std::string>{" \r\n  "}}) {
        XbpClipboard::setText(text);
        b->scans.clear();
        key(b, key::ctrl('v'));
        EXPECT_FALSE(b->searching());
        EXPECT_TRUE(b->scans.empty());
        key(b, 'q');
        key(b, key::ctrl('v'));
        EXPECT_EQ(b->cScan, Value("q"));
        EXPECT_EQ(b->scans, std::vector<std::string>{"q"});
        key(b, key::Esc);
    }
    b->destroy();
}

TEST_F(TypeToSearchTest, ANumericSortColumnOpensNoWindowButKeepsAndScansTheText) {
    auto b = probe(200, "N");
    key(b, '1');
    key(b, '2');
    EXPECT_FALSE(b->searching());
    EXPECT_EQ(b->cScan, Value("12"));
    EXPECT_EQ(b->scans, (std::vector<std::string>{"1", "12"}));
    EXPECT_TRUE(b->thread()->active()) << "the countdown still runs";
    // A text (a stored position) starts a search as a key does.
    b->destroy();
    // The shared pointer keeps the object alive after destroy, so its thread can still be asked.
    EXPECT_FALSE(b->thread()->active()) << "destruction ends the countdown";
}

TEST_F(TypeToSearchTest, InADbfTableBrowseEscOrBackspaceWithNoSearchSeeksNothing) {
    table(10);
    // The fixture leaves the table open; it is closed so that the browse can open the file in an
    // area of its own.
    callFunction("DbCloseArea");
    dlg = dialog({500, 400});
    const Value bv = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                          pairOf(480, 300), Value((folder.path() / "t").string()));
    send(bv, "create");
    auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(bv.asObject());
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdListAdd", Value((folder.path() / "t_kod").string()));
    callFunction("OrdSetFocus", Value(1));
    // Standing on a record in the middle makes an unwanted seek visible, since a seek for an empty
    // text could move the cursor.
    callFunction("DbGoto", Value(4));
    int marked = 0;
    b->ItemMarkedSlot = block([&](Args&) { ++marked; });
    for (int64_t k : {key::Esc, key::Backspace}) key(b, k);
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(4));
    EXPECT_EQ(marked, 0);
    // A text key seeks: KOD of record 7 is 993.
    key(b, Value("993"));
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(7));
    b->destroy();
}

// The window ----------------------------------------------------------------------------

TEST_F(TypeToSearchTest, TheWindowClosesOnePeriodAfterTheOpeningKeyAndUpToTwoAfterAnExtension) {
    // A period long enough that a loaded machine's late wake-ups stay well
    // inside the margins.
    constexpr double period = 0.5, late = 0.3;
    set(opcje, "czasPokazywaniaOknaWyszukiwania", Value(period));
    auto b = probe();
    auto t0 = Clock::now();
    key(b, 'a');
    // The countdown takes its length from the option, in seconds.
    EXPECT_DOUBLE_EQ(b->thread()->nTimeout, period);
    const double plain = closesAfter(b, t0);
    EXPECT_GE(plain, period);
    EXPECT_LT(plain, period + late);
    EXPECT_EQ(b->cScan, Value(""));
    EXPECT_TRUE(b->label().isNil());

    // An extension a tenth into the first period: the window stays for that
    // period and the whole next one.
    key(b, 'a');
    // Nothing is awaited here; the pause only lets part of the first period pass.
    until([] { return false; }, 0.1);
    t0 = Clock::now();
    // The extension doesn't restart the countdown but adds a whole period after the current one.
    // With a key at 0 s, a period of 0.5 s and the extension at 0.1 s, the window closes at about
    // 1.0 s, or 0.9 s after t0, which lies between the bounds of 0.5 and 1.3 s.
    b->przedluzOknoWyszukiwania();
    const double extended = closesAfter(b, t0);
    EXPECT_GE(extended, period);
    EXPECT_LT(extended, 2 * period + late);
    // Nothing to extend once the window is closed.
    b->przedluzOknoWyszukiwania();
    // The cargo flag carries the request for another period; left raised with no window open, it
    // would prolong the next search.
    EXPECT_FALSE(b->thread()->cargo);
    b->destroy();
}

TEST_F(TypeToSearchTest, APagedBrowseKeepsItsWindowUntilEscThenRefreshesAndGetsABackspace) {
    auto b = probe();
    b->paged = true;
    key(b, 'a');
    // So long a period, in seconds, means that the window stays until the user ends the search.
    EXPECT_DOUBLE_EQ(b->thread()->nTimeout, 100000);
    until([] { return false; }, 0.4);
    EXPECT_TRUE(b->searching()) << "two periods of the option have passed";
    FocusManager::setFocus(b);
    // The events of the focus change are run before the recorded keys are cleared, so that only
    // keys from Esc are counted.
    gui.runUntilIdle();
    b->keys.clear();
    key(b, key::Esc);
    EXPECT_FALSE(b->searching());
    EXPECT_EQ(b->refreshes, 1);
    // The Backspace is posted and not called, so it arrives only once the events have run.
    ASSERT_TRUE(until([&] { return !b->keys.empty(); }));
    EXPECT_EQ(b->keys, std::vector<int64_t>{key::Backspace});

    // Without the focus no Backspace follows.
    FocusManager::setFocus(dlg);
    key(b, 'a');
    b->keys.clear();
    key(b, key::Esc);
    until([] { return false; }, 0.1);
    EXPECT_TRUE(b->keys.empty());
    // The end action stays what it was made: the browse's paging no longer counts.
    b->paged = false;
    key(b, 'a');
    EXPECT_DOUBLE_EQ(b->thread()->nTimeout, 100000);
    b->destroy();
}

TEST_F(TypeToSearchTest, TheYellowWindowSitsTwoScreenPixelsInsideTheHeadingAndHidesItsChildren) {
    // The picture depends on the room: at 90 logical pixels there is none, at 91 picture 5
    // appears, and a filtering browse shows 16 instead.
    struct Case {
        int dpi;
        int window;  // logical width of the search window
        bool filtering;
        int picture;  // 0: none
    } cases[] = {{96, 90, false, 0}, {96, 91, false, 5}, {96, 150, true, 16}, {144, 150, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.window) + " px");
        screenAt(c.dpi);
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pairOf(100, 100), pairOf(500, 300)};
        d->init(da);
        d->create();
        // The probe builds its browse in dlg, so the scalable dialog has to be stored there before
        // probe is called.
        dlg = d;
        const double f = c.dpi / 96.0;
        // Four pixels are added for the two-pixel margin on each side, then the width is scaled: a
        // window of 150 at 144 dpi needs a column of (150 + 4) * 1.5 = 231 screen pixels.
        auto b = probe(static_cast<int>(std::lround((c.window + 4) * f)));
        b->lFiltering = c.filtering;
        const Value heading = get(send(Value(b), "getColumn", Value(1)), "Heading");
        auto cells = std::dynamic_pointer_cast<XbpWindow>(heading.asObject());
        // A child placed in the heading beforehand, to see that it is hidden while the window
        // covers it and shown again afterwards.
        const Value mark = send(ClassObject("XbpStatic"), "new", heading, Value(), pairOf(1, 1), pairOf(4, 4));
        send(mark, "create");
        key(b, 'a');
        auto window = std::dynamic_pointer_cast<XbpStatic>(b->window().asObject());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->parentPart(), cells);
        EXPECT_EQ(window->pos().x, 2);
        EXPECT_EQ(window->pos().y, 2);
        EXPECT_EQ(window->size().w, cells->size().w - 4);
        EXPECT_EQ(window->size().h, cells->size().h - 4);
        // The margins are screen pixels and don't scale, so the logical width is exact only at 96
        // dpi. At 144 dpi, 231 - 4 = 227 screen pixels are about 151 logical ones, not 150.
        if (c.dpi == 96) {
            EXPECT_EQ(first(send(Value(window), "currentSize")), c.window);
        }
        EXPECT_EQ(window->presParam(4), Value(GraMakeRGBColor(255, 248, 72)));
        EXPECT_FALSE(send(mark, "isVisible").toLogical(true));
        int pictures = 0;
        for (const auto& child : window->children())
            if (auto picture = std::dynamic_pointer_cast<Rysunek>(child)) {
                ++pictures;
                EXPECT_EQ(picture->nResource, Value(c.picture));
            }
        EXPECT_EQ(pictures, c.picture ? 1 : 0);
        EXPECT_EQ(get(b->label(), "caption"), Value("a"));
        key(b, key::Esc);
        EXPECT_TRUE(send(mark, "isVisible").toLogical(false)) << "shown again after";
        // Only the mark is left, so the window has been removed from the heading and not just
        // hidden.
        EXPECT_EQ(cells->children().size(), 1u);
        b->destroy();
        d->destroy();
        // Cleared so that the next case can't pick up the destroyed dialog.
        dlg.reset();
    }
    forgetScreenScale();
}

// The threads ---------------------------------------------------------------------------

TEST_F(TypeToSearchTest, ExtendedThreadIsAClassByNameWithItsCountdownFlags) {
    const Value t = send(ClassObject("ExtendedThread"), "new", Value(3.0));
    EXPECT_TRUE(isDerivedFrom(t, Value("Thread")));
    auto e = std::dynamic_pointer_cast<ExtendedThread>(t.asObject());
    EXPECT_DOUBLE_EQ(e->nTimeout, 3.0);
    // Without an argument the countdown lasts 15 seconds.
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<ExtendedThread>(send(ClassObject("ExtendedThread"), "new").asObject())->nTimeout, 15);
    EXPECT_FALSE(e->terminated);
    EXPECT_TRUE(get(t, "interval").isNil()) << "one run per start";
    // Ending from its own end action waits for nothing.
    bool ended = false;
    // The end action runs on the countdown thread. If terminate waited for the thread there, it
    // would wait for itself and hang.
    e->setAtEndBlock(makeBlock([&](Args&) {
        send(t, "terminate");
        ended = true;
        return Value();
    }));
    const auto t0 = Clock::now();
    EXPECT_TRUE(send(t, "start").toLogical(false));
    EXPECT_TRUE(send(t, "active").toLogical(false));
    // With another period requested, terminate has to override the extension as well as the
    // running countdown.
    send(t, "cargo", Value(true));
    EXPECT_TRUE(e->cargo);
    {
        // Terminate waits for the thread here, and the end action may need the model, so the model
        // is given up for the length of the call.
        GuiRelease unlocked;
        send(t, "terminate");
    }
    // The countdown is 3 seconds, so less than one shows that terminate wakes the thread.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 1.0) << "not the whole countdown";
    EXPECT_FALSE(e->active());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(e->terminated);
}

TEST_F(TypeToSearchTest, AThousandSearchesAgainstEscAndDestructionNeverCloseOffTheGuiThread) {
    set(opcje, "czasPokazywaniaOknaWyszukiwania", Value(0.01));
    // The fixed seed repeats the same choices in each run; how they meet the countdown thread in
    // time still varies.
    std::mt19937 random(34);
    // Hides the fixture's gui in this test; until is a method and goes on using the fixture's own.
    const int gui = ThreadID();
    auto b = probe();
    int closes = 0;
    // Compares the thread of each recorded close with the GUI thread, adds the closes to the total
    // and empties the list, so none is counted twice.
    auto check = [&] {
        std::lock_guard hold(b->lock);
        for (int on : b->closedOn) EXPECT_EQ(on, gui);
        closes += static_cast<int>(b->closedOn.size());
        b->closedOn.clear();
    };
    for (int cycle = 0; cycle < 1000; ++cycle) {
        key(b, 'a' + static_cast<int>(random() % 26));
        switch (random() % 5) {
            case 0: key(b, key::Esc); break;
            case 1: b->przedluzOknoWyszukiwania(); break;
            case 2:
                // The records belong to the probe about to be replaced, so they are checked first.
                // A close made by destroy itself falls outside the count.
                check();
                b->destroy();
                b = probe();
                // The new probe has no search, so there is nothing to wait for.
                continue;
            case 3:
                // A key while the window of an ended countdown waits for its close.
                {
                    GuiRelease unlocked;
                    // Sleeping up to 2 ms without the model, against a period of 10 ms, lets the
                    // next key arrive at varying points of the countdown.
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
                }
                key(b, 'z');
                break;
            default: break;
        }
        ASSERT_TRUE(until([&] { return !b->searching(); })) << "cycle " << cycle;
        EXPECT_TRUE(b->label().isNil());
        EXPECT_EQ(b->cScan, Value(""));
        check();
    }
    b->destroy();
    // Makes sure the loop did real work: four of the five choices end by waiting for a close,
    // about 800 of the 1000 cycles.
    EXPECT_GT(closes, 500);
}

// The table browse's Esc over SQLite ------------------------------------------------------

// A table browse that records the positions it is asked to show and its scans.
class PositionProbe : public ProstaPrzegladarka {
public:
    static const ClassInfo& later() {
        return later::standIn<PositionProbe, ProstaPrzegladarka>("PositionProbe", [](ClassBuilder<PositionProbe>& c) {
            c.method("MaintainPosition", [](PositionProbe& p, Args& a) {
                // Records the requested position and then runs the real method, so the browse
                // still moves. The scan override below counts and forwards in the same way.
                p.positions.push_back(arg(a, 0));
                return p.ProstaPrzegladarka::MaintainPosition(arg(a, 0));
            });
        });
    }
    KAD_LATER_VIEW(PositionProbe)
    Value scan() override {
        ++scans;
        return ProstaPrzegladarka::scan();
    }
    std::vector<Value> positions;
    int scans = 0;
};

class TypeToSearchSqlTest : public TypeToSearchTest {
protected:
    std::shared_ptr<PositionProbe> open(int rows, bool paging, int minSeek = 0) {
        // The manager and its rows have to exist before the browse is created, since the browse is
        // given only the table name.
        sql.manager(paging, minSeek, rows);
        dlg = dialog({500, 400});
        const Value bv = send(ClassObject("PositionProbe"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                              pairOf(480, 300), Value("KLIENT"));
        send(bv, "create");
        auto b = std::dynamic_pointer_cast<PositionProbe>(bv.asObject());
        std::vector<Value> args{field("NAZWA"), Value(20), Value("Nazwa"), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        b->AddColumn(a);
        b->Indeksuj(Value(1), Value(false));
        if (minSeek) send(Value(b), "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
        // Replaces the opening placeholder with a real query, so the tests start from actual rows.
        b->RefreshAll();
        return b;
    }
    static int rowsShown(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        int n = 0;
        // Leaves the area past its last record; currentId needs a move back to a record before it
        // is called.
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++n;
        return n;
    }
    static Value currentId(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        return send(Publics::get("oSqlManager"), "getCurrentID");
    }

    ScopedClass positionClass{PositionProbe::later()};
    test::SqlKlient sql{folder.path()};
};

TEST_F(TypeToSearchSqlTest, EscInAPagedBrowseReQueriesWithoutTheSearchAndShowsTheRecordThatWasCurrent) {
    auto b = open(30, true);
    const int page = rowsShown(b);
    ASSERT_GT(page, 3);
    for (char c : std::string("125")) key(b, c);
    EXPECT_NE(b->cWhere.toText().find("LIKE '%125%'"), std::string::npos);
    EXPECT_EQ(rowsShown(b), 1);
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoTop");  // counting the rows left the area past its end
    // Read before Esc, while the found row is still the current record of the search result.
    const Value id = currentId(b);
    const int scans = b->scans;
    key(b, key::Esc);
    EXPECT_EQ(b->scans, scans) << "the table browse handled Esc itself";
    EXPECT_EQ(b->cWhere, Value(""));
    EXPECT_EQ(b->cScan, Value(""));
    EXPECT_FALSE(b->lSupressRefresh);
    EXPECT_EQ(b->positions, std::vector<Value>{id});
    // The page that holds the 25th row, with the cursor on it.
    EXPECT_EQ(id, Value(25));
    EXPECT_EQ(currentId(b), id);
    // Integer division rounded up gives the page of row 25: with 10 rows per page, (25 + 9) / 10 =
    // 3.
    EXPECT_EQ(get(b->oPager, "nStrona"), Value((25 + page - 1) / page));
    // The last page may be short: with 12 rows per page, row 25 is on page 3, which holds 30 - 24
    // = 6 rows.
    EXPECT_EQ(rowsShown(b), std::min(page, 30 - ((25 + page - 1) / page - 1) * page));
    b->destroy();
}

TEST_F(TypeToSearchSqlTest, WithTheMinimumRuleTheSameEscShowsNoRows) {
    auto b = open(30, true, 3);
    // No text counts as too short under a minimum of 3, so even the first refresh shows nothing.
    EXPECT_EQ(rowsShown(b), 0);
    for (char c : std::string("105")) key(b, c);
    EXPECT_EQ(rowsShown(b), 1);
    key(b, key::Esc);
    // Esc empties the text, which falls below the minimum again, so the condition that hides the
    // rows comes back.
    EXPECT_NE(b->cWhere.toText().find(SqlStatement::beginTag("PHANTOM")), std::string::npos);
    EXPECT_EQ(rowsShown(b), 0);
    b->destroy();
}

TEST_F(TypeToSearchSqlTest, EscInABrowseWithoutPagingClearsTheTextAndKeepsTheRowsOfTheLastSearch) {
    auto b = open(30, false);
    EXPECT_EQ(rowsShown(b), 30);
    key(b, '1');
    key(b, '3');
    const int found = rowsShown(b);
    EXPECT_EQ(found, 2) << "Klient 113 and Klient 130";
    key(b, key::Esc);
    EXPECT_EQ(b->cScan, Value(""));
    EXPECT_FALSE(send(Value(b), "WTrakcieWyszukiwania").toLogical(true));
    // Without paging Esc doesn't query again, so the area still holds the two rows found although
    // the text is already empty.
    EXPECT_EQ(rowsShown(b), found);
    EXPECT_EQ(b->positions.size(), 1u);
    b->RefreshAll();
    EXPECT_EQ(rowsShown(b), 30) << "the next refresh drops the search";
    b->destroy();
}

TEST_F(TypeToSearchSqlTest, KeysTypedIntoTheFocusedBrowseSearchAndEscEndsTheSearch) {
    auto b = open(30, false);
    FocusManager::setFocus(b);
    // The focus change must be complete before typing, because these keys travel through the event
    // queue to the focused browse and are not handed to szukaj by the test.
    gui.runUntilIdle();
    gui.type("13");
    EXPECT_TRUE(send(Value(b), "WTrakcieWyszukiwania").toLogical(false));
    EXPECT_EQ(b->cScan, Value("13"));
    EXPECT_EQ(rowsShown(b), 2);
    gui.press(key::Esc);
    EXPECT_FALSE(send(Value(b), "WTrakcieWyszukiwania").toLogical(true));
    EXPECT_EQ(b->cScan, Value(""));
    b->destroy();
}

}  // namespace
}  // namespace kad
