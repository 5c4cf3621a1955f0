// The 16-bit update counter of an NTX header comes round after 65 536 commits
// by others. Simulated here by putting the counter back to the value another
// area saw: that area must still notice a moved root, and its next write must
// not put back pages it cached before the other's change.
#include "tests/table/TableTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/table/DbfWorkArea.h"

namespace kad::test {
namespace {

class CounterWrapTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        std::vector<std::string> names;
        for (int i = 1; i <= 2000; ++i) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "K%04d", i);
            names.push_back(buf);
        }
        makeNames("t", names);
        call("DbUseArea", true, Value(), path("t"), Value(), false);
        call("OrdCreate", path("t1"), "NAZWA");
        call("DbCloseArea");
        reader_ = open();
        writer_ = open();
    }
    int open() {
        const int n = int(call("DbUseArea", true, Value(), path("t"), Value(), true).asNumber());
        call("OrdListAdd", path("t1"));
        return n;
    }
    int walk(int area) {
        call("DbSelectArea", area);
        int n = 0;
        for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) ++n;
        return n;
    }
    void change(int area, double recno, const char* name) {
        call("DbSelectArea", area);
        call("DbGoto", recno);
        ASSERT_TRUE(call("DbRLock").asLogical());
        call("FieldPut", 1, name);
        call("DbUnlock");
    }
    // The counter as the reader saw it, then written back over the writer's.
    std::vector<unsigned char> counter() {
        const auto b = fileBytes(dir_ / "t1.ntx");
        return {b[2], b[3], b[1020], b[1021], b[1022], b[1023]};
    }
    void putBack(const std::vector<unsigned char>& c) {
        std::FILE* f = std::fopen(path("t1.ntx").c_str(), "r+b");
        std::fseek(f, 2, SEEK_SET);
        std::fwrite(c.data(), 1, 2, f);
        std::fseek(f, 1020, SEEK_SET);
        std::fwrite(c.data() + 2, 1, 4, f);
        std::fclose(f);
    }
    DbfWorkArea& area(int n) {
        call("DbSelectArea", n);
        return dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    }
    int reader_ = 0, writer_ = 0;
};

TEST_F(CounterWrapTest, AMovedRootIsSeenWhateverTheCounterSays) {
    ASSERT_EQ(walk(reader_), 2000);
    const auto seen = counter();
    call("DbSelectArea", writer_);
    for (int i = 0; i < 100; ++i) {
        call("DbAppend");
        call("FieldPut", 1, "K1500A");
        call("DbUnlock");
    }
    putBack(seen);
    EXPECT_EQ(walk(reader_), 2100);
}

TEST_F(CounterWrapTest, AWriteRereadsWhatItChangesUnderTheLock) {
    ASSERT_EQ(walk(reader_), 2000);
    const auto seen = counter();
    change(writer_, 1000, "K1000X");  // one page rewritten in place
    putBack(seen);
    change(reader_, 1001, "K1001X");  // the same page, from the reader's cache
    EXPECT_EQ(area(writer_).verifyOrder(1, true), std::vector<std::string>{});
    EXPECT_EQ(walk(writer_), 2000);
}

// Another program keeps only the 16-bit counter, so after 65 536 of its
// commits the header reads exactly as before; a key it changed in place must
// still be found, not answered from the pages cached before.
TEST_F(CounterWrapTest, AKeyChangedByAnotherProgramIsSeenWhenOnlyItsCounterCameRound) {
    call("DbSelectArea", reader_);
    ASSERT_TRUE(call("DbSeek", "K1000").asLogical());
    ASSERT_FALSE(call("DbSeek", "K1000Z").asLogical());
    // The file's time moves on the next write, whatever its clock's step.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    auto bytes = fileBytes(dir_ / "t1.ntx");
    const std::string old = "K1000     ";
    auto at = std::search(bytes.begin(), bytes.end(), old.begin(), old.end());
    ASSERT_NE(at, bytes.end());
    std::FILE* f = std::fopen(path("t1.ntx").c_str(), "r+b");
    std::fseek(f, static_cast<long>(at - bytes.begin()), SEEK_SET);
    std::fwrite("K1000Z", 1, 6, f);
    std::fclose(f);
    EXPECT_TRUE(call("DbSeek", "K1000Z").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 1000);
}

}  // namespace
}  // namespace kad::test
