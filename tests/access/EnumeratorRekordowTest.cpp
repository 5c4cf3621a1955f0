// EnumeratorRekordow over a year-split DBF table of five years, the single
// copy in "Tabele" and SQL queries: years in range and direction, key
// prefixes and numbers, filters, the count and the progress window, Rok, the
// cancel look on an injected clock, the SQL texts it builds (recorded) and on
// SQLite, and fragments that cannot be opened.
#include "platform/runtime/ClassBuilder.h"
#include "tests/access/AccessFixture.h"

#include <algorithm>

#include "access/EnumeratorRekordow.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ScopedFunction.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/access/ProgressWindowDouble.h"
#include "tests/support/ClockScope.h"

namespace kad::accesstest {
namespace {

// Reads test tables through EnumeratorRekordow and compares the records handed out with lists
// written into the tests. The class is driven by name: create() makes an enumerator, properties
// such as OdRoku, Seek or Filtr are set before Otworz, Nastepny selects the area of the next
// record, and Zamknij ends the pass; readAll() does that whole round. This fixture gives the host
// five years and a table ENUMT, while the derived ones use KLIENT, first with recorded SQL texts
// and then on SQLite. The enumerator and the tests share the thread's work areas, so several tests
// also check which area is selected afterwards.
class EnumeratorTest : public AccessTest {
protected:
    // The base SetUp must run first, because it makes root_ and boots the host with three years.
    // The second boot on the same root widens the years to 2017-2021. The sample dictionary is
    // copied before ENUMT is added, so the shared sample stays unchanged.
    void SetUp() override {
        AccessTest::SetUp();
        DefaultHostOptions o;
        o.root = root_;
        o.dialogMessages = false;
        o.years = {2017, 2018, 2019, 2020, 2021};
        DefaultHost::boot(o);
        auto d = std::make_shared<DataDictionary>(*DefaultHost::sampleDictionary());
        // The order list fixes the numbers the tests pass to create(): order 1 is KOD, order 2 is
        // NUMER, and 0 means no order.
        d->tables.push_back({"ENUMT", true, false,
                             {{"KOD", 'C', 10, 0, ""}, {"NUMER", 'N', 6, 0, ""}},
                             {{"KOD", "KOD"}, {"NUMER", "NUMER"}}});
        DataDictionary::install(d);
        ProgressWindowDouble::made().clear();
    }

    // The year's ENUMT with rows {KOD, NUMER} in this order of appending.
    void year(const std::string& y, const std::vector<std::pair<const char*, double>>& rows) {
        // The table is made even when there are no rows, so a year can exist as a file with no
        // records. That is a different case from a year whose file is missing.
        const std::string path = make("ENUMT", y);
        std::vector<Row> r;
        for (const auto& [kod, numer] : rows) r.push_back({{"KOD", Value(kod)}, {"NUMER", Value(numer)}});
        put(path, r);
    }
    // The rows of 2019 and 2020 are appended out of key order, so key order and natural order give
    // different lists: 2019 reads A19, B19, C19 by key but C19, A19, B19 by record. The digits in
    // KOD repeat the year, so a record reported under the wrong Rok shows up at once.
    void fiveYears() {
        year("2017", {{"A17", 1}});
        year("2018", {{"A18", 2}});
        year("2019", {{"C19", 3}, {"A19", 4}, {"B19", 5}});
        year("2020", {{"B20", 6}, {"A20", 7}});
        year("2021", {{"A21", 8}});
    }

    // The arguments are positional: table, order number, direction, data folder. Those left out
    // take the defaults, order 1 and forward.
    static Value create(Args a) { return send(ClassObject("EnumeratorRekordow"), "new", a); }
    // Gives access to C++ members such as nWorkSpace. The value must hold an EnumeratorRekordow,
    // since the result of the cast is dereferenced directly.
    static EnumeratorRekordow& cxx(const Value& e) { return *dynamic_cast<EnumeratorRekordow*>(e.asObject().get()); }

    // "year:KOD" of every record handed out, then the enumerator closed.
    static std::vector<std::string> readAll(const Value& e, const char* field = "KOD") {
        // A successful Nastepny leaves the record's area selected, so the field is read from
        // selected() before the next call can move on. KOD is padded to its width of 10, hence the
        // trimming. The result of Otworz is not looked at: a failed opening shows as an empty
        // list.
        std::vector<std::string> out;
        send(e, "Otworz");
        while (send(e, "Nastepny").toLogical(false)) {
            WorkArea& a = selected();
            out.push_back(StrTrim(get(e, "Rok")) + ":" + AllTrim(a.fieldGet(a.fieldPos(field)).toText()));
        }
        send(e, "Zamknij");
        return out;
    }
    using Names = std::vector<std::string>;
};

// Just -1 turns the reading round; nil, 0 and 2 read like 1. Backward is the exact reverse of
// forward, so both the years and the keys inside a year run downwards.
TEST_F(EnumeratorTest, DirectionsAndTheMissingOrder) {
    fiveYears();
    const Names forward{"2017:A17", "2018:A18", "2019:A19", "2019:B19", "2019:C19", "2020:A20", "2020:B20", "2021:A21"};
    Names backward = forward;
    std::reverse(backward.begin(), backward.end());
    const struct {
        Value direction;
        const Names& expected;
    } cases[] = {{Value(), forward}, {Value(0), forward}, {Value(2), forward}, {Value(1), forward}, {Value(-1), backward}};
    for (const auto& c : cases) EXPECT_EQ(readAll(create({Value("ENUMT"), Value(), c.direction})), c.expected);
    // Order 0 reads the natural order, which the default order 1 does not.
    const Value natural = create({Value("ENUMT"), Value(0)});
    set(natural, "OdRoku", Value(2019));
    set(natural, "DoRoku", Value(2019));
    EXPECT_EQ(readAll(natural), (Names{"2019:C19", "2019:A19", "2019:B19"}));
}

// Both limits belong to the range: 2019 to 2020 gives the five records of those two years in
// either direction.
TEST_F(EnumeratorTest, YearRangeForwardAndBackward) {
    fiveYears();
    for (double dir : {1.0, -1.0}) {
        const Value e = create({Value("ENUMT"), Value(1), Value(dir)});
        set(e, "OdRoku", Value(2019));
        set(e, "DoRoku", Value(2020));
        const Names got = readAll(e);
        if (dir == 1) EXPECT_EQ(got, (Names{"2019:A19", "2019:B19", "2019:C19", "2020:A20", "2020:B20"}));
        else EXPECT_EQ(got, (Names{"2020:B20", "2020:A20", "2019:C19", "2019:B19", "2019:A19"}));
    }
    // The range starts after 2021, the last year of the host, so it holds no year. Otworz answers
    // false, and Nastepny after such an Otworz must answer false too instead of raising.
    const Value none = create({Value("ENUMT")});
    set(none, "OdRoku", Value(2030));
    EXPECT_FALSE(send(none, "Otworz").toLogical(true));
    EXPECT_FALSE(send(none, "Nastepny").toLogical(true));
}

// Follows the count, the progress window and the two forms of Zamknij while a caller's table stays
// open beside the enumerator. The caller's area number and its record 2 must survive the whole
// sequence.
TEST_F(EnumeratorTest, CountWindowQuietAndClose) {
    const ScopedClass window(ProgressWindowDouble::later());
    year("2017", {{"A17", 1}});
    year("2018", {});  // empty: skipped, counts 0
    year("2019", {{"A19", 2}, {"B19", 3}});
    year("2020", {});
    year("2021", {});
    const int outer = callerArea();

    const Value quiet = create({Value("ENUMT")});
    set(quiet, "Quiet", Value(true));
    set(quiet, "Quiet", Value(5));  // not a logical: no change
    EXPECT_EQ(get(quiet, "Quiet"), Value(true));
    send(quiet, "Postep", Value("Liczę"_cp));
    // The count adds up the years: 1 + 0 + 2 + 0 + 0 = 3. With Quiet set, Postep still counts but
    // makes no window.
    EXPECT_EQ(get(quiet, "IloscRekordow"), Value(3));
    EXPECT_TRUE(ProgressWindowDouble::made().empty());
    EXPECT_EQ(readAll(quiet), (Names{"2017:A17", "2019:A19", "2019:B19"}));

    const Value e = create({Value("ENUMT")});
    EXPECT_EQ(get(e, "Quiet"), Value(false));
    send(e, "Postep", Value("Liczę"_cp), Value(true));
    ASSERT_EQ(ProgressWindowDouble::made().size(), 1u);
    const auto& w = ProgressWindowDouble::made()[0];
    EXPECT_EQ(w->count, Value(3));
    EXPECT_EQ(w->text, Value("Liczę"_cp));
    EXPECT_TRUE(w->icon.isNil() && w->title.isNil());
    EXPECT_TRUE(w->signal.isObject());  // a new cancel signal
    // Counting has to open the yearly tables, so this checks that Postep gives the caller's
    // selection back.
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), outer);

    ASSERT_TRUE(send(e, "Otworz").toLogical(false));
    while (send(e, "Nastepny").toLogical(false)) {
    }
    // The window advances one step per record handed out, so its steps end equal to the count of
    // 3.
    EXPECT_EQ(w->steps, 3);
    EXPECT_FALSE(send(e, "Nastepny").toLogical(true));  // stays false at the end
    WorkAreaSet::current().select(outer);
    // With false, Zamknij leaves the progress window alive; the later call without an argument
    // destroys it.
    send(e, "Zamknij", Value(false));
    EXPECT_FALSE(w->destroyed);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), outer);
    // Another area is selected before the last Zamknij. The expected selection afterwards is still
    // outer, so the area to return to is the one noted at Otworz and not the one current at the
    // close.
    const int other = OtworzZbior(Value(make("SEKW")), Value(), Value(), Value());
    ASSERT_GT(other, 0);
    send(e, "Zamknij");
    EXPECT_TRUE(w->destroyed);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), outer);  // as before Otworz
    EXPECT_EQ(selected().recNo(), 2u);
}

// The text key matches as a prefix. The data surround it with near misses: AA1 and AC1 sort just
// before and after the AB keys, XX shares nothing with it, A is shorter than the key, and 2021 is
// empty. Years without a match are passed over without ending the reading.
TEST_F(EnumeratorTest, TextSeekReadsThePrefixInEachYear) {
    year("2017", {{"AA1", 1}, {"AB2", 2}, {"AB1", 3}, {"AC1", 4}});
    year("2018", {{"XX", 5}});
    year("2019", {{"AB9", 6}, {"ABA", 7}, {"B", 8}});
    year("2020", {{"A", 9}});
    year("2021", {});
    // Backward reading has to start at the last key with the prefix: in 2019 that is ABA, although
    // B follows it in the order.
    const struct {
        double dir;
        Names expected;
    } cases[] = {{1, {"2017:AB1", "2017:AB2", "2019:AB9", "2019:ABA"}}, {-1, {"2019:ABA", "2019:AB9", "2017:AB2", "2017:AB1"}}};
    for (const auto& c : cases) {
        const Value e = create({Value("ENUMT"), Value(1), Value(c.dir)});
        set(e, "Seek", Value("AB"));
        EXPECT_EQ(readAll(e), c.expected) << c.dir;
    }
}

// A numeric key must be equal, not a prefix: 123 takes N2 and N4 but neither 1234 nor 12. Equal
// keys come out in record order.
TEST_F(EnumeratorTest, NumberSeekAndAFilterNoRecordOfAYearPasses) {
    year("2017", {{"N1", 122}, {"N2", 123}, {"N3", 1234}, {"N4", 123}});
    year("2018", {{"N5", 12}});
    year("2019", {{"N6", 123}});
    year("2020", {});
    year("2021", {});
    const Value e = create({Value("ENUMT"), Value(2)});
    set(e, "Seek", Value(123));
    EXPECT_EQ(readAll(e), (Names{"2017:N2", "2017:N4", "2019:N6"}));

    // Worked through by year, the filter passes 1234 (N3) in 2017, 12 (N5) in 2018 and nothing in
    // 2019, where 123 fails both conditions. The eof check in the loop catches an area handed out
    // without a passing record.
    const Value f = create({Value("ENUMT")});
    set(f, "Filtr", Value("NUMER > 200 .OR. NUMER = 12"));
    send(f, "Otworz");
    Names got;
    while (send(f, "Nastepny").toLogical(false)) {
        WorkArea& a = selected();
        EXPECT_FALSE(a.eof());
        EXPECT_EQ(a.filterText(), "NUMER > 200 .OR. NUMER = 12");
        got.push_back(StrTrim(get(f, "Rok")) + ":" + AllTrim(a.fieldGet(a.fieldPos("KOD")).toText()));
    }
    send(f, "Zamknij");
    EXPECT_EQ(got, (Names{"2017:N3", "2018:N5"}));  // 2019 passes nothing and hands out nothing
}

// A table that is not split by year is read once, not once for each of the five years. Rok then
// holds the year the range begins with in reading direction: 2017 forward, 2021 backward.
TEST_F(EnumeratorTest, RokOfASingleTable) {
    put(make("SEKW"), {{{"NAZWA", Value("A")}}});
    for (double dir : {1.0, -1.0}) {
        const Value e = create({Value("SEKW"), Value(1), Value(dir)});
        ASSERT_TRUE(send(e, "Otworz").toLogical(false));
        ASSERT_TRUE(send(e, "Nastepny").toLogical(false));
        EXPECT_EQ(get(e, "Rok"), Value(dir == 1 ? 2017 : 2021));
        EXPECT_FALSE(send(e, "Nastepny").toLogical(true));
        send(e, "Zamknij");
    }
}

// Looks at the cancel signal by name: counts the looks, answers on cue.
class CountingSignal : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<CountingSignal>("CountingSignal", [](ClassBuilder<CountingSignal>& c) {
            c.method("wait", [](CountingSignal& s, Args& a) {
                ++s.looks;
                // The argument is kept so that the test can check how long the enumerator is
                // willing to wait for the signal.
                s.timeout = arg(a, 0);
                return Value(s.given);
            });
        });
    }
    KAD_LATER_VIEW(CountingSignal)
    int looks = 0;
    bool given = false;
    Value timeout;
};

// The looks are spaced by the clock and not by the number of records. The run crosses midnight
// because a time of day falls back to 0 there, and a plain difference of two such times would turn
// negative.
TEST_F(EnumeratorTest, TheCancelSignalIsLookedAtOncePerTwoSecondsAcrossMidnight) {
    std::vector<std::pair<const char*, double>> rows;
    static const char* kods[] = {"K01", "K02", "K03", "K04", "K05", "K06", "K07", "K08", "K09", "K10"};
    for (const char* k : kods) rows.push_back({k, 1});
    year("2017", rows);
    for (const char* y : {"2018", "2019", "2020", "2021"}) year(y, {});
    // The clock counts in hundredths of a second: 86397 * 100 is three seconds before midnight,
    // and advance(100) is one second.
    auto clock = std::make_shared<FakeClock>(Date::fromYmd(2024, 12, 31), 86397 * 100);  // 23:59:57
    const test::ClockScope stopped(clock);
    auto signal = std::make_shared<CountingSignal>();
    const Value e = create({Value("ENUMT"), Value(1), Value(1)});
    EXPECT_EQ(send(e, "ustawAnuluj", Value(signal)), e);
    ASSERT_TRUE(send(e, "Otworz").toLogical(false));
    std::vector<int> looks;
    // With one second per record, the third call comes exactly 2 s after the first look and does
    // not look again; the fourth, 3 s after it, does. Eight of the ten records are read, so two
    // are left for the cancel step.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(send(e, "Nastepny").toLogical(false)) << i;
        looks.push_back(signal->looks);
        clock->advance(100);  // one second a record, through midnight
    }
    // Looks at 23:59:57, then at 00:00:00 (3 s later), then at 00:00:03.
    EXPECT_EQ(looks, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3}));
    EXPECT_EQ(signal->timeout, Value(1));

    signal->given = true;
    // The loop ends 2 s after the last look; three more seconds make a new look due, and this time
    // it answers true. As two records remain, the false below comes from the cancel and not from
    // the end of the table.
    clock->advance(300);
    const int caller = callerArea();  // selected by the caller between records
    EXPECT_FALSE(send(e, "Nastepny").toLogical(true));
    EXPECT_FALSE(send(e, "Nastepny").toLogical(true));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    // A cancel stops the reading but does not close the table. The area is given up by Zamknij,
    // which the caller still has to call.
    EXPECT_TRUE(WorkAreaSet::current().area(static_cast<int>(cxx(e).nWorkSpace.toNumber())));  // still open
    send(e, "Zamknij");
    EXPECT_TRUE(cxx(e).nWorkSpace.isNil());
}

// The enumerator has to find its own area again at each Nastepny, because the caller is free to
// select another one while handling a record.
TEST_F(EnumeratorTest, BetweenRecordsTheCallerMaySelectAnotherArea) {
    fiveYears();
    const int caller = callerArea();
    const Value e = create({Value("ENUMT")});
    Names got;
    ASSERT_TRUE(send(e, "Otworz").toLogical(false));
    for (;;) {
        WorkAreaSet::current().select(caller);
        if (!send(e, "Nastepny").toLogical(false)) break;
        WorkArea& a = selected();
        got.push_back(AllTrim(a.fieldGet(a.fieldPos("KOD")).toText()));
    }
    EXPECT_EQ(got, (Names{"A17", "A18", "A19", "B19", "C19", "A20", "B20", "A21"}));
    send(e, "Zamknij");

    // The fragment closed behind the enumerator's back: no record, and the
    // caller's selection and position stay as they are.
    ASSERT_TRUE(send(e, "Otworz").toLogical(false));
    ASSERT_TRUE(send(e, "Nastepny").toLogical(false));
    // Takes the area away while the enumerator still holds its number in nWorkSpace, so the next
    // Nastepny must notice that the number no longer leads to an open table.
    WorkAreaSet::current().close(static_cast<int>(cxx(e).nWorkSpace.toNumber()));
    WorkAreaSet::current().select(caller);
    EXPECT_FALSE(send(e, "Nastepny").toLogical(true));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
    send(e, "Zamknij");
}

// An error in the middle of a reading must leave the selection, the caller's record and the stack
// of saved contexts as they were, so that the caller can handle it and carry on.
TEST_F(EnumeratorTest, AFragmentThatCannotBeOpenedRaisesAndTouchesNothingOfTheCaller) {
    fiveYears();
    fs::remove(toOsPath(data() + "2019\\ENUMT.dbf"));
    const int outer = callerArea();
    ASSERT_TRUE(KontekstZbioru::otworz(Value(make("SEKW")), Value(1)));  // a saved context of someone else
    const int contextArea = WorkAreaSet::current().selectedNumber();
    WorkAreaSet::current().select(outer);
    // The stack already holds one entry that belongs to someone else. Comparing sizes shows an
    // entry left behind by the failed opening as well as one removed too many.
    const std::size_t stacked = KontekstZbioru::staticClass().classVar("aStos").asArray()->size();
    for (double order : {1.0, -1.0}) {
        // The varied argument is the order number, not the direction, so both rounds read forward
        // from 2017.
        const Value e = create({Value("ENUMT"), Value(order)});
        // Otworz succeeds although the 2019 file is gone. The error comes out of Nastepny, which
        // is why the loop below stands inside the try.
        ASSERT_TRUE(send(e, "Otworz").toLogical(false));
        bool raised = false;
        try {
            while (send(e, "Nastepny").toLogical(false)) {
            }
        } catch (const Error&) {
            raised = true;
        }
        EXPECT_TRUE(raised) << order;
        EXPECT_EQ(WorkAreaSet::current().selectedNumber(), outer);
        EXPECT_EQ(selected().recNo(), 2u);
        EXPECT_EQ(KontekstZbioru::staticClass().classVar("aStos").asArray()->size(), stacked);
        send(e, "Zamknij");
    }
    KontekstZbioru::zamknij();  // the other context's own close finds its state
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), outer);
    EXPECT_TRUE(WorkAreaSet::current().area(contextArea));

    // Order -1 gets through Otworz above, but together with a Seek it is refused there.
    const Value seekless = create({Value("ENUMT"), Value(-1)});
    set(seekless, "Seek", Value("A"));
    EXPECT_THROW(send(seekless, "Otworz"), Error);
}

// SQL texts, recorded: the table counts as an SQL one and OtworzZbior keeps
// the query, answering with a plain area of KLIENT.
class EnumeratorSqlTextTest : public EnumeratorTest {
protected:
    // The KLIENT table behind the recorded queries is an ordinary one with two rows. The put()
    // here calls the C++ OtworzZbior directly and not by name, so it leaves nothing in queries.
    void SetUp() override {
        EnumeratorTest::SetUp();
        klient = make("KLIENT");
        put(klient, {{{"NAZWA", Value("A")}}, {{"NAZWA", Value("B")}}});
    }
    std::string klient;
    std::vector<std::string> queries;
    ScopedFunction sqlTable{"XdlIsSqlTable", [](Args& a) { return Value(Upper(arg(a, 0).toText()) == "KLIENT"); }};
    // Replaces the function for calls by name and hands back an area open in natural order (order
    // 0), whatever the query says. The rows therefore do not prove the sorting; the recorded text
    // does.
    ScopedFunction open{"OtworzZbior", [this](Args& a) {
                            queries.push_back(arg(a, 0).toText());
                            return Value(OtworzZbior(Value(klient), Value(0), Value(), Value()));
                        }};
};

TEST_F(EnumeratorSqlTextTest, BuiltQueries) {
    const Value e = create({Value("KLIENT"), Value(2), Value(-1)});
    send(e, "Postep", Value("x"));
    EXPECT_EQ(get(e, "IloscRekordow"), Value(2));
    EXPECT_EQ(readAll(e, "NAZWA"), (Names{"2021:A", "2021:B"}));  // a built query is read forward
    // There are two equal queries because Postep opens one to count the rows and Otworz opens
    // another to read them.
    EXPECT_EQ(queries, (Names{"SELECT * FROM KLIENT ORDER BY NIP DESC", "SELECT * FROM KLIENT ORDER BY NIP DESC"}));

    const struct {
        Value seek;
        std::string where;
    } cases[] = {
        {Value("O'Brien"), " WHERE NAZWA LIKE 'O''Brien%' ESCAPE '\\' ORDER BY NAZWA ASC"},
        {Value("50%_[x\\"), " WHERE NAZWA LIKE '50\\%\\_\\[x\\\\%' ESCAPE '\\' ORDER BY NAZWA ASC"},
        {Value(12.5), " WHERE NAZWA = 12.5 ORDER BY NAZWA ASC"},
        {Value(Date::fromYmd(2024, 1, 2)), " WHERE NAZWA = '2024-01-02' ORDER BY NAZWA ASC"},
    };
    for (const auto& c : cases) {
        queries.clear();
        const Value s = create({Value("KLIENT")});
        set(s, "Seek", c.seek);
        send(s, "Otworz");
        send(s, "Zamknij");
        EXPECT_EQ(queries, (Names{"SELECT * FROM KLIENT" + c.where}));
    }
    // A seek with order 0 or 5, or with a logical key, must raise before a query is sent, hence
    // the empty list. Order 0 without a seek is fine and just drops the ORDER BY.
    const struct {
        Value order, seek;
    } refused[] = {{Value(0), Value("A")}, {Value(5), Value("A")}, {Value(1), Value(true)}};
    for (const auto& r : refused) {
        queries.clear();
        const Value s = create({Value("KLIENT"), r.order});
        set(s, "Seek", r.seek);
        EXPECT_THROW(send(s, "Otworz"), Error);
        EXPECT_TRUE(queries.empty());
    }
    queries.clear();
    const Value plain = create({Value("KLIENT"), Value(0)});
    send(plain, "Otworz");
    send(plain, "Zamknij");
    EXPECT_EQ(queries, (Names{"SELECT * FROM KLIENT"}));
}

// The message appears while the enumerator is made, and reading afterwards adds no second one. The
// folder is then ignored and the usual query is sent.
TEST_F(EnumeratorSqlTextTest, ADataFolderIsRefusedOnceForAnSqlTable) {
    const Value e = create({Value("KLIENT"), Value(1), Value(1), Value("C:\\Inne\\")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::BladKrytyczny);
    EXPECT_EQ(messages[0].text, "Wczytywanie z katalogu nie jest obsługiwane dla tabel SQL."_cp);
    EXPECT_EQ(readAll(e, "NAZWA").size(), 2u);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(queries, (Names{"SELECT * FROM KLIENT ORDER BY NAZWA ASC"}));
}

// The same on SQLite over ODBC: the wildcards of a seek are matched literally,
// and a custom query is counted and handed out row by row.
class EnumeratorSqliteTest : public EnumeratorTest {
protected:
    void SetUp() override {
        EnumeratorTest::SetUp();
        // The manager is placed in the public variable, where SqlManager::inPublic() picks it up.
        // The base TearDown clears that variable again, so later tests do not run against SQLite.
        Publics::set("oSqlManager", evaluate("SqlManager():new('SQLite3', '" + (root_ / "Dane").string() +
                                             "', 'firma', '', '', {'KLIENT'}, .T., 3)"));
        auto m = SqlManager::inPublic();
        m->session()->execute("DROP TABLE IF EXISTS KLIENT");
        m->createTables({"KLIENT"});
        // The four names differ just after "50", so a pattern with live wildcards and one with
        // literal characters select different rows.
        put("KLIENT", {{{"NAZWA", Value("50%_A")}},
                       {{"NAZWA", Value("50XYZ")}},
                       {{"NAZWA", Value("50%B")}},
                       {{"NAZWA", Value("50%_B")}}});
    }
};

// Unescaped, 50%_ would mean "50 and at least one more character" and match all four rows. Taken
// literally it matches two, and the list needs no sorting because order 1 sorts by NAZWA.
TEST_F(EnumeratorSqliteTest, WildcardsOfASeekAreLiteral) {
    const Value e = create({Value("KLIENT"), Value(1)});
    set(e, "Seek", Value("50%_"));
    send(e, "Otworz");
    Names got;
    while (send(e, "Nastepny").toLogical(false)) got.push_back(AllTrim(selected().fieldGet(selected().fieldPos("NAZWA")).toText()));
    send(e, "Zamknij");
    EXPECT_EQ(got, (Names{"50%_A", "50%_B"}));
}

TEST_F(EnumeratorSqliteTest, ACustomQueryIsCountedAndReadOnce) {
    // Here the % is a live wildcard, as the text of a custom query is passed on unescaped: all
    // four names begin with 50.
    const std::string query = "SELECT NAZWA, 2020 AS ROK FROM KLIENT WHERE NAZWA LIKE '50%'";
    const Value counted = create({Value("KLIENT")});
    set(counted, "SQL", Value(query));
    set(counted, "Quiet", Value(true));
    send(counted, "Postep", Value("x"));
    EXPECT_EQ(get(counted, "IloscRekordow"), Value(4));

    const Value e = create({Value("KLIENT")});
    set(e, "SQL", Value(query));
    ASSERT_TRUE(send(e, "Otworz").toLogical(false));
    // No Postep was called on this enumerator, so the count was filled in by Otworz itself.
    EXPECT_EQ(get(e, "IloscRekordow"), Value(4));
    Names got;
    while (send(e, "Nastepny").toLogical(false)) {
        got.push_back(AllTrim(selected().fieldGet(selected().fieldPos("NAZWA")).toText()));
        // The year comes from the ROK column of the query. Without it a single table read forward
        // would report 2017.
        EXPECT_EQ(get(e, "Rok").toNumber(), 2020);
    }
    send(e, "Zamknij");
    // The query has no ORDER BY, so the rows may come in any order. After the byte-wise sort 50%B
    // stands before 50%_A, because B is lower than the underscore.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Names{"50%B", "50%_A", "50%_B", "50XYZ"}));
}

}  // namespace
}  // namespace kad::accesstest
