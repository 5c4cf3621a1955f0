// One body, three back ends: a table made, filled, locked, changed, sought,
// walked and closed through the sibling library's functions behaves the same
// on DBF files, on SQLite and on PostgreSQL.
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

// The same sequence of table calls runs on each back end, and the expectations do not differ
// between them, so record numbers, padding, seeks and locks have to agree. Rows are written in the
// first opening and read back after closing and reopening. The later steps use two areas on one
// table at once, and they depend on which area is selected and which row it stands on.
class TableScenario : public SqlTest, public ::testing::WithParamInterface<Backend> {};

// Text fields come back padded with blanks to their width; cutting the blanks lets the walk be
// compared with plain names.
std::string trimmed(const Value& v) {
    std::string s = v.toText();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void appendRow(const std::string& name, double amount) {
    // A failed ASSERT leaves only this function; the test itself goes on and then fails on its row
    // count.
    ASSERT_TRUE(call("RecAppend").asLogical());
    call("FieldPut", call("FieldPos", "NAZWA"), name);
    call("FieldPut", call("FieldPos", "ILOSC"), amount);
    call("RecUnlock");
}

TEST_P(TableScenario, CreateAppendLockUpdateSeekWalkClose) {
    KAD_NEED_BACKEND(GetParam());
    const std::string polish = "Zażółć gęślą"_cp;
    const int area = static_cast<int>(call("OtworzZbior", "KLIENT").asNumber());
    ASSERT_GT(area, 0) << call("Alias").toText();
    EXPECT_TRUE(call("Eof").asLogical());
    EXPECT_EQ(call("LastRec").asNumber(), 0);

    ASSERT_TRUE(call("RecAppend").asLogical());
    // The rows are appended in descending name order, so the sorted walk further down cannot come
    // from record order.
    call("FieldPut", call("FieldPos", "NAZWA"), polish);
    call("FieldPut", call("FieldPos", "ILOSC"), 12.5);
    call("FieldPut", call("FieldPos", "DATA"), Date::fromYmd(2024, 2, 29));
    call("FieldPut", call("FieldPos", "AKT"), true);
    call("FieldPut", call("FieldPos", "OPIS"), "linia 1\r\nlinia 2 ąę"_cp);
    call("RecUnlock");
    appendRow("Beta", 2);
    appendRow("Alfa", 1);
    EXPECT_EQ(call("LastRec").asNumber(), 3);
    call("ZamknijZbior", true);
    EXPECT_FALSE(call("Used").asLogical());

    // Reopened in order 1 (NAZWA): the walk is sorted.
    ASSERT_GT(call("OtworzZbior", "KLIENT").asNumber(), 0);
    std::vector<std::string> walk;
    for (; !call("Eof").asLogical(); call("DbSkip", 1)) walk.push_back(trimmed(call("FieldGet", call("FieldPos", "NAZWA"))));
    EXPECT_EQ(walk, (std::vector<std::string>{"Alfa", "Beta", polish}));

    ASSERT_TRUE(call("DbSeek", polish).asLogical());
    // FieldGet keeps the full width of 20. At one byte a letter the text takes 12 bytes, so 8
    // blanks follow.
    EXPECT_EQ(call("FieldGet", call("FieldPos", "NAZWA")).toText(), polish + std::string(20 - polish.size(), ' '));
    EXPECT_DOUBLE_EQ(call("FieldGet", call("FieldPos", "ILOSC")).asNumber(), 12.5);
    EXPECT_EQ(call("FieldGet", call("FieldPos", "DATA")).asDate(), Date::fromYmd(2024, 2, 29));
    EXPECT_TRUE(call("FieldGet", call("FieldPos", "AKT")).asLogical());
    EXPECT_EQ(call("FieldGet", call("FieldPos", "OPIS")).toText(), "linia 1\r\nlinia 2 ąę"_cp);
    EXPECT_EQ(call("RecNo").asNumber(), 1);  // the first row appended: record 1, ID 1

    // A key shorter than the field finds the first name that starts with it; "Bx" starts none, and
    // the failed seek leaves the area at end of file.
    ASSERT_TRUE(call("DbSeek", "Be").asLogical());
    const double beta = call("RecNo").asNumber();
    EXPECT_FALSE(call("DbSeek", "Bx").asLogical());
    EXPECT_TRUE(call("Eof").asLogical());

    // A write needs the lock; under it the change reaches a second area.
    call("DbGoto", beta);
    // The row was reached by DbGoto without a lock, so the write must throw, not be dropped
    // silently.
    EXPECT_THROW(call("FieldPut", call("FieldPos", "ILOSC"), 5.0), Error);
    ASSERT_TRUE(call("RecLock").asLogical());
    call("FieldPut", call("FieldPos", "ILOSC"), 5.0);
    call("RecUnlock");
    const int first = static_cast<int>(call("Select").asNumber());

    // The first area locks Beta and keeps the lock while the second area is opened on the same
    // table.
    ASSERT_TRUE(call("RecLock").asLogical());
    const int second = static_cast<int>(call("OtworzZbior", "KLIENT").asNumber());
    ASSERT_NE(second, first);
    // The second area has to stand on the same row as the first, or the lock attempts below would
    // not meet.
    ASSERT_TRUE(call("DbSeek", "Beta").asLogical());
    EXPECT_DOUBLE_EQ(call("FieldGet", call("FieldPos", "ILOSC")).asNumber(), 5.0);
    EXPECT_FALSE(call("DbRLock").asLogical()) << "two areas of one program exclude each other";
    EXPECT_THROW(call("ForceRecLock"), Error) << "waiting on its own program fails at once";
    call("ZamknijZbior", true);

    // Closing the second area does not release the first one's lock; its area must be selected
    // again before RecUnlock can act on it.
    call("DbSelectArea", first);
    call("RecUnlock");
    EXPECT_TRUE(call("DbRLockList").asArray()->empty());
    call("ZamknijZbior", true);
    EXPECT_FALSE(call("Used").asLogical());
    // With no table open, a field read is an error, not an empty value.
    EXPECT_THROW(call("FieldGet", call("FieldPos", "NAZWA")), Error);
}

INSTANTIATE_TEST_SUITE_P(Backends, TableScenario, ::testing::Values(Backend::Dbf, Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

}  // namespace
}  // namespace kad::sqltest
