// The OK action of the SQL settings window, on field doubles and the real SQL
// manager over SQLite: the server checks, no question without a change, the
// tables moved for each switch (and only the differences), the kept manager
// back in oSqlManager, failures that ask before anything is saved, and the
// restart at the end.
#include "outside/host/HostCalls.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/os/Files.h"
#include "platform/text/Literal.h"
#include "tests/access/OpcjeSqlFixture.h"

namespace kad::accesstest {
namespace {

using Strings = std::vector<std::string>;

// Each test prepares the settings, DBF files or SQLite database it needs, queues the answers to
// the questions, runs the OK action with ok() and then looks at the results from outside: rows
// counted through new connections, settings read by a second object, and the log of manager calls.
// Setup steps log calls too, so the helpers that set the stage clear the log when they finish.
class OpcjeSqlOkTest : public OpcjeSqlTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first because it creates opcje, which is loaded below. Host
        // calls are cleared after it so that restarts() counts only what the test itself causes.
        OpcjeSqlTest::SetUp();
        HostCalls::clear();
        Publics::set("NazwaProgramu", Value("Kadmoria"));
        send(opcje, "wczytaj");
    }
    // Uses the same login that saved() stores, so a test starting from saved("SQLite3", ...) types
    // nothing new unless it changes a field itself.
    Typed sqlite() const {
        Typed t;
        t.driver = "SQLite3";
        t.server = root_.string();
        t.user = "jan";
        t.password = "tajne";
        return t;
    }
    // The settings saved before the window opened, and the object holding them.
    void saved(const std::string& driver, std::vector<std::string> tables) {
        // The values go into opcje itself as well as into the file: the OK action runs on this
        // same object, so they are the state before the change.
        o().Driver = driver;
        o().Server = root_.string();
        o().User = "jan";
        o().Password = "tajne";
        ArrayRef t = makeArray();
        for (const std::string& n : tables) t->add(Value(n));
        o().Tables = Value(t);
        send(opcje, "zapisz");
        SqlManager::callLog().clear();
    }
    // Returns the same shared object that it publishes, which lets a test check by identity that
    // this very manager is back afterwards. Call it last in the preparation, as it also wipes the
    // log entries of earlier managers.
    std::shared_ptr<SqlManager> kept() {
        auto m = database();
        Publics::set("oSqlManager", Value(std::static_pointer_cast<Object>(m)));
        SqlManager::callLog().clear();
        return m;
    }
    // Opens a connection of its own, which may add to the call log; copy the log before calling
    // this if it is to be compared. The -1 keeps a result that is no number apart from an empty
    // table.
    double sqlCount(const std::string& table) {
        auto db = database();
        return db->session()->scalar("SELECT COUNT(*) FROM " + table).toNumber(-1);
    }
    // Walks the opened table record by record. A table that can't be opened gives -1, so it isn't
    // mistaken for one with 0 rows.
    double dbfCount(const std::string& table) {
        const int n = OtworzZbior(Value(xdlTablePath(def(table), data(), "")), Value(0.0), Value(), Value());
        if (n < 0) return -1;
        double count = 0;
        for (WorkArea& a = selected(); !a.eof(); a.skip(1)) ++count;
        ZamknijZbior(true);
        return count;
    }
    // Loads the file into a second object, so that members merely changed in opcje can't pass for
    // saved settings.
    Strings savedTables() {
        const Value back = send(ClassObject("OpcjeSql"), "new");
        send(back, "wczytaj");
        Strings out;
        const Value tables = get(back, "Tables");
        for (const Value& v : tables.asArray()->items()) out.push_back(v.toText());
        return out;
    }
    std::size_t restarts() { return HostCalls::count("Aplikacja", "restart"); }
    // Two KLIENT rows and one SEKW row: the SQL tests expect these counts after a move, and other
    // counts show that the rows came from elsewhere.
    void clientsInDbf() {
        put(make("KLIENT"), {{{"NAZWA", Value("Alfa")}}, {{"NAZWA", Value("Beta")}}});
        put(make("SEKW"), {{{"NAZWA", Value("FAKTURA")}, {"NUMER", Value(7)}}});
    }
};

TEST_F(OpcjeSqlOkTest, TheServerIsCheckedFirst) {
    const std::string host = NetName();
    // Spaces alone count as empty and the local names are matched regardless of case, with or
    // without a driver. A local name with an instance, a single dot and the machine's own name are
    // let through.
    const struct {
        const char* driver;
        std::string server;
        bool refused;
    } cases[] = {
        {"Brak", "", true},          {"SQLite3", "  ", true},        {"Brak", "LOCALHOST", true},
        {"SQLite3", "127.0.0.1", true}, {"SQLite3", "localhost\\inst", false}, {"SQLite3", ".", false},
        {"SQLite3", host, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        messages.clear();
        Typed t;
        t.driver = c.driver;
        t.server = c.server;
        // An accepted server leads on to the save question, and the queued "no" stops there. A
        // refused case queues nothing, so a question asked by mistake fails the test.
        if (!c.refused) answers = {false};
        ok(t);
        if (c.refused) {
            ASSERT_EQ(texts(MessageKind::Niepowodzenie).size(), 1u);
            EXPECT_TRUE(texts(MessageKind::Pytanie).empty());
        } else {
            EXPECT_EQ(texts(MessageKind::Pytanie), Strings{"Czy chcesz zapisać wprowadzone zmiany?"_cp});
        }
        EXPECT_EQ(window->destroyed, 0) << "the window stays open";
    }
    EXPECT_EQ(texts(MessageKind::Niepowodzenie).size(), 0u);
    messages.clear();
    ok(Typed{});
    EXPECT_EQ(texts(MessageKind::Niepowodzenie),
              Strings{"Proszę wprowadzić nazwę serwera SQL lub adres IP np. \""_cp + host +
                      "\" Jeżeli jest to konieczne wprowadź nazwę instancji np. \""_cp + host + "\\sqlexpress\""});
    messages.clear();
    Typed local;
    local.server = "LocalHost";
    ok(local);
    EXPECT_EQ(texts(MessageKind::Niepowodzenie),
              Strings{"Nie można użyć lokalnej nazwy serwera. Proszę wprowadzić poprawną, zewnętrzną nazwę serwera lub adres IP"_cp});
    EXPECT_FALSE(FExists(settingsFile())) << "a refusal saves nothing";
    EXPECT_TRUE(SqlManager::callLog().empty());
}

TEST_F(OpcjeSqlOkTest, NothingChangedClosesWithoutAQuestion) {
    // An empty saved driver and "Brak" in the window count as equal. Database, paging and minimum
    // are not set by saved(), so the defaults in Typed must match those of OpcjeSql or this test
    // would see a change.
    saved("", {});
    Typed same;
    same.server = root_.string();
    same.user = "jan";
    same.password = "tajne";
    ok(same);
    EXPECT_EQ(window->destroyed, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(SqlManager::callLog().empty()) << "no save";
    EXPECT_EQ(restarts(), 0u);
}

TEST_F(OpcjeSqlOkTest, BrakToADriverMovesEveryTableIntoSqlAndRestarts) {
    clientsInDbf();
    const auto inUse = kept();
    answers = {true};
    ok(sqlite());
    // Copied before sqlCount() and savedTables(), whose own objects could add entries.
    const Strings log = SqlManager::callLog();
    EXPECT_TRUE(texts(MessageKind::Pytanie).size() == 1) << "only the save question";
    EXPECT_EQ(sqlCount("KLIENT"), 2);
    EXPECT_EQ(sqlCount("SEKW"), 1);
    EXPECT_EQ(savedTables(), (Strings{"KLIENT", "SEKW"}));
    EXPECT_EQ(get(opcje, "Driver").toText(), "SQLite3");
    // The kept connection is closed before the one for the move is opened, and the save comes only
    // after the move has ended.
    EXPECT_EQ(log, (Strings{"disconnect", "new", "connect", "updateSql", "updateDbf", "disconnect", "new", "save"}));
    EXPECT_EQ(Publics::get("oSqlManager").asObject(), inUse) << "the kept manager is back";
    EXPECT_FALSE(inUse->connected());
    EXPECT_EQ(window->destroyed, 1);
    EXPECT_EQ(texts(MessageKind::Powiadomienie),
              Strings{"Zmiany zostaną uwzględnione po ponownym uruchomieniu programu. Po naciśnięciu przycisku \"OK\" "
                      "program zostanie uruchomiony ponownie"_cp});
    ASSERT_EQ(restarts(), 1u);
    for (const HostCall& c : HostCalls::all()) {
        if (c.method == "restart") {
            EXPECT_EQ(arg(c.args, 0).toNumber(), 1);
        }
    }
}

TEST_F(OpcjeSqlOkTest, ADriverSwitchedToBrakMovesEveryTableBackThroughTheSavedManager) {
    saved("SQLite3", {"KLIENT", "SEKW"});
    auto db = database();
    // SQL holds three KLIENT rows and no SEKW row, while the DBF files hold two and one. Ending
    // with 3 and 0 therefore proves that the DBF content was replaced, even by an empty table.
    db->createTables({"KLIENT", "SEKW"});
    db->session()->execute("INSERT INTO KLIENT (NAZWA) VALUES ('Z SQL 1')");
    db->session()->execute("INSERT INTO KLIENT (NAZWA) VALUES ('Z SQL 2')");
    db->session()->execute("INSERT INTO KLIENT (NAZWA) VALUES ('Z SQL 3')");
    db->disconnect();
    clientsInDbf();
    kept();
    Typed brak = sqlite();
    brak.driver = "Brak";
    answers = {true};
    ok(brak);
    EXPECT_EQ(dbfCount("KLIENT"), 3) << "the rows came back from SQL";
    EXPECT_EQ(dbfCount("SEKW"), 0);
    EXPECT_EQ(SqlManager::callLog(), (Strings{"disconnect", "new()", "connect", "updateDbf", "disconnect", "new", "save"}));
    EXPECT_TRUE(savedTables().empty());
    EXPECT_EQ(get(opcje, "Driver").toText(), "");
    EXPECT_EQ(get(opcje, "User").toText(), "jan") << "the typed login is kept with Brak";
    EXPECT_EQ(get(opcje, "Password").toText(), "tajne");
    EXPECT_EQ(restarts(), 1u);
}

TEST_F(OpcjeSqlOkTest, AChangedTableListMovesOnlyTheDifferences) {
    // The typed values equal the saved ones, so only the table list differs: SEKW is saved, KLIENT
    // and SEKW result.
    saved("SQLite3", {"SEKW"});
    auto db = database();
    db->createTables({"SEKW"});
    db->session()->execute("INSERT INTO SEKW (NAZWA, NUMER) VALUES ('W SQL', 1)");
    db->disconnect();
    clientsInDbf();
    answers = {true};
    ok(sqlite());
    EXPECT_EQ(sqlCount("KLIENT"), 2);
    EXPECT_EQ(sqlCount("SEKW"), 1) << "SEKW was in SQL already and was not moved again";
    // The count of 1 alone would also fit a repeated move, since the DBF file has one SEKW row
    // too. The name tells them apart: 'W SQL' here, 'FAKTURA' there.
    EXPECT_EQ(database()->session()->scalar("SELECT COUNT(*) FROM SEKW WHERE NAZWA = 'W SQL'").toNumber(), 1);
    EXPECT_EQ(savedTables(), (Strings{"KLIENT", "SEKW"}));
}

TEST_F(OpcjeSqlOkTest, AFailedConnectionAsksTwiceBeforeSavingWithoutMovingData) {
    clientsInDbf();
    Typed t = sqlite();
    t.driver = "Nieznany sterownik";
    // Yes to saving, then no to going on without the migration.
    answers = {true, false};
    ok(t);
    Strings asked = texts(MessageKind::Pytanie);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].rfind("Nie można dokonać migracji danych z tabel DBF do SQL.\r\nNie można połączyć się z bazą danych: "_cp, 0), 0u)
        << asked[1];
    EXPECT_NE(asked[1].find("\r\n\r\nCzy mimo to chcesz kontynuować?"_cp), std::string::npos);
    EXPECT_FALSE(FExists(settingsFile())) << "no to the first saves nothing";
    EXPECT_EQ(window->destroyed, 0);

    messages.clear();
    // Yes to saving, then one yes for each direction, as the failures of DBF to SQL and SQL to DBF
    // are asked about separately.
    answers = {true, true, true};
    ok(t);
    asked = texts(MessageKind::Pytanie);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].rfind("Nie można dokonać migracji danych z tabel SQL do DBF."_cp, 0), 0u) << asked[2];
    EXPECT_EQ(savedTables(), (Strings{"KLIENT", "SEKW"}));
    EXPECT_FALSE(fs::exists(root_ / "qv.db")) << "no data moved";
    EXPECT_EQ(window->destroyed, 1);
    EXPECT_EQ(restarts(), 1u);
}

TEST_F(OpcjeSqlOkTest, AFailedMoveAsksWithTheManagersReasonAndNoKeepsTheWindow) {
    clientsInDbf();
    // KLIENT in the database lacks a column, so its rows cannot move.
    auto db = database();
    db->session()->execute("CREATE TABLE KLIENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAZWA CHAR(40))");
    db->disconnect();
    answers = {true, false};
    ok(sqlite());
    const Strings asked = texts(MessageKind::Pytanie);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].rfind("Nie można dokonać migracji danych z tabel DBF do SQL.\r\nNie można przenieść tabeli KLIENT"_cp, 0), 0u)
        << asked[1];
    // The question quotes the manager's reason on screen, so connection text with a password must
    // not appear in it.
    EXPECT_EQ(asked[1].find("PWD="), std::string::npos);
    EXPECT_FALSE(FExists(settingsFile()));
    EXPECT_EQ(window->destroyed, 0);
    EXPECT_EQ(get(opcje, "Driver").toText(), "") << "the members are unchanged";
    EXPECT_EQ(restarts(), 0u);
}

TEST_F(OpcjeSqlOkTest, TheServerProgramIsOnlyToldToRestart) {
    // Replaces the name published in SetUp; with this one the OK action still saves and closes the
    // window, but leaves the restart to the user.
    Publics::set("NazwaProgramu", Value("Kadmoria Serwer"));
    answers = {true};
    ok(sqlite());
    EXPECT_EQ(texts(MessageKind::Powiadomienie), Strings{"Zmiany zostaną uwzględnione po ponownym uruchomieniu serwera"_cp});
    EXPECT_EQ(restarts(), 0u);
    EXPECT_EQ(window->destroyed, 1);
}

}  // namespace
}  // namespace kad::accesstest
