// Xql on DBF and SQL tables: {n} are bound values (a quote in them is data,
// never SQL), text compares without trailing blanks and never as a prefix, a
// miss leaves nothing open, XqlClose puts the caller's area back.
#include "outside/sibling/Xql.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

// Runs the forms of Xql over the same small SEKW table on each backend: the plain form that
// positions on a row, "#" for a cursor walked with XqlNext, and "@" for a single value. A test
// first calls fill, which writes numbered rows and closes the table, then queries and ends an open
// result with XqlClose. The expected answers are the same on DBF and SQL except where a test skips
// a backend, since DBF tables accept a narrower grammar. Tests outside this class check a matching
// time limit and the statement PostgreSQL receives.
class XqlForms : public SqlTest, public ::testing::WithParamInterface<Backend> {
protected:
    // NUMER counts from 1 in the order of the names, so a test can tell by the number which row it
    // got. The table is closed at the end, so a query has to open it itself. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    void fill(const std::vector<std::string>& names) {
        ASSERT_GT(call("OtworzZbior", "SEKW").asNumber(), 0);
        double n = 1;
        for (const std::string& name : names) {
            ASSERT_TRUE(call("RecAppend").asLogical());
            call("FieldPut", call("FieldPos", "NAZWA"), name);
            call("FieldPut", call("FieldPos", "NUMER"), n++);
            call("RecUnlock");
        }
        call("ZamknijZbior", true);
    }
};

TEST_P(XqlForms, PlaceholdersAreValuesNeverSql) {
    KAD_NEED_BACKEND(GetParam());
    fill({"FAKTURA", "FAKTURA2", "O'Brien", "x"});
    call("OtworzZbior", "KLIENT");
    const double caller = call("Select").asNumber();

    ASSERT_TRUE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "O'Brien").asLogical());
    // O'Brien is the third name given to fill, hence 3.
    EXPECT_EQ(call("FieldGet", call("FieldPos", "NUMER")).asNumber(), 3);
    call("XqlClose");
    EXPECT_EQ(call("Select").asNumber(), caller);

    // Pasted into the statement, this text would close the quote and its OR would match every row.
    // As a bound value it is merely a name that no row has.
    EXPECT_FALSE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "x' OR '1'='1").asLogical());
    EXPECT_EQ(call("Select").asNumber(), caller) << "a miss leaves the caller's area selected";

    ASSERT_TRUE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "FAKTURA").asLogical());
    EXPECT_EQ(call("FieldGet", call("FieldPos", "NUMER")).asNumber(), 1);
    call("DbSkip", 1);
    EXPECT_TRUE(call("Eof").asLogical()) << "FAKTURA never finds FAKTURA2";
    call("XqlClose");

    // Four rows are numbered 1 to 4, and 2, 3 and 4 meet the condition.
    EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM SEKW WHERE NUMER >= {1}", 2).asNumber(), 3);
    EXPECT_EQ(call("Select").asNumber(), caller) << "the scalar form leaves nothing open";
}

TEST_P(XqlForms, CursorFormHandsOutEachRowOnce) {
    KAD_NEED_BACKEND(GetParam());
    fill({"A", "B", "C"});
    // A true answer says that there are rows but does not hand one out: the first XqlNext gives
    // row 1, so a loop that calls XqlNext before reading misses nothing.
    ASSERT_TRUE(call("Xql", "#FROM SEKW WHERE NUMER > {1}", 0).asLogical());
    std::vector<double> seen;
    while (call("XqlNext").asLogical()) seen.push_back(call("FieldGet", call("FieldPos", "NUMER")).asNumber());
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
    call("XqlClose");

    EXPECT_FALSE(call("Xql", "#FROM SEKW WHERE NUMER > {1}", 10).asLogical());
    EXPECT_TRUE(call("Used").asLogical()) << "the cursor form stays open when empty";
    EXPECT_FALSE(call("XqlNext").asLogical());
    call("XqlClose");
    EXPECT_FALSE(call("Used").asLogical());
    EXPECT_NO_THROW(call("XqlClose")) << "nothing open: nothing to do";
}

// Numbered sequences (8.110's pattern): lock the row, read, raise, unlock.
TEST_P(XqlForms, SequenceRowIsLockedReadAndWritten) {
    KAD_NEED_BACKEND(GetParam());
    fill({"FAKTURA"});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "FAKTURA").asLogical());
        ASSERT_TRUE(call("ForceRecLock").asLogical());
        // The old number is read while the lock is held. Read before it, two users could get the
        // same number and both write the same successor.
        call("FieldPut", call("FieldPos", "NUMER"), call("FieldGet", call("FieldPos", "NUMER")).asNumber() + 1);
        call("RecUnlock");
        call("XqlClose");
    }
    // The row starts at 1 from fill and three rounds add 1 each. Every round looks the row up
    // afresh, so it builds on what the round before wrote.
    EXPECT_EQ(call("Xql", "@SELECT NUMER FROM SEKW WHERE NAZWA={1}", "FAKTURA").asNumber(), 4);
}

TEST_P(XqlForms, TextOutsideTheGrammarIsRefusedOnDbf) {
    KAD_NEED_BACKEND(GetParam());
    if (GetParam() != Backend::Dbf) GTEST_SKIP() << "SQL tables take any single SELECT";
    // The table holds no rows from this test, so the refusal has to come from the text itself: a
    // bare 1 as a condition, an unknown table, a SELECT without "@", and {2} when one value is
    // passed.
    EXPECT_THROW(call("Xql", "FROM SEKW WHERE NAZWA={1} OR 1", "x"), Error);
    EXPECT_THROW(call("Xql", "FROM NIEZNANA WHERE NAZWA={1}", "x"), Error);
    EXPECT_THROW(call("Xql", "SELECT NAZWA FROM SEKW"), Error);
    EXPECT_THROW(call("Xql", "FROM SEKW WHERE NAZWA={2}", "x"), Error);
}

TEST_P(XqlForms, HostileConditionRaisesAnErrorNeverAnotherException) {
    KAD_NEED_BACKEND(GetParam());
    fill({"A"});
    // More digits than a 64-bit integer can hold, so turning the placeholder number into an index
    // has to cope with overflow.
    const std::string huge = "{99999999999999999999999}";
    std::vector<std::string> conditions = {
        "NAZWA = " + huge, "NAZWA = {0}", "NAZWA = {1.5}", "NAZWA = {" + std::string(400, '9') + "}",
    };
    if (GetParam() == Backend::Dbf) {
        // The list needs one element type, hence the std::string around the plain literals. 400
        // nines exceed the range of a double, and 100000 open brackets would exhaust the stack of
        // a parser that recurses without a limit.
        for (const std::string& c : {"NUMER = " + std::string(400, '9'), std::string("NUMER = 1.2.3"),
                                     std::string(100000, '(') + "NUMER = 1", "NUMER = 1" + std::string(5, ')'),
                                     std::string("NUMER = 1 AND"), std::string("NAZWA LIKE 5")})
            conditions.push_back(c);
        std::string nots;
        // Prefix operators nest as brackets do, so a long run of NOT puts the same strain on
        // recursion.
        for (int i = 0; i < 50000; ++i) nots += "NOT ";
        conditions.push_back(nots + "NUMER = 1");
    }
    for (const std::string& c : conditions) {
        try {
            call("Xql", "FROM SEKW WHERE " + c, "A");
            // ADD_FAILURE does not leave the test, so the remaining conditions are still tried.
            // Only 60 characters are shown because some conditions run to 100000 and more.
            ADD_FAILURE() << "accepted: " << c.substr(0, 60);
        } catch (const Error&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.substr(0, 60) << " raised " << e.what();
        }
    }
}

TEST_P(XqlForms, SecondStatementIsRefusedOnSql) {
    KAD_NEED_BACKEND(GetParam());
    if (GetParam() == Backend::Dbf) GTEST_SKIP() << "DBF has its own grammar";
    fill({"A"});
    EXPECT_THROW(call("Xql", "FROM SEKW WHERE NAZWA={1}; DELETE FROM SEKW", "A"), Error);
    // The one row is still there, so the DELETE behind the semicolon did not run either.
    EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM SEKW").asNumber(), 1);
}

TEST_P(XqlForms, LikeOnDbfMatchesAsSqlDoes) {
    KAD_NEED_BACKEND(GetParam());
    if (GetParam() != Backend::Dbf) GTEST_SKIP() << "SQL tables match LIKE themselves";
    fill({"FAKTURA", "faktura korygująca"_cp, "KOREKTA", "A_B", "AB", "x"});
    // Case is ignored: "FAKT%" finds FAKTURA and the lower-case row. "_" stands for exactly one
    // character, so "__" finds only AB, and "KOREKTA_" finds nothing because trailing blanks do
    // not count as text. "%" may stand for nothing, which is why "A%B" finds AB as well as A_B.
    const std::pair<const char*, int> cases[] = {
        {"FAKTURA", 1}, {"faktura", 1}, {"FAKT%", 2},  {"%A", 3},    {"%KOR%", 2},      {"_", 1},
        {"__", 1},      {"%", 6},       {"%%", 6},     {"A%B", 2},   {"F%A%U%", 2},     {"%RA", 1},
        {"K_R%A", 1},   {"KOREKTA_", 0}, {"%X%Y", 0},  {"", 0},      {"FAKTURA%%%", 2}, {"%A%A%A%", 1},
    };
    for (const auto& [pattern, count] : cases)
        EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM SEKW WHERE NAZWA LIKE {1}", pattern).asNumber(), count) << pattern;
}

TEST_F(SqlTest, LikeOnDbfTakesTimeInProportionToTextAndPattern) {
    KAD_NEED_BACKEND(Backend::Dbf);
    ASSERT_GT(call("OtworzZbior", "KLIENT").asNumber(), 0);
    ASSERT_TRUE(call("RecAppend").asLogical());
    call("FieldPut", call("FieldPos", "OPIS"), std::string(40, 'a'));
    call("RecUnlock");
    call("ZamknijZbior", true);
    std::string pattern;
    // Twenty "%a" can be laid over forty letters in about 1.4e11 ways, and the "%b" added below
    // fits none of them, so a matcher that tries them all would have to go through every one.
    for (int i = 0; i < 20; ++i) pattern += "%a";
    // Exponential backtracking would take longer than the test's time-out here.
    EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM KLIENT WHERE OPIS LIKE {1}", pattern + "%b").asNumber(), 0);
    EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM KLIENT WHERE OPIS LIKE {1}", pattern + "%").asNumber(), 1);
}

// The backend's name becomes the end of each test's name, so it must be unique and made of
// characters that GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Backends, XqlForms, ::testing::Values(Backend::Dbf, Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

// The server's own log shows the statement with $1 and the value apart.
TEST_F(SqlTest, PostgresSeesABoundParameter) {
    if (!prepare(Backend::Postgres)) GTEST_SKIP() << "no PostgreSQL server could be started here";
    ASSERT_TRUE(call("OtworzZbior", "SEKW").asNumber() > 0);
    ASSERT_TRUE(call("RecAppend").asLogical());
    call("FieldPut", call("FieldPos", "NAZWA"), "O'Brien");
    call("RecUnlock");
    call("ZamknijZbior", true);
    ASSERT_TRUE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "O'Brien").asLogical());
    call("XqlClose");
    const std::string log = test::PgServer::get()->log();
    EXPECT_NE(log.find("WHERE NAZWA=$1"), std::string::npos) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    // A doubled quote is how the value would look if it had been written into the statement.
    EXPECT_EQ(log.find("NAZWA='O''Brien'"), std::string::npos);
}

}  // namespace
}  // namespace kad::sqltest
