// The window and browse layout memory: what is stored for main, modal and
// other windows, restoring size, position and maximised state within the
// owner's area, column widths, order and sort, heading keys, and the file
// written only by zakoncz.
#include "CoreTestSupport.h"
#include "tests/support/LaterClasses.h"
#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "core/UstawieniaOkna.h"
#include "outside/host/HostFake.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

using namespace kad::later;

// Saves and restores window and browse layouts through the UstawieniaOkna class object and checks
// the stored keys, the resulting geometry and the calls the fakes recorded. The fixture hands the
// class one IniFile and keeps a pointer to it, so a test can seed values before odczytaj and look
// at them after zapisz without touching the disk. The settings object published as Opcje decides
// whether positions of modal windows count. Windows come from dialogOf and browses from the helper
// below.
class UstawieniaOknaTest : public CoreTest {
protected:
    GuiGuard hold;  // the test body is the GUI thread
    LaterClasses later;
    void SetUp() override {
        CoreTest::SetUp();
        // The same object goes into the class as oINI, so what a test writes here is what odczytaj
        // sees, and what zapisz stores shows up in group().
        ini_ = Ustawienia::ini("Okna");
        set(U(), "oINI", Value(ini_));
        HostFake::define({"OpcjeOkien", {}, {}});
        opcje_ = ClassInfo::find("OpcjeOkien")->create();
        Publics::set("Opcje", Value(opcje_));
    }
    // Opcje is released before the base fixture is taken down.
    void TearDown() override {
        Publics::release("Opcje");
        CoreTest::TearDown();
    }
    static Value U() { return ClassObject("UstawieniaOkna"); }
    void rememberModalPositions(bool on) { std::dynamic_pointer_cast<HostFake>(opcje_)->setMember("zapamietujPolozenieOkienModalnych", Value(on)); }
    // Flattens one section to "key=value;" pairs in stored order, so a single comparison checks
    // keys, values and order. A section that does not exist gives an empty string.
    std::string group(const std::string& name) const {
        std::string out;
        for (const auto& g : ini_->groups())
            if (g.name == name)
                for (const auto& [k, v] : g.pairs) out += k + "=" + v + ";";
        return out;
    }
    // A browse of the given headings, 50 wide each, all scrolling.
    template <class B = FakeCustomBrowse>
    static std::shared_ptr<B> browse(const std::vector<std::string>& headings) {
        auto b = std::make_shared<B>();
        auto order = makeArray();
        for (const std::string& h : headings) {
            b->addColumnOf(h, 50);
            // Column numbers start at 1: the count is taken after the column was added, so three
            // headings give {1, 2, 3}.
            order->add(Value(static_cast<double>(b->columns.size())));
        }
        b->Scrollable = Value(order);
        // The starting order is an array of its own with the same numbers, so a test can change
        // Scrollable and still have the order to compare with.
        b->aPoczatkowaKolejnosc = Value(makeArray(order->items()));
        return b;
    }

    GuiDriver gui;
    std::shared_ptr<IniFile> ini_;
    ObjectRef opcje_;
};

// The main window stores size and position with the modal option still off. No maximised key
// appears for it, as it has no maximise button.
TEST_F(UstawieniaOknaTest, WhatEachKindOfWindowStores) {
    auto main = dialogOf<FakeGlowneOkno>({800, 600}, {40, 30}, [](FakeGlowneOkno& w) { w.maxButton = false; });
    send(U(), "zapisz", Value(main), "GlowneOknoProgramu");
    EXPECT_EQ(group("GlowneOknoProgramu"), "Wielkość okna=800,600;Pozycja okna=40,30;"_cp);

    auto fixed = dialogOf<XbpDialog>({300, 200}, {5, 6}, [](XbpDialog& w) { w.maxButton = false; });
    // No name is passed, so the section takes the name of the window's class. With the option off
    // and a fixed size there is nothing to store.
    send(U(), "zapisz", Value(fixed));
    EXPECT_EQ(group("XbpDialog"), "");
    rememberModalPositions(true);
    send(U(), "zapisz", Value(fixed));
    EXPECT_EQ(group("XbpDialog"), "Pozycja okna=5,6;");  // written, though only modal windows read it back

    auto sizable = dialogOf<FakeOknoModalne>({300, 200}, {5, 6});
    sizable->setFrameState(Value(2));
    // The last argument carries extra key and value pairs, which end up in the same section as the
    // window's own keys.
    send(U(), "zapisz", Value(sizable), "Modalne", Value(), Value(makeArray({Value(makeArray({Value("Klucz"), Value("wartość"_cp)}))})));
    // The position key follows the maximised mark directly, so no size is written between them for
    // a maximised window.
    EXPECT_NE(group("Modalne").find("Zmaksymalizowane=tak;Pozycja okna="), std::string::npos);
    EXPECT_NE(group("Modalne").find("Klucz=wartość;"_cp), std::string::npos);
}

// zapisz changes only the object in memory; the file appears after zakoncz.
TEST_F(UstawieniaOknaTest, OnlyZakonczWritesTheFile) {
    auto w = dialogOf<FakeOknoModalne>();
    send(U(), "zapisz", Value(w), "Okno");
    EXPECT_FALSE(fs::exists(os("Kadmor/Ustawienia/Okna.ini")));
    send(U(), "zakoncz");
    EXPECT_NE(readOs(os("Kadmor/Ustawienia/Okna.ini")).find("[Okno]\r\n"), std::string::npos);
}

// The size has to be set before the window is maximised, so the test compares the order of the
// recorded calls and not just the final state.
TEST_F(UstawieniaOknaTest, MaximisedWindowGetsItsSizeFirstThenTheState) {
    ini_->upDate("Modalne", "Wielkość okna"_cp, "500,400");
    ini_->upDate("Modalne", "Zmaksymalizowane", "tak");
    auto w = dialogOf<FakeOknoModalne>({300, 200});
    send(U(), "odczytaj", Value(w), "Modalne");
    EXPECT_EQ(w->calls, (std::vector<std::string>{"setPosAndSize", "setFrameState"}));
    EXPECT_EQ(w->getFrameState(), 2);
}

TEST_F(UstawieniaOknaTest, RestoredMainWindowStaysInsideTheDesktop) {
    ini_->upDate("GlowneOknoProgramu", "Wielkość okna"_cp, "3000,700");
    ini_->upDate("GlowneOknoProgramu", "Pozycja okna", "5000,-50");
    auto main = dialogOf<FakeGlowneOkno>({800, 600});
    const Value entries = send(U(), "odczytaj", Value(main), "GlowneOknoProgramu");
    // The width 3000 is cut to the desktop's 1920, while 700 fits. With the full width taken, the
    // largest x is 1920 - 1920 = 0, and y = -50 is raised to 0.
    EXPECT_EQ(Var2Char(main->currentSize()), "{1920, 700}");
    EXPECT_EQ(Var2Char(main->currentPos()), "{0, 0}");
    // The returned entries hold the stored text, not the values after clamping.
    EXPECT_EQ(Var2Char(entries), "{{Wielkość okna, 3000,700}, {Pozycja okna, 5000,-50}}"_cp);

    ini_->upDate("GlowneOknoProgramu", "Wielkość okna"_cp, "1000,500");
    send(U(), "odczytaj", Value(main), "GlowneOknoProgramu");
    // Now 1920 - 1000 leaves 920 as the largest x for the stored 5000.
    EXPECT_EQ(Var2Char(main->currentPos()), "{920, 0}");
}

TEST_F(UstawieniaOknaTest, StoredModalPositionIsClampedToTheDesktop) {
    rememberModalPositions(true);
    ini_->upDate("Modalne", "Pozycja okna", "1900,-20");
    auto w = dialogOf<FakeOknoModalne>({300, 200}, {0, 0}, [](FakeOknoModalne& d) { d.maxButton = false; });
    send(U(), "odczytaj", Value(w), "Modalne");
    EXPECT_EQ(w->calls, std::vector<std::string>{"setPos"});
    // The window is 300 wide, so x = 1900 becomes 1920 - 300 = 1620. No size was stored, hence the
    // single setPos call.
    EXPECT_EQ(Var2Char(w->currentPos()), "{1620, 0}");
}

TEST_F(UstawieniaOknaTest, SwappedColumnsStoreOnlyTheChangedPositionsAndComeBack) {
    auto saved = browse({"A", "B", "C", "D", "E"});
    ini_->upDate("Lista", "Kolumna 4", "stale");
    // Position 1 now shows column 2 (B) and position 2 shows column 1 (A); the other three stay in
    // place.
    saved->Scrollable = Value(makeArray({Value(2), Value(1), Value(3), Value(4), Value(5)}));
    send(U(), "zapisz", Value(), "Lista", Value(saved));
    // A key names the position and its value the heading, so A in second place gives "Kolumna
    // 2=A". Position 4 did not change, and its stale key is removed.
    EXPECT_EQ(group("Lista"), "A=50;B=50;C=50;D=50;E=50;Kolumna 2=A;Kolumna 1=B;");

    auto restored = browse({"A", "B", "C", "D", "E"});
    send(U(), "odczytaj", Value(), "Lista", Value(restored));
    EXPECT_EQ(Var2Char(restored->Scrollable), "{2, 1, 3, 4, 5}");
    // The columns are rearranged before the sort is applied; no sort column was stored, so it is
    // passed as NIL.
    EXPECT_EQ(restored->calls, (std::vector<std::string>{"Rearrange", "indeksuj(NIL,.T.)"}));

    // Back in the initial order: no order keys, stale ones up to five beyond the columns included.
    ini_->upDate("Lista", "Kolumna 10", "stale");
    // With five columns the clearing reaches 5 + 5 = 10, so key 11 survives.
    ini_->upDate("Lista", "Kolumna 11", "beyond");
    send(U(), "zapisz", Value(), "Lista", Value(browse({"A", "B", "C", "D", "E"})));
    EXPECT_EQ(group("Lista"), "A=50;B=50;C=50;D=50;E=50;Kolumna 11=beyond;");
}

TEST_F(UstawieniaOknaTest, HeadingKeysAndFrozenColumns) {
    auto b = browse({"Kwota\rnetto", "Nazwa"});
    ini_->upDate("Lista", "Nazwa", "80");
    b->frozen = {2};
    send(U(), "zapisz", Value(), "Lista", Value(b));
    // The carriage return in the heading becomes byte 1, which keeps the key on one line of the
    // file. Column 2 is frozen, so its width is not stored and the older value 80 goes too.
    EXPECT_EQ(group("Lista"), "Kwota\x01netto=50;");

    auto again = browse({"Kwota\rnetto", "Nazwa"});
    ini_->upDate("Lista", "Kwota\x01netto", "70");
    send(U(), "odczytaj", Value(), "Lista", Value(again));
    EXPECT_EQ(again->columns[0]->size().w, 70);
}

// The key comes from aNaglowekOryginalny and not from the current heading "Obecny", so a renamed
// column keeps its stored width.
TEST_F(UstawieniaOknaTest, OriginalHeadingsNameTheColumnsWhenAWindowIsGiven) {
    auto w = dialogOf<FakeOknoModalne>({300, 200}, {0, 0}, [](FakeOknoModalne& d) { d.maxButton = false; });
    auto b = browse<FakePrzegladarka>({"Obecny"});
    b->aNaglowekOryginalny = Value(makeArray({Value("Pierwotny")}));
    send(U(), "zapisz", Value(w), "Okno", Value(b));
    EXPECT_EQ(group("Okno"), "Pierwotny=50;");
}

TEST_F(UstawieniaOknaTest, SortColumnAndItsFallback) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "indeksuj(NIL,.T.)"}, {"0", "indeksuj(NIL,.T.)"}, {"3", "indeksuj(3,.T.)"}};
    for (const auto& [stored, call] : cases) {
        ini_->upDate("Lista", "Aktywna kolumna", stored);
        auto b = browse({"A"});
        send(U(), "odczytaj", Value(), "Lista", Value(b));
        EXPECT_EQ(b->calls, std::vector<std::string>{call}) << stored;
    }
    // The section still holds 3 from the last case. The first attempt, with .T., fails, so the
    // same column is tried again with .F. and lOdswiez ends up set.
    auto failing = browse({"A"});
    failing->failRefreshingSort = true;
    send(U(), "odczytaj", Value(), "Lista", Value(failing));
    EXPECT_EQ(failing->calls, (std::vector<std::string>{"indeksuj(3,.T.)", "indeksuj(3,.F.)"}));
    EXPECT_TRUE(failing->lOdswiez);

    failing->nIndeks = Value(2);
    send(U(), "zapisz", Value(), "Lista", Value(failing));
    EXPECT_NE(group("Lista").find("Aktywna kolumna=2;"), std::string::npos);
}

TEST_F(UstawieniaOknaTest, TooNarrowBrowseGetsAWideFirstColumn) {
    ini_->upDate("Lista", "A", "0");
    ini_->upDate("Lista", "B", "3");
    auto b = browse({"A", "B"});
    send(U(), "odczytaj", Value(), "Lista", Value(b));
    // The stored widths add up to only 0 + 3, so the first column is widened to 100 and the second
    // keeps its 3.
    EXPECT_EQ(b->columns[0]->size().w, 100);
    EXPECT_EQ(b->columns[1]->size().w, 3);
}

TEST_F(UstawieniaOknaTest, BrokenStoredValueStopsTheRestoreAndGivesNothing) {
    // A size needs two numbers; with only "500" the restore ends before the window is touched and
    // returns an empty array.
    ini_->upDate("Modalne", "Wielkość okna"_cp, "500");
    auto w = dialogOf<FakeOknoModalne>();
    const Value entries = send(U(), "odczytaj", Value(w), "Modalne");
    EXPECT_EQ(Var2Char(entries), "{}");
    EXPECT_TRUE(w->calls.empty());
    EXPECT_TRUE(messages.empty());  // reported only in diagnostic mode
}

}  // namespace
}  // namespace kad::coretest
