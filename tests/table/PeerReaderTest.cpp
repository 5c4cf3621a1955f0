// What another program on the same tables sees of our changes, and what we
// see of its: a seek or a jump shows the record as the file holds it now
// (not as read ahead a moment before), a key change is never seen half done
// by a reader that takes the order's lock as xBase engines do, and a
// seek-last passes over an entry that does not count to the one before it.
#include "tests/table/TableTestSupport.h"

#include <fcntl.h>
#include <set>
#include <unistd.h>

#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/NtxIndex.h"

namespace kad::test {
namespace {

class PeerReaderTest : public TableTest {
protected:
    static std::string padded(std::string s) {
        s.resize(20, ' ');
        return s;
    }
};

// Another program changes record 2 between two of our positionings, each
// read straight after the other program's answer: every positioning shows
// the record as written, both by the key the order now has and by number.
TEST_F(PeerReaderTest, ASeekOrAJumpShowsTheRecordAsItIsNow) {
    makeNumbered(300);
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
    ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    for (int round = 1; round <= 10; ++round) {
        const std::string name = "~~" + std::to_string(round);
        ASSERT_TRUE(call("DbSeek", "R1 ").asLogical());
        ASSERT_EQ(call("FieldGet", 1).asText(), padded("R1"));  // reads on ahead from record 1
        ASSERT_EQ(peer.ask("setname 2 " + name), "1");
        if (round % 2 == 1) {
            ASSERT_TRUE(call("DbSeek", name).asLogical()) << round;
            EXPECT_EQ(call("RecNo").asNumber(), 2) << round;
        } else {
            call("DbGoto", 2.0);
        }
        EXPECT_EQ(call("FieldGet", 1).asText(), padded(name)) << (round % 2 ? "seek, round " : "goto, round ") << round;
    }
}

// A reader that knows nothing of our marks takes the order's lock (shared,
// its byte B, as xBase engines do), reads the whole order and the table
// under it, and lets it go, again and again while the peer changes keys:
// under the lock every entry's record holds the entry's key, and no record
// stands twice.
TEST_F(PeerReaderTest, AReaderUnderTheOrdersLockNeverSeesAKeyChangeHalfDone) {
    constexpr int kRecords = 30, kLooks = 400;
    makeNumbered(kRecords);
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
    ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
    ASSERT_EQ(peer.ask("keyloop 100000000"), "started");
    const std::string ntxPath = (dir_ / "t1.ntx").string();
    const std::string dbfPath = (dir_ / "t.dbf").string();
    const int lockFd = ::open(ntxPath.c_str(), O_RDONLY | O_CLOEXEC);
    const int dbfFd = ::open(dbfPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_GE(dbfFd, 0);
    int halfDone = 0;
    std::string first;
    for (int look = 0; look < kLooks; ++look) {
        ByteRangeLock::lockWait(lockFd, dbf::kLockBase, 1, false);
        std::vector<NtxEntry> entries;
        std::vector<char> records(static_cast<std::size_t>(kRecords) * 21);
        {
            NtxIndex ntx;
            ntx.open(dir_ / "t1.ntx", "t1.ntx", false, true);
            entries = ntx.entries();
        }
        const ssize_t got = ::pread(dbfFd, records.data(), records.size(), 32 + 32 + 1);
        ByteRangeLock::unlock(lockFd, dbf::kLockBase, 1);
        ASSERT_EQ(got, static_cast<ssize_t>(records.size()));
        std::set<uint32_t> seen;
        bool sound = entries.size() == static_cast<std::size_t>(kRecords);
        for (const NtxEntry& e : entries) {
            const bool known = e.recno >= 1 && e.recno <= static_cast<uint32_t>(kRecords);
            sound = sound && known && seen.insert(e.recno).second &&
                    e.key == std::string(&records[static_cast<std::size_t>(e.recno - 1) * 21 + 1], 20);
        }
        if (!sound) {
            ++halfDone;
            if (first.empty()) first = "look " + std::to_string(look) + ": " + std::to_string(entries.size()) + " entries";
        }
    }
    ::close(lockFd);
    ::close(dbfFd);
    peer.kill();
    EXPECT_EQ(halfDone, 0) << "of " << kLooks << " looks; first " << first;
}

// A change killed in flight leaves record 5 ("R5") a second entry under its
// new key "R9x", the last with the prefix "R9"; a reader that repairs nothing
// passes over it to "R9" (record 9), the last that counts.
TEST_F(PeerReaderTest, ASeekLastPassesOverAnEntryThatDoesNotCount) {
    makeNumbered(40);
    {
        Peer peer;
        ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
        ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
        ASSERT_EQ(peer.ask("pausechange 5 R9x"), "paused");
        peer.kill();
    }
    call("DbUseArea", true, Value(), path("t"), Value(), true, true);
    call("OrdListAdd", path("t1"));
    struct Case {
        const char* key;
        bool found;
        double recno;
    };
    for (const Case& c : {Case{"R9", true, 9}, Case{"R5", true, 5}, Case{"R9x", false, 41}, Case{"R4", true, 40}}) {
        EXPECT_EQ(call("DbSeek", c.key, false, true).asLogical(), c.found) << c.key;
        EXPECT_EQ(call("RecNo").asNumber(), c.recno) << c.key;
        EXPECT_EQ(call("Found").asLogical(), c.found) << c.key;
    }
    // Soft: no record with "R9x" counts, so the pointer stands after the entries with it (at the end).
    EXPECT_FALSE(call("DbSeek", "R9x", true, true).asLogical());
    EXPECT_TRUE(call("Eof").asLogical());
}

// The key number of a record standing still, asked again and again while
// another program renames records so that ours moves down the order: every
// ask after a change shows it, however often the number was asked before.
TEST_F(PeerReaderTest, TheKeyNumberShowsAnotherProgramsChangeAtTheNextAsk) {
    makeNumbered(10);  // R1, R10, R2 ... R9
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("t") + " shared").substr(0, 2), "ok");
    ASSERT_EQ(peer.ask("index " + path("t1")), "ok");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    ASSERT_TRUE(call("DbSeek", "R5 ").asLogical());
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 6);
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 6);
    ASSERT_EQ(peer.ask("setname 9 A"), "1");
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 7) << "two asks before the change";
    ASSERT_EQ(peer.ask("setname 8 B"), "1");
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 8) << "one ask before the change";
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 8);
    EXPECT_EQ(call("RecNo").asNumber(), 5);
}

// An empty table (and the end of any table) is locked as its phantom
// record, the one after the last: refused only while another program holds
// the file, and the record appended next is the one locked.
TEST_F(PeerReaderTest, AnEmptyTableCanBeLocked) {
    call("DbCreate", path("e"), makeArray({Value(row("NAZWA", "C", 10))}));
    call("DbUseArea", true, Value(), path("e"), Value(), true);
    ASSERT_TRUE(call("Eof").asLogical());
    EXPECT_TRUE(call("DbRLock").asLogical());
    EXPECT_TRUE(call("RecLock").asLogical());
    call("DbUnlock");
    Peer peer;
    ASSERT_EQ(peer.ask("open " + path("e") + " shared").substr(0, 2), "ok");
    ASSERT_EQ(peer.ask("flock"), "1");
    EXPECT_FALSE(call("DbRLock").asLogical()) << "the other program holds the file";
    ASSERT_EQ(peer.ask("unlock"), "ok");
    EXPECT_TRUE(call("DbRLock").asLogical());
    EXPECT_EQ(peer.ask("append"), "0") << "our phantom lock is the record the other program would append";
    EXPECT_EQ(peer.ask("flock"), "0");
    ASSERT_TRUE(call("DbAppend").asLogical());
    call("FieldPut", 1, std::string("PIERWSZY"));
    EXPECT_EQ(peer.ask("rlock 1"), "0") << "the appended record stays locked";
    call("DbUnlock");
    EXPECT_EQ(peer.ask("rlock 1"), "1");
}

}  // namespace
}  // namespace kad::test
