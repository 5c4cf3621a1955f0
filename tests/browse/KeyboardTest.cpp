// The table browse's keyboard: which keys reach type-to-search and which the
// grid, Space marking a record, Enter through the shortcut handler, the
// paging keys, and Ins, Ctrl+Ins, Del and Ctrl+A pressing the window's
// buttons by their captions; and the row walkers, the row count with its wait
// window, and the positions of a DBF browse.
#include <gtest/gtest.h>

#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "tests/browse/PagingFixture.h"

namespace kad {
namespace {

// SkrotyKlawiszowe:obsluz answers as told and keeps what it was given.
class Shortcuts : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Shortcuts>("SkrotyKlawiszowe", [](ClassBuilder<Shortcuts>& c) {
            c.classMethod("obsluz", [](const ClassInfo&, Args& a) {
                // Padding to three makes a[0] to a[2] readable however many arguments came, with
                // nil for those left out.
                a.resize(3);
                given().push_back({a[0], a[1], a[2]});
                return Value(answer());
            });
        });
    }
    KAD_LATER_VIEW(Shortcuts)
    static std::vector<std::vector<Value>>& given() {
        static std::vector<std::vector<Value>> g;
        return g;
    }
    static bool& answer() {
        static bool a = false;
        return a;
    }
};

// OknoOczekiwania: writes its opening text and its closing into the log.
class WaitWindow : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<WaitWindow>("OknoOczekiwania", [](ClassBuilder<WaitWindow>& c) {
            c.method("init", [](WaitWindow& w, Args& a) {
                log().push_back("open: " + arg(a, 0).toText());
                return Value(w.self());
            });
            c.method("destroy", [](WaitWindow&, Args&) {
                log().push_back("close");
                return Value();
            });
        });
    }
    KAD_LATER_VIEW(WaitWindow)
    static std::vector<std::string>& log() {
        // One log takes the opening, the closing and the messages of the row count test, so the
        // order among them can be checked.
        static std::vector<std::string> l;
        return l;
    }
};

// Keys are followed through three records: `searched` in the browse for type-to-search, toGrid for
// what the grid's keyboard receives, and selected for the grid's Enter. The blocks hold `this`, so
// the browse must not call them once the fixture is gone.
class KeyboardTest : public BrowseTest {
protected:
    KeyboardTest() {
        // Both are statics that outlive a test, so what the previous one left is cleared here.
        Shortcuts::given().clear();
        Shortcuts::answer() = false;
    }

    // A created recording browse over a fixture table of `records`, in `into`
    // (the dialog's area by default): NAZWA sorted by KOD's order (text), and
    // a number column.
    std::shared_ptr<RecordingBrowse> open(int records, Value into = {}, const std::string& name = "t") {
        table(records, {}, name);
        callFunction("DbCloseArea");
        if (!dlg) dlg = dialog({600, 520});
        if (into.isNil()) into = Value(dlg->area());
        auto b = std::make_shared<RecordingBrowse>();
        Args a{into, Value(), pairOf(0, 0), pairOf(560, 300), Value((folder.path() / name).string()), Value()};
        b->init(a);
        b->create();
        // OrdListAdd and OrdSetFocus work on the current area, so the browse's own must be
        // selected first.
        callFunction("DbSelectArea", b->WorkSpace);
        callFunction("OrdListAdd", Value((folder.path() / (name + "_kod")).string()));
        callFunction("OrdSetFocus", Value(1));
        column(b, {field("NAZWA"), Value(15), Value("Nazwa"), Value(), Value(), Value(1)});
        // A computed number column: record 3 shows 30. Next to the text column it gives the tests
        // a sort by 1, which can be searched, and a sort by 2, which cannot.
        column(b, {Value(makeBlock([](Args&) { return Value(callFunction("RecNo").toNumber() * 10); })), Value(6),
                   Value("Ilość"_cp), Value("N")});
        b->Indeksuj(Value(1), Value(false));
        b->keyboardSlot = Value(makeBlock([this](Args& k) {
            toGrid.push_back(arg(k, 0));
            return Value();
        }));
        b->ItemSelectedSlot = Value(makeBlock([this](Args&) {
            ++selected;
            return Value();
        }));
        // This comes after the order is in force, so the top is the order's first record, which is
        // the last one written: record 5 of 5.
        callFunction("DbGoTop");
        return b;
    }
    static void column(const std::shared_ptr<ProstaPrzegladarka>& b, std::vector<Value> args) {
        args.resize(8);
        Args a(args.begin(), args.end());
        b->AddColumn(a);
    }

    // A created push button under the browse's parent.
    std::shared_ptr<XbpWindow> button(const std::string& caption, int& pressed, int x = 10) {
        // `pressed` is captured by reference and counted when the button is activated, so it has
        // to outlive a press that is still queued.
        const Value v = send(ClassObject("ProstyPrzycisk"), "new", Value(dlg->area()), pairOf(x, 400), pairOf(60, 25),
                             Value(caption));
        set(v, "activate", Value(makeBlock([&pressed](Args&) {
                ++pressed;
                return Value();
            })));
        return std::dynamic_pointer_cast<XbpWindow>(v.asObject());
    }

    static Value press(const std::shared_ptr<ProstaPrzegladarka>& b, int64_t key) { return send(Value(b), "keyboard", Value(key)); }

    std::vector<Value> toGrid;
    int selected = 0;
    ScopedClass shortcuts_{Shortcuts::later()};
};

TEST_F(KeyboardTest, TypedCharactersReachTypeToSearchOnlyInABrowseSortedByText) {
    auto b = open(3);
    // The casts matter for the Polish letters: their bytes lie above 127 and would become negative
    // key codes where char is signed.
    const std::vector<int64_t> searchKeys = {'a', 'A', static_cast<unsigned char>("Ł"_cp[0]), static_cast<unsigned char>("ż"_cp[0]),
                                             '7', '?', '"', '\\', key::Backspace, key::Esc, key::ctrl('V'), key::ShiftIns};
    // 1 is the text column, 2 the number column and 0 no column. Only 1 searches, but the grid
    // gets the key in the three cases alike.
    struct Sort {
        int nIndeks;
        bool searches;
    } sorts[] = {{1, true}, {2, false}, {0, false}};
    for (const Sort& s : sorts) {
        SCOPED_TRACE(s.nIndeks);
        b->nIndeks = s.nIndeks;
        for (int64_t k : searchKeys) {
            b->searched.clear();
            toGrid.clear();
            press(b, k);
            EXPECT_EQ(b->searched, s.searches ? std::vector<Value>{Value(k)} : std::vector<Value>{}) << k;
            EXPECT_EQ(toGrid, std::vector<Value>{Value(k)}) << "and then the grid " << k;
        }
    }
    // Keys outside the search set never search.
    b->nIndeks = 1;
    b->searched.clear();
    for (int64_t k : {int64_t{'~'}, key::F2, key::Tab, int64_t{'`'}}) press(b, k);
    EXPECT_TRUE(b->searched.empty());
    b->destroy();
}

TEST_F(KeyboardTest, AKeyTypedIntoTheFocusedBrowseTakesTheSameRoad) {
    auto b = open(3);
    // Here the key comes in through the focus rather than as a `keyboard` message from the test,
    // so its delivery to the browse is tested as well.
    FocusManager::setFocus(b);
    gui.press('k');
    EXPECT_EQ(b->searched, std::vector<Value>{Value('k')});
    b->destroy();
}

TEST_F(KeyboardTest, SpaceExtendsASearchMarksInAMarkingWindowAndOtherwiseGoesToTheGrid) {
    later::LaterClasses doubles;
    ScopedClass marking(later::PlanZaznaczanie::later());
    const Value pv = send(ClassObject("PlanZaznaczanie"), "new", Value(), Value(), pairOf(50, 50), pairOf(616, 559));
    auto plan = std::dynamic_pointer_cast<later::PlanZaznaczanie>(pv.asObject());
    plan->border = 9;
    plan->create();
    dlg = dialog({600, 520});
    // The browse's parent is the marking window's area, and that is what makes Space mark. The
    // second browse below sits in a plain dialog and marks nothing.
    auto b = open(3, Value(plan->area()));

    // Text in cScan counts as a running search: Space then goes to the search and to the grid, and
    // no record is marked.
    b->cScan = Value("ab");
    press(b, key::Space);
    EXPECT_EQ(b->searched, std::vector<Value>{Value(32)}) << "a running search takes the blank";
    EXPECT_EQ(toGrid, std::vector<Value>{Value(32)});
    EXPECT_EQ(plan->toggled, 0);

    b->searched.clear();
    toGrid.clear();
    // An empty string and nil both mean that no search is running. Each toggles once, hence the 2,
    // and the browse answers itself to show that the key is used up.
    for (const Value& empty : {Value(""), Value()}) {
        b->cScan = empty;
        EXPECT_EQ(press(b, key::Space).asObject(), b);
    }
    EXPECT_EQ(plan->toggled, 2);
    EXPECT_TRUE(toGrid.empty()) << "the grid never sees it";
    EXPECT_TRUE(b->searched.empty());
    b->destroy();

    // In a window that does not mark, Space goes to the grid.
    auto other = open(3, {}, "u");
    other->cScan = Value("");
    press(other, key::Space);
    EXPECT_EQ(toGrid, std::vector<Value>{Value(32)});
    EXPECT_TRUE(other->searched.empty());
    other->destroy();
    plan->destroy();
}

TEST_F(KeyboardTest, EnterSearchesWhenOnlyEnterSearchesAndOtherwiseAsksTheShortcutsFirst) {
    auto b = open(3);
    // With this flag on and a text sort, Enter (13) goes to the search and stops there: neither
    // the shortcut handler nor the grid's selection is reached.
    b->lScanOnEnterOnly = true;
    press(b, key::Enter);
    gui.runUntilIdle();
    EXPECT_EQ(b->searched, std::vector<Value>{Value(13)});
    EXPECT_TRUE(Shortcuts::given().empty());
    EXPECT_EQ(selected, 0);

    // Not sorted by text: the shortcut handler, then the grid when it declines.
    b->searched.clear();
    // The flag is still on, but a sort by the number column is not searched, so Enter takes the
    // ordinary road: obsluz gets the key, nil and the browse, answers false, and the key goes on
    // to the grid.
    b->nIndeks = 2;
    press(b, key::Enter);
    gui.runUntilIdle();
    ASSERT_EQ(Shortcuts::given().size(), 1u);
    EXPECT_EQ(Shortcuts::given()[0][0], Value(13));
    EXPECT_TRUE(Shortcuts::given()[0][1].isNil());
    EXPECT_EQ(Shortcuts::given()[0][2].asObject(), b);
    EXPECT_EQ(selected, 1) << "the grid's Enter selects the current cell";
    EXPECT_TRUE(b->searched.empty());

    // Sorted by text again, but with the flag off, Enter goes to obsluz as well. Its true ends the
    // key's way there.
    b->lScanOnEnterOnly = false;
    b->nIndeks = 1;
    Shortcuts::answer() = true;
    press(b, key::Enter);
    gui.runUntilIdle();
    EXPECT_EQ(Shortcuts::given().size(), 2u);
    EXPECT_EQ(selected, 1) << "a shortcut that takes the key keeps it from the grid";
    EXPECT_TRUE(b->searched.empty()) << "Enter is no search key";
    b->destroy();
}

TEST_F(KeyboardTest, HomeAndEndReachTheGridOfABrowseWithoutPaging) {
    auto b = open(3);
    for (auto [k, pan] : {std::pair{key::Home, 3}, {key::End, 4}}) {
        // The queue is emptied first, so the next event is the one this key posted. Home pans with
        // 3 and End with 4.
        gui.runUntilIdle();
        press(b, k);
        const auto next = NextAppEvent();
        ASSERT_TRUE(next) << k;
        EXPECT_EQ(next->code, 1048982) << "the grid pans";
        EXPECT_EQ(next->mp1, Value(pan));
    }
    b->destroy();
}

TEST_F(KeyboardTest, AKeyBeforeCreateIsIgnored) {
    table(3);
    callFunction("DbCloseArea");
    dlg = dialog({600, 520});
    auto b = std::make_shared<RecordingBrowse>();
    Args a{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(560, 300), Value((folder.path() / "t").string()), Value()};
    b->init(a);
    // The sort is set by hand, so that the missing create is what keeps 'a' from being searched.
    b->nIndeks = 1;
    EXPECT_TRUE(press(b, 'a').isNil());
    EXPECT_TRUE(b->searched.empty());
    EXPECT_EQ(b->prolonged, 0);
    b->create();
    // Once created, every key extends the search window first.
    for (int64_t k : {int64_t{'a'}, key::Down, key::Ins, key::F2}) press(b, k);
    EXPECT_EQ(b->prolonged, 4);
    b->destroy();
}

// Button keys ------------------------------------------------------------------------

TEST_F(KeyboardTest, InsPressesTheFirstNowyOrDodajByItsTrimmedCaptionAndOnlyWhenThePressRunsLater) {
    auto b = open(3);
    int lower = 0, nowy = 0, dodaj = 0;
    button("nowy", lower, 10);
    // The trailing blank is trimmed before captions are compared, so "Nowy " matches. The button
    // "nowy" was made first and would win if case were ignored.
    button("Nowy ", nowy, 80);
    EXPECT_EQ(press(b, key::Ins).asObject(), b);
    EXPECT_EQ(nowy, 0) << "posted, not sent";
    gui.runUntilIdle();
    EXPECT_EQ(nowy, 1);
    EXPECT_EQ(lower, 0) << "case counts";

    // With Ctrl down Ins presses nothing, and is swallowed.
    gui.hold(key::CtrlKey);
    press(b, key::Ins);
    gui.release(key::CtrlKey);
    gui.runUntilIdle();
    EXPECT_EQ(nowy, 1);

    // The first that XbpFind gives wins: Dodaj, made before the second Nowy.
    for (auto& child : dlg->area()->children())
        if (child != std::static_pointer_cast<XbpPartHandler>(b)) child->destroy();
    button("Dodaj", dodaj, 10);
    button("Nowy", nowy, 80);
    press(b, key::Ins);
    gui.runUntilIdle();
    EXPECT_EQ(dodaj, 1);
    // Still the 1 from the first part: one Ins presses one button, not both that match.
    EXPECT_EQ(nowy, 1);
    EXPECT_TRUE(toGrid.empty());
    b->destroy();
}

TEST_F(KeyboardTest, CtrlInsDelAndCtrlAPressTheirButtonsAndADisabledButtonRunsNothing) {
    auto b = open(3);
    int klonuj = 0, usun = 0, zmien = 0;
    button("Klonuj", klonuj, 10);
    auto del = button("Usuń"_cp, usun, 80);
    button(" Z/O zmień"_cp, zmien, 150);

    // The key code alone is not enough: the browse also looks at whether Ctrl is held. Without it
    // the key is swallowed, as the empty toGrid shows further down.
    press(b, key::CtrlIns);
    gui.runUntilIdle();
    EXPECT_EQ(klonuj, 0) << "Ctrl must be down now";
    gui.hold(key::CtrlKey);
    press(b, key::CtrlIns);
    press(b, key::ctrl('A'));
    gui.release(key::CtrlKey);
    press(b, key::Del);
    gui.runUntilIdle();
    EXPECT_EQ(klonuj, 1);
    EXPECT_EQ(zmien, 1);
    EXPECT_EQ(usun, 1);
    EXPECT_TRUE(toGrid.empty());

    // Key 1 without Ctrl is the grid's.
    press(b, key::ctrl('A'));
    gui.runUntilIdle();
    EXPECT_EQ(zmien, 1);
    EXPECT_EQ(toGrid, std::vector<Value>{Value(1)});

    // A disabled button gets the event and runs nothing.
    del->disable();
    // Disabling may post events of its own, so the queue is emptied before Del. The event found
    // next is then the button's.
    gui.runUntilIdle();
    press(b, key::Del);
    const auto next = NextAppEvent();
    ASSERT_TRUE(next);
    // The browse posts the press without regard to the button being disabled; it is the button
    // that does nothing with it.
    EXPECT_EQ(next->code, 1048609);
    EXPECT_EQ(next->target, std::static_pointer_cast<Object>(del));
    gui.runUntilIdle();
    EXPECT_EQ(usun, 1);
    b->destroy();
}

TEST_F(KeyboardTest, ButtonKeysWithoutAMatchAreSwallowedButCtrlAGoesToTheGrid) {
    auto b = open(3);
    int other = 0;
    button("Zapisz", other);
    // Answering itself means that the browse has used up the key. CtrlIns is tried here without
    // Ctrl, and again below with Ctrl held and no "Klonuj" to find; toGrid then holds a single 1,
    // from Ctrl+A.
    for (int64_t k : {key::Ins, key::CtrlIns, key::Del}) EXPECT_EQ(press(b, k).asObject(), b) << k;
    gui.hold(key::CtrlKey);
    press(b, key::CtrlIns);
    press(b, key::ctrl('A'));
    gui.release(key::CtrlKey);
    gui.runUntilIdle();
    EXPECT_EQ(toGrid, std::vector<Value>{Value(1)});
    EXPECT_EQ(other, 0);
    b->destroy();
}

// Row walkers ------------------------------------------------------------------------

TEST_F(KeyboardTest, AnEmptyTableEndsAtItsStartAndIsWalkedNoTimes) {
    auto b = open(0);
    b->skoczNaPoczatek();
    // With no records the walk's start is also its end, so a loop from skoczNaPoczatek until
    // koniec runs its body zero times and needs no separate check for an empty table.
    EXPECT_EQ(b->koniec(), Value(true));
    int runs = 0;
    b->iterateRows(Value(makeBlock([&](Args&) {
        ++runs;
        return Value();
    })));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(b->iloscWierszy(), Value(0));
    b->destroy();
}

TEST_F(KeyboardTest, TheWalkersFollowTheOrderAndIterateRowsGivesBackRecordAndArea) {
    auto b = open(5);
    // This table's area becomes the current one, so the check in the loop below shows that the
    // walkers switch to the browse's area themselves.
    const int other = table(2, {}, "inny");
    std::vector<int> walked;
    for (b->skoczNaPoczatek(); !b->koniec().toLogical(); b->nastepnyWiersz()) {
        EXPECT_EQ(callFunction("Select"), b->WorkSpace) << "each walker selects the browse's area";
        walked.push_back(static_cast<int>(b->numerWiersza().toNumber()));
    }
    EXPECT_EQ(walked, (std::vector<int>{5, 4, 3, 2, 1})) << "the controlling order, position 1 the last record";
    // A known record to come back to: iterateRows walks from 5 to 1 and must then restore 3, as
    // well as the other area selected below.
    b->idzDo(Value(3));
    EXPECT_EQ(b->numerWiersza(), Value(3));

    callFunction("DbSelectArea", Value(other));
    std::vector<int> seen;
    b->iterateRows(Value(makeBlock([&](Args&) {
        EXPECT_EQ(callFunction("Select"), b->WorkSpace);
        seen.push_back(static_cast<int>(callFunction("RecNo").toNumber()));
        return Value();
    })));
    EXPECT_EQ(seen, walked);
    EXPECT_EQ(callFunction("Select"), Value(other));
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(3));
    b->destroy();
}

TEST_F(KeyboardTest, TheRowCountCountsEveryRecordButTheRecountOnlyTheVisitedOnes) {
    auto b = open(10);
    ScopedClass wait(WaitWindow::later());
    WaitWindow::log().clear();
    // Messages go into the wait window's own log, which shows that the result is announced while
    // the window is still open.
    setMessageHandler([](const MessageRecord& m) {
        WaitWindow::log().push_back("message: " + m.text);
        return Value();
    });
    callFunction("DbSelectArea", b->WorkSpace);
    // The filter lets through 2, 4, 6, 8 and 10, so 5 of the 10 records are walked. iloscWierszy
    // does not heed it and says 10, while the recount reports 5.
    callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(static_cast<long>(callFunction("RecNo").toNumber()) % 2 == 0); })),
                 Value("RECNO() % 2 = 0"));
    callFunction("DbGoto", Value(4));
    int walked = 0;
    b->iterateRows(Value(makeBlock([&](Args&) {
        ++walked;
        return Value();
    })));
    EXPECT_EQ(walked, 5);
    EXPECT_EQ(b->iloscWierszy(), Value(10)) << "an upper bound of the rows walked";
    b->przeliczIloscPozycji();
    // The handler is taken out at once, so that messages of later tests do not end up in this log.
    setMessageHandler(nullptr);
    EXPECT_EQ(WaitWindow::log(), (std::vector<std::string>{"open: Trwa przeliczanie ilości pozycji w tabeli"_cp,
                                                           "message: W tabeli znajduje się 5 pozycji."_cp, "close"}));
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(4));
    b->destroy();
}

// Positions of a DBF browse ----------------------------------------------------------

TEST_F(KeyboardTest, ADbfPositionIsTheRecordNumberAndAnEmptyOneOnlyRedraws) {
    auto b = open(6);
    int marked = 0;
    b->ItemMarkedSlot = Value(makeBlock([&](Args&) {
        ++marked;
        return Value();
    }));
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoto", Value(4));
    EXPECT_EQ(b->pozycja(), Value(4));
    // The browse is moved off record 4 and another area made current, so the next call has to find
    // the record in the browse's area and leave 20 selected.
    callFunction("DbGoto", Value(1));
    callFunction("DbSelectArea", Value(20));
    b->idzDoPozycji(Value(4));
    EXPECT_EQ(callFunction("Select"), Value(20));
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(4));
    EXPECT_EQ(marked, 1);
    // Nil, zero and an empty array count as empty positions. Record 4 stays, but the block runs
    // for the three of them: 1 + 3 = 4.
    for (const Value& empty : {Value(), Value(0), arr({})}) {
        b->idzDoPozycji(empty);
        callFunction("DbSelectArea", b->WorkSpace);
        EXPECT_EQ(callFunction("RecNo"), Value(4));
    }
    EXPECT_EQ(marked, 4) << "an empty position still calls the item-marked block";
    EXPECT_TRUE(b->searched.empty());

    // A nil start leaves the field nil. A real one is stored and the browse goes to it at once.
    b->pozycjaPoczatkowa(Value());
    EXPECT_TRUE(b->nPozycjaPoczatkowa.isNil());
    b->pozycjaPoczatkowa(Value(2));
    EXPECT_EQ(callFunction("RecNo"), Value(2));
    EXPECT_EQ(b->nPozycjaPoczatkowa, Value(2));
    b->destroy();
}

// Paging keys ---------------------------------------------------------------------------

class PagingKeysTest : public PagingTest {};

TEST_F(PagingKeysTest, PageKeysTurnThePagesOfAPagedBrowse) {
    // 50 rows at 20 a page make 3 pages, the last with 10.
    numbered(50);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    ASSERT_EQ(get(b->oPager, "nMaxStrona"), Value(3));
    // The cases build on one another, each starting from the page the one before reached: End 3,
    // PgUp 2, PgDn 3. The second PgDn stays at 3, and the last PgUp, after Home, stays at 1:
    // paging stops at both ends and does not wrap round.
    struct Case {
        int64_t key;
        int page;
    } cases[] = {{key::End, 3}, {key::PgUp, 2}, {key::PgDn, 3}, {key::PgDn, 3}, {key::Home, 1}, {key::PgUp, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(Value(b), "keyboard", Value(c.key)).asObject(), b);
        EXPECT_EQ(get(Value(b), "Page"), Value(c.page)) << c.key;
        EXPECT_EQ(rowsHeld(b), c.page == 3 ? 10 : 20);
    }
    b->destroy();
}

}  // namespace
}  // namespace kad
