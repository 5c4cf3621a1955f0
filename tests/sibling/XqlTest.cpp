// Xql on DBF and SQL tables: {n} are bound values (a quote in them is data,
// never SQL), text compares without trailing blanks and never as a prefix, a
// miss leaves nothing open, XqlClose puts the caller's area back.
#include "outside/sibling/Xql.h"
#include "platform/runtime/Error.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

class XqlForms : public SqlTest, public ::testing::WithParamInterface<Backend> {
protected:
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
    EXPECT_EQ(call("FieldGet", call("FieldPos", "NUMER")).asNumber(), 3);
    call("XqlClose");
    EXPECT_EQ(call("Select").asNumber(), caller);

    EXPECT_FALSE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "x' OR '1'='1").asLogical());
    EXPECT_EQ(call("Select").asNumber(), caller) << "a miss leaves the caller's area selected";

    ASSERT_TRUE(call("Xql", "FROM SEKW WHERE NAZWA={1}", "FAKTURA").asLogical());
    EXPECT_EQ(call("FieldGet", call("FieldPos", "NUMER")).asNumber(), 1);
    call("DbSkip", 1);
    EXPECT_TRUE(call("Eof").asLogical()) << "FAKTURA never finds FAKTURA2";
    call("XqlClose");

    EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM SEKW WHERE NUMER >= {1}", 2).asNumber(), 3);
    EXPECT_EQ(call("Select").asNumber(), caller) << "the scalar form leaves nothing open";
}

TEST_P(XqlForms, CursorFormHandsOutEachRowOnce) {
    KAD_NEED_BACKEND(GetParam());
    fill({"A", "B", "C"});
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
        call("FieldPut", call("FieldPos", "NUMER"), call("FieldGet", call("FieldPos", "NUMER")).asNumber() + 1);
        call("RecUnlock");
        call("XqlClose");
    }
    EXPECT_EQ(call("Xql", "@SELECT NUMER FROM SEKW WHERE NAZWA={1}", "FAKTURA").asNumber(), 4);
}

TEST_P(XqlForms, TextOutsideTheGrammarIsRefusedOnDbf) {
    KAD_NEED_BACKEND(GetParam());
    if (GetParam() != Backend::Dbf) GTEST_SKIP() << "SQL tables take any single SELECT";
    EXPECT_THROW(call("Xql", "FROM SEKW WHERE NAZWA={1} OR 1", "x"), Error);
    EXPECT_THROW(call("Xql", "FROM NIEZNANA WHERE NAZWA={1}", "x"), Error);
    EXPECT_THROW(call("Xql", "SELECT NAZWA FROM SEKW"), Error);
    EXPECT_THROW(call("Xql", "FROM SEKW WHERE NAZWA={2}", "x"), Error);
}

TEST_P(XqlForms, SecondStatementIsRefusedOnSql) {
    KAD_NEED_BACKEND(GetParam());
    if (GetParam() == Backend::Dbf) GTEST_SKIP() << "DBF has its own grammar";
    fill({"A"});
    EXPECT_THROW(call("Xql", "FROM SEKW WHERE NAZWA={1}; DELETE FROM SEKW", "A"), Error);
    EXPECT_EQ(call("Xql", "@SELECT COUNT(*) FROM SEKW").asNumber(), 1);
}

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
    const std::string log = PgServer::get()->log();
    EXPECT_NE(log.find("WHERE NAZWA=$1"), std::string::npos) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_EQ(log.find("NAZWA='O''Brien'"), std::string::npos);
}

}  // namespace
}  // namespace kad::sqltest
