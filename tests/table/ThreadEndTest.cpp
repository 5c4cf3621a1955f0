// A thread or a program that ends with an indexed table open and a change not
// yet written: the end closes the areas while the runtime is still whole, so
// the record and its key are both written and nothing crashes.
#include "tests/table/TableTestSupport.h"

#include <thread>

#include "platform/table/DbfWorkArea.h"

namespace kad::test {
namespace {

// The table left by the ending thread holds "X" in record 1 and its order finds it.
void expectWrittenWithKey(const std::string& table) {
    call("DbUseArea", true, Value(), table, Value(), false);
    call("OrdListAdd", table + "1");
    EXPECT_EQ(call("LastRec").asNumber(), 1);
    EXPECT_TRUE(call("DbSeek", "X").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 1);
    EXPECT_EQ(call("FieldGet", 1).asText(), "X         ");
    auto& area = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
    EXPECT_TRUE(area.verifyOrder(1).empty());
    call("DbCloseArea");
}

TEST_F(TableTest, WorkerThreadEndWritesThePendingRecordAndKey) {
    const std::string table = path("w");
    std::thread worker([&] {
        call("DbCreate", table, makeArray({Value(row("NAZWA", "C", 10))}));
        call("DbUseArea", true, Value(), table, Value(), false);
        call("OrdCreate", table + "1", "Upper(NAZWA)");
        call("DbAppend");
        call("FieldPut", 1, "X");
    });
    worker.join();
    expectWrittenWithKey(table);
}

TEST_F(TableTest, ProgramEndWritesThePendingRecordAndKey) {
    const std::string table = path("m");
    Peer peer;
    ASSERT_EQ(peer.ask("pending " + table), "ok");
    const int status = peer.endWith("leave");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectWrittenWithKey(table);
}

}  // namespace
}  // namespace kad::test
