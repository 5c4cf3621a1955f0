// Table contexts: one context per table key (folder added, upper-cased), the
// caller's area, order and record given back by zamknij, a reused context's
// own position given back when it had an order, and the search of the other
// years for the carried-over tables.
#include "tests/access/AccessFixture.h"

#include "core/Diagnostyka.h"
#include "outside/sibling/SqlManager.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"

namespace kad::accesstest {
namespace {

using K = KontekstZbioru;

// Drives the table contexts through otworz and zamknij and looks at the outcome in the work areas,
// in the class arrays aStos and aKontekst, and in the record reached. A successful otworz selects
// the context's area and adds a stack entry, which zamknij takes off to go back to what was
// selected before; the context itself stays listed for reuse. The three KLIENT rows sort
// differently by NAZWA and by NIP, so the record reached tells which order was used.
// YearSearchTest adds ZAMOWD tables for three years to follow the search beyond the current one.
class KontekstZbioruTest : public AccessTest {
protected:
    void SetUp() override {
        AccessTest::SetUp();
        put(make("KLIENT"), {{{"NAZWA", Value("ALFA")}, {"NIP", Value("333")}},
                             {{"NAZWA", Value("BETA")}, {"NIP", Value("111")}},
                             {{"NAZWA", Value("GAMMA")}, {"NIP", Value("222")}}});
    }
    static ArrayRef classArray(const char* name) {
        std::lock_guard lk(ClassInfo::classVarLock());
        return K::staticClass().classVar(name).asArray();
    }
    static std::size_t stack() { return classArray("aStos")->size(); }
    static std::vector<std::string> keys() {
        std::vector<std::string> out;
        // The named reference keeps the array alive while the loop walks its items.
        const ArrayRef contexts = classArray("aKontekst");
        for (const Value& v : contexts->items()) out.push_back(get(v, "cPlik").toText());
        return out;
    }
    static std::string nazwa() { return AllTrimmed(selected().fieldGet(selected().fieldPos("NAZWA"))); }
    // Character fields come back filled with spaces to their width, so the tail is cut before
    // comparing with a plain name.
    static std::string AllTrimmed(const Value& v) {
        std::string s = v.toText();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

TEST_F(KontekstZbioruTest, OneContextPerTableWhateverTheCase) {
    const int caller = callerArea();
    ASSERT_TRUE(K::otworz(Value("klient")));
    const int area = WorkAreaSet::current().selectedNumber();
    K::zamknij();
    ASSERT_TRUE(K::otworz(Value("KLIENT")));
    // The same area number after a zamknij shows that closing a context leaves its table open for
    // the next otworz.
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), area);
    K::zamknij();
    EXPECT_EQ(keys(), std::vector<std::string>{"KLIENT"});
    // With a number toKontekst answers for that area; without one it answers for the selected
    // area, first the caller's and, after the select below, the context's.
    EXPECT_TRUE(K::toKontekst(Value(area)));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_FALSE(K::toKontekst());
    WorkAreaSet::current().select(area);
    EXPECT_EQ(send(ClassObject("KontekstZbioru"), "toKontekst"), Value(true));
}

TEST_F(KontekstZbioruTest, KeysGetTheYearFolderUnlessSingleOrAPath) {
    for (const char* sub : {"2021", "Tabele", "Inne"}) fs::create_directories(root_ / "c" / "DANE" / sub);
    // Mapping C: to a test folder gives the keys fixed Windows paths that can be compared letter
    // by letter.
    RootMap::process().map("C:", root_ / "c");
    Publics::set("KatalogKorzenia", Value("C:\\DANE\\"));
    Publics::set("RokKsiegowy", Value(2021));
    make("FAKTURY", "2021");
    make("KLIENT");
    xdlCreateTable(def("FIRMA"), "C:\\DANE\\Inne\\firma");
    EXPECT_TRUE(K::otworz(Value("faktury"), Value(0)));
    EXPECT_TRUE(K::otworz(Value("Klient"), Value(0)));
    EXPECT_TRUE(K::otworz(Value("C:\\DANE\\Inne\\firma"), Value(0)));
    for (int i = 0; i < 3; ++i) K::zamknij();
    // FAKTURY is a year table and gets the root and 2021 in front, KLIENT keeps its bare name, and
    // a name given with a path is only upper-cased. The keys outlast the three closes.
    EXPECT_EQ(keys(), (std::vector<std::string>{"C:\\DANE\\2021\\FAKTURY", "KLIENT", "C:\\DANE\\INNE\\FIRMA"}));
    // The mapping belongs to the whole process and would reach later tests. The checks above are
    // EXPECTs, so a failed one does not return before this line.
    RootMap::process().unmap("C:");
}

TEST_F(KontekstZbioruTest, NestedUseGivesEachCallerItsPositionBack) {
    const int caller = callerArea();
    // The key may be a prefix: BET lands on BETA.
    ASSERT_TRUE(K::otworz(Value("KLIENT"), Value(1), Value("BET")));
    const int ctx = WorkAreaSet::current().selectedNumber();
    EXPECT_EQ(nazwa(), "BETA");
    ASSERT_TRUE(K::otworz(Value("KLIENT"), Value(2), Value("333")));  // reuses, by NIP
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), ctx);
    EXPECT_EQ(nazwa(), "ALFA");
    EXPECT_EQ(stack(), 2u);
    K::zamknij();
    // The context was itself the selected area at the second otworz, so the first zamknij goes
    // back to it, with order 1 and BETA. Only the second one reaches the caller.
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), ctx);
    EXPECT_EQ(selected().orderFocus(), 1);
    EXPECT_EQ(nazwa(), "BETA");
    K::zamknij();
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().orderFocus(), 1);
    EXPECT_EQ(selected().recNo(), 2u);
    EXPECT_EQ(stack(), 0u);
    EXPECT_EQ(keys().size(), 1u);
}

TEST_F(KontekstZbioruTest, ReuseInNaturalOrderRestoresNothingAndDropsTheFilter) {
    const int caller = callerArea();
    ASSERT_TRUE(K::otworz(Value("KLIENT"), Value(0)));
    WorkArea& ctx = selected();
    // Reuse has to clear this filter: the next caller expects the whole table, not the rows an
    // earlier user chose to see.
    ctx.setFilter(Value(), "NIP <> '111'");
    WorkAreaSet::current().select(caller);  // the work goes on in the caller's table
    ASSERT_TRUE(K::otworz(Value("KLIENT"), Value(1), Value("GAMMA")));
    EXPECT_EQ(ctx.filterText(), "");
    K::zamknij();
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    // The saved order decides what zamknij gives back to a reused context. Here it was 0, so the
    // context stays on order 1 at GAMMA, although the caller's area is selected again.
    EXPECT_EQ(ctx.orderFocus(), 1);  // order 0 at reuse: neither order nor record given back
    EXPECT_EQ(AllTrimmed(ctx.fieldGet(ctx.fieldPos("NAZWA"))), "GAMMA");
    EXPECT_EQ(ctx.filterText(), "");
    K::zamknij();
}

TEST_F(KontekstZbioruTest, ReuseWithAnOrderGetsTheContextsPositionBack) {
    const int caller = callerArea();
    ASSERT_TRUE(K::otworz(Value("KLIENT"), Value(1), Value("BETA")));
    WorkArea& ctx = selected();
    WorkAreaSet::current().select(caller);
    ASSERT_TRUE(K::otworz(Value("KLIENT"), Value(2), Value("222")));
    EXPECT_EQ(nazwa(), "GAMMA");
    K::zamknij();
    // The counterpart of the natural-order case: the context stood on order 1 when it was reused,
    // so it returns from order 2 at GAMMA to order 1 at BETA, even though another area was
    // selected at the time.
    EXPECT_EQ(ctx.orderFocus(), 1);
    EXPECT_EQ(AllTrimmed(ctx.fieldGet(ctx.fieldPos("NAZWA"))), "BETA");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    K::zamknij();
}

TEST_F(KontekstZbioruTest, FailuresLeaveTheStackAndTheCallerAsTheyWere) {
    const int caller = callerArea();
    EXPECT_FALSE(K::otworz(Value("NIEZNANA")));
    EXPECT_EQ(stack(), 0u);
    // A table that cannot be opened leaves no context behind, unlike the missing key below, where
    // the table did open and stays listed.
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
    EXPECT_FALSE(K::toKontekst());

    EXPECT_FALSE(K::otworz(Value("KLIENT"), Value(1), Value("DELTA")));
    EXPECT_EQ(keys(), std::vector<std::string>{"KLIENT"});
    // A key that is not found counts as failure, so no entry may stay on the stack: the caller
    // will not call zamknij after a false answer.
    EXPECT_EQ(stack(), 0u);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);

    EXPECT_TRUE(K::istnieje(Value("KLIENT"), Value(1), Value("ALFA")));
    EXPECT_FALSE(K::istnieje(Value("KLIENT"), Value(1), Value("ZETA")));
    // pobierz opens, reads and closes by itself. The value keeps the spaces that fill the field,
    // and a field the table lacks gives nil.
    EXPECT_EQ(K::pobierz(Value("KLIENT"), Value(1), Value("GAM"), Value("NIP")), Value("222          "));
    EXPECT_TRUE(K::pobierz(Value("KLIENT"), Value(1), Value("GAM"), Value("BRAK")).isNil());
    EXPECT_EQ(stack(), 0u);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);

    K::zamknij();  // empty stack: only a trace line
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
}

TEST_F(KontekstZbioruTest, ZamknijWszystkieClosesEveryContextAndReselectsTheCaller) {
    const int caller = callerArea();
    ASSERT_TRUE(K::otworz(Value("KLIENT")));
    const int ctx = WorkAreaSet::current().selectedNumber();
    K::zamknijWszystkie();
    EXPECT_EQ(stack(), 0u);
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(WorkAreaSet::current().area(ctx), nullptr);
    // The number selected at the call is selected again even if its table was just closed, so the
    // area is now empty. With the caller selected first, the second call leaves the caller in
    // place.
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), ctx);  // the remembered area, as closed
    WorkAreaSet::current().select(caller);
    K::zamknijWszystkie();
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
}

TEST_F(KontekstZbioruTest, ZwolnijForgetsTheContextWithoutTouchingItsArea) {
    ASSERT_TRUE(K::otworz(Value("KLIENT")));
    const int ctx = WorkAreaSet::current().selectedNumber();
    ASSERT_TRUE(K::otworz(Value("KLIENT")));
    EXPECT_EQ(stack(), 2u);
    // Unlike zamknij, this takes the context off the list, so a later otworz cannot reuse the
    // area, which stays open.
    K::zwolnij();
    EXPECT_EQ(stack(), 1u);  // the reuse's saved state is gone, the outer one stays
    EXPECT_TRUE(keys().empty());
    EXPECT_NE(WorkAreaSet::current().area(ctx), nullptr);
    K::zamknij();
}

TEST_F(KontekstZbioruTest, InDiagnosticModeAnSqlTableWithAnOrderIsReportedAndStillOpened) {
    const Value m = send(ClassObject("SqlManager"), "new", "SQLite3", (root_ / "Dane").string(), "firma", "", "",
                         makeArray({Value("KLIENT")}), true, 3);
    Publics::set("oSqlManager", m);
    // The manager was made by message, so it is cast to its C++ type to create the table before a
    // row is put into it.
    std::dynamic_pointer_cast<SqlManager>(m.asObject())->createTables({"KLIENT"});
    put("KLIENT", {{{"NAZWA", Value("ALFA")}}});
    Diagnostyka::setWlaczona(true);
    const bool opened = K::otworz(Value("KLIENT"), Value(1));
    // Switched off before the ASSERT, which would return from the test and leave the mode on for
    // later ones.
    Diagnostyka::setWlaczona(false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(nazwa(), "ALFA");
    K::zamknij();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
    EXPECT_EQ(messages[0].text, "Próba otwarcia tabeli SQL KLIENT jako kontekst zbioru z indeksem."_cp);
    messages.clear();
    EXPECT_TRUE(K::otworz(Value("KLIENT")));  // neither order nor key: no warning
    K::zamknij();
    EXPECT_TRUE(messages.empty());
}

// ZAMOWD, carried over between years: the current year's table lacks the key,
// the walk over DaneRoczne's years goes from the last entry to the first.
class YearSearchTest : public KontekstZbioruTest {
protected:
    void SetUp() override {
        KontekstZbioruTest::SetUp();
        // NUMER Z-1 lies in 2019 and 2020 but not in 2021, and KLIENT differs in each table, so
        // the name read shows which year answered.
        put(make("ZAMOWD", "2019"), {{{"NUMER", Value("Z-1")}, {"KLIENT", Value("ALFA")}}});
        put(make("ZAMOWD", "2020"), {{{"NUMER", Value("Z-1")}, {"KLIENT", Value("BETA")}}});
        put(make("ZAMOWD", "2021"), {{{"NUMER", Value("Z-3")}, {"KLIENT", Value("GAMMA")}}});
    }
};

TEST_F(YearSearchTest, AnotherYearsTableIsOpenedOnTheKeyFromTheLastYear) {
    ASSERT_TRUE(K::otworz(Value("ZAMOWD"), Value(1), Value("Z-1")));
    // Z-1 is missing from 2021, so the walk starts at the end of the years and meets 2020 before
    // 2019: BETA, not ALFA.
    EXPECT_EQ(AllTrimmed(selected().fieldGet(selected().fieldPos("KLIENT"))), "BETA");
    K::zamknij();
    // The current year's table was tried first and stays listed.
    ASSERT_EQ(keys().size(), 2u);
    EXPECT_TRUE(keys()[0].ends_with("\\2021\\ZAMOWD")) << keys()[0];
    EXPECT_TRUE(keys()[1].ends_with("\\2020\\ZAMOWD")) << keys()[1];
    EXPECT_TRUE(K::otworz(Value("ZAMOWD"), Value(1), Value("Z-3")));  // the current year first
    // The first context listed is the 2021 table. Its area being selected shows that Z-3 was found
    // there without opening another year.
    EXPECT_TRUE(get(classArray("aKontekst")->get(1), "nWorkSpace") == Value(WorkAreaSet::current().selectedNumber()));
    K::zamknij();
    // The 2019 row has ALFA as its KLIENT, yet the open fails, since order 2 does not start the
    // walk.
    EXPECT_FALSE(K::otworz(Value("ZAMOWD"), Value(2), Value("ALFA")));  // order 2: this year only
}

TEST_F(YearSearchTest, FirmaFallsBackToAnOrdinaryOpenWhenNoYearHasTheKey) {
    put(make("FIRMA"), {{{"NAZWA", Value("NASZA")}}});
    ASSERT_TRUE(K::otworz(Value("FIRMA"), Value(1), Value("NASZA")));
    K::zamknij();
    // Only the bare key is listed, so the search over the years left no context of its own.
    EXPECT_EQ(keys(), std::vector<std::string>{"FIRMA"});
}

TEST_F(YearSearchTest, ASearchThatRaisedDoesNotSwitchLaterSearchesOff) {
    // An array cannot serve as a key, so the open throws. Whatever the search changes while it
    // runs must be put back on this path too, or the Z-1 search below would not get to 2020.
    EXPECT_ANY_THROW(K::otworz(Value("ZAMOWD"), Value(1), Value(makeArray({Value(1)}))));
    EXPECT_EQ(stack(), 0u);
    ASSERT_TRUE(K::otworz(Value("ZAMOWD"), Value(1), Value("Z-1")));
    EXPECT_EQ(AllTrimmed(selected().fieldGet(selected().fieldPos("KLIENT"))), "BETA");
    K::zamknij();
}

}  // namespace
}  // namespace kad::accesstest
