// The record edit window: how it opens (and when it does not), its buttons,
// the record section's name, moving between records, the focus, and the
// order of hooks and callbacks behind OK and Cancel.
#include <gtest/gtest.h>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/Literal.h"
#include "tests/editors/EditorFixture.h"

namespace kad::test {

KAD_REGISTER(TestoweOknoEdycji, "TestoweOknoEdycji") {
    c.parents<OknoEdycji>().method("init", [](TestoweOknoEdycji& w, Args& a) { return w.init(a); });
}

namespace {

using OknoEdycjiTest = EditorFixture;

// One key section serves the whole table, whatever key is typed, while the record section below
// carries the key of one record. Two windows on different records would therefore meet at the
// first name but not at the second.
std::string sekcjaKlucza() { return "Edycja klucza głównego tabeli \"KONTR\""_cp; }
std::string sekcjaRekordu(const std::string& key) { return "Edycja rekordu \"" + key + "\" tabeli \"KONTR\""; }

Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

// Diagnostyka:trace keeps the lines.
class Slad : public virtual Object {
public:
    // Describes a class registered as Diagnostyka whose trace method appends the text of its first
    // argument to lines(). A test has to hold a ScopedClass on it while the windows open for the
    // lines to be collected.
    static const ClassInfo& later() {
        return later::standIn<Slad>("Diagnostyka", [](ClassBuilder<Slad>& c) {
            c.classMethod("trace", [](const ClassInfo&, Args& a) { lines().push_back(arg(a, 0).toText()); });
        });
    }
    KAD_LATER_VIEW(Slad)
    static std::vector<std::string>& lines() {
        // The list is static, so it outlives a single window and a single test. Whoever checks it
        // must clear it first, or lines of an earlier opening would be counted too.
        static std::vector<std::string> l;
        return l;
    }
};

// The keys ascend with the record numbers, so record 2 is ABC in either order. Tests also rely on
// AB being free while it is a prefix of ABC, and on AD being taken by record 3.
const std::vector<std::pair<std::string, std::string>> kRows = {
    {"AA", "Pierwszy"}, {"ABC", "Drugi"}, {"AD", "Trzeci"}};

TEST_F(OknoEdycjiTest, ANewRecordsButtonsAreCentredAndCancelCanGo) {
    const int area = table(kRows);
    auto w = open(area, 0);
    ASSERT_EQ(w->status(), 1);
    EXPECT_TRUE(w->isVisible());
    const ArrayRef b = w->Przycisk.asArray();
    ASSERT_EQ(b->size(), 2u);
    const double width = w->drawingAreaCurrentSize().asArray()->get(1).asNumber();
    EXPECT_EQ(width, 304);
    EXPECT_TRUE(ACompare(send(b->get(1), "currentSize"), pair(100, 25)));
    // Two buttons of 100 with a gap of 10 make a row of 210. Centred in 304 that leaves (304 -
    // 210) / 2 = 47 at the left, and the second button starts at 47 + 110 = 157.
    EXPECT_TRUE(ACompare(send(b->get(1), "currentPos"), pair(47, 10)));
    EXPECT_TRUE(ACompare(send(b->get(2), "currentPos"), pair(157, 10)));
    EXPECT_TRUE(w->aPrzyciskiPoruszania.isEmpty());
    EXPECT_TRUE(w->oWprowadzKolejny.isEmpty());
    EXPECT_TRUE(w->cSekcjaRekordu.isEmpty());
    // With Cancel gone the remaining button is centred anew: (304 - 100) / 2 = 102. The second
    // call below must find nothing left to remove, so it neither drops OK nor shifts it.
    send(Value(w), "wylaczPrzyciskAnuluj");
    ASSERT_EQ(w->Przycisk.asArray()->size(), 1u);
    EXPECT_TRUE(ACompare(send(w->Przycisk.asArray()->get(1), "currentPos"), pair(102, 10)));
    send(Value(w), "wylaczPrzyciskAnuluj");
    EXPECT_EQ(w->Przycisk.asArray()->size(), 1u);
    EXPECT_TRUE(ACompare(send(w->Przycisk.asArray()->get(1), "currentPos"), pair(102, 10)));
}

TEST_F(OknoEdycjiTest, TheBottomLeftControlsFollowTheMode) {
    const int area = table(kRows);
    // The hook has to be in place before open, because the choice of bottom left controls is made
    // while the window is built. Record 0 means a new record, which gets the checkbox in place of
    // the four navigation buttons.
    ustawienia().tworz = [](OknoEdycji& w) { w.MoznaWprowadzicKolejny = true; };
    auto nowy = open(area, 0);
    EXPECT_TRUE(nowy->oWprowadzKolejny.isObject());
    EXPECT_EQ(get(nowy->oWprowadzKolejny, "caption").toText(), "Wprowadź kolejny"_cp);
    EXPECT_TRUE(nowy->aPrzyciskiPoruszania.isEmpty());
    nowy->destroy();
    auto istniejacy = open(area, 2);
    EXPECT_TRUE(istniejacy->oWprowadzKolejny.isEmpty());
    ASSERT_TRUE(istniejacy->aPrzyciskiPoruszania.isArray());
    EXPECT_EQ(istniejacy->aPrzyciskiPoruszania.asArray()->size(), 4u);
    EXPECT_TRUE(ACompare(send(istniejacy->aPrzyciskiPoruszania.asArray()->get(4), "currentPos"), pair(85, 10)));
    istniejacy->destroy();
    ustawienia().tworz = [](OknoEdycji& w) { w.Poruszanie = false; };
    auto bez = open(area, 2);
    EXPECT_TRUE(bez->aPrzyciskiPoruszania.isEmpty());
}

// OK and Cancel stay centred while they clear the navigation buttons (which
// end at 110) by 10; in a narrower window they start at 120, and a window too
// narrow for the whole row (buttons, OK, Cancel, the help button) widens.
TEST_F(OknoEdycjiTest, ANarrowWindowKeepsOkClearOfTheNavigationButtons) {
    const int area = table(kRows);
    struct Case {
        // The drawing area is 16 narrower than the window. For 476 it is 460 and the centred row
        // starts at (460 - 210) / 2 = 125, clear of 120. For 416 it is 400, centring would give
        // 95, so 120 wins. For 320 it would be 304, but 120 + 210 plus 45 for the help button and
        // its margins needs 375, so the window widens.
        double outer, area, ok;
    } const cases[] = {{476, 460, 125}, {416, 400, 120}, {320, 375, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outer);
        // The hook keeps a reference to the loop's case. That holds because open runs it within
        // the same pass and it is replaced before the next one, and again after the loop.
        ustawienia().tworz = [&c](OknoEdycji& w) { w.Rozmiar = pairOf(c.outer, 140); };
        auto w = open(area, 2);
        ASSERT_EQ(w->status(), 1);
        EXPECT_EQ(w->drawingAreaCurrentSize().asArray()->get(1).asNumber(), c.area);
        const ArrayRef b = w->Przycisk.asArray();
        EXPECT_TRUE(ACompare(send(b->get(1), "currentPos"), pair(c.ok, 10)));
        EXPECT_TRUE(ACompare(send(b->get(2), "currentPos"), pair(c.ok + 110, 10)));
        ASSERT_TRUE(w->oPomoc.isObject());
        // Cancel starts at ok + 110 and is 100 wide, so it ends at ok + 210. The further 10 is the
        // gap required before the help button.
        EXPECT_LE(c.ok + 220, send(w->oPomoc, "currentPos").asArray()->get(1).asNumber()) << "Cancel ends before help";
        w->destroy();
    }
    // Without the navigation buttons the narrow window keeps its width and centres the row.
    ustawienia().tworz = [](OknoEdycji& w) {
        w.Rozmiar = pairOf(320, 140);
        w.Poruszanie = false;
    };
    auto w = open(area, 2);
    EXPECT_EQ(w->drawingAreaCurrentSize().asArray()->get(1).asNumber(), 304);
    EXPECT_TRUE(ACompare(send(w->Przycisk.asArray()->get(1), "currentPos"), pair(47, 10)));
}

TEST_F(OknoEdycjiTest, TheEarlyReturnsShowNothingAndTraceNoEnd) {
    const ScopedClass trace(Slad::later());
    const int area = table(kRows);
    struct Case {
        const char* what;
        double record;
        std::function<void()> arrange;
    } cases[] = {
        {"record above the count", 4, [] {}},
        {"TworzPola destroys", 0, [] { ustawienia().zniszczWTworzPola = true; }},
        {"record section refused", 2, [] { Sekcje::refused() = {sekcjaRekordu("ABC")}; }},
    };
    // Everything is reset before arrange runs, since arrange itself fills the settings or the
    // refused list. The other way round each case would lose its own cause and open normally.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ustawienia() = Ustawienia{};
        Sekcje::refused().clear();
        Slad::lines().clear();
        c.arrange();
        auto w = open(area, c.record);
        EXPECT_NE(w->status(), 1);
        // The opening line is traced but its closing partner is not, which shows that init left
        // early. No section may stay held on such a path, or the record would remain locked with
        // no window to free it.
        EXPECT_EQ(Slad::lines(), std::vector<std::string>{"+OknoEdycji():init()"});
        EXPECT_EQ(Sekcje::heldAll(), 0);
    }
    Slad::lines().clear();
    Sekcje::refused().clear();
    // The counterpart to the cases: the same record 2 with nothing refused traces both lines.
    // Without it, a trace that lost closing lines altogether would still satisfy the loop.
    auto w = open(area, 2);
    EXPECT_EQ(Slad::lines(), (std::vector<std::string>{"+OknoEdycji():init()", "-OknoEdycji():init()"}));
}

TEST_F(OknoEdycjiTest, AHiddenWindowIsBuiltAndHoldsItsSection) {
    const int area = table(kRows);
    // Hiding affects only visibility. The status is still 1 and the record section is held once,
    // so a hidden window must be destroyed like a shown one to release it.
    ustawienia().lUkryj = true;
    auto w = open(area, 2);
    EXPECT_EQ(w->status(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->cSekcjaRekordu.toText(), sekcjaRekordu("ABC"));
    EXPECT_EQ(Sekcje::held()[sekcjaRekordu("ABC")], 1);
    w->destroy();
    EXPECT_EQ(Sekcje::heldAll(), 0);
}

TEST_F(OknoEdycjiTest, RecordSectionNames) {
    const Value date(Date::fromYmd(2026, 3, 9));
    // SetDateFormat returns the format it replaces, and that is put back after the loop. The
    // checks between are EXPECT rather than ASSERT, so a failure does not skip the restoring and
    // leave later tests with another format.
    const std::string format = SetDateFormat("dd.mm.yyyy");
    struct Case {
        Value key;
        std::string shown;
    } cases[] = {
        {Value("  AB  "), "AB"},
        {Value(true), "TAK"},
        {Value(false), "NIE"},
        {Value(12.5), "12.5"},
        {Value(), "<Brak>"},
        {Value(makeArray()), "<Brak>"},
        {date, "09.03.2026"},  // as the date format in force shows it
    };
    for (const Case& c : cases)
        EXPECT_EQ(OknoEdycji::nazwaSekcjiRekordu(c.key, "ALIAS"), "Edycja rekordu \"" + c.shown + "\" tabeli \"ALIAS\"");
    SetDateFormat(format);
    // A repeating key names the record by its number.
    std::vector<std::pair<std::string, std::string>> many;
    // The last key is K17 while the expected name says Rekord 17, so a name built from the key
    // could not pass by chance.
    for (int i = 1; i <= 17; ++i) many.push_back({"K" + std::to_string(i), "N"});
    const int area = table(many);
    ustawienia().tworz = [](OknoEdycji& w) { w.KluczPowtarzalny = true; };
    auto w = open(area, 17);
    EXPECT_EQ(w->cSekcjaRekordu.toText(), sekcjaRekordu("Rekord 17"));
}

TEST_F(OknoEdycjiTest, MovingPastEitherEndRefillsAndRenewsTheSection) {
    const int area = table(kRows);
    auto w = open(area, 3);
    dziennik().clear();
    // There is no record after 3, so the number stays, yet the whole sequence runs: changes are
    // asked about, the old section is freed, the fields are refilled and the section is taken
    // again. The new section comes after the refill because its name uses the key of the record
    // arrived at.
    send(Value(w), "wp", Value(3));
    EXPECT_EQ(w->Rekord.asNumber(), 3);
    EXPECT_EQ(dziennik(), (std::vector<std::string>{"SaZmiany", "-" + sekcjaRekordu("AD"), "WypelnijPola",
                                                     "+" + sekcjaRekordu("AD")}));
    send(Value(w), "wp", Value(1));
    EXPECT_EQ(w->Rekord.asNumber(), 1);
    EXPECT_EQ(w->kod(), "AA");
    dziennik().clear();
    send(Value(w), "wp", Value(2));
    EXPECT_EQ(w->Rekord.asNumber(), 1);
    EXPECT_EQ(dziennik().back(), "+" + sekcjaRekordu("AA"));
    send(Value(w), "wp", Value(4));
    EXPECT_EQ(w->kod(), "AD");
    // After four moves exactly one section is held, so each move gave back the previous one.
    EXPECT_EQ(Sekcje::heldAll(), 1);
    w->destroy();
    EXPECT_EQ(Sekcje::heldAll(), 0);
}

TEST_F(OknoEdycjiTest, MovingWithChangesAsksAndFollowsTheAnswer) {
    const int area = table(kRows);
    auto w = open(area, 1);
    struct Case {
        int answer;
        bool writes;
        bool moves;
    } cases[] = {{2, false, false}, {7, false, true}, {6, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The Cancel case leaves the window with unsaved text. Refilling drops it, so the return
        // to record 1 raises no question and each answer is used by the move it is meant for.
        send(Value(w), "WypelnijPola");
        send(Value(w), "wp", Value(1));
        send(w->oNazwa, "ustawDana", Value("Zmieniony " + std::to_string(c.answer)));
        gui.answerMessageBox(c.answer);
        send(Value(w), "wp", Value(3));
        EXPECT_EQ(messages().back(), "Czy chcesz zapisać wprowadzone zmiany?"_cp);
        EXPECT_EQ(w->Rekord.asNumber(), c.moves ? 2 : 1);
        // The stored value is read from the table itself, not from the window, which may by now
        // show record 2. After 2 and 7 the field still holds Pierwszy, and only after 6 does it
        // hold Zmieniony 6.
        callFunction("DbGoto", Value(1));
        EXPECT_EQ(TestoweOknoEdycji::pole("NAZWA"), c.writes ? "Zmieniony 6" : "Pierwszy");
        if (!c.moves) {
            EXPECT_EQ(w->nazwa(), "Zmieniony 2");
        }
        EXPECT_EQ(Sekcje::held()[sekcjaKlucza()], 0);
    }
    // A write that fails stays on the record with the edits.
    send(Value(w), "WypelnijPola");
    send(Value(w), "wp", Value(1));
    send(w->oNazwa, "ustawDana", Value("Nieudany"));
    // One false fails one write; later writes succeed again, as the retry of a new record further
    // down shows.
    ustawienia().zapisy = {false};
    gui.answerMessageBox(6);
    send(Value(w), "wp", Value(3));
    EXPECT_EQ(w->Rekord.asNumber(), 1);
    EXPECT_EQ(w->nazwa(), "Nieudany");
    EXPECT_EQ(Sekcje::held()[sekcjaKlucza()], 0);
    // Changes the fields' check rejects go with the move, unasked.
    const std::size_t asked = messages().size();
    ustawienia().wypelnione = false;
    send(Value(w), "wp", Value(3));
    EXPECT_EQ(messages().size(), asked);
    EXPECT_EQ(w->Rekord.asNumber(), 2);
}

TEST_F(OknoEdycjiTest, AMoveIsAbandonedOnAUsedKeyOrARefusedSection) {
    const int area = table(kRows);
    auto w = open(area, 1);
    // AD belongs to record 3, so the move from record 1 stops at the key check: the message
    // appears, the record stays and the focus goes to the key field for correction.
    send(w->oKod, "ustawDana", Value("AD"));
    gui.answerMessageBox(0);
    send(Value(w), "wp", Value(3));
    EXPECT_EQ(messages().back(), "Pozycja o takim kluczu już istnieje!"_cp);
    EXPECT_EQ(w->Rekord.asNumber(), 1);
    EXPECT_EQ(gui.focused(), windowOf(w->oKod));
    // AZ is free, so now only the refused key section can hold the move back. The typed key has to
    // survive, because nothing was written.
    send(w->oKod, "ustawDana", Value("AZ"));
    Sekcje::refused() = {sekcjaKlucza()};
    send(Value(w), "wp", Value(3));
    EXPECT_EQ(w->Rekord.asNumber(), 1);
    EXPECT_EQ(w->kod(), "AZ");
    // The next record's section refused: the window goes.
    Sekcje::refused() = {sekcjaRekordu("ABC")};
    // Typing the stored key AA back leaves no difference to save, so the key section is not what
    // decides here. The move gets as far as record 2, whose section is refused, and the window
    // closes without holding any.
    send(w->oKod, "ustawDana", Value("AA"));
    send(Value(w), "wp", Value(3));
    EXPECT_NE(w->status(), 1);
    EXPECT_EQ(Sekcje::heldAll(), 0);
}

TEST_F(OknoEdycjiTest, TheInvalidFieldMessageFocusesByIndex) {
    const int area = table(kRows);
    auto w = open(area, 0);
    EXPECT_EQ(gui.focused(), windowOf(w->oKod));
    gui.answerMessageBox(0);
    send(Value(w), "nieprawidlowePole", Value("Zła nazwa"_cp), Value(2));
    EXPECT_EQ(messages().back(), "Zła nazwa"_cp);
    EXPECT_EQ(gui.focused(), windowOf(w->oNazwa));
    // Field numbers start at 1 and there are two fields, so 0 and 3 lie just outside on either
    // side. The message is still shown, which makes three in all, but the focus stays where it
    // was.
    for (double n : {0.0, 3.0}) {
        gui.answerMessageBox(0);
        send(Value(w), "nieprawidlowePole", Value("Bez pola"), Value(n));
        EXPECT_EQ(gui.focused(), windowOf(w->oNazwa));
    }
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(OknoEdycjiTest, NewRecordSavesInTheFixedOrder) {
    const int area = table(kRows);
    auto w = open(area, 0);
    std::vector<std::string> callbacks;
    // The log entry adds the window's Rekord, so it shows that the new number 4 is already set
    // when this block runs, not only that the block was called.
    w->bPoZapisie = Value(makeBlock([&](Args& a) {
        dziennik().push_back("bPoZapisie(" + arg(a, 0).toText() + ")@" + std::to_string(static_cast<int>(w->Rekord.toNumber(0))));
        return Value();
    }));
    w->bNaOK = Value(makeBlock([&](Args& a) {
        dziennik().push_back("bNaOK(" + TestoweOknoEdycji::trimmed(arg(a, 0).toText()) + ")");
        return Value();
    }));
    w->bNaKoniec = Value(makeBlock([&](Args&) {
        dziennik().push_back("bNaKoniec");
        return Value();
    }));
    send(w->oKod, "ustawDana", Value("AB"));
    send(w->oNazwa, "ustawDana", Value("Nowy"));
    // Clearing after the typing leaves only what the click on OK causes.
    dziennik().clear();
    gui.click(windowOf(w->Przycisk.asArray()->get(1)));
    // The key section is taken before the fields are checked and the record appended, and held
    // until bNaKoniec has run. bNaOK comes after the release, so a callback that opens another
    // edit window of the table does not meet a section still held. The key reaches bPoZapisie
    // padded to five characters; the bNaOK block trims it for the log.
    EXPECT_EQ(dziennik(), (std::vector<std::string>{"+" + sekcjaKlucza(), "PolaWypelnione", "recAppend", "ZapiszZmiany@4",
                                                     "bPoZapisie(AB   )@4", "bNaKoniec", "-" + sekcjaKlucza(),
                                                     "bNaOK(AB)"}));
    EXPECT_NE(w->status(), 1);
    callFunction("DbGoto", Value(4));
    EXPECT_EQ(TestoweOknoEdycji::pole("KOD"), "AB");
    EXPECT_EQ(Sekcje::heldAll(), 0);
}

// Two clicks at one moment of the manual clock are a double click, whose
// second press is lost: the clock moves on before each click.
TEST_F(OknoEdycjiTest, OkRefusedForAUsedKeyOrARejectedFieldTakesTheNextClick) {
    const auto pause = [] {
        if (const auto clock = std::dynamic_pointer_cast<FakeClock>(currentClock())) clock->advance(100);
    };
    const int area = table(kRows);
    for (const bool usedKey : {true, false}) {
        SCOPED_TRACE(usedKey);
        auto w = open(area, 0);
        const auto ok = [&] {
            pause();
            gui.click(windowOf(w->Przycisk.asArray()->get(1)));
        };
        send(w->oKod, "ustawDana", Value(usedKey ? "AD" : "B2"));
        send(w->oNazwa, "ustawDana", Value("Nowy"));
        // Each pass has a single reason for refusal. In the first the fields pass and AD is taken;
        // in the second B2 is free and the field check fails, with no used key message expected.
        ustawienia().wypelnione = usedKey;
        gui.answerMessageBox(0);
        const std::size_t asked = messages().size();
        ok();
        ASSERT_EQ(w->status(), 1) << "refused";
        if (usedKey) {
            ASSERT_EQ(messages().size(), asked + 1);
            EXPECT_EQ(messages().back(), "Pozycja o takim kluczu już istnieje!"_cp);
            // The first pass saves B1 and the second B2. With one key for both, the second pass
            // would be stopped by the record the first had added.
            send(w->oKod, "ustawDana", Value("B1"));
        }
        ustawienia().wypelnione = true;
        ok();
        EXPECT_NE(w->status(), 1) << "the second OK reaches the window";
    }
}

TEST_F(OknoEdycjiTest, EnterAnotherKeepsTheWindowForTheNextRecord) {
    const int area = table(kRows);
    ustawienia().tworz = [](OknoEdycji& w) { w.MoznaWprowadzicKolejny = true; };
    auto w = open(area, 0);
    int ok = 0;
    w->bNaOK = Value(makeBlock([&](Args&) {
        ++ok;
        return Value();
    }));
    send(Value(w), "ustawWprowadzKolejny");
    // Each pass expects the window open, its key field emptied, the checkbox still set and the key
    // section freed, which is the state the next record needs. Two different keys keep the second
    // save from being refused, and 3 + 2 gives the 5 records counted below.
    for (const char* key : {"B1", "B2"}) {
        send(w->oKod, "ustawDana", Value(key));
        send(Value(w), "Ok");
        EXPECT_EQ(w->status(), 1);
        EXPECT_EQ(w->kod(), "");
        EXPECT_TRUE(get(Value(w), "wprowadzKolejny").toLogical(false));
        EXPECT_EQ(dziennik().back(), "-" + sekcjaKlucza());
    }
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(callFunction("RecCount").asNumber(), 5);
}

TEST_F(OknoEdycjiTest, ExistingRecordOk) {
    const int area = table(kRows);
    int ok = 0, end = 0;
    std::string okKey;
    auto arm = [&](const std::shared_ptr<TestoweOknoEdycji>& w) {
        w->bNaOK = Value(makeBlock([&](Args& a) {
            ++ok;
            okKey = TestoweOknoEdycji::trimmed(arg(a, 0).toText());
            return Value();
        }));
        w->bNaKoniec = Value(makeBlock([&](Args&) {
            ++end;
            return Value();
        }));
    };
    // No changes: closed at once, no question.
    auto w = open(area, 2);
    arm(w);
    dziennik().clear();
    // Without changes bNaOK does not run but bNaKoniec does, so code that waits for the window to
    // end must use the latter. The log also shows that neither the field check nor the key section
    // is reached.
    send(Value(w), "Ok");
    EXPECT_NE(w->status(), 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(dziennik(), (std::vector<std::string>{"SaZmiany", "-" + sekcjaRekordu("ABC")}));
    // Changes, No: nothing written, closed, bNaOK with the typed key.
    w = open(area, 2);
    arm(w);
    send(w->oKod, "ustawDana", Value("AX"));
    dziennik().clear();
    gui.answerMessageBox(7);
    send(Value(w), "Ok");
    EXPECT_NE(w->status(), 1);
    EXPECT_EQ(okKey, "AX");
    // The key section is taken and freed although the answer is No, and no write appears between.
    // bNaOK still receives AX, so it does not prove that the record was stored; record 2 keeps
    // ABC.
    EXPECT_EQ(dziennik(), (std::vector<std::string>{"SaZmiany", "PolaWypelnione", "+" + sekcjaKlucza(), "-" + sekcjaKlucza(),
                                                     "-" + sekcjaRekordu("ABC")}));
    callFunction("DbGoto", Value(2));
    EXPECT_EQ(TestoweOknoEdycji::pole("KOD"), "ABC");
    // Changes, Cancel: open with the changes, the key section free.
    w = open(area, 2);
    send(w->oKod, "ustawDana", Value("AX"));
    gui.answerMessageBox(2);
    send(Value(w), "Ok");
    EXPECT_EQ(w->status(), 1);
    EXPECT_EQ(w->kod(), "AX");
    EXPECT_EQ(Sekcje::held()[sekcjaKlucza()], 0);
    // Yes writes.
    gui.answerMessageBox(6);
    send(Value(w), "Ok");
    EXPECT_NE(w->status(), 1);
    callFunction("DbGoto", Value(2));
    EXPECT_EQ(TestoweOknoEdycji::pole("KOD"), "AX");
    EXPECT_EQ(Sekcje::heldAll(), 0);
}

TEST_F(OknoEdycjiTest, RepeatingKeysSkipTheCheckButNotTheSection) {
    const int area = table(kRows);
    ustawienia().tworz = [](OknoEdycji& w) { w.KluczPowtarzalny = true; };
    auto w = open(area, 0);
    // AA is already the key of record 1. With repeating keys allowed it raises no message and
    // becomes the fourth record, while the key section still encloses the whole save.
    send(w->oKod, "ustawDana", Value("AA"));
    dziennik().clear();
    send(Value(w), "Ok");
    EXPECT_EQ(dziennik().front(), "+" + sekcjaKlucza());
    EXPECT_EQ(dziennik().back(), "-" + sekcjaKlucza());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(callFunction("RecCount").asNumber(), 4);
}

TEST_F(OknoEdycjiTest, CancelOfANewRecordAlwaysAsks) {
    const int area = table(kRows);
    auto w = open(area, 0);
    int cancelled = 0;
    w->bNaAnuluj = Value(makeBlock([&](Args&) {
        ++cancelled;
        return Value();
    }));
    // Nothing has been typed, yet the question comes. After No the window stays and bNaAnuluj has
    // not run; the second attempt goes through closing the window and must ask and call the block
    // in the same way, hence the count of 1.
    gui.answerMessageBox(7);
    send(Value(w), "Anuluj");
    EXPECT_EQ(messages(), std::vector<std::string>{"Czy chcesz porzucić wprowadzone zmiany?"_cp});
    EXPECT_EQ(w->status(), 1);
    gui.answerMessageBox(6);
    gui.closeWindow(w);
    EXPECT_NE(w->status(), 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(OknoEdycjiTest, TheDbfKeyCheck) {
    const int area = table(kRows);
    auto w = open(area, 2);
    // The filter hides record 3, the one that owns AD, and order 0 is the natural record order.
    // The key check has to find AD in spite of both and then put back the filter, the order and
    // the current record, or the window would go on working on another view of the table.
    callFunction("DbSetFilter", Value(compileBlock("{||NAZWA != 'Trzeci'}")), Value("NAZWA != 'Trzeci'"));
    callFunction("OrdSetFocus", Value(0));
    callFunction("DbGoto", Value(2));
    struct Case {
        const char* key;
        // AB is only a prefix of ABC, so it is free. ABC is the key of the edited record itself
        // and does not count as used, while AD and AA belong to other records.
        bool used;
    } cases[] = {{"AB", false}, {"ABC", false}, {"AD", true}, {"AA", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        send(w->oKod, "ustawDana", Value(c.key));
        // The default passed to toLogical is the opposite of the expected answer, so a result that
        // is not a logical value fails instead of passing unnoticed.
        EXPECT_EQ(send(Value(w), "IstniejeKlucz").toLogical(!c.used), c.used);
        EXPECT_EQ(callFunction("DbFilter").toText(), "NAZWA != 'Trzeci'");
        EXPECT_EQ(callFunction("OrdSetFocus").asNumber(), 0);
        EXPECT_EQ(callFunction("RecNo").asNumber(), 2);
    }
}

TEST_F(OknoEdycjiTest, AFailedNewWriteIsRetriedIntoTheSameRecord) {
    const int area = table(kRows);
    auto w = open(area, 0);
    send(w->oKod, "ustawDana", Value("AB"));
    ustawienia().zapisy = {false};
    send(Value(w), "Ok");
    EXPECT_EQ(w->status(), 1);
    // The record was appended before the write failed, but Rekord stays 0, so the window still
    // treats it as new. The second OK must reuse the appended record: 3 + 1 gives 4, where a
    // second append would give 5.
    EXPECT_TRUE(OknoEdycji::isNumber0(w->Rekord));
    send(Value(w), "Ok");
    EXPECT_NE(w->status(), 1);
    callFunction("DbSelectArea", Value(area));
    EXPECT_EQ(callFunction("RecCount").asNumber(), 4);
    EXPECT_EQ(liveRecords(), 4);
    // The same failure, then Cancel: the appended record goes.
    w = open(area, 0);
    send(w->oKod, "ustawDana", Value("AE"));
    ustawienia().zapisy = {false};
    send(Value(w), "Ok");
    // Yes confirms abandoning the entry. The record left by the failed write must then be deleted,
    // so the live records stay at 4; RecCount is not compared here.
    gui.answerMessageBox(6);
    send(Value(w), "Anuluj");
    callFunction("DbSelectArea", Value(area));
    EXPECT_EQ(liveRecords(), 4);
}

TEST_F(OknoEdycjiTest, TheSqlKeyCheckAsksTheHostsCondition) {
    const int area = table(kRows);
    auto w = open(area, 2);
    std::vector<std::string> asked;
    // These replacements go in after the window has opened, because the one for FieldGet answers
    // 17 for whatever field is asked.
    const ScopedFunction sql("XdlIsSqlTable", [](Args&) { return Value(true); });
    const ScopedFunction xql("Xql", [&](Args& a) {
        asked.push_back(arg(a, 0).toText());
        return Value(0);
    });
    const ScopedFunction id("FieldPos", [](Args&) { return Value(1); });
    const ScopedFunction value("FieldGet", [](Args&) { return Value(17); });
    w->cTabela = Value("T");
    send(w->oKod, "ustawDana", Value("AB"));
    EXPECT_FALSE(send(Value(w), "IstniejeKlucz").toLogical(true));
    // The count leaves out the edited record by its ID, here 17, so its own key would not be
    // reported as used. The answer 0 means the key is free. The key stands in the condition
    // without padding, as 'AB'.
    EXPECT_EQ(asked, std::vector<std::string>{"@SELECT COUNT(*) FROM T WHERE (KOD='AB') AND [ID]!=17"});
}

}  // namespace
}  // namespace kad::test
