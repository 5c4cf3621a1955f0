// Locks met by other xBase programs on Linux (the peer locks as they do, with
// process-owned fcntl locks and flock): memo allocation waits for their lock
// on byte 0 of the memo file, exclusive and shared opens exclude each other
// both ways, and an append refused its new record's byte writes nothing.
#include "tests/table/TableTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/runtime/Error.h"
#include "platform/table/DbfFormat.h"

namespace kad::test {
namespace {

// Turns the outcome of an open into a bool: guarded hands back the error DbUseArea raised, or
// nothing if it went through. A successful open is closed at once, so one probe leaves no area
// open to disturb the next.
bool opens(const std::string& table, bool shared) {
    const bool ok = !guarded([&] { call("DbUseArea", true, Value(), table, Value(), shared); });
    if (ok) call("DbCloseArea");
    return ok;
}

TEST_F(TableTest, MemoAllocationWaitsForTheForeignLockOnByteZero) {
    call("DbCreate", path("m"), makeArray({Value(row("NAZWA", "C", 10)), Value(row("OPIS", "M", 10))}));
    Peer peer;
    // The peer takes a write lock from offset 0, one byte long, before the writer thread starts;
    // taken later, the store could slip through first.
    ASSERT_EQ(peer.ask("plock " + path("m.dbt") + " 0 1 w"), "1");
    std::atomic<bool> written{false};
    // The store runs in its own thread because it is expected to block, and this thread must stay
    // free to tell the peer to release. The flag is set only after FieldPut returns, so it stays
    // false while any call before it waits.
    std::thread writer([&] {
        call("DbUseArea", true, Value(), path("m"), Value(), true);
        call("DbAppend");
        call("FieldPut", 2, "nowa notatka");
        written = true;
        call("DbCloseArea");
    });
    // Gives the writer time to reach the lock. With a much shorter pause the flag could be false
    // merely because the thread had not got that far.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(written.load());
    EXPECT_EQ(peer.ask("release"), "ok");
    // The join also waits for the writer's DbCloseArea, so the reopening below reads a finished
    // memo.
    writer.join();
    EXPECT_TRUE(written.load());
    call("DbUseArea", true, Value(), path("m"), Value(), true);
    EXPECT_EQ(call("FieldGet", 2).asText(), "nowa notatka");
}

TEST_F(TableTest, WholeFileLocksOfOtherProgramsMeetOurOpenModes) {
    makeNames("t", {"A"});
    const std::string table = path("t");
    const std::string file = path("t.dbf");
    {
        Peer peer;
        ASSERT_EQ(peer.ask("fflock " + file + " ex"), "1");
        EXPECT_FALSE(opens(table, true));
        EXPECT_FALSE(opens(table, false));
    }
    {
        // The shared lock asked for here is granted only if the first peer's exclusive lock ended
        // with its block.
        Peer peer;
        ASSERT_EQ(peer.ask("fflock " + file + " sh"), "1");
        EXPECT_TRUE(opens(table, true));
        EXPECT_FALSE(opens(table, false));
    }
    struct Case {
        bool shared;
        const char* mode;
        const char* granted;
    } cases[] = {{false, "sh", "0"}, {false, "ex", "0"}, {true, "ex", "0"}, {true, "sh", "1"}};
    // The other direction: our area is open first and the peer asks afterwards. Only a shared open
    // against a shared lock is granted, and a new peer for each case brings no lock from the case
    // before.
    for (const Case& c : cases) {
        call("DbUseArea", true, Value(), table, Value(), c.shared);
        Peer peer;
        EXPECT_EQ(peer.ask("fflock " + file + " " + c.mode), c.granted) << c.shared << " " << c.mode;
        call("DbCloseArea");
    }
}

TEST_F(TableTest, AppendUnderAForeignFileLockWritesNothing) {
    makeNames("t", {"A", "B"});
    // Taken before the table is opened, so the comparison below would show a byte changed by the
    // open as well as by the refused append.
    const auto before = fileBytes(dir_ / "t.dbf");
    Peer peer;
    const std::string range = std::to_string(dbf::kLockBase + 1) + " " + std::to_string(dbf::kLockBase);
    ASSERT_EQ(peer.ask("plock " + path("t.dbf") + " " + range + " w"), "1");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    // A refused append returns false instead of raising an error, and leaves the area at end of
    // file with its count still 2.
    EXPECT_FALSE(call("DbAppend").asLogical());
    EXPECT_TRUE(call("Eof").asLogical());
    EXPECT_EQ(call("LastRec").asNumber(), 2);
    EXPECT_EQ(fileBytes(dir_ / "t.dbf"), before);
    EXPECT_EQ(peer.ask("release"), "ok");
    // The same area appends once the peer lets go, with no reopening. The record gets number 3, so
    // the refused attempt used up no number.
    EXPECT_TRUE(call("DbAppend").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 3);
}

}  // namespace
}  // namespace kad::test
