// Memo texts: every byte reads back (0x1A inside, at the end, Var2Bin values
// whose length bytes are 26), other engines still read the text up to its
// first 0x1A, and rewrites reuse a memo's own blocks so the file stops growing.
#include "tests/table/TableTestSupport.h"

#include <random>

#include "platform/runtime/Serialize.h"

namespace kad::test {
namespace {

class MemoTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        call("DbCreate", path("m"), makeArray({Value(row("NAZWA", "C", 10)), Value(row("OPIS", "M", 10))}));
        call("DbUseArea", true, Value(), path("m"), Value(), false);
    }
    void put(double recno, const std::string& text) {
        while (call("LastRec").asNumber() < recno) call("DbAppend");
        call("DbGoto", recno);
        call("FieldPut", 2, text);
        call("DbCommit");
    }
    std::string get(double recno) {
        call("DbGoto", recno);
        return call("FieldGet", 2).asText();
    }
    uint32_t block(double recno) {
        call("DbGoto", recno);
        const auto b = fileBytes(dir_ / "m.dbf");
        const std::size_t at = 32 + 2 * 32 + 1 + static_cast<std::size_t>(recno - 1) * 21 + 11;
        return static_cast<uint32_t>(std::stoul(std::string(b.begin() + at, b.begin() + at + 10)));
    }
    // What an engine that stops at the first 0x1A reads for the record.
    std::string classicRead(double recno) {
        const auto b = fileBytes(dir_ / "m.dbt");
        std::string s;
        for (std::size_t i = static_cast<std::size_t>(block(recno)) * 512; i < b.size() && b[i] != 0x1A; ++i) s += char(b[i]);
        return s;
    }
    uintmax_t memoSize() { return std::filesystem::file_size(dir_ / "m.dbt"); }
};

TEST_F(MemoTest, EveryByteReadsBackAndOthersReadUpToTheFirstEnd) {
    const std::string texts[] = {
        Var2Bin(Value(std::string(26, 'a'))),
        Var2Bin(Value(std::string(282, 'b'))),
        "przed\x1A" "po",
        "na końcu\x1A",
        std::string("\x1A\x1A\x1A", 3),
        std::string(600, 'x') + "\x1A\x1A" + std::string(700, 'y'),
        "zwykły tekst",
    };
    double n = 0;
    for (const std::string& t : texts) put(++n, t);
    call("DbCloseArea");
    call("DbUseArea", true, Value(), path("m"), Value(), true);
    n = 0;
    for (const std::string& t : texts) {
        ++n;
        EXPECT_EQ(get(n), t) << n;
        EXPECT_EQ(classicRead(n), t.substr(0, t.find('\x1A'))) << n;
    }
    EXPECT_EQ(Bin2Var(get(1)).asText(), std::string(26, 'a'));
    EXPECT_EQ(Bin2Var(get(2)).asText(), std::string(282, 'b'));
}

TEST_F(MemoTest, AMemoThatFitsItsBlocksNeverTakesNewOnes) {
    put(1, std::string(3000, 'a'));
    put(2, "drugi");
    const uint32_t first = block(1);
    const uintmax_t size = memoSize();
    for (const std::size_t length : {10u, 2000u, 0u, 2900u, 1u, 3000u}) {
        put(1, std::string(length, 'c'));
        EXPECT_EQ(get(1), std::string(length, 'c'));
        EXPECT_EQ(block(1), first) << length;
        EXPECT_EQ(memoSize(), size) << length;
    }
    EXPECT_EQ(get(2), "drugi");
}

TEST_F(MemoTest, ManyRewritesKeepTheFileBounded) {
    constexpr int kRecords = 10;
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round)
        for (int r = 1; r <= kRecords; ++r) put(r, std::string(1 + rng() % 3000, char('a' + r)));
    // Each memo moves only when it outgrows every size before: 1 + 2 + ... + 6 blocks at most.
    EXPECT_LE(memoSize(), 512u + kRecords * 21u * 512u);
    for (int r = 1; r <= kRecords; ++r) EXPECT_EQ(get(r).find_first_not_of(char('a' + r)), std::string::npos);
}

}  // namespace
}  // namespace kad::test
