// DBF and DBT files as bytes: what DbCreate writes, values read back, memo
// growth, a reader written here from the format alone, and broken tables that
// must be refused without a byte written to them.
#include "tests/table/TableTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad::test {
namespace {

// The top byte is widened to uint32_t before the shift because p[3] promotes to signed int, and a
// value of 0x80 or more shifted by 24 would not fit there. The lower three bytes reach at most bit
// 23, so plain int holds them.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Gives one field of each kind, with the memo last. The widths 20, 10, 8, 1 and 10 add up to 49,
// and the deletion flag makes a record 50 bytes.
ArrayRef sampleStructure() {
    return makeArray({Value(row("NAZWA", "C", 20)), Value(row("ILOSC", "N", 10, 2)), Value(row("DATA", "D", 8)),
                      Value(row("AKT", "L", 1)), Value(row("OPIS", "M", 10))});
}

// Reads a dBASE III table from its bytes: {deleted flag, field texts} per record.
struct PlainDbf {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> records;
    std::vector<bool> deleted;
};

// Works from the header's own lengths, not from library code, so a mistake shared by the library's
// writer and reader still shows. It does no bounds checks: the caller must pass a complete table
// whose field list ends in 0x0D.
PlainDbf readPlainDbf(const std::vector<unsigned char>& b) {
    PlainDbf out;
    const uint32_t count = le32(&b[4]);
    const uint16_t headerLength = le16(&b[8]), recordLength = le16(&b[10]);
    std::vector<int> widths;
    for (std::size_t at = 32; b[at] != 0x0D; at += 32) {
        // The constructor stops at the first zero byte, which drops the padding of the name slot.
        out.names.emplace_back(reinterpret_cast<const char*>(&b[at]));
        widths.push_back(b[at + 16]);
    }
    for (uint32_t r = 0; r < count; ++r) {
        // With a 193-byte header and 50-byte records, record 1 starts at 243. The multiplication
        // is done in size_t so large tables do not wrap.
        std::size_t at = headerLength + std::size_t(r) * recordLength;
        out.deleted.push_back(b[at] == '*');
        ++at;
        std::vector<std::string> fields;
        for (int w : widths) {
            // Texts keep their full width, blanks included, so tests can check alignment and
            // padding as well as the value.
            fields.emplace_back(reinterpret_cast<const char*>(&b[at]), w);
            at += w;
        }
        out.records.push_back(fields);
    }
    return out;
}

TEST_F(TableTest, DbCreateWritesTheDbaseThreeLayout) {
    call("DbCreate", path("t"), sampleStructure());
    const auto b = fileBytes(dir_ / "t.dbf");
    // 32 bytes of header, five descriptors of 32, the 0x0D terminator and the closing 0x1A: 32 +
    // 160 + 1 + 1 = 194. The header length of 193 leaves out the last byte, since records start
    // there.
    ASSERT_EQ(b.size(), 194u);
    EXPECT_EQ(b[0], 0x83);
    EXPECT_EQ(le32(&b[4]), 0u);
    EXPECT_EQ(le16(&b[8]), 193);
    EXPECT_EQ(le16(&b[10]), 50);
    EXPECT_EQ(b[29], 0x64);
    EXPECT_EQ(b[192], 0x0D);
    EXPECT_EQ(b[193], 0x1A);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[32])), "NAZWA");
    EXPECT_EQ(b[32 + 11], 'C');
    EXPECT_EQ(b[32 + 16], 20);
    EXPECT_EQ(b[64 + 16], 10);
    EXPECT_EQ(b[64 + 17], 2);
    const auto m = fileBytes(dir_ / "t.dbt");
    ASSERT_EQ(m.size(), 512u);
    // Block 0 is the memo file's header, so in a new file the next free block is 1.
    EXPECT_EQ(le32(&m[0]), 1u);
}

TEST_F(TableTest, ValuesReadBackAsStoredAndMemoGrowsPastItsBlock) {
    call("DbCreate", path("t"), sampleStructure());
    // The last argument asks for exclusive use, so the puts below need no record lock.
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("DbAppend");
    const std::string polish = "Zażółć gęślą\r\njaźń"_cp;
    call("FieldPut", 1, polish.substr(0, 5));
    call("FieldPut", 2, 1234.5);
    call("FieldPut", 4, true);
    call("FieldPut", 5, polish);
    call("DbCommit");
    // A character field reads back padded to its declared width: 5 stored bytes plus 15 blanks
    // make 20.
    EXPECT_EQ(call("FieldGet", 1).asText(), polish.substr(0, 5) + std::string(15, ' '));
    EXPECT_EQ(call("FieldGet", 2).asNumber(), 1234.5);
    // Field 3 was never assigned. It must read as an empty date, and further down its bytes are
    // checked to be eight blanks.
    EXPECT_TRUE(call("FieldGet", 3).asDate().isEmpty());
    EXPECT_TRUE(call("FieldGet", 4).asLogical());
    const Value memo = call("FieldGet", 5);
    EXPECT_EQ(memo.typeLetter(), 'M');
    EXPECT_EQ(memo.asText(), polish);
    const std::string big(1500, 'x');
    call("FieldPut", 5, big);
    call("DbCommit");
    call("DbCloseArea");

    const auto b = fileBytes(dir_ / "t.dbf");
    const PlainDbf plain = readPlainDbf(b);
    ASSERT_EQ(plain.records.size(), 1u);
    EXPECT_EQ(plain.records[0][1], "   1234.50");
    EXPECT_EQ(plain.records[0][2], "        ");
    EXPECT_EQ(plain.records[0][3], "T");
    EXPECT_EQ(b.back(), 0x1A);
    // The memo field holds a block number as decimal text, and stoul skips any leading blanks.
    const uint32_t block = std::stoul(plain.records[0][4]);
    const auto m = fileBytes(dir_ / "t.dbt");
    // The grown text moved to the end: the short one had block 1, the long one needs 3.
    EXPECT_EQ(block, 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[512 * block]), 1500), big);
    // Two 0x1A bytes end the text, so it takes 1502 bytes, or three blocks of 512. Starting at
    // block 2 it fills 2 to 4, which makes 5 the next free block in the header.
    EXPECT_EQ(m[512 * block + 1500], 0x1A);
    EXPECT_EQ(m[512 * block + 1501], 0x1A);
    EXPECT_EQ(le32(&m[0]), 5u);

    call("DbUseArea", true, Value(), path("t"), Value(), true, true);
    EXPECT_EQ(call("FieldGet", 5).asText(), big);
}

TEST_F(TableTest, AnIndependentReaderSeesOurRecordsAndDeletions) {
    makeNames("n", {"ALFA", "BETA", "GAMMA"});
    call("DbUseArea", true, Value(), path("n"), Value(), false, false, Value());
    // Deleting marks the record without removing it, so BETA must still be counted and only its
    // flag changes.
    call("DbGoto", 2);
    call("DbRLock");
    call("DbDelete");
    call("DbCloseArea");
    const PlainDbf plain = readPlainDbf(fileBytes(dir_ / "n.dbf"));
    ASSERT_EQ(plain.names, (std::vector<std::string>{"NAZWA", "ILOSC"}));
    ASSERT_EQ(plain.records.size(), 3u);
    EXPECT_EQ(plain.records[2][0], "GAMMA     ");
    EXPECT_EQ(plain.records[2][1], "    3.00");
    EXPECT_EQ(plain.deleted, (std::vector<bool>{false, true, false}));
}

// In exclusive use appended records wait unwritten until the next commit:
// they read back, walk past the run read ahead from the file, take changes
// and go into an order built over them, while the header keeps the count of
// the last commit; the close writes them and the count.
TEST_F(TableTest, AppendsHeldBackInExclusiveUseReadAsWrittenUntilTheClose) {
    // Zero padding keeps names at one length, 7 giving A007, so text order in the index follows
    // number order.
    const auto name = [](char c, int i) {
        std::string n = std::to_string(i);
        return std::string(1, c) + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
    };
    std::vector<std::string> names;
    for (int i = 1; i <= 300; ++i) names.push_back(name('A', i));
    makeNames("t", names);
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    for (int i = 1; i <= 300; ++i) {
        call("DbAppend");
        call("FieldPut", 1, name('B', i));
    }
    // Record 310 lies past the 300 committed ones, so this changes a record that is still waiting.
    // It held B010.
    call("DbGoto", 310.0);
    call("FieldPut", 1, "Z");
    std::vector<std::string> walk;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) walk.push_back(call("FieldGet", 1).asText().substr(0, 4));
    ASSERT_EQ(walk.size(), 600u);
    for (int i = 1; i <= 600; ++i)
        EXPECT_EQ(walk[i - 1], i == 310 ? "Z   " : name(i <= 300 ? 'A' : 'B', i <= 300 ? i : i - 300)) << i;
    // Read from disk while the table is still open. The temporary vector lives until le32 has
    // returned its value.
    EXPECT_EQ(le32(&fileBytes(dir_ / "t.dbf")[4]), 300u);
    call("OrdCreate", path("t1"), "NAZWA");
    // B150 is the 150th appended name, so its record is 300 + 150 = 450.
    EXPECT_TRUE(call("DbSeek", "B150").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 450);
    EXPECT_TRUE(call("DbSeek", "Z").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 310);
    call("DbCloseArea");
    const PlainDbf plain = readPlainDbf(fileBytes(dir_ / "t.dbf"));
    ASSERT_EQ(plain.records.size(), 600u);
    EXPECT_EQ(plain.records[309][0].substr(0, 1), "Z");
    EXPECT_EQ(plain.records[599][0].substr(0, 4), "B300");
}

TEST_F(TableTest, NumbersThatDoNotFitAndWrongKindsRaise) {
    makeNames("n", {"A"});
    call("DbUseArea", true, Value(), path("n"), Value(), false);
    call("DbRLock");
    // The field is 8 wide with 2 decimals. 123456.00 needs 9 characters and must raise, while
    // -9999.99 below needs exactly 8 and must be stored.
    EXPECT_TRUE(guarded([] { call("FieldPut", 2, 123456.0); }).has_value());
    EXPECT_TRUE(guarded([] { call("FieldPut", 2, "12"); }).has_value());
    EXPECT_TRUE(guarded([] { call("FieldPut", 1, 5.0); }).has_value());
    call("FieldPut", 2, -9999.99);
    EXPECT_EQ(call("FieldGet", 2).asNumber(), -9999.99);
}

// The stream closes on return, so the bytes are in place before a test opens the file. An empty
// vector leaves a file of zero length.
void writeBytes(const std::filesystem::path& p, const std::vector<unsigned char>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

TEST_F(TableTest, BrokenTablesAreRefusedAndLeftUntouched) {
    makeNames("good", {"A", "B", "C"});
    const auto good = fileBytes(dir_ / "good.dbf");
    // The name serves as both file name and failure label, so it must be unique within the list.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    // Cuts into the last record while the header still counts three.
    cases.push_back({"truncated", {good.begin(), good.begin() + long(good.size() - 15)}});
    cases.push_back({"tiny", {good.begin(), good.begin() + 20}});
    auto badVersion = good;
    badVersion[0] = 0x42;
    cases.push_back({"version", badVersion});
    auto beyond = good;
    beyond[4] = 200;
    cases.push_back({"count", beyond});
    auto noTerminator = good;
    // Offset 96 follows the 32-byte header and two descriptors, where the 0x0D belongs.
    noTerminator[32 * 3] = 'X';
    cases.push_back({"terminator", noTerminator});
    auto badLength = good;
    // The fields and the flag add up to 10 + 8 + 1 = 19, so a length of 99 contradicts the
    // descriptors.
    badLength[10] = 99;
    cases.push_back({"recordlength", badLength});
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        const auto file = dir_ / (std::string(c.name) + ".dbf");
        writeBytes(file, c.bytes);
        // A good table is opened first so there is a selected area to compare with after the
        // failed open.
        call("DbUseArea", true, Value(), path("good"), Value(), true);
        const int before = int(call("Select").asNumber());
        auto e = guarded([&] { call("DbUseArea", true, Value(), file.string(), Value(), true); });
        ASSERT_TRUE(e.has_value()) << c.name;
        // The zero-length file must also raise, but its message is left unchecked.
        if (c.bytes.size() > 0) {
            EXPECT_NE(e->description.find("Uszkodzony plik tabeli"_cp), std::string::npos) << c.name;
        }
        EXPECT_EQ(fileBytes(file), c.bytes) << c.name;
        // The caller is left on an unused area, not on the table it had.
        EXPECT_NE(int(call("Select").asNumber()), before) << c.name;
        EXPECT_FALSE(call("Used").asLogical()) << c.name;
        EXPECT_TRUE(guarded([] { call("FieldGet", 1); }).has_value()) << c.name;
        // Closes the good table so the next case starts with no area in use.
        WorkAreaSet::current().closeAll();
    }
}

TEST_F(TableTest, AFailedOpenInTheSelectedAreaLeavesItUnused) {
    makeNames("n", {"A"});
    call("DbUseArea", true, Value(), path("n"), Value(), true);
    // With false as first argument the open reuses the selected area. The number stays 1, but the
    // table that was open there is gone even though the new open failed.
    EXPECT_TRUE(guarded([&] { call("DbUseArea", false, Value(), path("missing"), Value(), true); }).has_value());
    EXPECT_EQ(call("Select").asNumber(), 1);
    EXPECT_FALSE(call("Used").asLogical());
    for (const char* f : {"FieldGet", "DbSkip", "DbGoTop", "DbRLock", "DbAppend", "FLock"})
        EXPECT_TRUE(guarded([&] { call(f, 1); }).has_value()) << f;
    call("DbSelectArea", -1);
    EXPECT_FALSE(call("Used").asLogical());
}

TEST_F(TableTest, DbStructAndFieldNames) {
    call("DbCreate", path("t"), sampleStructure());
    // The name is given in capitals while the file was created as t.dbf. The open must still find
    // it, and DbInfo below must report the lower-case name.
    call("DbUseArea", true, Value(), path("T.DBF"), Value(), true);
    const ArrayRef s = call("DbStruct").asArray();
    ASSERT_EQ(s->size(), 5u);
    EXPECT_EQ(s->get(2).asArray()->get(1).asText(), "ILOSC");
    EXPECT_EQ(s->get(2).asArray()->get(2).asText(), "N");
    EXPECT_EQ(s->get(2).asArray()->get(3).asNumber(), 10);
    EXPECT_EQ(s->get(2).asArray()->get(4).asNumber(), 2);
    // Field lookup ignores case, and an unknown name gives 0 instead of raising.
    EXPECT_EQ(call("FieldPos", "opis").asNumber(), 5);
    EXPECT_EQ(call("FieldPos", "BRAK").asNumber(), 0);
    EXPECT_EQ(call("Alias").asText(), "T");
    EXPECT_NE(call("DbInfo", 1).asText().find("t.dbf"), std::string::npos);
    // At end of file the phantom record reads blanks of full width.
    EXPECT_TRUE(call("Eof").asLogical());
    EXPECT_EQ(call("FieldGet", 1).asText(), std::string(20, ' '));
    // A field name that starts with a digit is refused.
    EXPECT_TRUE(guarded([] { call("DbCreate", "/tmp/x", makeArray({Value(row("1BAD", "C", 5))})); }).has_value());
}

}  // namespace
}  // namespace kad::test
