// The SQL manager over real databases: connecting (a driver error never shows
// the password), the tagged TOP opening, Requery's condition, order, paging
// and counting, positions by ID across re-queries, and 852 text round trips.
#include "outside/sibling/Messages.h"
#include "outside/sibling/OdbcConnection.h"
#include "outside/sibling/SqlStatement.h"
#include "platform/runtime/Error.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

// The tests drive the sibling library's functions by name and the manager's own methods by
// message, against SQLite and PostgreSQL in turn. A typical test fills KLIENT through the table
// functions, closes it, opens it again with a SELECT and then re-queries the open area. The area
// keeps its condition and order from one Requery to the next, so the steps inside a test depend on
// their order. The unparameterised tests at the end cover connection errors, a blank manager and a
// refused database name.
class SqlManagerOn : public SqlTest, public ::testing::WithParamInterface<Backend> {
protected:
    // 41 rows: NAZWA "K01".."K41", ILOSC 1..41, AKT on the even ones.
    void fill41() {
        ASSERT_GT(call("OtworzZbior", "KLIENT").asNumber(), 0);
        for (int i = 1; i <= 41; ++i) {
            // A row is appended, written and then unlocked; the field writes rely on the lock, so
            // RecUnlock has to come last.
            ASSERT_TRUE(call("RecAppend").asLogical());
            // Zero padding makes text order agree with number order: 7 gives "K07", which sorts
            // before "K10".
            call("FieldPut", call("FieldPos", "NAZWA"), std::string("K") + (i < 10 ? "0" : "") + std::to_string(i));
            call("FieldPut", call("FieldPos", "ILOSC"), i);
            call("FieldPut", call("FieldPos", "AKT"), i % 2 == 0);
            call("RecUnlock");
        }
        call("ZamknijZbior", true);
    }
    // Requery with a count by reference; gives {area, count}.
    std::pair<double, double> requery(Value where, Value order, bool keep, Value page, Value size) {
        // The sixth argument is the by-reference slot: Requery writes the count into the array
        // itself, so a[5] may be read only after the call. A slot holding something other than a
        // number comes back as -1, which no expected count matches.
        Args a{std::move(where), std::move(order), Value(keep), std::move(page), std::move(size), Value(0)};
        const Value n = send(Value(std::static_pointer_cast<Object>(manager_)), "Requery", a);
        return {n.asNumber(), a[5].toNumber(-1)};
    }
    double field(const char* name) { return call("FieldGet", call("FieldPos", name)).toNumber(-1); }
};

TEST_P(SqlManagerOn, RequeryReplacesConditionOrderAndPage) {
    KAD_NEED_BACKEND(GetParam());
    fill41();
    const int area = static_cast<int>(call("OtworzZbior", "SELECT * FROM KLIENT").asNumber());
    ASSERT_GT(area, 0);

    // Descending from 41 at ten rows a page, page 1 holds 41 to 32 and page 2 starts at 31.
    // LastRec therefore sees the ten rows of the page, while the count still covers all 41 that
    // meet the condition.
    auto [n, count] = requery("ILOSC > 0", "ORDER BY ILOSC DESC", false, 2, 10);
    EXPECT_EQ(n, area) << "the same area, rows replaced in place";
    EXPECT_EQ(count, 41);
    EXPECT_EQ(call("LastRec").asNumber(), 10);
    EXPECT_EQ(field("ILOSC"), 31);
    EXPECT_EQ(call("RecNo").asNumber(), field("ID")) << "RecNo is the row's ID";
    // The paging clause must not leak into the statement text that callers read back.
    const std::string info = ConvToOemCP(call("DbInfo", 1).asText());
    EXPECT_EQ(info.find("LIMIT"), std::string::npos) << info;

    // Empty strings clear the condition and the order. A page larger than the table brings all
    // rows, and NUMBER, which fill41 does not write, must run 1, 2, 3 and so on along the walk.
    std::tie(n, count) = requery("", "", false, 1, 100000);
    EXPECT_EQ(call("LastRec").asNumber(), 41);
    for (double i = 1; !call("Eof").asLogical(); call("DbSkip", 1), ++i) ASSERT_EQ(field("NUMBER"), i);

    // The order may come with or without the words ORDER BY, as this call and the first one show.
    std::tie(n, count) = requery(" AND ILOSC <= 5", "ILOSC", false, Value(), Value());
    EXPECT_EQ(count, 5) << "a leading AND is dropped";
    // NIL differs from an empty string: it leaves the earlier ILOSC <= 5 in force, so the new
    // descending order starts at 5.
    std::tie(n, count) = requery(Value(), " ILOSC DESC", false, Value(), Value());
    EXPECT_EQ(count, 5) << "NIL keeps the condition";
    EXPECT_EQ(field("ILOSC"), 5);

    std::tie(n, count) = requery(" AND ID=0", Value(), false, 1, 10);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(call("Eof").asLogical());

    // 41 rows at ten a page fill four pages and leave one row for page 5; page 6 has none, yet its
    // count must still be 41.
    std::tie(n, count) = requery("", "", false, 5, 10);
    EXPECT_EQ(count, 41);
    EXPECT_EQ(call("LastRec").asNumber(), 1);
    std::tie(n, count) = requery("", "", false, 6, 10);
    EXPECT_EQ(count, 41) << "a page past the end is empty with the true count";
    EXPECT_TRUE(call("Eof").asLogical());
}

TEST_P(SqlManagerOn, PositionsCountsGroupsAndTags) {
    KAD_NEED_BACKEND(GetParam());
    fill41();
    const Value m(std::static_pointer_cast<Object>(manager_));
    // The tagged TOP limits the opening to one row, but stays marked in the text so that it can be
    // taken out later.
    ASSERT_GT(call("OtworzZbior", "SELECT /*<TOP>*/TOP 1/*</TOP>*/ * FROM KLIENT ORDER BY ILOSC").asNumber(), 0);
    EXPECT_EQ(call("LastRec").asNumber(), 1);
    const std::string statement = ConvToOemCP(call("DbInfo", 1).asText());
    EXPECT_NE(send(m, "removeTag", statement, "TOP").asText(), statement);

    // The opening loaded a single row; this re-query has to lift that limit, or goToID would have
    // no row 17 to find.
    requery("", "", false, Value(), Value());
    send(m, "goToID", 17);
    EXPECT_EQ(send(m, "getCurrentID").asNumber(), 17);
    requery("ILOSC > 10", "ILOSC DESC", true, Value(), Value());
    EXPECT_EQ(field("ID"), 17) << "lKeep stays on the row with that ID";
    // Row 17 fails ILOSC > 20, so the position falls back to the first row. The kept descending
    // order makes that 41, and 21 rows (21 to 41) are now loaded.
    requery("ILOSC > 20", Value(), true, Value(), Value());
    EXPECT_EQ(field("ILOSC"), 41) << "the row is gone: the first row";

    set(m, "onlyGetCountOnRequery", true);
    // Three rows match, but in this mode the area goes on holding the 21 rows of the previous
    // query.
    auto [n, count] = requery("ILOSC <= 3", Value(), false, Value(), Value());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(call("LastRec").asNumber(), 21) << "only counted, rows kept";
    set(m, "onlyGetCountOnRequery", false);
    set(m, "ignoreCountOnRequery", true);
    // The opposite mode loads the three rows and gives no count. The helper seeds the slot with 0,
    // so 0 is also what an untouched slot shows.
    std::tie(n, count) = requery("ILOSC <= 3", Value(), false, Value(), Value());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(call("LastRec").asNumber(), 3);
    set(m, "ignoreCountOnRequery", false);

    // The empty condition leaves out WHERE, the order is the one kept from the earlier re-queries,
    // and the second argument is put on both sides of the table name. The tagged TOP is gone from
    // the result.
    const Value q = send(m, "buildQuery", "", "#");
    EXPECT_EQ(q.asArray()->get(1).asText(), "SELECT * FROM #KLIENT# ORDER BY ILOSC DESC");

    call("ZamknijZbior", true);
    ASSERT_GT(call("OtworzZbior", "SELECT AKT, COUNT(*) AS ILE FROM KLIENT GROUP BY AKT").asNumber(), 0);
    // The condition text carries its own GROUP BY, which must replace the one in the opened
    // statement rather than follow it. Only row 41 passes; it is odd, so there is one AKT group
    // with ILE 1.
    std::tie(n, count) = requery("ILOSC > 40 GROUP BY AKT", "", false, Value(), Value());
    EXPECT_EQ(count, 1) << "the GROUP BY moves to its place";
    EXPECT_EQ(field("ILE"), 1);
}

TEST_P(SqlManagerOn, Text852RoundTripsByteForByte) {
    KAD_NEED_BACKEND(GetParam());
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);  // PostgreSQL text cannot hold NUL
    ASSERT_GT(call("OtworzZbior", "KLIENT").asNumber(), 0);
    ASSERT_TRUE(call("RecAppend").asLogical());
    call("FieldPut", call("FieldPos", "OPIS"), all);
    // NAZWA serves as the search key below, so the Polish letters have to survive both as stored
    // data and as the argument put in place of {1}.
    call("FieldPut", call("FieldPos", "NAZWA"), "Zażółć gęślą jaźń"_cp);
    call("RecUnlock");
    call("ZamknijZbior", true);
    ASSERT_TRUE(call("Xql", "FROM KLIENT WHERE NAZWA={1}", "Zażółć gęślą jaźń"_cp).asLogical());
    EXPECT_EQ(call("FieldGet", call("FieldPos", "OPIS")).asText(), all);
    call("XqlClose");
}

// Columns named by reserved words (INDEX, ORDER, GROUP) are created quoted as
// the dialect quotes names, their order's index too, and read by name.
TEST_P(SqlManagerOn, ReservedWordsAsColumnNamesMakeATable) {
    auto d = testDictionary();
    // Each index pairs a key expression with its SQL column list. The second list has two reserved
    // words and a DESC, so the names must be quoted without swallowing the direction.
    d->tables.push_back({"CENNIK", false, true, {fld("INDEX", 'C', 10), fld("ORDER", 'N', 5), fld("GROUP", 'C', 4)},
                         {{"INDEX", "INDEX"}, {"GROUP+INDEX", "GROUP, INDEX DESC"}}});
    // The extended dictionary must be in place before createTables, which is given just the
    // table's name and no columns.
    DataDictionary::uninstallAll();
    DataDictionary::install(d);
    auto m = GetParam() == Backend::Sqlite ? useSqlite() : usePostgres();
    if (!m) GTEST_SKIP() << "no PostgreSQL server could be started here";
    // A table left behind by an interrupted run would otherwise still be there when createTables
    // runs.
    m->session()->execute("DROP TABLE IF EXISTS CENNIK");
    ASSERT_FALSE(guarded([&] { m->createTables({"CENNIK"}); })) << "the table is made";
    const SqlDialect& sql = m->session()->dialect();
    // The bracketed names are turned by translate into the quoting of the dialect in use, so one
    // statement text serves both databases.
    m->session()->execute(sql.translate("INSERT INTO CENNIK ([INDEX], [ORDER], [GROUP]) VALUES ('A-1', 7, 'G')"));
    EXPECT_EQ(m->session()->scalar(sql.translate("SELECT [ORDER] FROM CENNIK WHERE [INDEX] = 'A-1'")).toNumber(), 7);
    m->session()->execute("DROP TABLE CENNIK");
}

INSTANTIATE_TEST_SUITE_P(Databases, SqlManagerOn, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

TEST_F(SqlTest, ConnectAnswersWithATextWithoutThePassword) {
    EXPECT_EQ(useSqlite()->connect(), "");
    // The password contains a semicolon, which is also the separator of a connection string;
    // neither its first part nor the key PWD may appear in the error text.
    const std::string why = useManager("Brak Sterownika", "host", "db", "user", "tajne;haslo")->connect();
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why.find("tajne"), std::string::npos) << why;
    EXPECT_EQ(why.find("PWD"), std::string::npos) << why;
    EXPECT_EQ(call("OtworzZbior", "SELECT * FROM KLIENT").asNumber(), -1);
}

TEST(OdbcDiagnostics, PasswordIsScrubbedWholeInEveryForm) {
    // The key matches in any letter case, with blanks or tabs around the equals sign, but only as
    // a whole word: OLDPWD stays. A braced value may hold semicolons, and }} inside it stands for
    // one brace, so {x}}y;z} is a single value. An unclosed brace takes the rest of the text with
    // it. The semicolon after a removed value goes too.
    const std::pair<const char*, const char*> cases[] = {
        {"DRIVER=x;PWD=tajne;SERVER=s", "DRIVER=x;SERVER=s"},
        {"PWD={ab;cd};SERVER=s", "SERVER=s"},
        {"pwd={a=b};SERVER=s", "SERVER=s"},
        {"PWD={x}}y;z};SERVER=s", "SERVER=s"},
        {"PWD={{x};SERVER=s", "SERVER=s"},
        {"UID=u;Pwd={;};PWD=drugie", "UID=u;"},
        {"PWD={ab;cd", ""},
        {"PWD=", ""},
        {"bez hasla", "bez hasla"},
        {"DRIVER=x;Password=abc;SERVER=s", "DRIVER=x;SERVER=s"},
        {"UID=u;PWD =abc;SERVER=s", "UID=u;SERVER=s"},
        {"UID=u; pwd = abc ;SERVER=s", "UID=u; SERVER=s"},
        {"PASSWORD\t=\t{a;b};Server=s", "Server=s"},
        {"uid=u;PaSsWoRd={x}", "uid=u;"},
        {"[unixODBC] bad string 'DSN=d;Pwd=tajne'", "[unixODBC] bad string 'DSN=d;"},
        {"OLDPWD=zostaje;MYPASSWORD=tez", "OLDPWD=zostaje;MYPASSWORD=tez"},
        {"PWD tylko slowo", "PWD tylko slowo"},
    };
    for (const auto& [text, scrubbed] : cases) EXPECT_EQ(OdbcConnection::withoutPassword(text), scrubbed) << text;
}

TEST_F(SqlTest, BlankManagerAnswersNoSqlEverywhere) {
    // Publishing a manager built from five empty strings replaces the current one for the
    // functions called by name below.
    Publics::set("oSqlManager", send(ClassObject("SqlManager"), "new", "", "", "", "", ""));
    EXPECT_FALSE(call("XdlIsSqlTable", "KLIENT").asLogical());
    EXPECT_FALSE(send(Publics::get("oSqlManager"), "isPaging", "KLIENT").asLogical());
    EXPECT_EQ(call("OtworzZbior", "SELECT * FROM KLIENT").asNumber(), -1);
}

TEST_F(SqlTest, CreateDatabaseRefusesABadName) {
    std::vector<std::string> shown;
    // The hook collects message texts in a local vector that it holds by reference, so it must be
    // taken off before this function returns. The check in between is an EXPECT, which does not
    // leave early on failure.
    setMessageHook([&](MessageKind, const std::string& text) {
        shown.push_back(text);
        return Value();
    });
    auto m = useSqlite();
    EXPECT_FALSE(send(Value(std::static_pointer_cast<Object>(m)), "CreateDatabase", "SQLite3", dir_.string(), "qv; DROP",
                      makeArray(), false)
                     .asLogical());
    setMessageHook(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("qv; DROP"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "qv; DROP.db"));
}

}  // namespace
}  // namespace kad::sqltest
