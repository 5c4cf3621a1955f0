// Sequences: the next number is one more than the larger of the stored number
// and the number to exceed, and it is stored; SEKW may be a DBF table or an
// SQL table (SQLite), and the name is a bound value, never query text.
#include "tests/access/AccessFixture.h"

#include "access/Sekwencja.h"
#include "outside/sibling/SqlManager.h"
#include "platform/runtime/Error.h"
#include "tests/support/Peers.h"

#include <set>
#include <sstream>

namespace kad::accesstest {
namespace {

// Runs one set of sequence tests against two storages by parameterising a fixture on where SEKW
// lives. SetUp creates the table in the chosen place, draw takes a number by sending the class a
// message, and rows reads the table back, so a test can check the returned number and the stored
// one separately. A second fixture goes without SEKW, for the failed opening and for the padding
// of keys.
enum class Place { Dbf, Sqlite };

class SekwencjaTest : public AccessTest, public ::testing::WithParamInterface<Place> {
protected:
    void SetUp() override {
        AccessTest::SetUp();
        if (GetParam() == Place::Dbf) {
            make("SEKW");
            return;
        }
        const Value m = send(ClassObject("SqlManager"), "new", "SQLite3", (root_ / "Dane").string(), "firma", "", "",
                             makeArray({Value("SEKW")}), true, 3);
        // Neither draw nor rows is handed the manager; it is published under the same name that
        // the peer process assigns for itself in the race test.
        Publics::set("oSqlManager", m);
        std::dynamic_pointer_cast<SqlManager>(m.asObject())->createTables({"SEKW"});
    }
    static double draw(const std::string& name, const Value& exceed = {}) {
        return send(ClassObject("Sekwencja"), "pobierz", name, exceed).toNumber(-1);
    }
    // Every row as name -> number, read back through the sibling layer.
    static std::map<std::string, std::vector<double>> rows() {
        // A list per name, so that a duplicate row shows up as a second number and fails the
        // comparison with a one-element vector instead of overwriting the first.
        std::map<std::string, std::vector<double>> out;
        const int n = OtworzZbior(Value("SEKW"), Value(0), Value(), Value());
        EXPECT_GT(n, 0) << lastOpenFailure();
        if (n <= 0) return out;
        WorkArea& a = *WorkAreaSet::current().area(n);
        for (a.goTop(); !a.eof(); a.skip(1)) {
            // Trailing spaces are stripped below so that a padded name gives the same map key as
            // the plain one the tests look up.
            std::string name = a.fieldGet(a.fieldPos("NAZWA")).toText();
            while (!name.empty() && name.back() == ' ') name.pop_back();
            out[name].push_back(a.fieldGet(a.fieldPos("NUMER")).toNumber());
        }
        ZamknijZbior(true);
        return out;
    }
};

TEST_P(SekwencjaTest, NextNumberIsOneAboveTheStoredOrTheExceededNumber) {
    // The cases run in order and the SIEDEM ones build on each other: 6 gives 7, nothing gives 8,
    // 3 is below the stored 8 and gives 9, 20 is above 9 and gives 21, nothing gives 22.
    // Reordering them changes the expected numbers.
    const struct {
        const char* name;
        Value exceed;
        double want;
    } cases[] = {
        {"NOWA", Value(), 1},   {"OD STU", Value(100), 101}, {"UJEMNA", Value(-5), 1},
        {"SIEDEM", Value(6), 7},  // stores 7
        {"SIEDEM", Value(), 8},   {"SIEDEM", Value(3), 9},   {"SIEDEM", Value(20), 21},
        {"SIEDEM", Value(), 22},
    };
    for (const auto& c : cases) EXPECT_EQ(draw(c.name, c.exceed), c.want) << c.name;
    const auto stored = rows();
    EXPECT_EQ(stored.at("NOWA"), std::vector<double>{1});
    EXPECT_EQ(stored.at("OD STU"), std::vector<double>{101});
    EXPECT_EQ(stored.at("UJEMNA"), std::vector<double>{1});
    EXPECT_EQ(stored.at("SIEDEM"), std::vector<double>{22});
}

// The first draw of a name has to create its row and the second finds it, so each name is drawn
// twice to take both paths.
TEST_P(SekwencjaTest, TheCallersSelectionComesBackInBothBranches) {
    const int caller = callerArea();
    draw("A");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    draw("A");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
    WorkAreaSet::current().select(7);  // nothing selected
    draw("B");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), 7);
    draw("B");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), 7);
}

TEST_P(SekwencjaTest, QuotesInTheNameDrawFromTheirOwnRowOnly) {
    EXPECT_EQ(draw("O'Brien"), 1);
    EXPECT_EQ(draw("O"), 1);
    // Pasted into a quoted query text, this name would close the literal and add a condition
    // matching other rows. The final draw of O'Brien giving 2, and the row count of 3, show that
    // it stayed a plain name.
    EXPECT_EQ(draw("O' OR NAZWA<>'"), 1);
    EXPECT_EQ(draw("O'Brien"), 2);
    const auto stored = rows();
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.at("O'Brien"), std::vector<double>{2});
    EXPECT_EQ(stored.at("O"), std::vector<double>{1});
}

// The first-row race included: both start drawing under a name without a row.
TEST_P(SekwencjaTest, TwoProcessesDrawingUnderOneNameNeverShareANumber) {
    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    // Publics set in this process do not reach the peer, so it needs a manager of its own on the
    // same directory.
    if (GetParam() == Place::Sqlite) {
        const std::string reply = peer.ask("oSqlManager := SqlManager():new('SQLite3', '" + (root_ / "Dane").string() +
                                           "', 'firma', '', '', {'SEKW'}, .T., 3)");
        ASSERT_EQ(reply.rfind("err", 0), std::string::npos) << reply;
    }
    constexpr int kEach = 500;
    // Sent without waiting for the reply, so the peer draws while the loop below does; its numbers
    // are read only afterwards.
    peer.send("repeat " + std::to_string(kEach) + " Sekwencja():pobierz('WYSCIG')");
    // The multiset keeps repeats, so its size counts draws, while the set built from it counts
    // distinct numbers. 1000 distinct values with lowest 1 and highest 1000 leave no gap either.
    std::multiset<double> drawn;
    for (int i = 0; i < kEach; ++i) drawn.insert(Sekwencja::pobierz("WYSCIG"));
    std::istringstream theirs(peer.readLine());
    for (std::string word; theirs >> word;) drawn.insert(std::stod(word));
    ASSERT_EQ(drawn.size(), 2u * kEach);
    EXPECT_EQ(std::set<double>(drawn.begin(), drawn.end()).size(), 2u * kEach);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 2 * kEach);
    EXPECT_EQ(rows().at("WYSCIG"), std::vector<double>{2 * kEach});
}

INSTANTIATE_TEST_SUITE_P(Places, SekwencjaTest, ::testing::Values(Place::Dbf, Place::Sqlite),
                         [](const auto& info) { return info.param == Place::Dbf ? "Dbf" : "Sqlite"; });

class SekwencjaBezTabeli : public AccessTest {};

TEST_F(SekwencjaBezTabeli, ATableThatCannotBeOpenedRaisesAndStoresNothing) {
    const int caller = callerArea();
    EXPECT_THROW(Sekwencja::pobierz("NOWA"), Error);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    // Only the caller's area may remain open after the throw, and its table still has its three
    // records.
    EXPECT_EQ(WorkAreaSet::current().inUse(), std::vector<int>{caller});
    EXPECT_EQ(selected().lastRec(), 3u);
}

// Padding fills up to 20, so "ABC" gets 17 spaces, while a 25-character name comes back whole.
TEST_F(SekwencjaBezTabeli, KluczPadsToTwentyAndNeverCuts) {
    EXPECT_EQ(Sekwencja::klucz("ABC"), "ABC" + std::string(17, ' '));
    EXPECT_EQ(Sekwencja::klucz(""), std::string(20, ' '));
    EXPECT_EQ(Sekwencja::klucz(std::string(25, 'X')), std::string(25, 'X'));
    EXPECT_EQ(send(ClassObject("Sekwencja"), "klucz", "AB"), Value("AB" + std::string(18, ' ')));
}

}  // namespace
}  // namespace kad::accesstest
