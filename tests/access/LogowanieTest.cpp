// The login against the server tables: where a server name leads, the
// server's state and version checks, the SQL manager of the server's rows,
// the user's row locked until logout (also against a second process), what a
// failed and a successful login leave behind, and the recent lists.
#include "tests/access/LoginFixture.h"

#include <thread>

#include "core/Diagnostyka.h"
#include "core/Ustawienia.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "outside/sibling/SqlManager.h"
#include "access/PoziomZabezpieczen.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/support/Peers.h"
#include "tests/support/TestFiles.h"

namespace kad::accesstest {
namespace {

using L = Logowanie;

TEST_F(LoginTest, WhereAServerNameLeads) {
    const std::string own = HostName::get();
    // A path with a drive is used as it stands with the share "qv"; "host\dane" gets the leading
    // backslashes and its last part is the share. This computer's own name, in either case, leads
    // straight to the program folder, while "localhost" goes through the network share of that
    // name. A plain other name gets "\qv" added.
    const struct {
        std::string name, folder, share;
    } cases[] = {
        {"C:\\Serwer", "C:\\Serwer", "qv"},
        {"host\\dane", "\\\\host\\dane", "dane"},
        {own, folder_, "qv"},
        {Lower(own), folder_, "qv"},
        {"localhost", "\\\\" + own + "\\qv", "qv"},
        {"LocalHost", "\\\\" + own + "\\qv", "qv"},
        {"serwer", "\\\\serwer\\qv", "qv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [folder, share] = L::hostToSerwer(c.name);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(share, c.share);
    }
}

TEST_F(LoginTest, AMissingServerTableNamesTheShareAndTheFolder) {
    EXPECT_FALSE(L::zaloguj(false, "nieznany", Value("jan"), Value(Fill("x", 25))));
    // Both results of hostToSerwer appear in the text: the share "qv" and the folder
    // "\\nieznany\qv". The login leaves the text in cBlad for its caller to show.
    EXPECT_EQ(blad(), "Nie odnaleziono serwera w podanej lokalizacji.\r\n"
                      "Została podana zła nazwa serwera bądź nie masz pełnych uprawnień (odczytu i zapisu) do dostępu "
                      "do udziału \"qv\" na serwerze.\r\n\r\nUpewnij się, że udział sieciowy w lokalizacji "
                      "\"\\\\nieznany\\qv\" jest prawidłowy i że posiadasz możliwość odczytu i zapisu dla tego udziału."_cp);
    EXPECT_TRUE(messages.empty()) << "the login shows nothing itself";
}

TEST_F(LoginTest, TheServersStateDecidesBeforeTheUser) {
    users({user("jan", "tajne")});
    // The user and password are right in each case, so a refusal comes from the server's rows. The
    // state is checked first, then the version: no STAN row, a state other than GOTOWY, no version
    // row. An empty blad marks the case that must succeed, where "1.0" counts as "1.0.0".
    const struct {
        std::vector<std::pair<std::string, std::string>> rows;
        std::string blad;
    } cases[] = {
        {{{"NAS", "T"}, {"WERSJA KLIENTA", "1.0.0"}}, "Nieznany stan serwera."_cp},
        {{{"NAS", "T"}, {"STAN", "PRZERWA"}, {"WERSJA KLIENTA", "1.0.0"}},
         "Obecnie nie możesz się zalogować ponieważ serwer znajduje się w stanie \"PRZERWA\"."_cp},
        {{{"NAS", "T"}, {"STAN", "GOTOWY"}}, "Nie została określona wersja klienta."_cp},
        {{{"NAS", "T"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "1.0"}}, ""},  // equal once normalised
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blad);
        serwer(c.rows);
        EXPECT_EQ(login("jan", "tajne"), c.blad.empty());
        EXPECT_EQ(blad(), c.blad);
        L::wyloguj();
    }
}

TEST_F(LoginTest, WithoutNasAServerNobodyHoldsIsNotRunningAndStaysSoForTheNext) {
    users({user("jan", "tajne")});
    // There is no NAS row here, so the login expects a server program to be holding the SERWER
    // table. With nobody holding it, GOTOWY alone is not enough.
    serwer({{"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "1.0.0"}});
    EXPECT_FALSE(login("jan", "tajne"));
    EXPECT_EQ(blad(), "Serwer nie jest uruchomiony."_cp);
    EXPECT_FALSE(login("jan", "tajne"));
    EXPECT_EQ(blad(), "Serwer nie jest uruchomiony."_cp);
    // The server program starts again: until it sets its state, nobody comes in.
    test::PeerProcess serverProgram("table_peer");
    ASSERT_EQ(serverProgram.ask("open " + toOsPath(serverTable("SERWER")).string() + " shared").rfind("ok", 0), 0u);
    // The peer opens the table shared and then takes the file lock, which is how the login sees
    // that a server program is running.
    ASSERT_EQ(serverProgram.ask("flock"), "1");
    EXPECT_FALSE(login("jan", "tajne"));
    // The quoted state is empty although the row was written as GOTOWY and the peer changed
    // nothing: the refused logins blanked it. A state left from before a stop therefore lets
    // nobody in.
    EXPECT_EQ(blad(), "Obecnie nie możesz się zalogować ponieważ serwer znajduje się w stanie \"\"."_cp);
}

TEST_F(LoginTest, ARunningServerProgramsLockLetsTheLoginGoOn) {
    users({user("jan", "tajne")});
    serwer({{"NAS", "N"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "1.0.0"}});
    test::PeerProcess serverProgram("table_peer");
    ASSERT_EQ(serverProgram.ask("open " + toOsPath(serverTable("SERWER")).string() + " shared").rfind("ok", 0), 0u);
    // The lock is taken before the first login. Had a login come earlier, it would have found no
    // server program and blanked the GOTOWY this test relies on.
    ASSERT_EQ(serverProgram.ask("flock"), "1");
    EXPECT_TRUE(login("jan", "tajne")) << blad();
}

TEST_F(LoginTest, AnotherVersionAsksAndEitherAnswerFails) {
    users({user("jan", "tajne")});
    serwer({{"NAS", "T"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "2.1.0"}});
    const std::string question =
        "Obecnie nie możesz się zalogować ponieważ serwer wymaga posiadania zainstalowanej wersji programu \"2.1.0\"."
        "\rCzy chcesz pobrać uaktualnienie teraz?"_cp;
    // No answer is queued, so the handler answers the question with no, and the login ends with
    // the plain version message.
    EXPECT_FALSE(login("jan", "tajne"));
    EXPECT_EQ(blad(), "Niekompatybilna wersja programu."_cp);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Pytanie);
    EXPECT_EQ(messages[0].text, question);

    // The messages add up over a test, so they are cleared to count the second login's two
    // questions by themselves.
    messages.clear();
    answers = {true, false};  // update now; then no download from the Internet
    EXPECT_FALSE(login("jan", "tajne"));
    EXPECT_EQ(blad(), "Wystąpił problem w trakcie pobierania uaktualnienia."_cp);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Pytanie);
    // Only the beginning of the text is compared: rfind with position 0 gives 0 just when the
    // message starts with these words.
    EXPECT_EQ(messages[1].text.rfind("Serwer nie posiada pliku instalacji uaktualnienia dla wersji 2.1.0."_cp, 0), 0u);
}

// The long value of the "SQL TABLE" row.
void putSqlTables(const std::string& path) {
    const WorkAreaSet::Selection keep(WorkAreaSet::current().selectedNumber());
    const int n = OtworzZbior(Value(path), Value(), Value(), Value());
    WorkArea& a = *WorkAreaSet::current().area(n);
    // The key is padded to 50 so that it covers the whole name, not just its beginning.
    ASSERT_TRUE(a.seek(Value(Fill("SQL TABLE", 50)), false, false));
    // The record is locked before the field is written, and the change is committed before the
    // table closes, so the login that opens it next reads the new value.
    ASSERT_TRUE(a.recordLock(a.recNo()));
    a.fieldPut(a.fieldPos("WARTOSC_EX"), Value("KLIENT,FAKTURY"));
    a.commit();
    ZamknijZbior(true);
}

// The SQL rows are read whether the login goes on or not, and the password
// reaches the manager alone: the trace holds the recent lists and no password.
TEST_F(LoginTest, TheSqlRowsMakeTheManagerWhateverTheStateGave) {
    users({user("jan", "tajne")});
    // PRZERWA makes the login fail, yet the manager must still carry these values. "SQL TABLE" is
    // empty here on purpose: its list comes from WARTOSC_EX, where "KLIENT,FAKTURY" is split into
    // two names. "T" becomes true and "3" the number 3.
    serwer({{"NAS", "T"}, {"STAN", "PRZERWA"}, {"SQL DRIVER", "SQL Server"}, {"SQL SERVER", "srv\\inst"},
            {"SQL DATABASE", "firma"}, {"SQL USER", "ksiegowa"}, {"SQL PASSWORD", "sekret"}, {"SQL TABLE", ""},
            {"SQL PAGING", "T"}, {"SQL MIN SEEK", "3"}});
    putSqlTables(serverTable("SERWER"));
    EXPECT_FALSE(login("jan", "tajne"));
    auto m = SqlManager::inPublic();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->cDriver, "SQL Server");
    EXPECT_EQ(m->cServer, "srv\\inst");
    EXPECT_EQ(m->cDatabase, "firma");
    EXPECT_EQ(m->cUser, "ksiegowa");
    EXPECT_NE(m->connectionString().find("sekret"), std::string::npos);
    EXPECT_EQ(m->aTable(), (std::vector<std::string>{"KLIENT", "FAKTURY"}));
    EXPECT_TRUE(m->lPaging);
    EXPECT_EQ(m->nMinSeek, 3);
    EXPECT_EQ(blad().find("sekret"), std::string::npos);

    Diagnostyka::setWlaczona(true);
    serwer({{"NAS", "T"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "1.0.0"}, {"SQL DRIVER", "SQLite3"},
            {"SQL PASSWORD", "sekret"}});
    // The wrong user password is the same word as the SQL password, so the one search for "sekret"
    // below covers both ways it could reach the trace.
    EXPECT_FALSE(L::zaloguj(false, server_, Value("jan"), Value("sekret")));
    EXPECT_TRUE(login("jan", "tajne")) << blad();
    Diagnostyka::setWlaczona(false);
    // Diagnostics are switched off and reset before the log is read, so the text searched belongs
    // to the two logins above.
    Diagnostyka::resetForTests();
    const std::string trace = testfiles::readOs(toOsPath(Diagnostyka::traceLogPath()));
    EXPECT_EQ(trace.find("sekret"), std::string::npos) << trace;
    // These two searches also prove that the trace was written at all; an empty file would pass
    // the check for the password.
    EXPECT_NE(trace.find("cHostRecent : " + server_ + "|"), std::string::npos) << trace;
    EXPECT_NE(trace.find("cUserRecent : jan|"), std::string::npos) << trace;
}

TEST_F(LoginTest, WithoutADriverTheManagerIsTheBlankOne) {
    users({user("jan", "tajne")});
    for (const bool rowThere : {false, true}) {
        SCOPED_TRACE(rowThere);
        // The public is emptied in each pass, so the manager found afterwards was put there by
        // this login and not by the pass before.
        Publics::set("oSqlManager", Value());
        L::wyloguj();
        readyServer(rowThere ? std::vector<std::pair<std::string, std::string>>{{"SQL DRIVER", ""}, {"SQL USER", "x"}}
                             : std::vector<std::pair<std::string, std::string>>{});
        EXPECT_TRUE(login("jan", "tajne")) << blad();
        auto m = SqlManager::inPublic();
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->hasDriver());
        // In the second pass the rows hold the user "x", but the driver is empty, so the other SQL
        // values are not taken over.
        EXPECT_EQ(m->cUser, "");
    }
}

TEST_F(LoginTest, ThePasswordMustMatchTrailingSpacesIncluded) {
    readyServer();
    users({user("jan", "tajne")});
    const std::string wrong = "Nieprawidłowa nazwa bądź hasło użytkownika."_cp;
    // The stored password counts as 25 characters, "tajne" and 20 spaces. The bare 5 characters,
    // 26 characters, a different case and a blank field all fail, while the login helper's padding
    // to 25 gives the match.
    for (const std::string& given : {std::string("tajne"), Fill("tajne", 26), Fill("Tajne", 25), Fill("", 25)}) {
        SCOPED_TRACE("[" + given + "]");
        EXPECT_FALSE(L::zaloguj(false, server_, Value("jan"), Value(given)));
        EXPECT_EQ(blad(), wrong);
    }
    // An unknown name gets the same text as a wrong password, so the message does not tell which
    // of the two was wrong.
    EXPECT_FALSE(login("ewa", "tajne"));
    EXPECT_EQ(blad(), wrong);
    EXPECT_TRUE(login("jan", "tajne"));
    EXPECT_EQ(blad(), "");
}

TEST_F(LoginTest, AUserSignedInElsewhereWaitsUntilThatProcessIsGone) {
    readyServer();
    users({user("jan", "tajne")});
    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    // The second process signs jan in on the same root and keeps running, so the lock on his row
    // is held outside this process.
    ASSERT_EQ(peer.ask("Logowanie():zaloguj(.F., '" + server_ + "', 'jan', PadR('tajne', 25))"), ".T.");
    EXPECT_FALSE(login("jan", "tajne"));
    EXPECT_EQ(blad(), "W obecnej chwili nie możesz się zalogować używając podanej nazwy użytkownika."_cp);
    // The peer is ended without a logout. What frees the row is the end of its process, so a user
    // is not shut out after a crash.
    peer.kill();
    EXPECT_TRUE(login("jan", "tajne")) << blad();
}

TEST_F(LoginTest, TheSignedInUsersRowIsMarkedAndLockedUntilLogout) {
    readyServer();
    users({user("jan", "tajne")});
    // The station name is set before the login because it serves twice: "stacja7" then counts as
    // this computer and leads to the program folder, and the name is written into the user's row.
    // It is put back at once for the code after it.
    HostName::set("STACJA7");
    ASSERT_TRUE(L::zaloguj(false, "stacja7", Value("jan"), Value(Fill("tajne", 25)))) << blad();
    HostName::set(std::nullopt);
    // Opens the table a second time and returns the first letter of STAN, a bar and the trimmed
    // STACJA, with whether record 1 could be locked. Signed in gives "L|STACJA7" and false; logged
    // out gives a blank, the bar and true.
    const auto row = [&] {
        const WorkAreaSet::Selection keep(WorkAreaSet::current().selectedNumber());
        const int n = OtworzZbior(Value(serverTable("UZYTK")), Value(), Value(), Value());
        WorkArea& a = *WorkAreaSet::current().area(n);
        const std::string state = a.fieldGet(a.fieldPos("STAN")).toText().substr(0, 1) + "|" +
                                  AllTrim(a.fieldGet(a.fieldPos("STACJA")).toText());
        const bool free = a.recordLock(1);
        // Closing the table also gives up a lock the probe obtained, so the probe can run again
        // without being in its own way.
        ZamknijZbior(true);
        return std::make_pair(state, free);
    };
    EXPECT_EQ(row(), std::make_pair(std::string("L|STACJA7"), false));
    // uzytkownik() gives the short name, while the class variable keeps the field's full width:
    // "jan" and 22 spaces.
    EXPECT_EQ(Fill(L::uzytkownik(), 25), classVar("cUzytkownik").toText()) << "the name as stored";
    EXPECT_TRUE(L::wyloguj());
    EXPECT_EQ(row(), std::make_pair(std::string(" |"), true));
    EXPECT_EQ(L::uzytkownik(), "jan") << "the name stays after logout";
    EXPECT_TRUE(L::wyloguj()) << "harmless twice";
}

// Macro text from data may read who is signed in but never change it, and
// never reach the archive's password.
TEST_F(LoginTest, MacroTextCannotChangeTheSignedInUserNorReadTheArchivePassword) {
    readyServer();
    users({user("jan", "tajne")});
    ASSERT_TRUE(login("jan", "tajne")) << blad();
    EXPECT_EQ(AllTrim(compile("Logowanie():cUzytkownik")->evaluate().toText()), "jan");
    // guarded hands back the error raised inside it, so an empty result would mean that the
    // assignment went through.
    const auto refused = guarded([] { compile("Logowanie():cUzytkownik := 'szef'")->evaluate(); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->description.find("Zmienna tylko do odczytu"_cp), std::string::npos) << refused->description;
    EXPECT_EQ(L::uzytkownik(), "jan");
    PoziomZabezpieczen::setVariable("haslo", "tajne-archiwum");
    // Here reading is refused as well as writing, unlike cUzytkownik, which macro text may read.
    // The C++ accessors still reach the value, which shows that the refused assignment changed
    // nothing.
    EXPECT_TRUE(guarded([] { compile("PoziomZabezpieczen():haslo")->evaluate(); }).has_value());
    EXPECT_TRUE(guarded([] { compile("PoziomZabezpieczen():haslo := ''")->evaluate(); }).has_value());
    EXPECT_EQ(PoziomZabezpieczen::variable("haslo"), "tajne-archiwum");
    // The variable belongs to the class and outlives this test, so it is emptied for the tests
    // that follow.
    PoziomZabezpieczen::setVariable("haslo", "");
    EXPECT_TRUE(L::wyloguj());
}

TEST_F(LoginTest, ALogoutFromAnotherThreadLeavesThatThreadsTablesAndThisLogin) {
    readyServer();
    users({user("jan", "tajne")});
    const std::string invoices = make("FAKTURY", "2020");
    put(invoices, {{{"NUMER", Value("F1")}}, {{"NUMER", Value("F2")}}, {{"NUMER", Value("F3")}}});
    ASSERT_TRUE(login("jan", "tajne")) << blad();
    // Tries the lock through a second opening of the table: false means that the login on this
    // thread still holds jan's row.
    const auto userRowFree = [&] {
        const WorkAreaSet::Selection keep(WorkAreaSet::current().selectedNumber());
        const int n = OtworzZbior(Value(serverTable("UZYTK")), Value(), Value(), Value());
        const bool free = WorkAreaSet::current().area(n)->recordLock(1);
        ZamknijZbior(true);
        return free;
    };
    std::string before, after;
    // The work areas belong to a thread: the worker opens its own and compares them before and
    // after its logout. It closes them itself, since closeAll on the main thread would not reach
    // them.
    std::thread worker([&] {
        ownTables(invoices, 3, 2);
        before = areasHeld();
        L::wyloguj();
        after = areasHeld();
        WorkAreaSet::current().closeAll();
    });
    // Joining first makes it certain that both strings are finished before this thread reads them.
    worker.join();
    EXPECT_EQ(after, before) << "the worker's tables, records and lock";
    EXPECT_FALSE(userRowFree()) << "still signed in here";
    EXPECT_TRUE(L::wyloguj());
    EXPECT_TRUE(userRowFree());
}

TEST_F(LoginTest, TheGroupsRightIsFreshForEachLoginAndNamesLeaveNoStraySpace) {
    readyServer();
    // ewa has no first name, group or right, so she gets "?" twice and the name "Nowak" without a
    // leading space. olo names the group BRAK, which has no row in GRUPA.
    users({user("jan", "tajne", "KSIEGOWI", "Jan", "Kowalski", "T"), user("ewa", "tajne", "", "", "Nowak"),
           user("olo", "tajne", "BRAK")});
    groups({{{"GRUPA", Value("KSIEGOWI")}, {"DOSTEP", Value("N")}}});
    ASSERT_TRUE(login("jan", "tajne"));
    EXPECT_EQ(L::dostepGrupa(), "N");
    EXPECT_EQ(L::dostepUzytkownik(), "T");
    EXPECT_EQ(L::grupa(), "KSIEGOWI");
    EXPECT_EQ(L::uzytkownikNazwa(), "Jan Kowalski");
    ASSERT_TRUE(login("ewa", "tajne"));
    EXPECT_EQ(L::dostepGrupa(), "?");
    EXPECT_EQ(L::dostepUzytkownik(), "?");
    EXPECT_EQ(L::uzytkownikNazwa(), "Nowak");
    // jan signs in again to bring his group's "N" back, so that a value left over from him would
    // show up in olo's login.
    ASSERT_TRUE(login("jan", "tajne"));
    ASSERT_TRUE(login("olo", "tajne"));
    EXPECT_EQ(L::dostepGrupa(), "?") << "a group without its row";
}

// Every work area in use, by number.
std::vector<int> areasInUse() {
    std::vector<int> out;
    // Numbers above 64 are not looked at, so a table opened there would go unnoticed by the tests
    // that compare this list.
    for (int n = 1; n <= 64; ++n)
        if (WorkAreaSet::current().area(n)) out.push_back(n);
    return out;
}

TEST_F(LoginTest, AFailedLoginLeavesNothingOpenNorLockedAndTheCallersAreaSelected) {
    readyServer();
    users({user("jan", "tajne", "KSIEGOWI")});
    // The table exists but has no rows: jan's group is looked for and not found, and the login
    // still succeeds.
    groups({});
    const int caller = callerArea();
    ASSERT_TRUE(login("jan", "tajne"));
    EXPECT_FALSE(login("jan", "zle"));  // the second login ends the first
    EXPECT_EQ(areasInUse(), std::vector<int>{caller});
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    // The caller's table must also stand on the record it stood on before, not merely be selected
    // again.
    EXPECT_EQ(selected().recNo(), 2u);
    {
        const WorkAreaSet::Selection keep(caller);
        const int n = OtworzZbior(Value(serverTable("UZYTK")), Value(), Value(), Value());
        // Neither the first login nor the failed second one may keep jan's row locked.
        EXPECT_TRUE(WorkAreaSet::current().area(n)->recordLock(1)) << "the row is free";
        ZamknijZbior(true);
    }

    // A table that cannot be opened ends the login without touching another.
    for (const char* broken : {"GRUPA", "UZYTK", "SERWER"}) {
        SCOPED_TRACE(broken);
        testfiles::writeOs(toOsPath(serverTable(broken) + ".dbf"), "nie tabela");
        EXPECT_FALSE(login("jan", "tajne"));
        EXPECT_EQ(blad(), "Nie można otworzyć tabeli "_cp + broken + " na serwerze."_cp);
        EXPECT_EQ(areasInUse(), std::vector<int>{caller});
        EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    }
}

TEST_F(LoginTest, ASuccessfulLoginSavesTheOptionsThenReadsThemFromTheNewFolders) {
    readyServer();
    users({user("jan", "tajne")});
    std::vector<std::string> seen;
    // Notes, at the moment of each call, the recent servers and the local folder, so the test sees
    // what was already set when the options were saved and when they were read.
    HostFake::Answer note = [&](HostFake*, Args&) {
        seen.push_back(classVar("cHostRecent").toText() + " @ " + Ustawienia::kadmorLokalny().toText());
        return Value();
    };
    // A built class lives for the program, as the other fakes here: held by a
    // local reference only, it and its tables leak at exit.
    static const ClassInfo& opcje = HostFake::build({"OpcjeNagrywane", {{"zapisz", note}, {"wczytaj", note}}, {}});
    Publics::set("Opcje", Value(opcje.create()));
    // Emptied so that the first note can show that the folder was not yet set when the options
    // were saved.
    Ustawienia::setKadmorLokalny(Value());
    HostCalls::clear();
    ASSERT_TRUE(login("jan", "tajne"));
    std::vector<std::string> order;
    // Calls to other methods are left out, so the list shows the relative order of these three
    // alone. OdswiezSciezki is recorded without an owner, hence the leading colon.
    for (const HostCall& c : HostCalls::all())
        if (c.owner == "OpcjeNagrywane" || c.method == "OdswiezSciezki") order.push_back(c.owner + ":" + c.method);
    EXPECT_EQ(order, (std::vector<std::string>{"OpcjeNagrywane:zapisz", ":OdswiezSciezki", "OpcjeNagrywane:wczytaj"}));
    const std::string kadmoria = Publics::get("KatalogKadmoria").toText();
    // The server is already in the recent list when the options are saved, so the file receives
    // it. The folder is blank at the save and set by the time of the read.
    EXPECT_EQ(seen, (std::vector<std::string>{server_ + "| @ ", server_ + "| @ " + kadmoria}));
    EXPECT_EQ(classVar("cUserRecent").toText(), "jan|");
    EXPECT_EQ(classVar("cHost").toText(), server_);
    EXPECT_EQ(classVar("cSerwer").toText(), folder_);
    Ustawienia::setKadmorLokalny(Value());
}

TEST_F(LoginTest, LocalOnlyTouchesNothing) {
    set(ClassObject("Logowanie"), "cBlad", Value("poprzedni"));
    const Value manager = Publics::get("oSqlManager");
    const int caller = callerArea();
    // The server does not exist and the password is not checked, yet the answer is true. Even the
    // old error text stays, whereas a successful server login clears it.
    EXPECT_TRUE(L::zaloguj(true, "nieznany", Value("x"), Value("y")));
    EXPECT_EQ(blad(), "poprzedni");
    EXPECT_TRUE(exactEquals(Publics::get("oSqlManager"), manager));
    EXPECT_EQ(areasInUse(), std::vector<int>{caller});
}

// A name used again moves to the front and its other mentions go, so "c|a|c|b" with "c" gives
// "c|a|b". Names are compared whole: "anna" does not remove "annabel". A sixth name pushes out the
// oldest, here "e". A first name leaves a closing bar, and an empty name empties the list.
TEST_F(LoginTest, TheRecentListsHoldFiveWholeNamesNewestFirst) {
    const struct {
        std::string list, name, after;
    } cases[] = {
        {"", "anna", "anna|"},
        {"bob|annabel", "anna", "anna|bob|annabel"},
        {"a|b|c|d|e", "f", "f|a|b|c|d"},
        {"a|b|c|d|e", "c", "c|a|b|d|e"},
        {"c|a|c|b", "c", "c|a|b"},
        {"a|b", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " + " + c.name);
        set(ClassObject("Logowanie"), "cHostRecent", Value(c.list));
        set(ClassObject("Logowanie"), "cUserRecent", Value(c.list));
        L::aktualizuj(Value(c.name), Value(c.name));
        EXPECT_EQ(classVar("cHostRecent").toText(), c.after);
        EXPECT_EQ(classVar("cUserRecent").toText(), c.after);
    }
}

TEST_F(LoginTest, TheRecentListsGoThroughTheOptionsFile) {
    const Value opcje = Publics::get("Opcje");
    ASSERT_TRUE(opcje.isObject());
    const Value login = ClassObject("Logowanie");
    set(login, "cHost", Value("serwer"));
    set(login, "cHostRecent", Value("serwer|inny"));
    set(login, "cUserRecent", Value("jan|ewa"));
    send(opcje, "zapisz");
    // The variables are blanked between writing and reading, so a value seen afterwards can only
    // have come from the options file.
    for (const char* v : {"cHost", "cHostRecent", "cUserRecent"}) set(login, v, Value(""));
    send(opcje, "wczytaj");
    EXPECT_EQ(classVar("cHost").toText(), "") << "written for other programs, never read back";
    EXPECT_EQ(classVar("cHostRecent").toText(), "serwer|inny");
    EXPECT_EQ(classVar("cUserRecent").toText(), "jan|ewa");
}

}  // namespace
}  // namespace kad::accesstest
