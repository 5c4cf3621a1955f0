// Orders other xBase programs build on the same folder often sort backwards
// through Descend() in the key: its keys are written byte for byte as theirs
// (a text's bytes taken from 256, a number negated, a date as 5231808 less
// its day number, a logical negated), and an order file naming it opens.
#include "tests/table/TableTestSupport.h"

#include "platform/runtime/Date.h"
#include "platform/table/NtxIndex.h"

namespace kad::test {
namespace {

class DescendKeyTest : public TableTest {};

TEST_F(DescendKeyTest, KeysAreWrittenAsOtherEnginesWriteThemAndTheOrderOpens) {
    call("DbCreate", path("d"),
         makeArray({Value(row("NAZWA", "C", 4)), Value(row("ILOSC", "N", 8, 2)), Value(row("DATA", "D", 8)),
                    Value(row("FLAGA", "L", 1))}));
    call("DbUseArea", true, Value(), path("d"), Value(), false);
    call("DbAppend");
    call("FieldPut", 1, std::string("AB"));
    call("FieldPut", 2, 12.5);
    call("FieldPut", 3, Value(Date::fromYmd(2024, 3, 5)));
    call("FieldPut", 4, true);
    struct Case {
        const char* file;
        const char* expression;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"d1", "Descend(NAZWA)", "\xBF\xBE\xE0\xE0"},
        // Str(-12.5, 20, 4) in the numeric key form: blanks and sign as '0', each digit d as '0' - d - 4.
        {"d2", "Descend(ILOSC)", ",,,,,,,,,,,,,+*.',,,"},
        // 5231808 - 2460375 (the day number of 5 March 2024).
        {"d3", "Descend(DATA)", "000000002771433.0000"},
        {"d4", "Descend(FLAGA)", "F"},
    };
    for (const Case& c : cases) call("OrdCreate", path(c.file), c.expression);
    call("DbCloseArea");
    for (const Case& c : cases) {
        NtxIndex ntx;
        ntx.open(dir_ / (std::string(c.file) + ".ntx"), c.file, false, true);
        EXPECT_EQ(ntx.expression(), c.expression);
        const std::vector<NtxEntry> entries = ntx.entries();
        ASSERT_EQ(entries.size(), 1u) << c.expression;
        EXPECT_EQ(entries[0].key, c.key) << c.expression;
    }
    // Opened as another program's file: the expression is one a key may use.
    call("DbUseArea", true, Value(), path("d"), Value(), true);
    for (const Case& c : cases) call("OrdListAdd", path(c.file));
    call("OrdSetFocus", 1);
    EXPECT_TRUE(call("DbSeek", std::string("\xBF\xBE")).asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 1);
    // A lone zero byte stays as it is.
    EXPECT_EQ(call("Descend", std::string(1, '\0')).asText(), std::string(1, '\0'));
    EXPECT_EQ(call("Descend", std::string("\x01\xFF")).asText(), "\xFF\x01");
}

}  // namespace
}  // namespace kad::test
