// The access-right check: everything allowed outside the network version and
// while the server leaves rights off, a new right registered once (also
// against a second process), the order in which the user's and the group's
// rights and the server default decide, and reads that fail refusing without
// being remembered.
#include "tests/access/LoginFixture.h"

#include <thread>

#include "core/Diagnostyka.h"
#include "platform/text/Literal.h"
#include "tests/support/Peers.h"
#include "tests/support/TestFiles.h"

namespace kad::accesstest {
namespace {

using K = KontrolaUzytkownikow;

// Runs KontrolaUzytkownikow::dostep against real table files: a test sets the sign-in through
// Logowanie's class variables, the server settings in SERWER and the rows in KUZYTKOWNIKOW and
// KGRUP, then looks at the answer, the rows left and the open areas. SetUp signs in jan of
// KSIEGOWI with both general rights undecided, so without deciding rows the server default has the
// last word. Open tables and the server switch outlive a single check, so a table file is replaced
// only after the matching zakoncz. A second thread and peer processes work on the same files to
// show what passes between them.
class KontrolaUzytkownikowTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        settings_ = make("SERWER");
        rights_ = make("KUZYTKOWNIKOW");
        groupRights_ = make("KGRUP");
        make("KUZYTKOWNIKA");
        signedIn("jan", "KSIEGOWI", "?", "?");
    }
    void network(bool on) { set(ClassObject("Siec"), "wersjaSieciowa", Value(on)); }
    void settings(const std::vector<std::pair<std::string, std::string>>& rows) {
        // The settings table may still be open from an earlier check, so it is closed before its
        // file is made anew. The new file starts empty, so rows of successive calls do not add up.
        UstawieniaSerwera::zakoncz();
        xdlCreateTable(def("SERWER"), settings_);
        std::vector<Row> out;
        for (const auto& [name, value] : rows) out.push_back({{"NAZWA", Value(name)}, {"WARTOSC", Value(value)}});
        put(settings_, out);
    }
    static void signedIn(const std::string& user, const std::string& group, const std::string& userRight,
                         const std::string& groupRight) {
        const ClassInfo& l = Logowanie::staticClass();
        l.classObject();
        // The name is filled to 25 characters here but written as plain jan into the table rows,
        // so the check has to match the two.
        l.classVar("cUzytkownik") = Value(Fill(user, 25));
        l.classVar("cGrupa") = Value(group);
        l.classVar("cDostepUzytkownik") = Value(userRight);
        l.classVar("cDostepGrupa") = Value(groupRight);
    }
    struct RightRow {
        std::string user, function, access;
        bool operator==(const RightRow&) const = default;
    };
    std::vector<RightRow> rows() const {
        std::vector<RightRow> out;
        // Puts the selection back on leaving, so a test can read the rows between two checks of
        // the selected area.
        const WorkAreaSet::Selection keep(WorkAreaSet::current().selectedNumber());
        const int n = OtworzZbior(Value(rights_), Value(0), Value(), Value());
        EXPECT_GT(n, 0);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and an empty list goes back.
        if (n <= 0) return out;
        WorkArea& a = *WorkAreaSet::current().area(n);
        // Order 0 walks the records as they were written, so expected lists are given in order of
        // registration. The access letter is taken untrimmed, as stored.
        for (a.goTop(); !a.eof(); a.skip(1))
            out.push_back({AllTrim(a.fieldGet(1).toText()), AllTrim(a.fieldGet(2).toText()), a.fieldGet(3).toText()});
        ZamknijZbior(true);
        return out;
    }
    void userRight(const std::string& user, const std::string& function, const std::string& access) const {
        put(rights_, {{{"UZYTK", Value(user)}, {"FUNKCJA", Value(function)}, {"DOSTEP", Value(access)}}});
    }
    void groupRight(const std::string& group, const std::string& function, const std::string& access) const {
        put(groupRights_, {{{"GRUPA", Value(group)}, {"FUNKCJA", Value(function)}, {"DOSTEP", Value(access)}}});
    }
    // Lists the open areas of the calling thread in rising order, looking at numbers 1 to 64 only.
    static std::vector<int> areasInUse() {
        std::vector<int> out;
        for (int n = 1; n <= 64; ++n)
            if (WorkAreaSet::current().area(n)) out.push_back(n);
        return out;
    }

    // Table paths without extension; tests that touch the file itself add .dbf.
    std::string settings_, rights_, groupRights_;
};

const std::string kRight = "Otworzenie okna \"Faktury\""_cp;

TEST_F(KontrolaUzytkownikowTest, TheSingleUserVersionAllowsAllAndAnEmptyNameIsAlwaysAllowed) {
    settings({{"NADAWAJ UPRAWNIENIA", "T"}});
    // This row would refuse jan, so the first answer below can only come from the version switch;
    // the same right is refused once the network version is on.
    userRight("jan", kRight, "N");
    const int caller = callerArea();
    EXPECT_TRUE(K::dostep(Value(kRight)));
    EXPECT_EQ(areasInUse(), std::vector<int>{caller});
    network(true);
    for (const Value& empty : {Value(), Value(""), Value("   ")}) EXPECT_TRUE(K::dostep(empty));
    // Blank names are answered before any table is opened, in the network version too.
    EXPECT_EQ(areasInUse(), std::vector<int>{caller});
    EXPECT_FALSE(K::dostep(Value(kRight)));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
}

TEST_F(KontrolaUzytkownikowTest, RightsOffOnTheServerAllowEverythingUntilTheNextStart) {
    network(true);
    for (const std::string& value : {std::string(""), std::string("N"), std::string("t"), std::string("TAK")}) {
        SCOPED_TRACE(value);
        // Makes the class read the server switch anew in each round. Without it the answer of the
        // first round would serve all four values, of which none is the exact T that turns rights
        // on.
        K::staticClass().runInitClass();
        settings({{"NADAWAJ UPRAWNIENIA", value}});
        userRight("jan", kRight, "N");
        EXPECT_TRUE(K::dostep(Value(kRight)));
    }
    settings({{"NADAWAJ UPRAWNIENIA", "T"}});
    EXPECT_TRUE(K::dostep(Value(kRight))) << "read once per run";
    K::zakoncz();
    EXPECT_TRUE(K::dostep(Value(kRight))) << "not even zakoncz reads it again";
    // The four rounds put one row each, and the checks added none.
    EXPECT_EQ(rows().size(), 4u) << "nothing registered while rights are off";
}

// The host's close-down closes the rights tables and the server settings the
// checks opened, and leaves the program's own table where it was: the table
// numbers set from C++ before the class's first message still stand then.
TEST_F(KontrolaUzytkownikowTest, TheHostsCloseDownClosesTheTablesTheChecksOpened) {
    network(true);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}});
    const int caller = callerArea();
    // With no deciding row the check goes down to the server default, which is missing here, so it
    // refuses and has opened the tables on its way.
    EXPECT_FALSE(K::dostep(Value(kRight)));
    ASSERT_EQ(areasInUse().size(), 5u) << "the caller's table, Serwer\\Serwer and the three rights tables";
    DefaultHost::closeDown();
    EXPECT_EQ(areasInUse(), std::vector<int>{caller});
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
}

TEST_F(KontrolaUzytkownikowTest, ANewRightIsRegisteredOnceAsUndecided) {
    network(true);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}});
    const std::string longName(120, 'x');
    EXPECT_FALSE(K::dostep(Value(kRight)));
    EXPECT_FALSE(K::dostep(Value(kRight)));
    EXPECT_FALSE(K::dostep(Value(longName)));
    EXPECT_FALSE(K::dostep(Value(longName)));
    // FUNKCJA holds 100 characters, so the name of 120 is stored cut. The second check must look
    // for the cut form, or it would add a third row.
    EXPECT_EQ(rows(), (std::vector<RightRow>{{"jan", kRight, "?"}, {"jan", std::string(100, 'x'), "?"}}));
}

TEST_F(KontrolaUzytkownikowTest, TheFirstDecidingSourceWins) {
    network(true);
    // The sources stand in the order they are asked: user's row, user's general right, group's
    // row, group's general right, server default. A question mark passes the decision on, T
    // allows, and another letter refuses and ends the search. In the case with X, the user's two
    // marks and the missing group row pass on, then X refuses before the default T is reached. An
    // empty groupRow or fallback means that the row is not written at all.
    const struct {
        const char* what;
        std::string userRow, userGeneral, groupRow, groupGeneral, fallback;
        bool allowed;
    } cases[] = {
        {"user row T", "T", "N", "N", "N", "N", true},
        {"user row N stops the chain", "N", "T", "T", "T", "T", false},
        {"user row of another letter", "x", "T", "T", "T", "T", false},
        {"general user right", "?", "T", "N", "N", "N", true},
        {"group row T", "?", "?", "T", "N", "N", true},
        {"group row missing, group general X", "?", "?", "", "X", "T", false},
        {"group general T", "?", "?", "?", "T", "N", true},
        {"default Tak", "?", "?", "?", "?", "Tak, wszystkie", true},
        {"default missing", "?", "?", "?", "?", "", false},
        {"default N", "?", "?", "?", "?", "Nie", false},
    };
    const int caller = callerArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases ask for the same right, so the tables of the last round must be closed before
        // new files take their place.
        K::zakoncz();
        xdlCreateTable(def("KUZYTKOWNIKOW"), rights_);
        xdlCreateTable(def("KGRUP"), groupRights_);
        std::vector<std::pair<std::string, std::string>> server{{"NADAWAJ UPRAWNIENIA", "T"}};
        if (!c.fallback.empty()) server.push_back({"DOMYŚLNE UPRAWNIENIA"_cp, c.fallback});
        settings(server);
        userRight("jan", kRight, c.userRow);
        if (!c.groupRow.empty()) groupRight("KSIEGOWI", kRight, c.groupRow);
        signedIn("jan", "KSIEGOWI", c.userGeneral, c.groupGeneral);
        // Selected anew after the tables are written, so the last check of the round measures
        // dostep alone.
        WorkAreaSet::current().select(caller);
        EXPECT_EQ(K::dostep(Value(kRight)), c.allowed);
        EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    }
}

TEST_F(KontrolaUzytkownikowTest, AFailedReadRefusesTracesOnceAndIsTriedAgain) {
    network(true);
    const int caller = callerArea();
    Diagnostyka::setWlaczona(true);
    // The trace lines of the check since the last look.
    const auto traces = [] {
        Diagnostyka::resetForTests();
        // Tracing is switched on again after the reset, ready for the next check. Removing the
        // file once it is read makes each call count only the lines written since the one before.
        Diagnostyka::setWlaczona(true);
        const fs::path file = toOsPath(Diagnostyka::traceLogPath());
        const std::string log = fs::exists(file) ? testfiles::readOs(file) : std::string();
        fs::remove(file);
        std::size_t n = 0;
        for (std::size_t at = log.find("KontrolaUzytkownikow"); at != std::string::npos;
             at = log.find("KontrolaUzytkownikow", at + 1))
            ++n;
        return n;
    };

    // With the settings still open the damaged file might not be read at all, so they are closed
    // first.
    UstawieniaSerwera::zakoncz();
    testfiles::writeOs(toOsPath(settings_ + ".dbf"), "nie tabela");
    EXPECT_FALSE(K::dostep(Value(kRight)));
    EXPECT_EQ(traces(), 1u);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}, {"DOMYŚLNE UPRAWNIENIA"_cp, "T"}});
    // The failed read must not be kept as an answer. The right has no deciding row, so the default
    // T allows it.
    EXPECT_TRUE(K::dostep(Value(kRight))) << "the switch is read again";

    for (const std::string* table : {&rights_, &groupRights_}) {
        SCOPED_TRACE(*table);
        K::zakoncz();
        const std::string saved = testfiles::readOs(toOsPath(*table + ".dbf"));
        testfiles::writeOs(toOsPath(*table + ".dbf"), "nie tabela");
        // Called for its effect: it throws away earlier lines, so the count after the check is
        // that check's own.
        traces();
        EXPECT_FALSE(K::dostep(Value(kRight)));
        EXPECT_EQ(traces(), 1u);
        // When one rights table fails to open, those already opened for the check are closed again
        // and only the settings table stays.
        EXPECT_EQ(areasInUse().size(), 2u) << "the caller's table and Serwer\\Serwer";
        EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
        testfiles::writeOs(toOsPath(*table + ".dbf"), saved);
        // With the saved bytes back in place the same right is allowed, so the refusal was not
        // remembered.
        EXPECT_TRUE(K::dostep(Value(kRight)));
    }
    Diagnostyka::setWlaczona(false);
}

TEST_F(KontrolaUzytkownikowTest, ASecondThreadChecksInItsOwnAreasAndLeavesItsTablesAlone) {
    network(true);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}, {"DOMYŚLNE UPRAWNIENIA"_cp, "T"}});
    userRight("jan", kRight, "T");
    userRight("jan", "Otworzenie okna \"Kasa\""_cp, "N");
    const std::string invoices = make("FAKTURY", "2020");
    put(invoices, {{{"NUMER", Value("F1")}}, {{"NUMER", Value("F2")}}, {{"NUMER", Value("F3")}}});
    EXPECT_TRUE(K::dostep(Value(kRight)));  // this thread's areas hold the rights tables now
    const std::vector<int> mine = areasInUse();

    // Written by the worker and read after the join, so no lock is needed. The starting values are
    // the wrong answers, so a check that never ran fails the test.
    struct Seen {
        std::string before, after;
        bool allowed = false, refused = true, byDefault = false;
        int selected = 0;
    } seen;
    std::thread worker([&] {
        ownTables(invoices, 5, 2);
        WorkAreaSet::current().select(3);
        seen.before = areasHeld();
        seen.allowed = K::dostep(Value(kRight));
        seen.refused = K::dostep(Value("Otworzenie okna \"Kasa\""_cp));
        seen.byDefault = K::dostep(Value("Otworzenie okna \"Nowa\""_cp));
        seen.selected = WorkAreaSet::current().selectedNumber();
        seen.after = areasHeld();
    });
    worker.join();
    EXPECT_TRUE(seen.allowed);
    EXPECT_FALSE(seen.refused);
    EXPECT_TRUE(seen.byDefault) << "the server default read in the worker's own area";
    // The areas the check opened may follow the worker's own in the listing, so the earlier text
    // has to be the beginning of the later one.
    EXPECT_EQ(seen.after.substr(0, seen.before.size()), seen.before) << "the worker's tables, records and lock";
    EXPECT_EQ(seen.selected, 3);
    EXPECT_EQ(areasInUse(), mine);
    // Two rows were written above; only the right to the window Nowa was new.
    EXPECT_EQ(rows().size(), 3u) << "the new right registered once, in the rights table";
    EXPECT_TRUE(K::dostep(Value(kRight))) << "this thread's tables still serve it";
}

TEST_F(KontrolaUzytkownikowTest, TwoProcessesCheckingNewRightsMakeOneRowEach) {
    network(true);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}});
    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    // The peer is a process of its own, so the network switch and the sign-in made here do not
    // reach it and are set there too. Both sides use jan, so they compete for the same rows.
    ASSERT_EQ(peer.ask("Siec():wersjaSieciowa := .T."), ".T.");
    ASSERT_EQ(peer.ask("signedin jan"), "jan");
    constexpr int kNames = 20;
    // Sent without waiting for the reply, so both processes check the same 20 names at once; the
    // reply is read after this side's loop.
    peer.send("repeat 1 AEval(Array(" + std::to_string(kNames) + "), {|x, i| KontrolaUzytkownikow():dostep('R' + Str(i, 2))})");
    // The names must match the peer's Str(i, 2), which fills to two places: 1 gives R, a space and
    // 1, while 10 gives R10.
    for (int i = 1; i <= kNames; ++i) K::dostep(Value("R" + std::string(i < 10 ? " " : "") + std::to_string(i)));
    const std::string reply = peer.readLine();
    EXPECT_EQ(reply.rfind("err", 0), std::string::npos) << reply;
    std::map<std::string, int> count;
    for (const RightRow& r : rows()) ++count[r.function];
    EXPECT_EQ(count.size(), static_cast<std::size_t>(kNames));
    for (const auto& [name, n] : count) EXPECT_EQ(n, 1) << name;
}

// Where the rows lie is kept, but a commit by another process is seen at the
// next check: right after an earlier change (what was read a moment ago must
// not answer) and after the file has been quiet for a while.
TEST_F(KontrolaUzytkownikowTest, AChangeByAnotherProcessIsSeenAtTheNextCheck) {
    network(true);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}, {"DOMYŚLNE UPRAWNIENIA"_cp, "N"}});
    userRight("jan", kRight, "T");
    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    ASSERT_EQ(peer.ask("OtworzZbior('" + rights_ + "')").rfind("err", 0), std::string::npos);
    // The other process's edit of record 1, locked, committed and then unlocked. A failed ASSERT
    // in here leaves only the lambda, not the test.
    const auto change = [&](const std::string& access) {
        ASSERT_EQ(peer.ask("DbGoto(1)"), "NIL");
        ASSERT_EQ(peer.ask("DbRLock(1)"), ".T.");
        ASSERT_EQ(peer.ask("FieldPut(FieldPos('DOSTEP'), '" + access + "')"), access);
        ASSERT_EQ(peer.ask("DbCommit()"), "NIL");
        ASSERT_EQ(peer.ask("DbUnlock()"), "NIL");
    };
    EXPECT_TRUE(K::dostep(Value(kRight)));
    EXPECT_TRUE(K::dostep(Value(kRight)));
    for (const bool quietFirst : {false, true}) {
        SCOPED_TRACE(quietFirst ? "after a quiet while" : "at once");
        // The row starts as T and each round ends on T again, so both rounds begin alike. The
        // question mark refuses as well, because the server default is N.
        for (const std::string access : {"N", "?", "T"}) {
            if (quietFirst) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                // The row still holds the step before: T ahead of N, so allowed; N ahead of the
                // question mark and the question mark ahead of T, so refused.
                EXPECT_EQ(K::dostep(Value(kRight)), access == "N") << "the row as it was, from memory";
            }
            change(access);
            EXPECT_EQ(K::dostep(Value(kRight)), access == "T") << access;
            // Asked twice, so that the answer just read from the file is also right when it is
            // used again.
            EXPECT_EQ(K::dostep(Value(kRight)), access == "T") << access;
        }
    }
    // The undecided step found its row and did not register a second one.
    EXPECT_EQ(rows().size(), 1u);
}

// A row another process gives another right answers for that right only: the
// old right, no longer found where its row was, is sought and registered anew.
TEST_F(KontrolaUzytkownikowTest, ARowRenamedByAnotherProcessNoLongerAnswersForItsOldRight) {
    network(true);
    settings({{"NADAWAJ UPRAWNIENIA", "T"}, {"DOMYŚLNE UPRAWNIENIA"_cp, "N"}});
    const std::string other = "Otworzenie okna \"Kasa\""_cp;
    userRight("jan", kRight, "T");
    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    ASSERT_EQ(peer.ask("OtworzZbior('" + rights_ + "')").rfind("err", 0), std::string::npos);
    EXPECT_TRUE(K::dostep(Value(kRight)));
    ASSERT_EQ(peer.ask("DbGoto(1)"), "NIL");
    ASSERT_EQ(peer.ask("DbRLock(1)"), ".T.");
    // Only the name changes: record 1 keeps its T but now belongs to the other right.
    ASSERT_EQ(peer.ask("FieldPut(FieldPos('FUNKCJA'), '" + other + "')"), other);
    ASSERT_EQ(peer.ask("DbCommit()"), "NIL");
    ASSERT_EQ(peer.ask("DbUnlock()"), "NIL");
    EXPECT_FALSE(K::dostep(Value(kRight))) << "registered anew as undecided";
    // The T in record 1 answers for its new name, and asking for it does not disturb the undecided
    // row just added for the old one.
    EXPECT_TRUE(K::dostep(Value(other)));
    EXPECT_FALSE(K::dostep(Value(kRight)));
    EXPECT_EQ(rows(), (std::vector<RightRow>{{"jan", other, "T"}, {"jan", kRight, "?"}}));
}

}  // namespace
}  // namespace kad::accesstest
