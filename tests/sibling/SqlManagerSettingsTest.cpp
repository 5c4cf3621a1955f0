// The SQL manager's saved settings and its moving of tables: "SqlDb.xml"
// written owner-only and read back by new(), and a year-split table moved to
// SQLite with ROK and back into DBF files with their orders, a failure leaving
// the source as it was.
#include <sys/stat.h>

#include "outside/host/HostFake.h"
#include "outside/sibling/TableOpen.h"
#include "platform/os/Files.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

namespace fs = std::filesystem;

// DOKUMENT (by year, SQL possible): NUMER C10, KWOTA N10.2, DATA D; order 1 NUMER.
std::shared_ptr<DataDictionary> yearlyDictionary() {
    // testDictionary() builds a new object on each call, so the table added here does not show up
    // in other fixtures.
    auto d = testDictionary();
    d->tables.push_back({"DOKUMENT", true, true,
                         {fld("NUMER", 'C', 10), fld("KWOTA", 'N', 10, 2), fld("DATA", 'D', 8)},
                         {{"NUMER", "NUMER"}}});
    return d;
}

// Replaces DaneRoczne with a class whose dostepneLata gives 2023 and 2024, the two years the
// fixture makes folders for. The static reference makes the build run once, however many tests ask
// for it.
const ClassInfo& twoYears() {
    static ClassInfo& info = HostFake::build(
        {"DaneRoczne", {{"dostepneLata", [](HostFake*, Args&) { return Value(makeArray({Value(2023), Value(2024)})); }}}, {}});
    return info;
}

// Adds to the SQL fixture a settings folder, the DOKUMENT table and helpers that fill and read
// that table on the DBF side and count it on the SQL side.
class SqlManagerSettings : public SqlTest {
protected:
    void SetUp() override {
        // Has to come first: the base installs the plain dictionary and would drop DOKUMENT if it
        // ran after the lines below.
        SqlTest::SetUp();
        fs::create_directories(dir_ / "Kadmoria" / "Ustawienia");
        Publics::set("KatalogKadmoria", Value(dir_.string() + "/Kadmoria/"));
        // The base has already installed a dictionary named "QV", the name this one carries too,
        // so that one is removed first.
        DataDictionary::uninstallAll();
        DataDictionary::install(yearlyDictionary());
        for (const char* y : {"2023", "2024"}) fs::create_directories(dir_ / y);
    }
    fs::path file() const { return dir_ / "Kadmoria" / "Ustawienia" / "SqlDb.xml"; }
    // Returns the permission bits, or 0 when the file cannot be examined, so a missing file fails
    // a comparison with 0600.
    static unsigned mode(const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    // Gives the path without an extension and with a backslash before the table name, as in
    // 2023\DOKUMENT; a test that reads the file itself adds ".dbf".
    std::string yearPath(const char* year) const { return dir_.string() + "/" + year + "\\DOKUMENT"; }

    // The year's DOKUMENT with its rows ({number, amount}).
    void dbfRows(const char* year, const std::vector<std::pair<std::string, double>>& rows) {
        xdlCreateTable(xdlTable("DOKUMENT"), yearPath(year));
        const int n = OtworzZbior(Value(yearPath(year)), Value(), Value(), Value());
        // An ASSERT here leaves this helper only, not the test that called it.
        ASSERT_GT(n, 0);
        WorkArea& a = *WorkAreaSet::current().area(n);
        for (const auto& [number, amount] : rows) {
            ASSERT_TRUE(a.append(false));
            a.fieldPut(a.fieldPos("NUMER"), Value(number));
            a.fieldPut(a.fieldPos("KWOTA"), Value(amount));
        }
        a.commit();
        ZamknijZbior(true);
    }
    // The numbers of the year's DBF rows in order 1, and whether each seeks.
    std::vector<std::string> dbfNumbers(const char* year) {
        std::vector<std::string> out;
        // Asks for order 1, so the numbers come sorted by NUMER and not in the order they were
        // written.
        const int n = OtworzZbior(Value(yearPath(year)), Value(1), Value(), Value());
        // This text matches no expected list, so a table that cannot be opened shows up in the
        // caller's comparison.
        if (n < 0) return {"<no table>"};
        WorkArea& a = *WorkAreaSet::current().area(n);
        for (a.goTop(); !a.eof(); a.skip(1)) out.push_back(AllTrim(a.fieldGet(a.fieldPos("NUMER")).toText()));
        // Runs after the walk is finished, because a seek moves the current record and would upset
        // the loop above.
        for (const std::string& number : out) EXPECT_TRUE(a.seek(Value(number), false, false)) << number;
        ZamknijZbior(true);
        return out;
    }
    // The condition is appended as it stands, so it must begin with a blank and WHERE. A result
    // that is not a number gives -1, which no expected count equals.
    double sqlCount(const std::string& where = "") {
        return manager_->session()->scalar("SELECT COUNT(*) FROM DOKUMENT" + where).toNumber(-1);
    }
    Value managerValue() const { return Value(std::static_pointer_cast<Object>(manager_)); }
    static Value list(std::initializer_list<const char*> names) {
        ArrayRef l = makeArray();
        for (const char* n : names) l->add(Value(n));
        return Value(l);
    }

    // As a member it is in place before SetUp runs and lasts until after TearDown, so DaneRoczne
    // answers during the whole test.
    ScopedClass years_{twoYears()};
};

TEST_F(SqlManagerSettings, SaveWritesOwnerOnlyFileThatNewReadsBack) {
    // Starts from an existing file that others may read, to show that save() also narrows the mode
    // of a file it overwrites.
    ASSERT_TRUE(atomicWrite((dir_ / "Kadmoria" / "Ustawienia" / "SqlDb.xml").string(), "old"));
    fs::permissions(file(), fs::perms(0644));
    // The password holds both kinds of quote and the characters XML must escape, and the server
    // name has a backslash and Polish letters, so a slip in escaping or encoding changes a value
    // read back.
    const Value m = send(ClassObject("SqlManager"), "new", "ODBC Driver 17 for SQL Server", "Serwer\\Łódź"_cp, "qv", "jan", "ta'jne\"<&>",
                         list({"KLIENT", "SEKW"}), true, 3);
    EXPECT_TRUE(send(m, "save").toLogical());
    EXPECT_EQ(mode(file()), 0600u) << "the file holds the password";

    const std::string text = MemoRead(file().string());
    EXPECT_NE(text.find("encoding=\"UTF-8\""), std::string::npos) << text;
    // In memory the name is in the program's code page; on disk each Polish letter takes two
    // bytes. The plain d is written as \x64 because a bare d after \xB3 would be read as one more
    // hex digit.
    EXPECT_NE(text.find("server=\"Serwer\\\xC5\x81\xC3\xB3\x64\xC5\xBA\""), std::string::npos) << "UTF-8 on disk: " << text;

    // Called without arguments, new() takes its values from the saved file.
    const Value back = send(ClassObject("SqlManager"), "new");
    auto r = std::dynamic_pointer_cast<SqlManager>(back.asObject());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cDriver, "ODBC Driver 17 for SQL Server");
    EXPECT_EQ(r->cServer, "Serwer\\Łódź"_cp);
    EXPECT_EQ(r->cDatabase, "qv");
    EXPECT_EQ(r->cUser, "jan");
    EXPECT_TRUE(r->lPaging);
    EXPECT_EQ(r->nMinSeek, 3);
    EXPECT_EQ(r->aTable(), (std::vector<std::string>{"KLIENT", "SEKW"}));
    // The password is looked for in the connection string; finding it unescaped there shows that
    // the XML escapes were undone.
    EXPECT_NE(r->connectionString().find("ta'jne\"<&>"), std::string::npos) << "the password came back whole";
}

TEST_F(SqlManagerSettings, NewWithoutAFileOrWithAForeignRootIsTheBlankManager) {
    // The empty string stands for no file at all and must come first, since the later cases leave
    // their file in place. The second has a different root element, the third the right one but
    // unclosed.
    for (const char* content : {"", "<Inne driver=\"SQLite3\"/>", "<SqlDb driver=\"SQLite3\""}) {
        SCOPED_TRACE(content);
        if (*content) {
            ASSERT_TRUE(atomicWrite(file().string(), content));
        }
        auto m = std::dynamic_pointer_cast<SqlManager>(send(ClassObject("SqlManager"), "new").asObject());
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->hasDriver());
        EXPECT_TRUE(m->aTable().empty());
    }
}

class SqlManagerMove : public SqlManagerSettings, public ::testing::WithParamInterface<Backend> {};

TEST_P(SqlManagerMove, AYearSplitTableMovesToSqlWithRokAndBackWithItsOrders) {
    // Both years are written out of order, so the sorted lists at the end show that the orders
    // work again after the move.
    dbfRows("2023", {{"F/2", 20}, {"F/1", 10}});
    dbfRows("2024", {{"G/3", 3}, {"G/1", 1}, {"G/2", 2}});
    if (GetParam() == Backend::Sqlite) {
        useSqlite();
    } else {
        if (!usePostgres()) GTEST_SKIP() << "no PostgreSQL server could be started here";
        // usePostgres() drops just KLIENT and SEKW, and the server outlives the test, so a
        // DOKUMENT from an earlier run has to go here.
        manager_->session()->execute("DROP TABLE IF EXISTS DOKUMENT");
    }
    ASSERT_TRUE(send(managerValue(), "updateSql", Value(), list({"DOKUMENT"})).toLogical())
        << manager_->lastError();
    // The two rows of 2023 and the three of 2024 end up in one table, where ROK tells them apart.
    EXPECT_EQ(sqlCount(), 5);
    EXPECT_EQ(sqlCount(" WHERE ROK = 2023"), 2);
    EXPECT_EQ(sqlCount(" WHERE ROK = 2024 AND NUMER = 'G/2' AND KWOTA = 2"), 1);

    // The DBF side is emptied, so what comes back can only come from SQL.
    for (const char* y : {"2023", "2024"}) xdlCreateTable(xdlTable("DOKUMENT"), yearPath(y));
    ASSERT_TRUE(send(managerValue(), "updateDbf", Value(), list({"DOKUMENT"})).toLogical())
        << manager_->lastError();
    // Each year's rows must return to their own folder: F/2 and F/1 were written in that order and
    // now read F/1, F/2.
    EXPECT_EQ(dbfNumbers("2023"), (std::vector<std::string>{"F/1", "F/2"}));
    EXPECT_EQ(dbfNumbers("2024"), (std::vector<std::string>{"G/1", "G/2", "G/3"}));
    for (const auto& e : fs::directory_iterator(dir_ / "2024"))
        EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << "no temporary file left";
}

// Dbf is left out because it is the other side of the move.
INSTANTIATE_TEST_SUITE_P(Backends, SqlManagerMove, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

TEST_F(SqlManagerSettings, AFailedMoveReturnsFalseAndLeavesBothSidesAsTheyWere) {
    useSqlite();
    // A table that refuses one of the rows half-way through the move.
    manager_->session()->execute(
        "CREATE TABLE DOKUMENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, NUMER CHAR(10) CHECK (TRIM(NUMER) <> 'ZLY'), "
        "KWOTA NUMERIC(10,2), DATA DATE, ROK INTEGER)");
    manager_->session()->execute("INSERT INTO DOKUMENT (NUMER, ROK) VALUES ('STARY', 2023)");
    // F/1 goes in before ZLY breaks the CHECK, so the move fails with work already done and there
    // is something to roll back.
    dbfRows("2023", {{"F/1", 1}, {"ZLY", 2}});
    dbfRows("2024", {{"G/1", 1}});
    const std::string before = MemoRead(yearPath("2023") + ".dbf");

    EXPECT_FALSE(send(managerValue(), "updateSql", Value(), list({"DOKUMENT"})).toLogical());
    // One row means that STARY is still there and F/1 is gone.
    EXPECT_EQ(sqlCount(), 1) << "the transaction was rolled back";
    EXPECT_EQ(sqlCount(" WHERE NUMER = 'STARY'"), 1);
    // The error text has to name the table that failed.
    const std::string why = get(managerValue(), "cError").toText();
    EXPECT_NE(why.find("DOKUMENT"), std::string::npos) << why;

    // With its source gone, updateDbf must fail before it replaces anything; the byte comparison
    // with the copy taken earlier would show even a rewrite with the same rows if any byte
    // differed.
    manager_->session()->execute("DROP TABLE DOKUMENT");
    EXPECT_FALSE(send(managerValue(), "updateDbf", Value(), list({"DOKUMENT"})).toLogical());
    EXPECT_EQ(MemoRead(yearPath("2023") + ".dbf"), before) << "the DBF file was not touched";
    EXPECT_EQ(dbfNumbers("2024"), (std::vector<std::string>{"G/1"}));
    for (const auto& e : fs::directory_iterator(dir_ / "2023"))
        EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << "no temporary file left";
}

}  // namespace
}  // namespace kad::sqltest
