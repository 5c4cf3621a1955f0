// Another program counts a table's records by the file's size (as xBase
// engines do on open and in shared use), not by the header alone: a long run
// of exclusive appends, killed before any of its writes, never leaves more in
// the file past the count than the one run whose count is the very next
// write, and the next exclusive open cuts even that back to the count and its
// EOF byte, the orders' keys of the slots cut dropped with them.
#include "tests/table/TableTestSupport.h"

#include <map>

#include "platform/table/DbfWorkArea.h"
#include "platform/table/RawFile.h"

namespace kad::test {
namespace {

using Files = std::map<std::string, std::vector<unsigned char>>;

uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t le16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// The whole file in one read: its tables are megabytes.
std::vector<unsigned char> wholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> bytes(std::filesystem::file_size(p));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

class AppendKillTest : public TableTest {
protected:
    // a.dbf: KOD C10, OPIS C60000 (a record of 60011 bytes), records "S00001"...
    void makeTable(int n, bool withOrder) {
        call("DbCreate", path("a"), makeArray({Value(row("KOD", "C", 10)), Value(row("OPIS", "C", 60000))}));
        call("DbUseArea", true, Value(), path("a"), Value(), false);
        for (int i = 1; i <= n; ++i) {
            call("DbAppend");
            call("FieldPut", 1, kod("S", i));
        }
        if (withOrder) call("OrdCreate", path("a1"), "KOD");
        call("DbCloseArea");
    }
    static std::string kod(const char* prefix, int i) {
        char b[16];
        std::snprintf(b, sizeof b, "%s%05d", prefix, i);
        return b;
    }
    Files files(bool withOrder) {
        Files f{{"a.dbf", wholeFile(dir_ / "a.dbf")}};
        if (withOrder) f["a1.ntx"] = wholeFile(dir_ / "a1.ntx");
        return f;
    }
    void restore(const Files& f) {
        for (const auto& [name, bytes] : f) {
            std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
};

TEST_F(AppendKillTest, NoKillPointLeavesRecordsPastTheCountForAnotherProgram) {
    constexpr int kRecords = 10, kAppends = 300;
    constexpr uint32_t kRecordLength = 60011;
    // One write of held records is 16 MB.
    constexpr uint32_t kRunRecords = (16u << 20) / kRecordLength + 1;
    for (const bool withOrder : {false, true}) {
        SCOPED_TRACE(withOrder ? "an order open" : "no order");
        makeTable(kRecords, withOrder);
        std::vector<Files> points;
        call("DbUseArea", true, Value(), path("a"), Value(), false);
        if (withOrder) call("OrdListAdd", path("a1"));
        RawFile::setBeforeWrite([&] { points.push_back(files(withOrder)); });
        for (int i = 1; i <= kAppends; ++i) {
            call("DbAppend");
            call("FieldPut", 1, kod("N", i));
        }
        call("DbCloseArea");
        RawFile::setBeforeWrite(nullptr);
        points.push_back(files(withOrder));
        ASSERT_GE(points.size(), 4u);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const std::string when = "kill before write " + std::to_string(k);
            const std::vector<unsigned char>& dbf = points[k].at("a.dbf");
            const uint32_t header = le16(dbf, 8), count = le32(dbf, 4);
            ASSERT_EQ(le16(dbf, 10), kRecordLength);
            const uint64_t bySize = (dbf.size() - header) / kRecordLength;
            ASSERT_GE(bySize, count) << when;
            EXPECT_LE(bySize - count, kRunRecords) << when << ": records past the count " << bySize - count;

            restore(points[k]);
            // The repairing open: nothing but the counted records and the EOF byte stays.
            call("DbUseArea", true, Value(), path("a"), Value(), false);
            if (withOrder) call("OrdListAdd", path("a1"));
            call("DbCloseArea");
            const std::vector<unsigned char> after = wholeFile(dir_ / "a.dbf");
            ASSERT_EQ(le32(after, 4), count) << when;
            EXPECT_EQ(after.size(), header + static_cast<uint64_t>(count) * kRecordLength + 1) << when;
            EXPECT_EQ(after.back(), 0x1A) << when;

            // The order holds the counted records alone, and an append after
            // the repair takes the first slot cut off with no stale key left.
            call("DbUseArea", true, Value(), path("a"), Value(), false);
            if (withOrder) call("OrdListAdd", path("a1"));
            ASSERT_TRUE(call("DbAppend").asLogical());
            call("FieldPut", 1, std::string("ZNOWY"));
            call("DbCommit");
            EXPECT_EQ(call("LastRec").asNumber(), count + 1.0) << when;
            call("DbGoto", static_cast<double>(count));
            EXPECT_EQ(call("FieldGet", 1).asText().substr(0, 6), count <= kRecords ? kod("S", static_cast<int>(count))
                                                                      : kod("N", static_cast<int>(count) - kRecords))
                << when;
            if (withOrder) {
                auto& area = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
                EXPECT_EQ(area.verifyOrder(1, true), std::vector<std::string>{}) << when;
                EXPECT_TRUE(call("DbSeek", "ZNOWY").asLogical()) << when;
                EXPECT_EQ(call("RecNo").asNumber(), count + 1.0) << when;
            }
            call("DbCloseArea");
        }
        std::filesystem::remove(dir_ / "a.dbf");
        std::filesystem::remove(dir_ / "a1.ntx");
    }
}

}  // namespace
}  // namespace kad::test
