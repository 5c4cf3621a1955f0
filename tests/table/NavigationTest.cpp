// Moving through a table: top, bottom, skip and goto at the edges, the grid's
// skipper, filters set as text and as blocks, and the deleted-record setting.
#include "tests/table/TableTestSupport.h"

#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedFunction.h"

namespace kad::test {
namespace {

// Gives "N1" to "Nn"; n = 0 gives an empty list, from which makeNames builds a table with no
// records.
std::vector<std::string> names(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("N" + std::to_string(i));
    return v;
}

// The steps below fill this by position, so the order recno, eof, bof matters: swapping the two
// flags would still compile.
struct State {
    double recno;
    bool eof;
    bool bof;
};

State state() { return {call("RecNo").asNumber(), call("Eof").asLogical(), call("Bof").asLogical()}; }

TEST_F(TableTest, EdgesOfEmptyOneAndTenRecordTables) {
    struct Step {
        int records;
        const char* what;
        std::function<void()> act;
        State expected;
    };
    // The expected values follow three rules. Past the end, or on a goto outside the table, the
    // position is the record count plus one with eof set: 11 for ten records. Before the start it
    // stays on record 1 with bof set. An empty table stands on record 1 with both flags set.
    const std::vector<Step> steps = {
        {0, "top", [] { call("DbGoTop"); }, {1, true, true}},
        {0, "bottom", [] { call("DbGoBottom"); }, {1, true, true}},
        {0, "skip", [] { call("DbGoTop"); call("DbSkip", 1); }, {1, true, true}},
        {1, "top", [] { call("DbGoTop"); }, {1, false, false}},
        {1, "skip past end", [] { call("DbGoTop"); call("DbSkip", 1); }, {2, true, false}},
        {1, "skip before start", [] { call("DbGoTop"); call("DbSkip", -1); }, {1, false, true}},
        {1, "back from end", [] { call("DbGoBottom"); call("DbSkip", 1); call("DbSkip", -1); }, {1, false, false}},
        {10, "bottom", [] { call("DbGoBottom"); }, {10, false, false}},
        {10, "skip 3", [] { call("DbGoTop"); call("DbSkip", 3); }, {4, false, false}},
        {10, "skip -20", [] { call("DbGoto", 5); call("DbSkip", -20); }, {1, false, true}},
        {10, "skip 20", [] { call("DbGoto", 5); call("DbSkip", 20); }, {11, true, false}},
        {10, "goto 0", [] { call("DbGoto", 0); }, {11, true, false}},
        {10, "goto 11", [] { call("DbGoto", 11); }, {11, true, false}},
        {10, "goto 7", [] { call("DbGoto", 7); }, {7, false, false}},
    };
    for (int n : {0, 1, 10}) makeNames("t" + std::to_string(n), names(n));
    for (const Step& s : steps) {
        // Each step opens its table anew, so no position or flag carries over from the step
        // before.
        call("DbUseArea", true, Value(), path("t" + std::to_string(s.records)), Value(), true);
        s.act();
        const State got = state();
        EXPECT_EQ(got.recno, s.expected.recno) << s.records << " " << s.what;
        EXPECT_EQ(got.eof, s.expected.eof) << s.records << " " << s.what;
        EXPECT_EQ(got.bof, s.expected.bof) << s.records << " " << s.what;
        call("DbCloseArea");
    }
}

TEST_F(TableTest, SkipperMovesOnlyOverRecordsThatExist) {
    makeNames("t", names(10));
    makeNames("e", {});
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("DbGoto", 3);
    // The result is the distance really moved, not the one asked for: from record 3 only two
    // records lie before, so -5 gives -2.
    EXPECT_EQ(call("DbSkipper", -5).asNumber(), -2);
    EXPECT_EQ(call("RecNo").asNumber(), 1);
    call("DbGoto", 9);
    // One record follows record 9, so the skipper reports 1 and stands on record 10. A plain
    // DbSkip of 5 would end on 11 with eof set.
    EXPECT_EQ(call("DbSkipper", 5).asNumber(), 1);
    EXPECT_EQ(call("RecNo").asNumber(), 10);
    EXPECT_FALSE(call("Eof").asLogical());
    call("DbUseArea", true, Value(), path("e"), Value(), true);
    EXPECT_EQ(call("DbSkipper", 3).asNumber(), 0);
    EXPECT_EQ(call("DbSkipper", -3).asNumber(), 0);
}

// Long stretches of hidden records, across several runs read at once, walked
// both ways in a shared table: every visible record is met in order, and the
// grid's skipper stopped short stands on the last (first) visible one.
TEST_F(TableTest, WalksPastLongHiddenStretchesMeetEveryVisibleRecordBothWays) {
    makeNames("w", names(1000));
    call("DbUseArea", true, Value(), path("w"), Value(), true);
    // makeNames stores the record's number in ILOSC, so the filter picks records by number. Record
    // 1000 is hidden too, which makes DbGoBottom search backwards to 999.
    call("DbSetFilter", Value(), "ILOSC == 1 .OR. ILOSC == 300 .OR. ILOSC == 301 .OR. ILOSC == 999");
    const std::vector<double> visible = {1, 300, 301, 999};
    std::vector<double> seen;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) seen.push_back(call("RecNo").asNumber());
    EXPECT_EQ(seen, visible);
    seen.clear();
    // Skipping back from the first visible record sets bof but stays on that record. The loop must
    // therefore test the flag before it notes a number, or 1 would be listed twice.
    for (call("DbGoBottom"); !call("Bof").asLogical(); call("DbSkip", -1)) seen.push_back(call("RecNo").asNumber());
    EXPECT_EQ(seen, (std::vector<double>{999, 301, 300, 1}));

    call("DbGoto", 300);
    // After 300 only 301 and 999 are visible, so asking for 5 yields 2. The search runs off the
    // end, yet the skipper returns to 999 with eof cleared.
    EXPECT_EQ(call("DbSkipper", 5).asNumber(), 2);
    EXPECT_EQ(call("RecNo").asNumber(), 999);
    EXPECT_FALSE(call("Eof").asLogical());
    EXPECT_FALSE(call("Bof").asLogical());
    // Going back passes 301, 300 and 1, hence -3. Unlike eof at the other end, bof stays set after
    // the short move.
    EXPECT_EQ(call("DbSkipper", -5).asNumber(), -3);
    EXPECT_EQ(call("RecNo").asNumber(), 1);
    EXPECT_TRUE(call("Bof").asLogical());

    call("DbCloseArea");
}

TEST_F(TableTest, FiltersAsTextAndBlocksAreHonouredByMovesButNotByCounts) {
    call("DbCreate", path("r"), makeArray({Value(row("REJESTR", "N", 2)), Value(row("OPIS", "C", 10))}));
    call("DbUseArea", true, Value(), path("r"), Value(), false);
    // Records 1 to 6 get the values 1, 2, 3, 5, 2, 4. The expected numbers below are record
    // numbers, not these values: the first filter lets through records 2, 4 and 5.
    for (int r : {1, 2, 3, 5, 2, 4}) {
        call("DbAppend");
        call("FieldPut", 1, double(r));
    }
    call("DbSetFilter", Value(), "(FIELD->REJESTR==2 .OR. FIELD->REJESTR==5)");
    EXPECT_EQ(call("DbFilter").asText(), "(FIELD->REJESTR==2 .OR. FIELD->REJESTR==5)");
    call("DbGoTop");
    std::vector<double> seen;
    while (!call("Eof").asLogical()) {
        seen.push_back(call("RecNo").asNumber());
        call("DbSkip");
    }
    EXPECT_EQ(seen, (std::vector<double>{2, 4, 5}));
    EXPECT_EQ(call("RecCount").asNumber(), 6);
    int evaluated = 0;
    // DbEval visits records by moving, so it obeys the filter and runs the block 3 times, while
    // RecCount above still gives all 6.
    call("DbEval", Value(makeBlock([&](Args&) { ++evaluated; return Value(); })));
    EXPECT_EQ(evaluated, 3);
    call("DbGoBottom");
    EXPECT_EQ(call("RecNo").asNumber(), 5);
    call("DbGoto", 1);  // goto ignores the filter
    EXPECT_EQ(call("RecNo").asNumber(), 1);

    // The unclosed bracket raises an error when the filter is set, not at the first move that
    // would evaluate it.
    EXPECT_TRUE(guarded([] { call("DbSetFilter", Value(), "REJESTR == (2"); }).has_value());
    // A filter calling a function by name and reading a memory variable.
    const ScopedFunction strTrim("StrTrim", [](Args& a) { return Value(std::to_string(int(a[0].toNumber()))); });
    // The filter text is evaluated as records are visited, so cRej and StrTrim must still exist
    // when DbGoTop runs. Only record 6 holds 4, which StrTrim turns into "4".
    PrivateScope scope{{"cRej", Value("4")}};
    call("DbSetFilter", Value(), "StrTrim(REJESTR) == cRej");
    call("DbGoTop");
    EXPECT_EQ(call("RecNo").asNumber(), 6);
    // When both are given, DbFilter reports the text. The values above 3 are 5 in record 4 and 4
    // in record 6, so the top is record 4.
    call("DbSetFilter", Value(makeBlock([](Args&) { return Value(call("FieldGet", 1).asNumber() > 3); })), "REJESTR>3");
    EXPECT_EQ(call("DbFilter").asText(), "REJESTR>3");
    call("DbGoTop");
    EXPECT_EQ(call("RecNo").asNumber(), 4);
    // Record 4 passes the filter but holds 5, so the search ends on record 6.
    EXPECT_TRUE(call("DbLocate", Value(makeBlock([](Args&) { return Value(call("FieldGet", 1).asNumber() == 4); }))).asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 6);
    call("DbClearFilter");
    EXPECT_EQ(call("DbFilter").asText(), "");
    call("DbGoTop");
    EXPECT_EQ(call("RecNo").asNumber(), 1);
}

TEST_F(TableTest, DeletedRecordsAreSkippedOnlyWhenTheSettingIsOn) {
    makeNames("t", names(4));
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    for (int r : {1, 3}) {
        call("DbGoto", r);
        call("DbDelete");
    }
    // With the setting still off, the top is record 1 although it is marked deleted.
    call("DbGoTop");
    EXPECT_TRUE(call("Deleted").asLogical());
    // The setting applies from the next move on, without reopening the table.
    call("SetDeleted", true);
    call("DbGoTop");
    EXPECT_EQ(call("RecNo").asNumber(), 2);
    call("DbSkip");
    EXPECT_EQ(call("RecNo").asNumber(), 4);
    // The first skip passes over deleted record 3 to reach 2. The second finds only deleted record
    // 1 before it, so the area stays on 2 with bof set.
    call("DbSkip", -1);
    call("DbSkip", -1);
    EXPECT_EQ(call("RecNo").asNumber(), 2);
    EXPECT_TRUE(call("Bof").asLogical());
    // Deleted records still count, as they remain in the file.
    EXPECT_EQ(call("LastRec").asNumber(), 4);
}

}  // namespace
}  // namespace kad::test
