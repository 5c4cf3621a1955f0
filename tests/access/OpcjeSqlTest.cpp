// The SQL connection settings: "SqlDb.xml" read into the members (defaults
// only without the file or its root element), saved through the SQL manager
// owner-only and read back; and the server tools: the connection test table
// by table, the creation calls and their checks, the configuration console
// and the firewall script.
#include <sys/stat.h>

#include "outside/sibling/TableOpen.h"
#include "platform/os/Files.h"
#include "platform/os/ProgramMap.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/access/OpcjeSqlFixture.h"
#include "tests/access/WaitWindowDouble.h"

namespace kad::accesstest {
namespace {

// A value that is not an array gives an empty list, so a member holding no array compares equal to
// an expected {}.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    if (list.isArray())
        for (const Value& v : list.asArray()->items()) out.push_back(v.toText());
    return out;
}

using Strings = std::vector<std::string>;

// Needed for expected texts that come out of a table as const char*: the _cp suffix can only be
// put on a literal.
std::string oem(const char* utf8) { return convert(utf8, CodePage::Utf8, CodePage::Cp852); }

TEST_F(OpcjeSqlTest, ReadingTheSettingsFile) {
    // Without the file or the SqlDb root the defaults stay, but once that root is found a missing
    // attribute reads as empty, not as its default: "<SqlDb/>" gives database "" and not "qv".
    // Only the exact text "true" switches paging on, so "True" and "1" give false. In minSeek " 5"
    // reads as 5 and "abc" as 0. Table names are taken in upper case, "konta" becoming "KONTA",
    // and are dropped when the driver is empty.
    const struct Case {
        const char* file;  // nullptr: no file
        const char *driver, *server, *database, *user, *password;
        bool paging;
        double minSeek;
        Strings tables;
    } cases[] = {
        {nullptr, "", "", "qv", "qv", "tulipfox", true, 0, {}},
        {"<SqlDb/>", "", "", "", "", "", false, 0, {}},
        {"<Inne driver=\"X\" database=\"d\"/>", "", "", "qv", "qv", "tulipfox", true, 0, {}},
        {"<SqlDb server=\"S\\I\" database=\"db\" user=\"u\" password=\"p\" paging=\"true\" minSeek=\"3\"/>", "", "S\\I",
         "db", "u", "p", true, 3, {}},
        {"<SqlDb paging=\"True\" minSeek=\" 5\"/>", "", "", "", "", "", false, 5, {}},
        {"<SqlDb paging=\"1\" minSeek=\"abc\"/>", "", "", "", "", "", false, 0, {}},
        {"<SqlDb driver=\"\"><Tables><Table name=\"a\"/><Table name=\"b\"/><Table name=\"c\"/></Tables></SqlDb>", "", "",
         "", "", "", false, 0, {}},
        {"<SqlDb driver=\"SQLite3\"><Tables><Table name=\"konta\"/><Table name=\"Sekw\"/></Tables></SqlDb>", "SQLite3", "",
         "", "", "", false, 0, {"KONTA", "SEKW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Each case starts without a file, or the one written by the case before would be read
        // where none is wanted.
        FErase(settingsFile());
        if (c.file) {
            ASSERT_TRUE(atomicWrite(settingsFile(), std::string("<?xml version=\"1.0\"?>") + c.file));
        }
        // Members changed in memory must not survive the read.
        set(opcje, "Driver", Value("stary"));
        set(opcje, "Database", Value("stara"));
        set(opcje, "Tables", Value(makeArray({Value("STARA")})));
        set(opcje, "MinSeek", Value(9));
        send(opcje, "wczytaj");
        EXPECT_EQ(get(opcje, "Driver").toText(), c.driver);
        EXPECT_EQ(get(opcje, "Server").toText(), c.server);
        EXPECT_EQ(get(opcje, "Database").toText(), c.database);
        EXPECT_EQ(get(opcje, "User").toText(), c.user);
        EXPECT_EQ(get(opcje, "Password").toText(), c.password);
        EXPECT_EQ(get(opcje, "Paging").toLogical(), c.paging);
        EXPECT_EQ(get(opcje, "MinSeek").toNumber(), c.minSeek);
        EXPECT_EQ(textsOf(get(opcje, "Tables")), c.tables);
    }
}

TEST_F(OpcjeSqlTest, ANewObjectHoldsTheDefaultsAndAMissingPasswordSettingGivesEmpty) {
    EXPECT_EQ(get(opcje, "Database").toText(), "qv");
    EXPECT_EQ(get(opcje, "Password").toText(), "tulipfox") << "the shipped installation setting";
    // The password default comes from the installation settings when an object is created. The
    // file is therefore replaced first and a new object made, since the fixture's own already took
    // the old value.
    ASSERT_TRUE(atomicWrite(Ustawienia::plik("Instalacja"), "[SQL]\r\n"));
    EXPECT_EQ(get(send(ClassObject("OpcjeSql"), "new"), "Password").toText(), "");
}

TEST_F(OpcjeSqlTest, WhatIsSavedIsReadBackEqualFromAnOwnerOnlyFile) {
    o().Driver = "SQLite3";
    // The backslash, the letters outside ASCII and, in the password, the quote, angle brackets and
    // ampersand all have to survive being written as XML attributes. Paging false and a minimum of
    // 4 differ from the defaults true and 0, so a value that was lost on the way cannot pass
    // unnoticed.
    o().Server = "Serwer\\Łódź"_cp;
    o().Database = "biuro";
    o().User = "jan";
    o().Password = "se\"kr<e>t&";
    o().Paging = false;
    o().MinSeek = 4;
    o().Tables = Value(makeArray({Value("KLIENT"), Value("SEKW")}));
    send(opcje, "zapisz");
    // Saving makes one new manager and has it write the file.
    EXPECT_EQ(SqlManager::callLog(), (Strings{"new", "save"}));
    struct stat st {};
    ASSERT_EQ(::stat(toOsPath(settingsFile()).c_str(), &st), 0);
    // The mask leaves only the permission bits; 0600 is reading and writing for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const Value back = send(ClassObject("OpcjeSql"), "new");
    send(back, "wczytaj");
    for (const char* m : {"Driver", "Server", "Database", "User", "Password", "Paging", "MinSeek"})
        EXPECT_EQ(get(back, m), get(opcje, m)) << m;
    EXPECT_EQ(textsOf(get(back, "Tables")), (Strings{"KLIENT", "SEKW"}));

    // A newly made manager already holds the stored settings without being told to read them, so
    // the file is the link between the settings object and the managers created later.
    auto m = std::dynamic_pointer_cast<SqlManager>(send(ClassObject("SqlManager"), "new").asObject());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->cDriver, "SQLite3");
    EXPECT_EQ(m->cServer, "Serwer\\Łódź"_cp);
    EXPECT_EQ(m->cDatabase, "biuro");
    EXPECT_EQ(m->cUser, "jan");
    EXPECT_FALSE(m->lPaging);
    EXPECT_EQ(m->nMinSeek, 4);
    EXPECT_EQ(m->aTable(), (Strings{"KLIENT", "SEKW"}));
}

// ---- the server tools

class OpcjeSqlToolsTest : public OpcjeSqlTest {
protected:
    // A connection that works without a server: the test folder takes the place of the server
    // name, and a database becomes a file in it, "nowa" for instance being "nowa.db". The
    // remaining members keep the defaults of Typed.
    Typed sqlite() const {
        Typed t;
        t.driver = "SQLite3";
        t.server = root_.string();
        return t;
    }
    // A manager in oSqlManager, as the running program has one.
    std::shared_ptr<SqlManager> inUse() {
        auto m = database();
        Publics::set("oSqlManager", Value(std::static_pointer_cast<Object>(m)));
        // The log is cleared after the manager has been made and installed, so a test sees only
        // the calls caused by the code it runs.
        SqlManager::callLog().clear();
        return m;
    }
    // Replaces the wait window class for as long as the fixture lives; made() and shown() then
    // tell a test whether a window was opened and whether one is still up.
    ScopedClass wait_{WaitWindowDouble::later()};
};

TEST_F(OpcjeSqlToolsTest, TestWithBrakShowsOnlyItsMessage) {
    const auto kept = inUse();
    // The list of windows made is not emptied for this test, so its length beforehand is the
    // baseline.
    const std::size_t windows = WaitWindowDouble::made().size();
    send(opcje, "test", fields(Typed{}));
    EXPECT_EQ(texts(MessageKind::Niepowodzenie), Strings{"Nie wybrano sterownika SQL"});
    EXPECT_EQ(WaitWindowDouble::made().size(), windows) << "no wait window";
    EXPECT_TRUE(SqlManager::callLog().empty()) << "no manager touched";
}

TEST_F(OpcjeSqlToolsTest, TestListsOnlyTheUnreadableTableAndKeepsTheCallersArea) {
    // Ten tables that may live in SQL; T05 is missing from the database and
    // T08 makes the open raise.
    auto dict = std::make_shared<DataDictionary>(*DataDictionary::find("QV"));
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) {
        // The number is simply appended, which would turn 10 into "T010"; the next line corrects
        // that to "T10". All ten names must have three characters for the filter below to find
        // them.
        names.push_back("T0" + std::to_string(i));
        if (i == 10) names.back() = "T10";
        dict->tables.push_back({names.back(), false, true, {{"NAZWA", 'C', 10, 0, ""}}, {}});
    }
    // Only the ten added tables stay eligible: a dictionary table such as "SEKW" fails on its
    // length and is switched off, so it cannot add lines to the result.
    for (auto& t : dict->tables) t.sqlPossible = t.name.size() == 3 && t.name[0] == 'T';
    DataDictionary::install(dict);
    auto db = database();
    std::vector<std::string> present = names;
    // Position 4, counted from 0, is "T05". "T08" stays in the database, so its failure can come
    // only from the error raised below.
    present.erase(present.begin() + 4);
    db->createTables(present);
    // Disconnected so that the connection test has to open a connection of its own.
    db->disconnect();

    const int caller = callerArea();
    std::vector<std::string> opened;
    // Every name is recorded before anything can fail, so a table that raises still counts as
    // tried. The other names go on to the real function, which gives "T05" its natural failure.
    ScopedFunction open{"OtworzZbior", [&](Args& a) {
                            opened.push_back(arg(a, 0).toText());
                            if (arg(a, 0).toText() == "T08") raiseError(EG_OPEN, "odmowa", "OtworzZbior");
                            return Value(OtworzZbior(arg(a, 0), Value(), Value(), Value()));
                        }};
    const auto kept = inUse();
    send(opcje, "test", fields(sqlite()));

    // All ten are tried in dictionary order; neither the missing table nor the raised error stops
    // the run.
    EXPECT_EQ(opened, names);
    const std::string line = ". Sprawdź czy użytkownik posiada odpowiednie uprawnienia."_cp;
    // The failures are collected into a single message with one line for each table, the last line
    // also ending in CR LF.
    EXPECT_EQ(texts(MessageKind::Niepowodzenie),
              Strings{"Nie można było odczytać danych z tabeli \"T05\""_cp + line + "\r\n" +
                      "Nie można było odczytać danych z tabeli \"T08\""_cp + line + "\r\n"});
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    // The ten tables fit well within the first 20 areas, so a table left open would be found here;
    // the caller's own area is the one exception.
    for (int n = 1; n <= 20; ++n)
        if (n != caller) {
            EXPECT_EQ(WorkAreaSet::current().area(n), nullptr) << "area " << n << " left open";
        }
    // The same object must be back in oSqlManager afterwards, not an equal one made from the
    // settings.
    EXPECT_EQ(Publics::get("oSqlManager").asObject(), kept);
    EXPECT_FALSE(kept->connected()) << "the manager in use is put back disconnected";
    EXPECT_TRUE(WaitWindowDouble::shown() == nullptr) << "the wait window is closed";
}

TEST_F(OpcjeSqlToolsTest, TestReportsTheConnectionErrorAsItCameAndOpensNothing) {
    std::vector<std::string> opened;
    ScopedFunction open{"OtworzZbior", [&](Args& a) {
                            opened.push_back(arg(a, 0).toText());
                            return Value(-1);
                        }};
    Typed t = sqlite();
    t.driver = "Nieznany sterownik";
    send(opcje, "test", fields(t));
    const Strings failures = texts(MessageKind::Niepowodzenie);
    ASSERT_EQ(failures.size(), 1u);
    // rfind with position 0 tests how the text begins. What follows the prefix is the connection's
    // own error text, which is printed on failure but not fixed here.
    EXPECT_EQ(failures[0].rfind("Nie można połączyć się z bazą danych: "_cp, 0), 0u) << failures[0];
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpcjeSqlToolsTest, TestConnectedWithoutTablesHasNoResult) {
    auto dict = std::make_shared<DataDictionary>(*DataDictionary::find("QV"));
    // The connection succeeds but there is no table to read, so the test can claim neither success
    // nor an unreadable table. That third outcome is reported as a failure with its own text.
    for (auto& t : dict->tables) t.sqlPossible = false;
    DataDictionary::install(dict);
    send(opcje, "test", fields(sqlite()));
    EXPECT_EQ(texts(MessageKind::Niepowodzenie), Strings{"Nie ustalono wyniku testu"});
    EXPECT_TRUE(texts(MessageKind::Powiadomienie).empty());
}

TEST_F(OpcjeSqlToolsTest, TestWithEveryTableReadTellsSo) {
    auto db = database();
    // These two tables are enough for a full success while the fixture's dictionary is left as it
    // is.
    db->createTables({"KLIENT", "SEKW"});
    send(opcje, "test", fields(sqlite()));
    EXPECT_EQ(texts(MessageKind::Powiadomienie),
              Strings{"Otworzono połączenie do bazy danych SQL oraz przetestowano odczyt tabel."_cp});
}

TEST_F(OpcjeSqlToolsTest, CreationChecksComeInOrder) {
    // The checks run in the order driver, database, user, password, and the first one that fails
    // is the only one reported: in the first case everything is missing, yet only the driver is
    // named. Values of blanks alone count as missing. A null dbMessage marks a case where the
    // database call has all it needs.
    const struct {
        const char* driver;
        const char *database, *user, *password;
        const char *dbMessage, *userMessage;
    } cases[] = {
        {"Brak", "", "", "", "Nie wybrano sterownika ODBC", "Nie wybrano sterownika ODBC"},
        {"SQLite3", "  ", "", "", "Nie wprowadzono nazwy bazy danych", "Nie wprowadzono nazwy bazy danych"},
        {"SQLite3", "qv", " ", "", nullptr, "Nie wprowadzono nazwy użytkownika"},
        {"SQLite3", "qv", "jan", "  ", nullptr, "Nie wprowadzono hasła użytkownika"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver + std::string("/") + c.database + "/" + c.user);
        Typed t = sqlite();
        t.driver = c.driver;
        t.database = c.database;
        t.user = c.user;
        t.password = c.password;
        messages.clear();
        // The last two cases lack only a login value, which creating a database does not check;
        // that call would go on to its question, so it is left out.
        if (c.dbMessage) {
            send(opcje, "utworzBazeDanych", fields(t));
            EXPECT_EQ(texts(MessageKind::Niepowodzenie), Strings{oem(c.dbMessage)});
        }
        messages.clear();
        send(opcje, "utworzUzytkownika", fields(t));
        EXPECT_EQ(texts(MessageKind::Niepowodzenie), Strings{oem(c.userMessage)});
    }
    // Checked once after the loop: no refused case may have reached a manager.
    EXPECT_TRUE(SqlManager::callLog().empty());
}

TEST_F(OpcjeSqlToolsTest, CreationAsksWithTrimmedValuesAndSendsThemToTheManagerInUse) {
    const auto kept = inUse();
    Typed t = sqlite();
    t.database = "  nowa ";
    t.user = " jan ";
    t.password = " tajne ";
    const std::string server = root_.string();

    // One answer for each of the two calls; a refusal must stop each of them before anything is
    // sent.
    answers = {false, false};
    send(opcje, "utworzBazeDanych", fields(t));
    send(opcje, "utworzUzytkownika", fields(t));
    EXPECT_EQ(texts(MessageKind::Pytanie),
              (Strings{"Czy na pewno chcesz utworzyć bazę danych \"nowa\" na serwerze \""_cp + server + "\"?",
                       "Czy na pewno chcesz utworzyć użytkownika \"jan\" dla bazy danych \"nowa\" na serwerze \""_cp +
                           server + "\"?"}));
    EXPECT_TRUE(SqlManager::callLog().empty()) << "no sends nothing";

    answers = {true, true};
    send(opcje, "utworzBazeDanych", fields(t));
    send(opcje, "utworzUzytkownika", fields(t));
    // There is no "new" in the log, so the calls went to the manager already in use instead of a
    // fresh one.
    EXPECT_EQ(SqlManager::callLog(), (Strings{"CreateDatabase", "CreateLoginAndUser"}));
    EXPECT_TRUE(fs::exists(root_ / "nowa.db")) << "the database of the trimmed name was made";
    EXPECT_EQ(Publics::get("oSqlManager").asObject(), kept) << "neither replaced";
    EXPECT_FALSE(kept->connected()) << "nor connected";
}

TEST_F(OpcjeSqlToolsTest, TheNewestConsoleIsStartedThroughItsMmc) {
    const fs::path windows = root_ / "Windows";
    fs::create_directories(windows / "System32");
    fs::create_directories(windows / "SysWOW64");
    // The higher version is put in the other folder on purpose: 14 in SysWOW64 must win over 13 in
    // System32, and mmc.exe must then be taken from the folder where that console was found.
    ASSERT_TRUE(atomicWrite((windows / "System32" / "SQLServerManager13.msc").string(), "x"));
    ASSERT_TRUE(atomicWrite((windows / "SysWOW64" / "SQLServerManager14.msc").string(), "x"));
    setenv("WINDIR", windows.c_str(), 1);
    // Programs are not started here; the command line that would have run is recorded in the
    // refusals, which is where the test reads it.
    ProgramMap::clearRefusals();
    EXPECT_TRUE(send(opcje, "konfigurujSerwerSQL").toLogical());
    const std::string w = windows.string();
    EXPECT_EQ(ProgramMap::refusals(), Strings{w + "/SysWOW64/mmc.exe /32 \"" + w + "/SysWOW64/SQLServerManager14.msc\""});

    // With the folder emptied no console is left, so the call must return false, tell the user and
    // not try to start anything.
    fs::remove_all(windows);
    fs::create_directories(windows);
    ProgramMap::clearRefusals();
    EXPECT_FALSE(send(opcje, "konfigurujSerwerSQL").toLogical());
    EXPECT_EQ(texts(MessageKind::Niepowodzenie),
              Strings{"Nie można otworzyć konsoli konfiguracji serwera Microsoft SQL Server (SQLServerManagerXX.msc)"_cp});
    EXPECT_TRUE(ProgramMap::refusals().empty()) << "Uruchom is not called";
    // The variable belongs to the whole process, so it is removed before other tests run.
    unsetenv("WINDIR");
}

TEST_F(OpcjeSqlToolsTest, TheFirewallScriptHoldsExactlyTheTwoRules) {
    const std::string path = Publics::get("KatalogKadmoria").toText() + "Rejestr\\ZaporaSieciowa.cmd";
    answers = {false};
    send(opcje, "konfigurujZaporeSieciowa");
    EXPECT_FALSE(FExists(path)) << "no writes nothing";

    // The two rules are separated by CR LF, with no line end after the second.
    const std::string expected =
        "netsh advfirewall firewall add rule name=\"SQLPort\" dir=in action=allow protocol=TCP localport=1433\r\n"
        "netsh advfirewall firewall add rule name=\"SQLBrowserPort\" dir=in action=allow protocol=UDP localport=1434";
    // The second run finds the script of the first and must replace it; had it been appended to,
    // the text would hold four rules.
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        answers = {true};
        send(opcje, "konfigurujZaporeSieciowa");
        EXPECT_EQ(MemoRead(path), expected) << "run " << run;
        // Scripts never run here, so the truth is a failure.
        EXPECT_EQ(texts(MessageKind::Niepowodzenie), Strings{"Nie udało się skonfigurować zapory sieciowej."_cp});
        EXPECT_TRUE(texts(MessageKind::Powiadomienie).empty());
    }
    // The messages are cleared in each run, so this holds the question of the last one.
    const Strings asked = texts(MessageKind::Pytanie);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "Program skonfiguruje standardowe wyjątki dla serwera SQL\r\n\r\nOtworzony port przychodzący TCP "
                        "1433\r\nOtworzony port przychodzący UDP 1434\r\n\r\nCzy chcesz skonfigurować automatycznie "
                        "wyjątek dla zapory sieciowej?"_cp);
}

}  // namespace
}  // namespace kad::accesstest
