// The T-SQL the system writes, as SQLite and PostgreSQL get it, and each
// translation run against a real database; literals and comments are never
// rewritten, and a second statement is refused.
#include "outside/sibling/OdbcStatement.h"
#include "outside/sibling/SqlDialect.h"
#include "outside/sibling/SqlStatement.h"
#include "platform/runtime/Error.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

// Checks the SQL translation twice from one table of cases: first the exact text for each dialect,
// then, in the parameterized suite, by executing the same translations on a live SQLite or
// PostgreSQL database. A dialect has to be told its text columns before it translates, because
// T-SQL uses + both to join text and to add numbers. The remaining tests cover refused input, the
// choice of dialect by DBMS name, the marker comments and the split of a statement into clauses.
struct DialectCase {
    const char* tsql;
    const char* sqlite;
    const char* postgres;
};

// TOP n is cut where it stands and comes back as LIMIT n at the end of its own SELECT, so in a
// subquery it lands before the closing parenthesis. The cut leaves the blanks on both sides, hence
// the two spaces in "DISTINCT  KRAJ". PostgreSQL folds unquoted names to lower case, so a
// bracketed name becomes a quoted lower-case one there, [INDEX] to "index"; SQLite accepts the
// brackets as they are.
const DialectCase kCases[] = {
    {"SELECT /*<TOP>*/TOP 1/*</TOP>*/ * FROM KONTA", "SELECT /*<TOP>*//*</TOP>*/ * FROM KONTA LIMIT 1",
     "SELECT /*<TOP>*//*</TOP>*/ * FROM KONTA LIMIT 1"},
    {"SELECT /*<TOP>*/TOP 1/*</TOP>*/ ID, KRAJ, [INDEX] FROM KONTA WHERE ROK=2024 ORDER BY KRAJ",
     "SELECT /*<TOP>*//*</TOP>*/ ID, KRAJ, [INDEX] FROM KONTA WHERE ROK=2024 ORDER BY KRAJ LIMIT 1",
     "SELECT /*<TOP>*//*</TOP>*/ ID, KRAJ, \"index\" FROM KONTA WHERE ROK=2024 ORDER BY KRAJ LIMIT 1"},
    {"SELECT DISTINCT TOP 2 KRAJ FROM KONTA", "SELECT DISTINCT  KRAJ FROM KONTA LIMIT 2",
     "SELECT DISTINCT  KRAJ FROM KONTA LIMIT 2"},
    {"SELECT * FROM KONTA WHERE REPLACE(NIP_KOD+NIP,'-','') LIKE 'pl%'",
     "SELECT * FROM KONTA WHERE REPLACE(NIP_KOD||NIP,'-','') LIKE 'pl%'",
     "SELECT * FROM KONTA WHERE REPLACE(NIP_KOD||NIP,'-','') ILIKE 'pl%'"},
    {"SELECT * FROM KONTA WHERE CAST(CENA AS VARCHAR) = '12'", "SELECT * FROM KONTA WHERE CAST(CENA AS VARCHAR) = '12'",
     "SELECT * FROM KONTA WHERE CAST(CENA AS VARCHAR) = '12'"},
    {"SELECT COUNT(*) FROM KONTA WHERE (KRAJ='PL') AND [ID]!=17", "SELECT COUNT(*) FROM KONTA WHERE (KRAJ='PL') AND [ID]!=17",
     "SELECT COUNT(*) FROM KONTA WHERE (KRAJ='PL') AND \"id\"!=17"},
    {"SELECT * FROM KONTA WHERE ([REJESTR]=2 OR [REJESTR]=5) AND 1=1",
     "SELECT * FROM KONTA WHERE ([REJESTR]=2 OR [REJESTR]=5) AND 1=1",
     "SELECT * FROM KONTA WHERE (\"rejestr\"=2 OR \"rejestr\"=5) AND 1=1"},
    {"SELECT * FROM KONTA WHERE KRAJ = '[x] + TOP 1 ; /*</SCAN>*/'", "SELECT * FROM KONTA WHERE KRAJ = '[x] + TOP 1 ; /*</SCAN>*/'",
     "SELECT * FROM KONTA WHERE KRAJ = '[x] + TOP 1 ; /*</SCAN>*/'"},
    {"SELECT LEN(KRAJ), ISNULL(KRAJ,'') FROM KONTA WHERE KRAJ+'x' <> 'Ax' AND REJESTR + 1 > 0",
     "SELECT LENGTH(KRAJ), COALESCE(KRAJ,'') FROM KONTA WHERE KRAJ||'x' <> 'Ax' AND REJESTR + 1 > 0",
     "SELECT LENGTH(KRAJ), COALESCE(KRAJ,'') FROM KONTA WHERE KRAJ||'x' <> 'Ax' AND REJESTR + 1 > 0"},
    {"SELECT * FROM KONTA WHERE ID IN (SELECT TOP 1 ID FROM KONTA ORDER BY ID DESC)",
     "SELECT * FROM KONTA WHERE ID IN (SELECT  ID FROM KONTA ORDER BY ID DESC LIMIT 1)",
     "SELECT * FROM KONTA WHERE ID IN (SELECT  ID FROM KONTA ORDER BY ID DESC LIMIT 1)"},
};

TEST(SqlDialect, TranslatesTheSystemsTsql) {
    SqlDialect sqlite(SqlDialect::Sqlite), postgres(SqlDialect::Postgres), server(SqlDialect::SqlServer);
    // These names decide what + means: KRAJ+'x' becomes KRAJ||'x', while REJESTR + 1 stays an
    // addition because REJESTR is not listed.
    sqlite.setTextColumns({"KRAJ", "NIP_KOD", "NIP"});
    postgres.setTextColumns({"KRAJ", "NIP_KOD", "NIP"});
    for (const DialectCase& c : kCases) {
        EXPECT_EQ(sqlite.translate(c.tsql), c.sqlite) << c.tsql;
        // LIKE turns into ILIKE for PostgreSQL alone, whose LIKE is case-sensitive; SQLite's LIKE
        // ignores the case of ASCII letters by default.
        EXPECT_EQ(postgres.translate(c.tsql), c.postgres) << c.tsql;
        EXPECT_EQ(server.translate(c.tsql), c.tsql);
    }
}

TEST(SqlDialect, RefusesASecondStatementAndBrokenText) {
    // SQL Server is in the list on purpose: its text passes through unchanged, but it must still
    // be scanned for a second statement, an open literal and an open comment.
    for (auto kind : {SqlDialect::Sqlite, SqlDialect::Postgres, SqlDialect::SqlServer}) {
        EXPECT_THROW(SqlDialect(kind).translate("SELECT * FROM KONTA; DROP TABLE KONTA"), Error);
        EXPECT_THROW(SqlDialect(kind).translate("SELECT * FROM KONTA WHERE KRAJ='x"), Error);
        EXPECT_THROW(SqlDialect(kind).translate("SELECT * FROM KONTA /* open"), Error);
    }
    // A semicolon inside a literal is data and does not end the statement.
    EXPECT_NO_THROW(SqlDialect().translate("SELECT * FROM KONTA WHERE KRAJ='a;b'"));
}

TEST(SqlDialect, IsPickedFromTheDbmsName) {
    EXPECT_EQ(SqlDialect::fromDbmsName("SQLite").kind(), SqlDialect::Sqlite);
    EXPECT_EQ(SqlDialect::fromDbmsName("PostgreSQL").kind(), SqlDialect::Postgres);
    EXPECT_EQ(SqlDialect::fromDbmsName("Microsoft SQL Server").kind(), SqlDialect::SqlServer);
}

TEST(SqlTags, LookOnlyOutsideLiterals) {
    const std::string scan = SqlStatement::beginTag("SCAN") + "NAZWA LIKE 'a%'" + SqlStatement::endTag("SCAN");
    EXPECT_EQ(SqlStatement::beginTag("SCAN"), "/*<SCAN>*/");
    EXPECT_EQ(SqlStatement::endTag("SCAN"), "/*</SCAN>*/");
    EXPECT_TRUE(SqlStatement::isTag("ID=1 AND " + scan, "SCAN"));
    // The markers go together with the text between them, but the " AND " before them stays, so a
    // caller is left with a dangling operator.
    EXPECT_EQ(SqlStatement::removeTag("ID=1 AND " + scan, "SCAN"), "ID=1 AND ");
    EXPECT_EQ(SqlStatement::removeTag("ID=1", "SCAN"), "ID=1");
    // Everything up to and including the end marker is dropped, even the "SELECT a " before the
    // start marker; without markers the text comes back whole.
    EXPECT_EQ(SqlStatement::cutTag("SELECT a /*<SELECT>*/x/*</SELECT>*/ SELECT b", "SELECT"), " SELECT b");
    EXPECT_EQ(SqlStatement::cutTag("SELECT b", "SELECT"), "SELECT b");
    // Typed text that looks like a marker stays typed text.
    const std::string typed = "NAZWA LIKE '/*</SCAN>*/%'";
    EXPECT_FALSE(SqlStatement::isTag(typed, "SCAN"));
    // The end marker inside the quotes must be passed over. Stopping at it would leave the tail of
    // the literal and the real end marker behind instead of an empty string.
    EXPECT_EQ(SqlStatement::removeTag(SqlStatement::beginTag("SCAN") + typed + SqlStatement::endTag("SCAN"), "SCAN"), "");
    // Unlike removeTag, this keeps the text between the markers.
    EXPECT_EQ(SqlStatement::stripMarkers(scan), "NAZWA LIKE 'a%'");
}

TEST(SqlStatementSplit, FindsTopLevelClausesOnly) {
    const SqlStatement s = SqlStatement::parse(
        "SELECT ID, (SELECT MAX(X) FROM B WHERE B.K=A.K) M FROM A WHERE N='x WHERE y' GROUP BY ID HAVING COUNT(*)>1 ORDER BY ID");
    // The FROM and WHERE of the subquery stay in the select part because they are inside
    // parentheses, and the WHERE in the literal is plain text. The select part keeps its keyword;
    // the other parts lose theirs.
    EXPECT_EQ(s.select, "SELECT ID, (SELECT MAX(X) FROM B WHERE B.K=A.K) M");
    EXPECT_EQ(s.from, "A");
    EXPECT_EQ(s.where, "N='x WHERE y'");
    EXPECT_EQ(s.groupBy, "ID");
    EXPECT_EQ(s.having, "COUNT(*)>1");
    EXPECT_EQ(s.orderBy, "ID");
    EXPECT_EQ(s.firstTable(), "A");
}

// Every translation runs on the databases themselves.
class SqlDialectRuns : public SqlTest, public ::testing::WithParamInterface<Backend> {};

TEST_P(SqlDialectRuns, EveryTranslationRuns) {
    auto m = GetParam() == Backend::Sqlite ? useSqlite() : usePostgres();
    if (!m) GTEST_SKIP() << "no PostgreSQL server could be started here";
    auto s = m->session();
    // The PostgreSQL database is shared by the whole test program, so the table may be left from
    // an earlier test; the SQLite file is new for each test.
    s->execute("DROP TABLE IF EXISTS KONTA");
    // This text is not translated, so the column name is written as each database will see it in
    // the translated queries: a quoted lower-case "index" on PostgreSQL.
    s->execute("CREATE TABLE KONTA (ID INTEGER PRIMARY KEY, KRAJ CHAR(3), " +
               std::string(GetParam() == Backend::Postgres ? "\"index\"" : "[INDEX]") +
               " INTEGER, ROK INTEGER, NIP_KOD CHAR(2), NIP CHAR(12), CENA NUMERIC(10,2), REJESTR INTEGER)");
    s->execute("INSERT INTO KONTA (ID, KRAJ, ROK, NIP_KOD, NIP, CENA, REJESTR) VALUES (17, 'PL', 2024, 'PL', '123-45', 12, 2)");
    SqlDialect d = s->dialect();
    // The same columns as in the text test, so that + is translated the same way and the
    // statements run here are the ones compared there.
    d.setTextColumns({"KRAJ", "NIP_KOD", "NIP"});
    for (const DialectCase& c : kCases) {
        OdbcStatement st(s->reader());
        EXPECT_NO_THROW(st.execute(d.translate(c.tsql))) << c.tsql;
    }
}

// The generator puts the back end's name into the test name, so a failure reads as .../Sqlite or
// .../Postgres instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Databases, SqlDialectRuns, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

}  // namespace
}  // namespace kad::sqltest
