// Record and file locks between two work areas of one program and between two
// programs (the peer), locks ending with a killed holder, writes seen after a
// lock, orders shared without reopening, write guards, and appends surviving a
// holder killed in the middle of them.
#include "tests/table/TableTestSupport.h"

#include <chrono>
#include <thread>

#include "platform/runtime/Error.h"
#include "platform/table/DbfWorkArea.h"

namespace kad::test {
namespace {

std::vector<double> lockList() {
    std::vector<double> out;
    const ArrayRef list = call("DbRLockList").asArray();
    for (const Value& v : list->items()) out.push_back(v.asNumber());
    return out;
}

TEST_F(TableTest, TwoAreasOfOneProgramExcludeEachOther) {
    makeNames("t", {"A", "B", "C"});
    const int one = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    const int two = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    EXPECT_EQ(call("Alias").asText(), "T_2");
    call("DbSelectArea", one);
    EXPECT_TRUE(call("DbRLock", 2).asLogical());
    call("DbSelectArea", two);
    EXPECT_FALSE(call("DbRLock", 2).asLogical());  // record against record
    EXPECT_TRUE(call("DbRLock", 3).asLogical());
    EXPECT_FALSE(call("FLock").asLogical());  // file against record
    call("DbUnlock");
    call("DbSelectArea", one);
    EXPECT_TRUE(call("FLock").asLogical());
    call("DbSelectArea", two);
    EXPECT_FALSE(call("DbRLock", 3).asLogical());  // record against file
    call("DbSelectArea", one);
    call("DbUnlock");
    EXPECT_TRUE(lockList().empty());
    EXPECT_TRUE(call("DbRLock", 1).asLogical());
    // Closing area 2 leaves area 1's lock in place.
    call("DbSelectArea", two);
    call("DbCloseArea");
    const int three = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    EXPECT_EQ(three, two);
    EXPECT_FALSE(call("DbRLock", 1).asLogical());
}

// Another area empties the table and writes fewer records back: a record
// this area still counts reads as blank, not as a damaged file.
TEST_F(TableTest, ARecordGoneSinceTheCountWasReadIsBlankNotDamage) {
    makeNames("t", {"A", "B", "C", "D", "E", "F"});
    const int one = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    EXPECT_EQ(call("LastRec").asNumber(), 6);
    const int two = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
    ASSERT_TRUE(call("FLock").asLogical());
    call("DbZap");
    for (const char* name : {"W", "X", "Y", "Z"}) {
        call("DbAppend");
        call("FieldPut", 1, name);
    }
    call("DbUnlock");
    call("DbSelectArea", one);
    call("DbGoto", 5);
    const auto e = guarded([&] { EXPECT_EQ(call("FieldGet", 1).asText(), std::string(10, ' ')); });
    EXPECT_FALSE(e.has_value()) << e->description;
    EXPECT_EQ(call("LastRec").asNumber(), 4);
    call("DbGoto", 2);
    EXPECT_EQ(call("FieldGet", 1).asText(), "X         ");
    call("DbSelectArea", two);
}

TEST_F(TableTest, AppendModesKeepOrDropOtherLocks) {
    makeNames("t", {"A", "B", "C"});
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    EXPECT_TRUE(call("DbRLock", 2).asLogical());
    EXPECT_TRUE(call("DbAppend", 1).asLogical());
    EXPECT_EQ(lockList(), (std::vector<double>{2, 4}));
    EXPECT_TRUE(call("DbAppend").asLogical());
    EXPECT_EQ(lockList(), (std::vector<double>{5}));
    EXPECT_TRUE(call("DbRLock", 1).asLogical());
    call("DbRUnlock", 5);
    EXPECT_EQ(lockList(), (std::vector<double>{1}));
    EXPECT_TRUE(call("FLock").asLogical());
    call("DbUnlock");
    EXPECT_TRUE(lockList().empty());
    // The file lock went too: another area can lock the whole file now.
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    EXPECT_TRUE(call("FLock").asLogical());
}

TEST_F(TableTest, WritesNeedALockAWritableAreaAndARecord) {
    makeNames("t", {"A", "B"});
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    EXPECT_TRUE(guarded([] { call("FieldPut", 1, "X"); }).has_value());
    EXPECT_TRUE(guarded([] { call("DbDelete"); }).has_value());
    call("DbRLock");
    call("FieldPut", 1, "X");
    call("DbGoBottom");
    call("DbSkip");
    EXPECT_TRUE(call("Eof").asLogical());
    EXPECT_TRUE(guarded([] { call("FieldPut", 1, "Y"); }).has_value());
    EXPECT_TRUE(guarded([] { call("DbZap"); }).has_value() == false);  // the file lock is free: zap takes it
    EXPECT_EQ(call("LastRec").asNumber(), 0);
    call("DbCloseArea");

    makeNames("r", {"A"});
    call("DbUseArea", true, Value(), path("r"), Value(), true, true);
    for (const char* f : {"FLock", "DbRLock", "DbAppend", "DbZap"}) EXPECT_TRUE(guarded([&] { call(f); }).has_value()) << f;
    EXPECT_TRUE(guarded([] { call("FieldPut", 1, "Y"); }).has_value());
    // A zap in a shared area whose file lock is held elsewhere is refused.
    call("DbUseArea", true, Value(), path("r"), Value(), true);
    const int other = int(call("Select").asNumber());
    call("DbUseArea", true, Value(), path("r"), Value(), true);
    EXPECT_TRUE(call("DbRLock", 1).asLogical());
    call("DbSelectArea", other);
    EXPECT_TRUE(guarded([] { call("DbZap"); }).has_value());
    EXPECT_EQ(call("LastRec").asNumber(), 1);
}

TEST_F(TableTest, ExclusiveZapEmptiesDataMemoAndOrders) {
    makeNames("t", {"A", "B", "C"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbZap");
    EXPECT_EQ(call("LastRec").asNumber(), 0);
    EXPECT_FALSE(call("DbSeek", "A").asLogical());
    call("DbAppend");
    call("FieldPut", 1, "NOWY");
    call("DbCommit");
    EXPECT_TRUE(call("DbSeek", "NOWY").asLogical());
    EXPECT_TRUE(dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()).verifyOrder(1).empty());
    EXPECT_EQ(fileBytes(dir_ / "t.dbf").size(), 32u + 2 * 32 + 1 + 19 + 1);  // header, one record, EOF
}

TEST_F(TableTest, TwoProgramsShareLocksOrdersAndWrites) {
    makeNames("t", {"A", "B", "C"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbCloseArea");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));

    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t")), "ok 1");
    ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
    EXPECT_EQ(peer.ask("rlock 2"), "1");
    EXPECT_FALSE(call("DbRLock", 2).asLogical());
    EXPECT_FALSE(call("FLock").asLogical());
    EXPECT_TRUE(call("DbRLock", 1).asLogical());
    EXPECT_EQ(peer.ask("flock"), "0");
    EXPECT_EQ(peer.ask("rlock 1"), "0");
    call("DbUnlock");
    // A value the peer writes under its lock is read once our lock is granted.
    EXPECT_EQ(peer.ask("goto 2"), "ok");
    EXPECT_EQ(peer.ask("put NAZWA ZMIANA"), "ok");
    EXPECT_EQ(peer.ask("unlock"), "ok");
    call("DbGoto", 2);
    EXPECT_TRUE(call("DbRLock", 2).asLogical());
    EXPECT_EQ(call("FieldGet", 1).asText(), "ZMIANA    ");
    call("DbUnlock");
    // A key appended by the peer is found without reopening.
    EXPECT_EQ(peer.ask("append"), "1");
    EXPECT_EQ(peer.ask("put NAZWA K"), "ok");
    EXPECT_EQ(peer.ask("commit"), "ok");
    EXPECT_TRUE(call("DbSeek", "K").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 4);
    EXPECT_EQ(call("LastRec").asNumber(), 4);
    // A killed peer's locks are free at once.
    EXPECT_EQ(peer.ask("flock"), "1");
    EXPECT_FALSE(call("DbRLock", 3).asLogical());
    peer.kill();
    EXPECT_TRUE(call("DbRLock", 3).asLogical());
    EXPECT_TRUE(call("FLock").asLogical());
}

// Another program changes record 1 under its lock while our run of records read
// a moment before still holds the old bytes; our lock on record 1, taken while
// we stand elsewhere, must make the next read of it come from the file, or our
// write would put the old amount back over the other program's change.
TEST_F(TableTest, ALockedRecordIsReadAfreshWhateverTheCurrentRecord) {
    makeNames("t", {"A", "B", "C"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbCloseArea");
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t")), "ok 1");
    ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
    const int gaps[] = {0, 1, 2, 5};
    int lost = 0;
    double expected = 1;
    for (int round = 0; round < 200; ++round) {
        const bool fileLock = round % 2 == 1;
        call("DbUseArea", true, Value(), path("t"), Value(), true);
        call("OrdListAdd", path("t1"));
        call("OrdSetFocus", 0);
        call("DbGoTop");
        call("FieldGet", 2);  // the run from record 1 is read here
        call("DbSkip");
        call("FieldGet", 2);
        expected += 10;
        ASSERT_EQ(peer.ask("rlock 1"), "1");
        ASSERT_EQ(peer.ask("goto 1"), "ok");
        ASSERT_EQ(peer.ask("put ILOSC " + std::to_string(expected)), "ok");
        ASSERT_EQ(peer.ask("put NAZWA P" + std::to_string(round)), "ok");
        ASSERT_EQ(peer.ask("unlock"), "ok");
        std::this_thread::sleep_for(std::chrono::milliseconds(gaps[round % 4]));
        ASSERT_TRUE((fileLock ? call("FLock") : call("DbRLock", 1)).asLogical());
        call("DbGoto", 1);
        if (call("FieldGet", 2).asNumber() != expected) ++lost;
        expected += 1;
        call("FieldPut", 2, call("FieldGet", 2).asNumber() + 1);
        call("DbUnlock");
        call("DbCloseArea");
    }
    EXPECT_EQ(lost, 0);
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    call("DbGoto", 1);
    EXPECT_EQ(call("FieldGet", 2).asNumber(), expected);
    EXPECT_EQ(call("FieldGet", 1).asText(), "P199      ");
    // One entry per record in the name order: no stale key left behind.
    EXPECT_TRUE(dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()).verifyOrder(1).empty());
}

TEST_F(TableTest, AnExclusiveOpenKeepsOtherProgramsOut) {
    makeNames("t", {"A"});
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t") + " excl"), "ok 1");
    const auto e = guarded([&] { call("DbUseArea", true, Value(), path("t"), Value(), true); });
    ASSERT_TRUE(e.has_value());
    // The message names the table as the caller wrote it.
    EXPECT_NE(e->description.find(path("t") + ".dbf"), std::string::npos) << e->description;
    EXPECT_FALSE(call("Used").asLogical());
    peer.kill();
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    Peer second;
    EXPECT_EQ(second.ask("open " + path("t")).substr(0, 3), "err");
}

TEST_F(TableTest, AProgramKilledAmidAppendsLeavesSoundFiles) {
    call("DbCreate", path("c"), makeArray({Value(row("NAZWA", "C", 10))}));
    call("DbUseArea", true, Value(), path("c"), Value(), false);
    call("OrdCreate", path("c1"), "NAZWA");
    call("DbCloseArea");
    for (int round = 0; round < 3; ++round) {
        Peer peer;
        ASSERT_EQ(peer.ask("open " + path("c")), "ok 1");
        ASSERT_EQ(peer.ask("index " + path("c1")), "ok");
        peer.send("appendloop 100000");
        ASSERT_EQ(peer.readLine(), "started");
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 70 * round));
        peer.kill();
    }
    call("DbUseArea", true, Value(), path("c"), Value(), true);
    call("OrdListAdd", path("c1"));
    EXPECT_TRUE(dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()).verifyOrder(1).empty());
    const double n = call("LastRec").asNumber();
    EXPECT_GT(n, 10);
    // Every record but the last of each round is in the order under its key;
    // the one in flight may still be blank.
    int missing = 0;
    call("OrdSetFocus", 0);
    for (double r = 1; r <= n; ++r) {
        call("DbGoto", r);
        const std::string key = call("FieldGet", 1).asText();
        call("OrdSetFocus", 1);
        const bool found = call("DbSeek", key).asLogical() && call("DbSeek", key).asLogical();
        bool ours = false;
        for (; found && !call("Eof").asLogical() && call("FieldGet", 1).asText() == key; call("DbSkip"))
            ours = ours || call("RecNo").asNumber() == r;
        if (!ours || key == std::string(10, ' ')) ++missing;
        call("OrdSetFocus", 0);
    }
    EXPECT_LE(missing, 3);
    // The table still takes appends after the deaths.
    call("DbAppend");
    call("FieldPut", 1, "PO");
    call("DbCommit");
    EXPECT_EQ(call("LastRec").asNumber(), n + 1);
    call("OrdSetFocus", 1);
    EXPECT_TRUE(call("DbSeek", "PO").asLogical());
    EXPECT_TRUE(dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()).verifyOrder(1).empty());
}

}  // namespace
}  // namespace kad::test
