// A writer killed at any point of a record change loses at most that change:
// the table and its orders stay consistent for readers, with no rebuild, and
// the next exclusive open finishes the change. Kill points are simulated by
// putting back the files' bytes as they were before each write of one change,
// and a real SIGKILL loop kills a peer changing keys at random moments.
#include "tests/table/TableTestSupport.h"
#include "tests/support/Soak.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "platform/table/DbfWorkArea.h"
#include "platform/table/NtxIndex.h"
#include "platform/table/RawFile.h"

namespace kad::test {
namespace {

using Files = std::map<std::string, std::vector<unsigned char>>;

class CrashTest : public TableTest {
protected:
    Files files() {
        Files f;
        for (const char* name : {"t.dbf", "t1.ntx", "t2.ntx"}) f[name] = fileBytes(dir_ / name);
        return f;
    }
    void restore(const Files& f) {
        for (const auto& [name, bytes] : f) {
            std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    DbfWorkArea& area() { return dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()); }

    // A reader that repairs nothing sees every record once in each order, and
    // a seek on each record's key finds it; an exclusive open then leaves
    // both orders matching the table exactly. Gives record `watched`'s name.
    std::string expectConsistent(int n, double watched, const std::string& when) {
        call("DbUseArea", true, Value(), path("t"), Value(), true, true);
        call("OrdListAdd", path("t1"));
        call("OrdListAdd", path("t2"));
        for (int order = 1; order <= 2; ++order) {
            call("OrdSetFocus", order);
            std::vector<int> seen(n + 1, 0);
            for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) ++seen[int(call("RecNo").asNumber())];
            for (int r = 1; r <= n; ++r) {
                EXPECT_EQ(seen[r], 1) << when << " order " << order << " record " << r;
                call("DbGoto", double(r));
                const Value key = call("OrdKeyVal");
                EXPECT_TRUE(call("DbSeek", key).asLogical()) << when << " order " << order << " record " << r;
                // Equal keys (blank records left by killed appends) stand in record order.
                while (!call("Eof").asLogical() && call("RecNo").asNumber() < r && call("OrdKeyVal") == key) call("DbSkip");
                EXPECT_EQ(call("RecNo").asNumber(), r) << when << " order " << order;
            }
        }
        call("DbGoto", watched);
        const std::string name = call("FieldGet", 1).asText();
        call("DbCloseArea");
        call("DbUseArea", true, Value(), path("t"), Value(), false);
        call("OrdListAdd", path("t1"));
        call("OrdListAdd", path("t2"));
        EXPECT_EQ(area().verifyOrder(1, true), std::vector<std::string>{}) << when;
        EXPECT_EQ(area().verifyOrder(2, true), std::vector<std::string>{}) << when;
        call("DbCloseArea");
        return name;
    }
};

TEST_F(CrashTest, EveryKillPointOfAKeyChangeLeavesConsistentFiles) {
    constexpr int kRecords = 40;
    makeNumbered(kRecords, true);
    std::vector<Files> points;
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    call("OrdListAdd", path("t2"));
    call("DbGoto", 7.0);
    ASSERT_TRUE(call("DbRLock").asLogical());
    call("FieldPut", 1, "A-przeniesiony");  // moves to the front of both orders
    RawFile::setBeforeWrite([&] { points.push_back(files()); });
    call("DbUnlock");
    RawFile::setBeforeWrite(nullptr);
    points.push_back(files());
    call("DbCloseArea");
    ASSERT_GE(points.size(), 5u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        restore(points[k]);
        const std::string name = expectConsistent(kRecords, 7, "kill before write " + std::to_string(k));
        EXPECT_TRUE(name.rfind("R7 ", 0) == 0 || name.rfind("A-przeniesiony", 0) == 0) << name;
    }
}

TEST_F(CrashTest, AWriterKilledAtRandomMomentsLosesOnlyItsChangeInFlight) {
    constexpr int kRecords = 200;
    makeNumbered(kRecords, true);
    std::mt19937 rng(11);
    const int rounds = test::rounds(4, 30);
    for (int round = 0; round < rounds; ++round) {
        Peer peer;
        ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
        ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
        ASSERT_EQ(peer.ask("index " + path("t2")), "ok");
        ASSERT_EQ(peer.ask("keyloop 100000000"), "started");
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + rng() % 150));
        peer.kill();
        expectConsistent(kRecords, 1, "round " + std::to_string(round));
    }
}

// A writer stopped between the two halves of its change holds the orders'
// locks, so another program's writer of another record waits for them; when
// the first is killed there, the second goes on, its mark beside the first
// one's, and the first change is still known and put right.
TEST_F(CrashTest, TwoWritersInFlightKeepTheirOwnMarks) {
    constexpr int kRecords = 40;
    makeNumbered(kRecords, true);
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
    ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
    ASSERT_EQ(peer.ask("index " + path("t2")), "ok");
    Peer second;
    ASSERT_EQ(second.ask("open " + path("t") + " shared").substr(0, 2), "ok");
    ASSERT_EQ(second.ask("index " + path("t1")), "ok");
    ASSERT_EQ(second.ask("index " + path("t2")), "ok");
    ASSERT_EQ(peer.ask("pausechange 5 A-w-locie"), "paused");
    second.send("setname 9 B-zapisany");
    peer.kill();
    ASSERT_EQ(second.readLine(), "1");
    EXPECT_EQ(second.ask("get NAZWA").substr(0, 10), "B-zapisany");
    second.endWith("quit");
    EXPECT_EQ(expectConsistent(kRecords, 5, "after the kill").substr(0, 3), "R5 ");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("DbGoto", 9.0);
    EXPECT_EQ(call("FieldGet", 1).asText().substr(0, 10), "B-zapisany");
}

// Three writers changing keys and appending at once, killed at random moments,
// round after round: every order stays consistent, no record missing and none
// repeated. Two mixes: more changes than appends (a dead change's mark whose
// slot the next writer took before its repair was on disk left a repeated
// entry), and more appends than changes (the blank records of dead appends,
// repaired, once stood out of record order among the other blank ones).
// The rounds are a fixed count, so the work does not grow with the machine's
// load; the ordinary run keeps a few of them, the soak (ctest -L soak) 100
// (300 kills a mix), or as many as KADMORIA_KILL_ROUNDS asks.
TEST_F(CrashTest, ThreeWritersKilledAtRandomLeaveEveryOrderConsistent) {
    constexpr int kRecords = 200;
    const char* asked = std::getenv("KADMORIA_KILL_ROUNDS");
    const int rounds = asked ? std::max(1, std::atoi(asked)) : test::rounds(2, 100);
    for (const int keyWriters : {2, 1}) {
        SCOPED_TRACE(std::to_string(keyWriters) + " changing keys");
        makeNumbered(kRecords, true);
        std::mt19937 rng(5);
        for (int round = 0; round < rounds; ++round) {
            // The three start side by side: a peer's start-up is most of a
            // round's time, and none of it is what the round tests.
            std::vector<std::unique_ptr<Peer>> peers;
            for (int k = 0; k < 3; ++k) peers.push_back(std::make_unique<Peer>());
            for (int k = 0; k < 3; ++k) {
                Peer& peer = *peers[k];
                ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
                ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
                ASSERT_EQ(peer.ask("index " + path("t2")), "ok");
            }
            for (int k = 0; k < 3; ++k) {
                Peer& peer = *peers[k];
                if (k < keyWriters) ASSERT_EQ(peer.ask("keyloop 100000000"), "started");
                else {
                    peer.send("appendloop 100000000 A" + std::to_string(round) + "-" + std::to_string(k) + "-");
                    ASSERT_EQ(peer.readLine(), "started");
                }
            }
            // Some work done by all three before the first kill.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            for (auto& peer : peers) {
                std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 20));
                peer->kill();
            }
            if (round % 10 != 9 && round + 1 != rounds) continue;
            call("DbUseArea", true, Value(), path("t"), Value(), true, true);
            const int count = static_cast<int>(call("LastRec").asNumber());
            call("DbCloseArea");
            expectConsistent(count, 1, "round " + std::to_string(round));
        }
    }
}

// In exclusive use appends are held back to the next commit: a kill between
// any two writes of two batches, each ended by a commit (the second by the
// close), leaves the table as at a commit or a moment later, its count never
// short of the last commit's, every counted record whole and both orders
// consistent. Appends between commits write nothing; a commit writes the
// records, then the orders, then the count.
TEST_F(CrashTest, EveryKillPointOfExclusiveAppendsLeavesTheLastCommitWhole) {
    constexpr int kRecords = 20;
    for (const bool withOrders : {false, true}) {
        SCOPED_TRACE(withOrders ? "orders open" : "no order open");
        // With no order the table is u.dbf, which has none to fall behind.
        const std::string table = withOrders ? "t" : "u";
        if (withOrders) makeNumbered(kRecords, true);
        else {
            std::vector<std::string> names;
            for (int i = 1; i <= kRecords; ++i) names.push_back("R" + std::to_string(i));
            makeNames("u", names);
        }
        const auto snapshot = [&] { return withOrders ? files() : Files{{"u.dbf", fileBytes(dir_ / "u.dbf")}}; };
        struct Point {
            Files files;
            int committed;
        };
        std::vector<Point> points;
        int committed = kRecords;
        call("DbUseArea", true, Value(), path(table), Value(), false);
        if (withOrders) {
            call("OrdListAdd", path("t1"));
            call("OrdListAdd", path("t2"));
        }
        RawFile::setBeforeWrite([&] { points.push_back({snapshot(), committed}); });
        for (int batch = 1; batch <= 2; ++batch) {
            for (int i = 1; i <= 4; ++i) {
                call("DbAppend");
                call("FieldPut", 1, "N" + std::to_string(kRecords + (batch - 1) * 4 + i));
            }
            if (batch == 1) {
                EXPECT_EQ(points.size(), 0u) << "a write before the commit";
            }
            if (batch == 1) call("DbCommit");
            else call("DbCloseArea");
            committed += 4;
        }
        RawFile::setBeforeWrite(nullptr);
        points.push_back({snapshot(), committed});
        // No order: each batch is one write of its records and one of the count.
        if (!withOrders) {
            EXPECT_EQ(points.size(), 5u);
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            restore(points[k].files);
            const std::string when = "kill before write " + std::to_string(k);
            call("DbUseArea", true, Value(), path(table), Value(), true, true);
            const int count = static_cast<int>(call("LastRec").asNumber());
            EXPECT_GE(count, points[k].committed) << when;
            EXPECT_LE(count, kRecords + 8) << when;
            for (int r = 1; r <= count; ++r) {
                call("DbGoto", double(r));
                const std::string want = (r <= kRecords ? "R" : "N") + std::to_string(r) + " ";
                EXPECT_EQ(call("FieldGet", 1).asText().substr(0, want.size()), want) << when;
            }
            call("DbCloseArea");
            if (withOrders) expectConsistent(count, 1, when);
        }
    }
}

// Batches of appends large enough to go into their orders as a new tree,
// the old pages freed after the header names it: a kill before any write of
// the commit or the close leaves the table and both orders as at the last
// commit at least, each record once in every order.
TEST_F(CrashTest, EveryKillPointOfAppendsMergedIntoTheOrdersLeavesTheLastCommitWhole) {
    constexpr int kRecords = 20, kBatch = 120;
    makeNumbered(kRecords, true);
    struct Point {
        Files files;
        int committed;
    };
    std::vector<Point> points;
    int committed = kRecords;
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdListAdd", path("t1"));
    call("OrdListAdd", path("t2"));
    RawFile::setBeforeWrite([&] { points.push_back({files(), committed}); });
    for (int batch = 1; batch <= 2; ++batch) {
        for (int i = 1; i <= kBatch; ++i) {
            call("DbAppend");
            // Keys from before and after the committed ones, and equal keys.
            call("FieldPut", 1, (i % 3 == 0 ? "A" : "S") + std::to_string(i % 40));
        }
        if (batch == 1) call("DbCommit");
        else call("DbCloseArea");
        committed += kBatch;
    }
    RawFile::setBeforeWrite(nullptr);
    points.push_back({files(), committed});
    ASSERT_GT(points.size(), 8u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        restore(points[k].files);
        const std::string when = "kill before write " + std::to_string(k);
        call("DbUseArea", true, Value(), path("t"), Value(), true, true);
        const int count = static_cast<int>(call("LastRec").asNumber());
        call("DbCloseArea");
        EXPECT_GE(count, points[k].committed) << when;
        EXPECT_LE(count, kRecords + 2 * kBatch) << when;
        expectConsistent(count, 1, when);
    }
}

// A writer of ours with the table to itself, killed at random moments while
// it appends after a commit: the table keeps the committed records (and with
// orders open at most those of batches written when they grew large), and
// the next exclusive writer's appends take no key left past the count for
// theirs, so each record stands once in every order.
TEST_F(CrashTest, AnExclusiveWriterKilledBetweenCommitsLeavesTheCommittedTable) {
    constexpr int kRecords = 30;
    makeNumbered(kRecords, true);
    makeNames("u", {"R1"});
    std::mt19937 rng(17);
    std::map<std::string, int> count{{"t", kRecords}, {"u", 1}};
    const int rounds = test::rounds(4, 30);  // even: both tables alike
    for (int round = 0; round < rounds; ++round) {
        const bool withOrders = round % 2 == 0;
        const std::string table = withOrders ? "t" : "u";  // u has no orders
        SCOPED_TRACE("round " + std::to_string(round) + " on " + table);
        {
            Peer peer;
            ASSERT_EQ(peer.ask("open " + path(table) + " excl").substr(0, 2), "ok");
            if (withOrders) {
                ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
                ASSERT_EQ(peer.ask("index " + path("t2")), "ok");
            }
            ASSERT_EQ(peer.ask("append"), "1");
            ASSERT_EQ(peer.ask("put NAZWA C" + std::to_string(round)), "ok");
            ASSERT_EQ(peer.ask("commit"), "ok");
            ++count[table];
            peer.send("appendloop 100000000 D" + std::to_string(round) + "-");
            ASSERT_EQ(peer.readLine(), "started");
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 80));
            peer.kill();
        }
        // With orders open a batch grown large is written between commits.
        call("DbUseArea", true, Value(), path(table), Value(), true, true);
        const int after = static_cast<int>(call("LastRec").asNumber());
        if (withOrders) EXPECT_GE(after, count[table]);
        else EXPECT_EQ(after, count[table]);
        call("DbGoto", double(count[table]));
        const std::string put = "C" + std::to_string(round) + " ";
        EXPECT_EQ(call("FieldGet", 1).asText().substr(0, put.size()), put);
        call("DbCloseArea");
        count[table] = after;
        call("DbUseArea", true, Value(), path(table), Value(), false);
        if (withOrders) {
            call("OrdListAdd", path("t1"));
            call("OrdListAdd", path("t2"));
        }
        for (int i = 1; i <= 40; ++i) {
            call("DbAppend");
            call("FieldPut", 1, "E" + std::to_string(round) + "-" + std::to_string(i));
        }
        call("DbCloseArea");
        count[table] += 40;
        if (withOrders) expectConsistent(count[table], 1, "after the kill");
        else {
            call("DbUseArea", true, Value(), path(table), Value(), true, true);
            EXPECT_EQ(call("LastRec").asNumber(), count[table]);
            call("DbGoto", double(count[table]));
            const std::string last = "E" + std::to_string(round) + "-40 ";
            EXPECT_EQ(call("FieldGet", 1).asText().substr(0, last.size()), last);
            call("DbCloseArea");
        }
    }
}

// An order written behind: many updates held as one batch, with splits and
// merges among them and one update dropped without its commit, read as they
// stand while nothing reaches the file; the batch then written as one change
// leaves exactly the committed entries in a sound file.
TEST_F(TableTest, AnOrderWrittenBehindHoldsItsUpdatesUntilTheBatchIsWritten) {
    const auto key = [](int i) {
        std::string k = "K" + std::to_string(100000 + i);
        k.resize(10, ' ');
        return k;
    };
    const auto recnos = [](NtxIndex& o) {
        std::vector<uint32_t> r;
        for (const NtxEntry& e : o.entries()) r.push_back(e.recno);
        return r;
    };
    const std::filesystem::path file = dir_ / "b.ntx";
    std::set<uint32_t> want;
    NtxIndex order;
    order.create(file, "b.ntx", "NAZWA", KeyType::Character, 10, 0, true);
    order.setWriteBehind(true);
    const std::vector<unsigned char> before = fileBytes(file);
    const auto change = [&](int from, int to, int step, bool add) {
        for (int i = from; i <= to; i += step) {
            NtxIndex::Update update(order);
            if (add) order.insert(key(i), i);
            else ASSERT_TRUE(order.erase(key(i), i)) << i;
            update.commit();
            if (add) want.insert(i);
            else want.erase(i);
        }
    };
    change(1, 400, 1, true);
    change(1, 400, 3, false);
    {
        NtxIndex::Update dropped(order);
        for (int i = 401; i <= 600; ++i) order.insert(key(i), i);
        for (int i = 2; i <= 300; i += 3) order.erase(key(i), i);
    }
    change(601, 650, 1, true);
    const std::vector<uint32_t> expected(want.begin(), want.end());
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(recnos(order), expected);
    EXPECT_EQ(order.keyCount(), expected.size());
    order.writeBatch();
    order.close();
    NtxIndex again;
    again.open(file, "b.ntx", false, false);
    again.setKeyType(KeyType::Character);
    EXPECT_EQ(again.verify(1000), std::vector<std::string>{});
    EXPECT_EQ(recnos(again), expected);
}

// Appends in exclusive use that change more pages of an order than are kept
// in memory: what is held is written, the rest go one by one up to the
// commit, and the appends after the commit are held again; the order matches
// the table at the close.
TEST_F(TableTest, ExclusiveAppendsBeyondThePagesHeldKeepTheOrderWhole) {
    // Keys of 200 bytes: two to a page, so a few thousand appends change thousands of pages.
    call("DbCreate", path("t"), makeArray({Value(row("NAZWA", "C", 200))}));
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    std::mt19937 rng(3);
    const auto appendSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            call("DbAppend");
            call("FieldPut", 1, "K" + std::to_string(rng() % 1000000));
        }
    };
    appendSome(6000);
    call("DbCommit");
    appendSome(500);
    auto& area = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    EXPECT_EQ(area.verifyOrder(1, true), std::vector<std::string>{});
    appendSome(500);
    call("DbCloseArea");
    call("DbUseArea", true, Value(), path("t"), Value(), true, true);
    call("OrdListAdd", path("t1"));
    EXPECT_EQ(call("LastRec").asNumber(), 7000);
    auto& reader = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    EXPECT_EQ(reader.verifyOrder(1, true), std::vector<std::string>{});
}

// Appends in exclusive use keep their keys aside until the order is read or
// the batch written: a seek amid them finds every key appended so far, the
// walk shows equal keys in record order, and the file at the close holds each
// record once, whether the keys went in as a new tree (many against the
// order) or one by one (a few appends to a larger order).
TEST_F(TableTest, AppendedKeysHeldAsideAreSeenByReadsAndLandInRecordOrder) {
    call("DbCreate", path("t"), makeArray({Value(row("NAZWA", "C", 10))}));
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    const auto name = [](int i) { return "K" + std::to_string(i * 37 % 101); };
    int n = 0;
    const auto appendSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            call("DbAppend");
            call("FieldPut", 1, name(++n));
        }
    };
    const auto expectWalk = [&](const std::string& when) {
        std::vector<std::pair<std::string, int>> want;
        for (int r = 1; r <= n; ++r) {
            std::string k = name(r);
            k.resize(10, ' ');
            want.push_back({k, r});
        }
        std::sort(want.begin(), want.end());
        std::vector<std::pair<std::string, int>> seen;
        for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip"))
            seen.push_back({call("FieldGet", 1).asText(), static_cast<int>(call("RecNo").asNumber())});
        EXPECT_EQ(seen, want) << when;
    };
    appendSome(150);
    EXPECT_TRUE(call("DbSeek", name(77)).asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 77);
    appendSome(300);
    expectWalk("before the commit");
    call("DbCommit");
    appendSome(500);
    call("DbCloseArea");
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdListAdd", path("t1"));
    appendSome(5);
    call("DbCloseArea");
    call("DbUseArea", true, Value(), path("t"), Value(), true, true);
    call("OrdListAdd", path("t1"));
    EXPECT_EQ(call("LastRec").asNumber(), n);
    expectWalk("after the close");
    auto& reader = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    EXPECT_EQ(reader.verifyOrder(1, true), std::vector<std::string>{});
    call("DbCloseArea");
}

// t1.ntx on NAZWA C10 holding `entries`, with the mark of a change of record
// `recno` from B to X in flight, as a writer killed amid it leaves the file.
void writeOrderWithChangeInFlight(const std::filesystem::path& file,
                                  const std::vector<std::pair<std::string, uint32_t>>& entries, char recno = 2) {
    writeNtx(file, "NAZWA", 10, entries, 10);
    std::string mark = std::string("KI") + recno + std::string(3, '\0') + '\1' + '\0';
    mark += std::string("B") + std::string(9, ' ') + std::string("X") + std::string(9, ' ');
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(560);
    f.write(mark.data(), static_cast<std::streamsize>(mark.size()));
}

// Killed after writing record 2 and before taking B out: a read-only area
// repairs nothing, and its check steps over the entry left behind as its walk does.
TEST_F(TableTest, AReadOnlyCheckStepsOverTheEntryAChangeInFlightLeaves) {
    makeNames("t", {"A", "X", "C"});
    writeOrderWithChangeInFlight(dir_ / "t1.ntx", {{"A", 1}, {"B", 2}, {"C", 3}, {"X", 2}});
    call("DbUseArea", true, Value(), path("t"), Value(), true, true);
    call("OrdListAdd", path("t1"));
    DbfWorkArea& area = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    EXPECT_EQ(area.verifyOrder(1, true), std::vector<std::string>{});
    std::vector<double> walk;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) walk.push_back(call("RecNo").asNumber());
    EXPECT_EQ(walk, (std::vector<double>{1, 3, 2}));
}

// Our writer was killed after writing record 2 (B to X) but before taking the
// old key out; another program then changed the record back to B, taking X out
// and putting B in again. The repair of the mark left behind keeps exactly one
// entry for the record, under its current key.
TEST_F(TableTest, TheRepairOfAChangeLeftBehindKeepsOneEntryPerRecord) {
    makeNames("t", {"A", "B", "C"});
    writeOrderWithChangeInFlight(dir_ / "t1.ntx", {{"A", 1}, {"B", 2}, {"B", 2}, {"C", 3}});
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    DbfWorkArea& area = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    EXPECT_EQ(area.verifyOrder(1, true), std::vector<std::string>{});
    std::vector<double> walk;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) walk.push_back(call("RecNo").asNumber());
    EXPECT_EQ(walk, (std::vector<double>{1, 2, 3}));
}

// Killed after marking record 1's change from B to X and adding X, before the
// record was written: the repair puts B back among the equal keys where the
// append had put it, in record order, not after the other records' B.
TEST_F(TableTest, TheRepairOfAChangeLeftBehindPutsTheKeyBackInRecordOrder) {
    makeNames("t", {"B", "B", "B"});
    writeOrderWithChangeInFlight(dir_ / "t1.ntx", {{"B", 1}, {"B", 2}, {"B", 3}, {"X", 1}}, 1);
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    std::vector<double> walk;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) walk.push_back(call("RecNo").asNumber());
    EXPECT_EQ(walk, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(call("DbSeek", "B").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 1);
}

// A writer repairs a dead writer's mark and marks its own change in one update,
// then dies before that update is on disk: the repair is lost with it, so the
// dead writer's mark must still be there for the next one, not written over.
TEST_F(TableTest, AMarkIsNotWrittenOverByTheUpdateThatRepairsIt) {
    makeNames("t", {"A", "X", "C"});
    writeOrderWithChangeInFlight(dir_ / "t1.ntx", {{"A", 1}, {"B", 2}, {"C", 3}, {"X", 2}});
    const std::string b = "B" + std::string(9, ' '), c = "C" + std::string(9, ' '), y = "Y" + std::string(9, ' ');
    {
        NtxIndex order;
        order.open(dir_ / "t1.ntx", "t1.ntx", true, false);
        order.setKeyType(KeyType::Character);
        NtxIndex::Update update(order);
        order.erase(b, 2);
        order.clearIntent(2);
        ASSERT_TRUE(order.markIntent(3, c, y));
        order.insert(y, 3);
    }  // gone without a commit
    NtxIndex order;
    order.open(dir_ / "t1.ntx", "t1.ntx", false, false);
    std::vector<uint32_t> marked;
    for (const NtxIndex::Intent& i : order.intents()) marked.push_back(i.recno);
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (std::vector<uint32_t>{2, 3}));
}

}  // namespace
}  // namespace kad::test
