// NTX orders: the file layout, seek in its forms, key orders of every type
// (text in Polish order, as the runtime's `<`), orders following every write,
// positions, the page structure under many splits and merges, seeks among
// keys changed on pages searched before, and rebuilds.
#include "tests/table/TableTestSupport.h"

#include <algorithm>
#include <random>

#include "platform/runtime/Error.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/text/Literal.h"

namespace kad::test {
namespace {

// Builds small tables with orders on them, changes records or the bytes of the order file, and
// checks the result by walking, seeking and verifying. Nearly everything goes through functions
// called by name, which act on the selected area and its controlling order, so the selection is
// state shared by the helpers and the tests. The cast here reaches the work area itself for
// verifyOrder, whose empty list means that no problem was found; it throws if the selected area is
// of another kind. Tests that read or replace the bytes of an order file close the area first and
// open it again afterwards.
DbfWorkArea& selectedDbf() { return dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse()); }

// Collects one field from every record in the controlling order and leaves the area at Eof, so a
// caller that needs a position must move again. Text keeps its padding blanks, and numbers come
// out as std::to_string writes them.
std::vector<std::string> walkField(int field) {
    std::vector<std::string> out;
    call("DbGoTop");
    while (!call("Eof").asLogical()) {
        const Value v = call("FieldGet", field);
        out.push_back(v.isText() ? v.asText() : std::to_string(v.asNumber()));
        call("DbSkip");
    }
    return out;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST_F(TableTest, OrdCreateWritesTheClipperNtxLayout) {
    makeNames("t", {"CC", "AA", "BB"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbCloseArea");
    const auto b = fileBytes(dir_ / "t1.ntx");
    ASSERT_EQ(b.size(), 2048u);
    // Numbers in the file are little-endian; putting them together from bytes gives the same
    // result on any host.
    auto le16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    EXPECT_EQ(le16(0), 6);
    // The root page's offset takes four bytes. 1024 places it directly after the header, which
    // with one page makes the 2048 bytes above.
    EXPECT_EQ(le16(4) | (le16(6) << 16), 1024);
    EXPECT_EQ(le16(12), 18);  // item: child, record, 10-byte key
    EXPECT_EQ(le16(14), 10);
    // The most keys a page can hold: its 1024 bytes carry a 2-byte count and, for each item, a
    // 2-byte offset and 18 bytes. 51 items take 2 + 51 * 20 = 1022, and one of them is the last
    // child without a key, leaving 50. The next field is half of that.
    EXPECT_EQ(le16(18), 50);
    EXPECT_EQ(le16(20), 25);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[22])), "NAZWA");
    EXPECT_EQ(le16(1024), 3);
    // The offset table follows the count, and its entries are relative to the page. The first
    // entry leads to the lowest key, wherever its item lies.
    const std::size_t first = 1024 + le16(1024 + 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[first + 8]), 10), "AA        ");
    EXPECT_EQ(b[first + 4], 2);  // record 2
}

// Other programs keep a page's items wherever its offset table says, not in
// key order: such a page reads, changes and verifies as one of ours.
TEST_F(TableTest, APageWithItsItemsInAnotherPlaceOrderReadsTheSame) {
    makeNames("t", {"CC", "AA", "DD", "BB"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbCloseArea");
    auto b = fileBytes(dir_ / "t1.ntx");
    ASSERT_EQ(b.size(), 2048u);
    // Items 0..4 (four keys and the last child) put in the reverse places.
    unsigned char* page = &b[1024];
    const std::size_t item = 18;
    std::vector<unsigned char> items(5 * item);
    // Item i, found through the offset table, goes to place 4 - i of the buffer, so the lowest key
    // ends up last.
    for (int i = 0; i < 5; ++i) {
        const std::size_t at = page[2 + 2 * i] | (page[3 + 2 * i] << 8);
        std::copy(page + at, page + at + item, items.begin() + (4 - i) * item);
    }
    // The first item's offset serves as the start of the whole block, which holds because the
    // items of this freshly written page lie one after another in key order.
    const std::size_t base = page[2] | (page[3] << 8);
    std::copy(items.begin(), items.end(), page + base);
    // The table must follow the moved items or the keys would read backwards: entry 0 now points
    // to base + 72 and entry 4 to base. Only the places differ; the order of keys seen through the
    // table is as before.
    for (int i = 0; i < 5; ++i) {
        const std::size_t at = base + (4 - i) * item;
        page[2 + 2 * i] = static_cast<unsigned char>(at);
        page[3 + 2 * i] = static_cast<unsigned char>(at >> 8);
    }
    {
        std::ofstream out(dir_ / "t1.ntx", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdListAdd", path("t1"));
    EXPECT_EQ(walkField(1), (std::vector<std::string>{"AA        ", "BB        ", "CC        ", "DD        "}));
    EXPECT_TRUE(call("DbSeek", "CC").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 1);
    call("DbAppend");
    call("FieldPut", 1, "AB");
    // Record 3 held DD, the highest key. Changing it to BA takes an item from the end and puts one
    // in the middle, after the append has already added AB to the rearranged page.
    call("DbGoto", 3);
    call("FieldPut", 1, "BA");
    call("DbCommit");
    EXPECT_EQ(walkField(1), (std::vector<std::string>{"AA        ", "AB        ", "BA        ", "BB        ", "CC        "}));
    EXPECT_TRUE(selectedDbf().verifyOrder(1).empty());
}

TEST_F(TableTest, SeekFormsOnCharacterKeys) {
    makeNames("t", {"ABD", "B", "ABC", "ABC", "AC"});
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdCreate", path("t1"), "NAZWA");
    struct Case {
        const char* key;
        bool soft, last;
        bool found;
        double recno;
        bool eof;
    };
    // The order runs ABC (record 3), ABC (4), ABD (1), AC (5), B (2). A shorter key matches as a
    // prefix, so AB finds record 3, or record 1 when the last match is wanted. A miss goes to
    // record 6, one past the end, with Eof set; a soft seek stops at the next higher key instead,
    // as AD does at B, yet still reports not found.
    const Case cases[] = {
        {"ABC", false, false, true, 3, false}, {"AB", false, false, true, 3, false},
        {"AB", false, true, true, 1, false},   {"ABCD", false, false, false, 6, true},
        {"ABB", true, false, false, 3, false}, {"AD", true, false, false, 2, false},
        {"C", true, false, false, 6, true},    {"", false, false, true, 3, false},
        {"AA", true, true, false, 3, false},   {"ABC", false, true, true, 4, false},
        {"ABC       ", false, false, true, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call("DbSeek", c.key, c.soft, c.last).asLogical(), c.found) << c.key;
        EXPECT_EQ(call("Found").asLogical(), c.found) << c.key;
        EXPECT_EQ(call("RecNo").asNumber(), c.recno) << c.key << " soft " << c.soft << " last " << c.last;
        EXPECT_EQ(call("Eof").asLogical(), c.eof) << c.key;
    }
    // A number cannot be sought in an order on text; this is an error, not a miss.
    EXPECT_TRUE(guarded([] { call("DbSeek", 5.0); }).has_value());
}

TEST_F(TableTest, NumericAndDateKeysKeepTheirOrder) {
    call("DbCreate", path("n"), makeArray({Value(row("KWOTA", "N", 8, 2)), Value(row("DATA", "D", 8))}));
    call("DbUseArea", true, Value(), path("n"), Value(), false);
    // Negative numbers show whether keys are more than padded digits: compared as text, "   -2.00"
    // would come before "  -10.00", because a blank sorts below the minus sign.
    const double values[] = {3, -10, 12, 0, -2, -0.5, 12.25};
    const Date dates[] = {Date::fromYmd(2024, 2, 1), Date::fromYmd(1999, 12, 31), Date(), Date::fromYmd(2024, 1, 31),
                          Date::fromYmd(2000, 1, 1), Date::fromYmd(2100, 6, 6), Date::fromYmd(2024, 2, 29)};
    for (int i = 0; i < 7; ++i) {
        call("DbAppend");
        call("FieldPut", 1, values[i]);
        call("FieldPut", 2, dates[i]);
    }
    call("OrdCreate", path("n1"), "KWOTA");
    std::vector<double> got;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) got.push_back(call("FieldGet", 1).asNumber());
    EXPECT_EQ(got, (std::vector<double>{-10, -2, -0.5, 0, 3, 12, 12.25}));
    EXPECT_TRUE(call("DbSeek", -2.0).asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 5);
    EXPECT_FALSE(call("DbSeek", 1.0).asLogical());
    // No record holds 1, so the soft seek stops at 3, the next higher value, and still answers
    // false.
    EXPECT_TRUE(call("DbSeek", 1.0, true).asLogical() == false && call("FieldGet", 1).asNumber() == 3);

    // The new order takes control at once, so the walk and the seek below go by date.
    call("OrdCreate", path("n2"), "DATA");
    std::vector<int32_t> days;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) days.push_back(call("FieldGet", 2).asDate().dayNumber());
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    // The empty date in record 3 has day number 0 and sorts before every real date.
    EXPECT_EQ(days.front(), 0);
    EXPECT_TRUE(call("DbSeek", Date::fromYmd(2024, 1, 31)).asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 4);
}

TEST_F(TableTest, TextKeysFollowTheRuntimeTextOrder) {
    const std::vector<std::string> texts = {"Z", "a", "ł"_cp, "Ł"_cp, "Ą"_cp, "A", "Lz", "M", "ż"_cp, "z", "ŁA"_cp};
    makeNames("p", texts);
    call("DbUseArea", true, Value(), path("p"), Value(), true);
    call("OrdCreate", path("p1"), "NAZWA");
    std::vector<std::string> walked;
    for (const std::string& s : walkField(1)) walked.push_back(trimmed(s));
    std::vector<std::string> sorted = texts;
    // The expected order comes from the runtime's own comparison, so a seek in the file and a
    // comparison in a program cannot disagree. No text occurs twice, which leaves only one correct
    // result.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& x, const std::string& y) { return compare(Value(x), Value(y)) < 0; });
    EXPECT_EQ(walked, sorted);
    const auto at = [&](const std::string& s) { return std::find(walked.begin(), walked.end(), s) - walked.begin(); };
    // Fixed places, because the comparison above would also pass if the order and the runtime
    // shared the same wrong rule. By byte value Ł would come after z; here it must stand between
    // Lz and M, and capitals before small letters.
    EXPECT_LT(at("A"), at("Ą"_cp));
    EXPECT_LT(at("Ą"_cp), at("Lz"));
    EXPECT_LT(at("Lz"), at("Ł"_cp));
    EXPECT_LT(at("Ł"_cp), at("M"));
    EXPECT_LT(at("Z"), at("a"));
    EXPECT_TRUE(call("DbSeek", "Ł"_cp).asLogical());
    EXPECT_EQ(trimmed(call("FieldGet", 1).asText()), "Ł"_cp);
}

TEST_F(TableTest, OrdersFollowEveryWrite) {
    makeNames("t", {"DELTA", "ALFA", "CHARLIE"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    // Str pads to eight characters, so for amounts that are not negative the text order is the
    // numeric order, and equal amounts are then sorted by name.
    call("OrdCreate", path("t2"), "Str(ILOSC,8,2)+NAZWA");
    EXPECT_EQ(call("OrdKey", 2).asText(), "Str(ILOSC,8,2)+NAZWA");
    EXPECT_EQ(call("OrdKey", 3).asText(), "");
    EXPECT_EQ(call("OrdKey", 50).asText(), "");
    call("OrdSetFocus", 1);
    EXPECT_TRUE(call("DbSeek", "ALFA").asLogical());
    // This moves the record's key from the first place to the last while the area stays on record
    // 2, so the next FieldPut still changes the same record.
    call("FieldPut", 1, "ZULU");
    call("FieldPut", 2, 0.5);
    call("DbAppend");
    call("FieldPut", 1, "BRAVO");
    call("FieldPut", 2, 9.0);
    call("DbCommit");
    EXPECT_EQ(call("OrdNumber").asNumber(), 1);
    std::vector<std::string> byName;
    for (const auto& s : walkField(1)) byName.push_back(trimmed(s));
    EXPECT_EQ(byName, (std::vector<std::string>{"BRAVO", "CHARLIE", "DELTA", "ZULU"}));
    call("OrdSetFocus", 2);
    std::vector<std::string> byAmount;
    for (const auto& s : walkField(1)) byAmount.push_back(trimmed(s));
    EXPECT_EQ(byAmount, (std::vector<std::string>{"ZULU", "DELTA", "CHARLIE", "BRAVO"}));
    std::vector<double> positions;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) positions.push_back(call("OrdKeyNo").asNumber());
    EXPECT_EQ(positions, (std::vector<double>{1, 2, 3, 4}));
    // The walk has ended at Eof, where there is no key to number.
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 0);
    // With focus 0 no order is in control: OrdKeyNo falls back to the record number and OrdKeyVal
    // has no value. Setting the focus back to 1 keeps the area on record 3, whose key is then
    // read.
    call("OrdSetFocus", 0);
    call("DbGoto", 3);
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 3);
    EXPECT_TRUE(call("OrdKeyVal").isNil());
    call("OrdSetFocus", 1);
    EXPECT_EQ(call("OrdKeyVal").asText(), "CHARLIE   ");
    for (int n : {1, 2}) EXPECT_TRUE(selectedDbf().verifyOrder(n).empty());
    // Opened again from their files, the orders still hold every change.
    call("DbCloseArea");
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    call("OrdListAdd", path("t1"));
    // Given in capitals, with extension and without a directory, the name must still lead to
    // t2.ntx. Adding it leaves the first order in control, which is why the seek for ZULU below
    // works.
    call("OrdListAdd", path("T2.NTX"));
    EXPECT_TRUE(call("DbSeek", "ZULU").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 2);
    call("OrdSetFocus", 2);
    EXPECT_TRUE(call("DbSeek", "    9.00BRAVO").asLogical());
    EXPECT_EQ(call("RecNo").asNumber(), 4);
}

// Long keys give six keys a page, so a few hundred records make a deep tree
// and every change of a key splits, borrows or merges somewhere.
TEST_F(TableTest, PagesStaySoundUnderManySplitsAndMerges) {
    call("DbCreate", path("s"), makeArray({Value(row("KLUCZ", "C", 120))}));
    call("DbUseArea", true, Value(), path("s"), Value(), false);
    call("OrdCreate", path("s1"), "KLUCZ");
    // A fixed seed repeats the same run of keys, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::vector<std::string> keys;
    // Only 500 different keys for 300 records, so equal keys occur from the start.
    auto randomKey = [&] { return std::to_string(rng() % 500); };
    for (int i = 0; i < 300; ++i) {
        keys.push_back(randomKey());
        call("DbAppend");
        call("FieldPut", 1, keys.back());
    }
    // keys mirrors the table, with keys[r] belonging to record r + 1. Every third change writes
    // "0", which gathers a run of equal keys too long for one page, so removing a key must find
    // the right record among many alike.
    for (int i = 0; i < 1500; ++i) {
        const std::size_t r = rng() % keys.size();
        call("DbGoto", double(r + 1));
        keys[r] = (i % 3 == 0) ? std::string("0") : randomKey();  // many equal keys too
        call("FieldPut", 1, keys[r]);
        if (i % 100 == 0) call("DbCommit");
    }
    call("DbCommit");
    const auto problems = selectedDbf().verifyOrder(1);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    // Equal keys stand in the order they were written, so the walk is
    // checked by its keys and by every record met once under its own key.
    std::vector<std::pair<std::string, double>> expected;
    for (std::size_t i = 0; i < keys.size(); ++i) expected.emplace_back(keys[i], double(i + 1));
    // Sorting by std::string agrees with the order here because the keys are plain digits: "1"
    // comes before "10" both this way and with blanks added.
    std::sort(expected.begin(), expected.end());
    const auto keysOf = [](const std::vector<std::pair<std::string, double>>& rows) {
        std::vector<std::string> k;
        for (const auto& r : rows) k.push_back(r.first);
        return k;
    };
    std::vector<std::pair<std::string, double>> walked;
    double keyNo = 0;
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip")) {
        walked.emplace_back(trimmed(call("FieldGet", 1).asText()), call("RecNo").asNumber());
        EXPECT_EQ(call("OrdKeyNo").asNumber(), ++keyNo);
    }
    EXPECT_EQ(keysOf(walked), keysOf(expected));
    // A copy is sorted by key and record, which shows each record met once under its own key.
    // walked keeps its real sequence for the comparison with the backward walk.
    auto sortedWalk = walked;
    std::sort(sortedWalk.begin(), sortedWalk.end());
    EXPECT_EQ(sortedWalk, expected);
    std::vector<std::pair<std::string, double>> backwards;
    // Skipping back from the first record sets Bof, which ends the loop before that record could
    // be added twice.
    for (call("DbGoBottom"); !call("Bof").asLogical(); call("DbSkip", -1))
        backwards.emplace_back(trimmed(call("FieldGet", 1).asText()), call("RecNo").asNumber());
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, walked);
    // A rebuild writes equal keys in record order.
    call("OrdListRebuild");
    EXPECT_TRUE(selectedDbf().verifyOrder(1).empty());
    walked.clear();
    for (call("DbGoTop"); !call("Eof").asLogical(); call("DbSkip"))
        walked.emplace_back(trimmed(call("FieldGet", 1).asText()), call("RecNo").asNumber());
    EXPECT_EQ(walked, expected);
}

// Keys whose Polish order differs from their bytes, six to a page, changed
// over and over on pages that seeks have passed: every seek finds each key
// as it is now, and none finds a key no longer there.
TEST_F(TableTest, SeeksFindEveryKeyAsChangedOnPagesSearchedBefore) {
    call("DbCreate", path("q"), makeArray({Value(row("KLUCZ", "C", 120))}));
    call("DbUseArea", true, Value(), path("q"), Value(), false);
    call("OrdCreate", path("q1"), "KLUCZ");
    const std::vector<std::string> letters = {"a", "ą"_cp, "Ł"_cp, "ł"_cp, "M", "z", "Ż"_cp};
    // Writes n as four base-7 digits, lowest first, with a letter for each digit: 8 has the digits
    // 1, 1, 0, 0 and gives "ąąaa". Numbers below 2401 thus have distinct keys, all four letters
    // long, so none is a prefix of another.
    const auto keyOf = [&](int n) {
        std::string k;
        for (int d = 0; d < 4; ++d, n /= 7) k += letters[n % 7];
        return k;
    };
    // Each key is taken from the back and never put back. The test uses 150 + 600 = 750 of the
    // 2401, so a key once replaced cannot return and the final search for gone keys must miss.
    std::vector<int> unused(7 * 7 * 7 * 7);
    for (std::size_t i = 0; i < unused.size(); ++i) unused[i] = static_cast<int>(i);
    std::mt19937 rng(11);
    std::shuffle(unused.begin(), unused.end(), rng);
    std::vector<int> keyAt;  // by record number - 1
    for (int i = 0; i < 150; ++i) {
        keyAt.push_back(unused.back());
        unused.pop_back();
        call("DbAppend");
        call("FieldPut", 1, keyOf(keyAt.back()));
    }
    std::vector<int> gone;
    for (int i = 0; i < 600; ++i) {
        const std::size_t r = rng() % keyAt.size();
        // The seek also does the positioning: the FieldPut below changes whatever record it
        // stopped at, so keyAt stays true only if that is record r + 1.
        EXPECT_TRUE(call("DbSeek", keyOf(keyAt[r])).asLogical()) << i;
        EXPECT_EQ(call("RecNo").asNumber(), double(r + 1)) << i;
        gone.push_back(keyAt[r]);
        keyAt[r] = unused.back();
        unused.pop_back();
        call("FieldPut", 1, keyOf(keyAt[r]));
        if (i % 50 == 0) call("DbCommit");
    }
    call("DbCommit");
    for (std::size_t r = 0; r < keyAt.size(); ++r) {
        EXPECT_TRUE(call("DbSeek", keyOf(keyAt[r])).asLogical()) << keyOf(keyAt[r]);
        EXPECT_EQ(call("RecNo").asNumber(), double(r + 1));
    }
    for (int g : gone) EXPECT_FALSE(call("DbSeek", keyOf(g)).asLogical()) << keyOf(g);
    EXPECT_TRUE(selectedDbf().verifyOrder(1).empty());
}

TEST_F(TableTest, ABuiltOrderOfManyRecordsVerifies) {
    call("DbCreate", path("b"), makeArray({Value(row("NR", "N", 7))}));
    call("DbUseArea", true, Value(), path("b"), Value(), false);
    for (int i = 0; i < 3000; ++i) {
        call("DbAppend");
        // 7919 and 3000 have no common factor, so every value from 0 to 2999 comes exactly once,
        // in scattered order: 0, 1919, 838 and so on.
        call("FieldPut", 1, double((i * 7919) % 3000));
    }
    // Created after the records, so the tree is built from a full table, not grown key by key.
    call("OrdCreate", path("b1"), "NR");
    EXPECT_TRUE(selectedDbf().verifyOrder(1).empty());
    EXPECT_TRUE(call("DbSeek", 2999.0).asLogical());
    EXPECT_EQ(call("OrdKeyNo").asNumber(), 3000);
    call("DbGoBottom");
    EXPECT_EQ(call("FieldGet", 1).asNumber(), 2999);
}

TEST_F(TableTest, DamagedOrderFilesAreReported) {
    makeNames("t", {"A", "B", "C"});
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    call("OrdCreate", path("t1"), "NAZWA");
    call("DbCloseArea");
    auto bytes = fileBytes(dir_ / "t1.ntx");
    const auto writeBack = [&](const std::vector<unsigned char>& b) {
        std::ofstream out(dir_ / "t1.ntx", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    };
    // Each kind of damage starts from a copy of the good bytes, so the two cannot mix.
    auto badHeader = bytes;
    badHeader[0] = 9;
    writeBack(badHeader);
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    auto e = guarded([&] { call("OrdListAdd", path("t1")); });
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->description.find("Uszkodzony plik indeksu"_cp), std::string::npos);
    call("DbCloseArea");
    // Keys out of order inside the root page: the first read of the page
    // refuses it; the order stays listed, so it can be checked and rebuilt.
    auto swapped = bytes;
    const std::size_t base = 1024 + (swapped[1026] | (swapped[1027] << 8));
    // Skips the child and record numbers, four bytes each, to the first letter of the first key. A
    // becomes Z, and the page then reads Z, B, C.
    swapped[base + 8] = 'Z';
    writeBack(swapped);
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    e = guarded([&] { call("OrdListAdd", path("t1")); });
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->description.find("t1.ntx"), std::string::npos);
    // The refused OrdListAdd has still left the order in the list, or there would be no order 1 to
    // check here.
    EXPECT_FALSE(selectedDbf().verifyOrder(1).empty());
    call("DbCloseArea");
    // Opened exclusively this time for the rebuild, which makes the order anew from the table and
    // so removes the damage.
    call("DbUseArea", true, Value(), path("t"), Value(), false);
    EXPECT_TRUE(guarded([&] { call("OrdListAdd", path("t1")); }).has_value());
    call("OrdListRebuild");
    EXPECT_TRUE(selectedDbf().verifyOrder(1).empty());
}

}  // namespace
}  // namespace kad::test
