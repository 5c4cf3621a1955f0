// Change notifications to registered clients, and the per-thread work areas.
#include "tests/table/TableTestSupport.h"

#include <thread>

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"

namespace kad {

// A client that records each notification with the area selected during it.
class TNotifyClient : public virtual Object {
    KAD_CLASS(TNotifyClient)
public:
    std::vector<std::pair<int, int>> codes;  // {code, selected area}
    // Keeps only calls whose event is 1049600 and ignores the rest. Select is asked inside the
    // call, so each pair holds the area selected while the client is being told, which may differ
    // from the one the test selected.
    void notify(double event, double code) {
        if (event == 1049600) codes.emplace_back(int(code), int(callFunction("Select").asNumber()));
    }
    std::vector<int> only() const {
        std::vector<int> v;
        for (auto& c : codes) v.push_back(c.first);
        return v;
    }
};

KAD_REGISTER(TNotifyClient, "TNotifyClient") { c.method("notify", &TNotifyClient::notify); }

namespace test {
namespace {

// Drops codes 8 to 11, both ends included, so a test can compare the other changes without
// counting moves: {8, 9, 10, 5} becomes {5}.
std::vector<int> withoutMoves(const std::vector<int>& codes) {
    std::vector<int> v;
    for (int c : codes)
        if (c < 8 || c > 11) v.push_back(c);
    return v;
}

TEST_F(TableTest, ClientsHearTheChangesOfTheirOwnArea) {
    makeNames("t", {"A", "B"});
    const int one = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    auto client = std::make_shared<TNotifyClient>();
    call("DbRegisterClient", Value(client));
    call("DbRegisterClient", Value(client));  // once only
    // A second area on the same file. The client was registered while area one was selected, so
    // what is written through this one must not reach it.
    const int two = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    call("DbRLock", 1);
    call("FieldPut", 1, "Z2");
    call("DbCommit");
    EXPECT_TRUE(client->codes.empty());
    call("DbUnlock");

    call("DbSelectArea", one);
    call("DbGoTop");
    call("DbRLock");
    call("FieldPut", 1, "X");
    call("FieldPut", 1, "Y");
    call("DbCommit");
    call("DbCommit");
    call("DbAppend");
    call("DbDelete");
    call("DbSkip", 0);
    call("DbSetFilter", Value(), "!Empty(NAZWA)");
    call("OrdSetFocus", 0);
    // Area one is closed while two is selected. The client must still hear of it with area one
    // selected, and the selection must be back on two afterwards.
    call("DbSelectArea", two);
    WorkAreaSet::current().close(one);
    // Seven codes for nine calls that write, commit, append, delete, filter, set the order or
    // close, so not every call brings one of its own.
    EXPECT_EQ(withoutMoves(client->only()), (std::vector<int>{5, 7, 6, 5, 13, 14, 1}));
    for (auto& [code, area] : client->codes) EXPECT_EQ(area, one) << code;
    EXPECT_EQ(call("Select").asNumber(), two);
}

TEST_F(TableTest, AWriteThroughAnotherAreaIsReadAtOnceByAnAreaThatJustScannedTheTable) {
    makeNames("t", {"A", "B", "C", "D", "E"});
    const int reader = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    auto scan = [&] {
        call("DbSelectArea", reader);
        std::string seen;
        for (call("DbGoTop"); !call("Eof").toLogical(true); call("DbSkip")) seen += call("FieldGet", 1).toText().substr(0, 1);
        return seen;
    };
    EXPECT_EQ(scan(), "ABCDE");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("DbGoto", 3);
    call("DbRLock");
    call("FieldPut", 1, "Z");
    call("DbCommit");
    call("DbUnlock");
    // A client notified of the write scans straight away, long before a
    // read-ahead run would have gone stale by age.
    EXPECT_EQ(scan(), "ABZDE");
}

TEST_F(TableTest, MovesAreFramedAndDestroyedClientsAreNeverCalled) {
    makeNames("t", {"A"});
    // Opened exclusively, as DbZap below needs the table to itself.
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    auto client = std::make_shared<TNotifyClient>();
    call("DbRegisterClient", Value(client));
    call("DbSkip");
    EXPECT_EQ(client->only(), (std::vector<int>{8, 9, 10}));
    client->codes.clear();
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbZap");
    EXPECT_EQ(withoutMoves(client->only()), (std::vector<int>{2, 3, 2, 4, 3}));
    // Registration must not own the client: a strong reference kept by the area would leave this
    // pointer unexpired after the reset, and the append would still find a client to call.
    std::weak_ptr<TNotifyClient> gone = client;
    client.reset();
    EXPECT_TRUE(gone.expired());
    call("DbAppend");  // must not reach the destroyed client
    auto other = std::make_shared<TNotifyClient>();
    call("DbRegisterClient", Value(other));
    call("DbDeregisterClient", Value(other));
    call("DbAppend");
    EXPECT_TRUE(other->codes.empty());
}

TEST_F(TableTest, EachThreadHasItsOwnNumberedAreas) {
    makeNames("a", {"A"});
    makeNames("b", {"B1", "B2"});
    call("DbUseArea", true, Value(), path("a"), Value(), true);
    std::string otherAlias;
    double otherCount = 0;
    int otherSelected = 0;
    std::thread t([&] {
        call("DbUseArea", true, Value(), path("b"), Value(), true);
        otherAlias = call("Alias", 1).asText();
        otherCount = call("LastRec").asNumber();
        otherSelected = int(call("Select").asNumber());
        call("DbCloseAll");
    });
    // The thread writes its results into plain locals of this test, so they may be read only after
    // the join.
    t.join();
    EXPECT_EQ(otherAlias, "B");
    EXPECT_EQ(otherCount, 2);
    EXPECT_EQ(otherSelected, 1);
    EXPECT_EQ(call("Alias", 1).asText(), "A");
    EXPECT_EQ(call("LastRec").asNumber(), 1);

    call("DbUseArea", true, Value(), path("b"), Value(), true);
    call("DbSelectArea", 5);
    // With false the table opens in the selected area 5 instead of a new one; its own alias keeps
    // it apart from A, open on the same table.
    call("DbUseArea", false, Value(), path("a"), "ZNOWU", true);
    std::vector<std::string> visited;
    call("DbSelectArea", 2);
    // Areas 1, 2 and 5 are visited in rising order, the empty 3 and 4 skipped. Each is selected
    // while the block runs, and area 2 is selected again at the end.
    call("WorkSpaceEval", Value(makeBlock([&](Args&) { visited.push_back(call("Alias").asText()); return Value(); })));
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "ZNOWU"}));
    EXPECT_EQ(call("Select").asNumber(), 2);
    EXPECT_EQ(call("Select", "znowu").asNumber(), 5);
    EXPECT_EQ(call("Select", "BRAK").asNumber(), 0);
    EXPECT_EQ(call("DbeSetDefault").asText(), "DBFNTX");
}

TEST_F(TableTest, FieldReferencesInMacroTextReachTheAreas) {
    makeNames("a", {"ALFA"});
    makeNames("b", {"BETA"});
    call("DbUseArea", true, Value(), path("a"), Value(), true);
    call("DbUseArea", true, Value(), path("b"), "DRUGI", true);
    EXPECT_EQ(evaluate("A->NAZWA").asText(), "ALFA      ");
    // FIELD stands for the selected area, here DRUGI, while an alias names its own area. Both
    // values keep the blanks that fill the field to ten characters.
    EXPECT_EQ(evaluate("FIELD->NAZWA + DRUGI->NAZWA").asText(), "BETA      BETA      ");
    EXPECT_EQ(evaluate("ILOSC * 2").asNumber(), 2);
    EXPECT_TRUE(guarded([] { assign("FIELD->NAZWA", Value("X")); }).has_value());  // not locked
    call("DbRLock");
    assign("FIELD->NAZWA", Value("GAMMA"));
    EXPECT_EQ(call("FieldGet", 1).asText(), "GAMMA     ");
    call("DbSelectArea", 7);
    // Area 7 has no table open, so FIELD has nothing to refer to and the read raises an error.
    EXPECT_TRUE(guarded([] { evaluate("FIELD->NAZWA"); }).has_value());
}

}  // namespace
}  // namespace test
}  // namespace kad
