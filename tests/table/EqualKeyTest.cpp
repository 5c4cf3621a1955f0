// Equal keys in any record order, as other writers leave them: walks meet
// every record once in both directions, positions and seeks find the exact
// entry, a change removes the old entry wherever it stands in its group, and
// a new or changed key goes after its equal keys.
#include "tests/table/TableTestSupport.h"

#include <algorithm>

#include "platform/table/DbfWorkArea.h"

namespace kad::test {
namespace {

class EqualKeyTest : public TableTest {
protected:
    // Records 1 A, 2 B, 3 B, 4 B, 5 B, 6 C; the B group written 5, 2, 4, 3,
    // across two leaves (the root holds the entry between them).
    void SetUp() override {
        TableTest::SetUp();
        makeNames("t", {"A", "B", "B", "B", "B", "C"});
        writeNtx(dir_ / "t1.ntx", "NAZWA", 10, {{"A", 1}, {"B", 5}, {"B", 2}, {"B", 4}, {"B", 3}, {"C", 6}}, 2);
        call("DbUseArea", true, Value(), path("t"), Value(), true);
        call("OrdListAdd", path("t1"));
    }
    DbfWorkArea& area() { return dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()); }
    std::vector<double> walk() {
        std::vector<double> out;
        for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) out.push_back(call("RecNo").asNumber());
        return out;
    }
    std::vector<double> walkBack() {
        std::vector<double> out;
        for (call("DbGoBottom"); !call("Bof").asLogical(); call("DbSkip", -1)) out.push_back(call("RecNo").asNumber());
        std::reverse(out.begin(), out.end());
        return out;
    }
    void change(double recno, const char* name) {
        call("DbGoto", recno);
        ASSERT_TRUE(call("DbRLock").asLogical());
        call("FieldPut", 1, name);
        call("DbUnlock");
    }
};

TEST_F(EqualKeyTest, WalksPositionsAndSeeksFollowTheFileOrder) {
    const std::vector<double> order = {1, 5, 2, 4, 3, 6};
    EXPECT_EQ(walk(), order);
    EXPECT_EQ(walkBack(), order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        call("DbGoto", order[i]);
        EXPECT_EQ(call("OrdKeyNo").asNumber(), double(i + 1)) << order[i];
        call("DbSkip");
        EXPECT_EQ(call("RecNo").asNumber(), i + 1 < order.size() ? order[i + 1] : 7) << order[i];
    }
    EXPECT_TRUE(call("DbSeek", "B").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 5);
    EXPECT_TRUE(call("DbSeek", "B", false, true).asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 3);
    EXPECT_TRUE(area().verifyOrder(1).empty());
}

TEST_F(EqualKeyTest, ChangesLeaveNoOldEntryAndGoAfterTheirEquals) {
    change(4, "D");  // in the middle of its group
    EXPECT_EQ(walk(), (std::vector<double>{1, 5, 2, 3, 6, 4}));
    change(1, "B");  // joins the group at its end
    EXPECT_EQ(walk(), (std::vector<double>{5, 2, 3, 1, 6, 4}));
    call("DbAppend");
    call("FieldPut", 1, "B");
    call("DbUnlock");
    EXPECT_EQ(walk(), (std::vector<double>{5, 2, 3, 1, 7, 6, 4}));
    EXPECT_EQ(walkBack(), walk());
    change(5, "A");  // the first entry of its group
    EXPECT_EQ(walk(), (std::vector<double>{5, 2, 3, 1, 7, 6, 4}));
    change(5, "E");
    EXPECT_EQ(walk(), (std::vector<double>{2, 3, 1, 7, 6, 4, 5}));
    EXPECT_TRUE(area().verifyOrder(1).empty());
    EXPECT_EQ(area().verifyOrder(1, true), std::vector<std::string>{});
}

}  // namespace
}  // namespace kad::test
