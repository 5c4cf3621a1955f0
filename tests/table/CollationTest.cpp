// Character keys in the collation in force: Polish alphabetical order by
// default, plain 852 byte order when the host sets it. An order written in the
// other collation (by another program, here by a fixture) fails clearly on
// reading and on writing, and OrdListRebuild rebuilds it in the one in force.
#include "tests/table/TableTestSupport.h"

#include <cstdio>

#include "platform/runtime/Error.h"
#include "platform/table/IndexKey.h"
#include "platform/text/Literal.h"

namespace kad::test {
namespace {

class CollationTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        makeNames("t", {"Zeta", "alfa", "Łódź"_cp});
        // The order another program indexing in byte order writes.
        writeNtx(dir_ / "t1.ntx", "NAZWA", 10, {{"Zeta", 1}, {"alfa", 2}, {"Łódź"_cp, 3}}, 10);
    }
    void TearDown() override {
        IndexKey::setPlainByteOrder(false);
        TableTest::TearDown();
    }
    std::vector<double> walk() {
        std::vector<double> out;
        for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) out.push_back(call("RecNo").asNumber());
        return out;
    }
    static bool refusedForCollation(const std::optional<Error>& e) {
        return e && e->description.find("t1.ntx") != std::string::npos &&
               e->description.find("porządkiem tekstu"_cp) != std::string::npos;
    }
};

TEST_F(CollationTest, AnOrderOfTheOtherCollationFailsClearlyAndIsRebuilt) {
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("OrdListAdd", path("t1")); })));
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("DbSeek", "alfa"); })));
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("DbGoBottom"); })));
    const auto before = fileBytes(dir_ / "t1.ntx");
    const auto table = fileBytes(dir_ / "t.dbf");
    call("DbGoto", 2);
    ASSERT_TRUE(call("DbRLock").asLogical());
    call("FieldPut", 1, "beta");
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("DbUnlock"); })));
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("DbCloseArea"); })));
    EXPECT_EQ(fileBytes(dir_ / "t1.ntx"), before);
    EXPECT_EQ(fileBytes(dir_ / "t.dbf"), table);
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    guarded([&] { call("OrdListAdd", path("t1")); });
    call("OrdListRebuild");
    EXPECT_EQ(walk(), (std::vector<double>{3, 1, 2}));  // Łódź, Zeta, alfa: capitals first
}

// Each page in Polish order on its own, the tree not: "Z..." keys before
// "Ł..." keys, as byte order puts them, on pages of their own.
TEST_F(CollationTest, AnOrderWhoseTreeOnlyIsInTheOtherCollationFailsClearly) {
    std::vector<std::string> names;
    std::vector<std::pair<std::string, uint32_t>> entries;
    for (const std::string& first : {std::string("Z"), "Ł"_cp}) {
        for (int i = 1; i <= 30; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%04d", i);
            names.push_back(first + number);
            entries.emplace_back(names.back(), static_cast<uint32_t>(names.size()));
        }
    }
    makeNames("u", names);
    writeNtx(dir_ / "t1.ntx", "NAZWA", 10, entries, 30);
    call("DbUseArea", true, Value(), path("u"), Value(), true);
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("OrdListAdd", path("t1")); })));
    // Reaching the page out of place fails, as a page out of order does.
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("DbGoTop"); })));
}

TEST_F(CollationTest, PlainByteOrderReadsTheOtherProgramsOrderAndBuildsItsOwn) {
    IndexKey::setPlainByteOrder(true);
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdListAdd", path("t1"));
    EXPECT_EQ(walk(), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(call("DbSeek", "alfa").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 2);
    call("OrdCreate", path("t2"), "NAZWA");
    EXPECT_EQ(walk(), (std::vector<double>{1, 2, 3}));
    call("DbCloseArea");
    // An order built in Polish order is the other collation now.
    IndexKey::setPlainByteOrder(false);
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbCloseArea");
    IndexKey::setPlainByteOrder(true);
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    EXPECT_TRUE(refusedForCollation(guarded([&] { call("OrdListAdd", path("t1")); })));
}

}  // namespace
}  // namespace kad::test
