// The splitters as class methods: one table of rows through the quote-aware
// field split (RFC 4180 quoting) beside the plain split of the same rows, the
// quote-aware line split, and the quote handling around a conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "formats/DsvFile.h"
#include "formats/DsvSplit.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
    const char* row;
    Fields smart;
    Fields plain;
};

const SplitCase kCases[] = {
        {"a;\"b;c\";d", {"a", "b;c", "d"}, {"a", "\"b", "c\"", "d"}},
        {"\"x\"\"y\";z", {"x\"y", "z"}, {"\"x\"\"y\"", "z"}},
        {"\"\";b", {"", "b"}, {"\"\"", "b"}},
        {"a;\"\"", {"a", ""}, {"a", "\"\""}},
        {"\"a\"\"\";b", {"a\"", "b"}, {"\"a\"\"\"", "b"}},
        {"\"abc;def", {"abc;def"}, {"\"abc", "def"}},
        {" \"a\";b", {" \"a\"", "b"}, {" \"a\"", "b"}},
        {"a\"b;c", {"a\"b", "c"}, {"a\"b", "c"}},
        {"a\"\"b;c", {"a\"b", "c"}, {"a\"\"b", "c"}},
        {"\"\"x;y", {"\"x", "y"}, {"\"\"x", "y"}},
        {"a;", {"a", ""}, {"a", ""}},
        {"\"a;\";", {"a;", ""}, {"\"a", "\"", ""}},
        {"\"l1\nl2\";\"c\r\nd\"", {"l1\nl2", "c\r\nd"}, {"\"l1\nl2\"", "\"c\r\nd\""}},
        {"\"in \"side\";e", {"in \"side", "e"}, {"\"in \"side\"", "e"}},
};

TEST(DsvSplit, FieldsOfOneRow) {
    const Value cls = ClassObject("DsvFile");
    for (const SplitCase& c : kCases) EXPECT_EQ(texts(send(cls, "SplitLine", c.row, ";")), c.smart) << c.row;
    EXPECT_EQ(texts(send(cls, "SplitLine", "a|\"b|c\"")), (Fields{"a", "b|c"}));  // the bar by default
}

class DsvPlainSplit : public FormatsTest {};

TEST_F(DsvPlainSplit, TheReadersPlainSplitKeepsEveryQuotationMark) {
    for (const SplitCase& c : kCases) {
        const std::string row(c.row);
        if (row.find_first_of("\r\n") != std::string::npos) continue;
        auto r = std::make_shared<DsvFile>();
        r->init();
        r->separator = ";";
        r->hasHeader = false;
        r->trim = false;
        r->encoding = "OEM 852";
        ASSERT_TRUE(r->load(file("p.csv", row + "\n"))) << row;
        EXPECT_EQ(rows(r->aData), Rows{c.plain}) << row;
    }
}

TEST(DsvSplit, LinesCutOnlyOutsideQuotedFields) {
    const struct {
        const char* text;
        Fields lines;
    } cases[] = {
        {"a;\"b\nc\"\nd", {"a;\"b\nc\"", "d"}},
        {"a;b\"c\nd;e", {"a;b\"c", "d;e"}},
        {"\"x\r\ny\";z\r\nw", {"\"x\r\ny\";z\r", "w"}},
        {"\"a\nb\nc", {"\"a\nb\nc"}},
        {"a\n", {"a", ""}},
        {"\"a\"\"\nb\"\nc", {"\"a\"\"\nb\"", "c"}},
        {"\"\"\n\"q\nr\"", {"\"\"", "\"q\nr\""}},
    };
    const Value cls = ClassObject("DsvFile");
    for (const auto& c : cases) EXPECT_EQ(texts(send(cls, "SplitLines", c.text, "\n", ";")), c.lines) << c.text;
}

// The reader cuts each line into fields, over its own bytes, as soon as the line
// is found: whatever it writes there leaves the lines after it as they were.
TEST(DsvSplit, ALineRewrittenWhenHandedOnLeavesTheLinesAfterIt) {
    const char* const texts[] = {
        "a;\"b\nc\"\nd",   "\"x\r\ny\";z\r\nw;\"v\"\r\n", "\"\"\n\"q\nr\"\n\"\"", "a;b\"c\nd;\"e",
        "\"a\";\"\"\n;\n\"", "\n\n\"\"\"\n\"",         "x\r\n\r\n\"y\"\r\n",
    };
    for (const char* t : texts) {
        for (const std::string_view rowSep : {std::string_view("\n"), std::string_view("\r\n")}) {
            std::vector<std::string> expected;
            for (std::string_view line : dsv::splitLines(t, rowSep, ";")) expected.emplace_back(line);
            std::string bytes(t);
            std::vector<std::string> got;
            const bool whole = dsv::forEachLine(bytes, rowSep, ";", {}, [&](std::string_view line) {
                got.emplace_back(line);
                // Marks and separators are what could change a later cut.
                char* at = bytes.data() + (line.data() - bytes.data());
                for (std::size_t i = 0; i < line.size(); ++i) at[i] = i % 2 ? '"' : ';';
                return true;
            });
            EXPECT_TRUE(whole);
            EXPECT_EQ(got, expected) << t;
            // Answering false stops the split at that line.
            std::size_t seen = 0;
            EXPECT_EQ(dsv::forEachLine(t, rowSep, ";", {}, [&](std::string_view) { return ++seen < 2; }),
                      expected.size() < 2)
                << t;
            EXPECT_EQ(seen, std::min<std::size_t>(2, expected.size())) << t;
        }
    }
}

// Fields are scanned many bytes at a time: a separator, a doubled mark or a
// line break at every place within and across those steps reads as it would
// byte by byte, after a lead that moves the field against them.
TEST(DsvSplit, EveryPlaceOfAMarkReadsTheSameInLongFields) {
    for (std::size_t lead = 0; lead < 17; ++lead) {
        const std::string pad(lead, 'p');
        for (std::size_t size = 0; size < 40; ++size) {
            for (std::size_t k = 0; k <= size; ++k) {
                const std::string before(k, 'x'), after(size - k, 'y');
                // Unquoted: a doubled mark reads as one (alone, it is the empty
                // field), a break stays.
                EXPECT_EQ(texts(Value(DsvFile::SplitLine(pad + ";" + before + "\"\"" + after + ";e", ";"))),
                          (Fields{pad, size == 0 ? "" : before + "\"" + after, "e"}))
                    << lead << " " << size << " " << k;
                EXPECT_EQ(texts(Value(DsvFile::SplitLine(pad + ";" + before + "\r" + after + ";e", ";"))),
                          (Fields{pad, before + "\r" + after, "e"}))
                    << lead << " " << size << " " << k;
                EXPECT_EQ(texts(Value(DsvFile::SplitLine(pad + ";" + before + after, ";"))),
                          (Fields{pad, before + after}))
                    << lead << " " << size;
                // Quoted: the separator, a doubled mark and a line break stay in the value.
                EXPECT_EQ(texts(Value(DsvFile::SplitLine(pad + ";\"" + before + ";\"\"\n" + after + "\";", ";"))),
                          (Fields{pad, before + ";\"\n" + after, ""}))
                    << lead << " " << size << " " << k;
                // Lines: the break inside quotes does not cut, the one after does.
                const std::string quoted = pad + ";\"" + before + "\n" + after + "\"";
                EXPECT_EQ(texts(DsvFile::SplitLines(quoted + "\n" + before + after + "\nz", "\n", ";")),
                          (Fields{quoted, before + after, "z"}))
                    << lead << " " << size << " " << k;
            }
        }
    }
}

// Each line with its cells, as the reader's rows are cut: lines first, then
// each line's fields, or both in the one pass.
struct CutRow {
    std::string line;
    Fields cells;
    bool operator==(const CutRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CutRow& r) {
    os << '[' << r.line << ']';
    for (const std::string& c : r.cells) os << " <" << c << '>';
    return os;
}

std::vector<CutRow> cutTwoPass(std::string text, std::string_view rowSep, const dsv::FieldOptions& o) {
    std::vector<CutRow> rows;
    dsv::forEachLine(text, rowSep, ";", {}, [&](std::string_view line) {
        char* const at = text.data() + (line.data() - text.data());
        CutRow r{std::string(line), {}};
        std::vector<dsv::Span> spans;
        dsv::splitLineInPlace(at, line.size(), ";", o, spans);
        for (const dsv::Span& s : spans) r.cells.emplace_back(at + s.begin, s.size);
        rows.push_back(std::move(r));
        return true;
    });
    return rows;
}

std::vector<CutRow> cutOnePass(std::string text, std::string_view rowSep, const dsv::FieldOptions& o) {
    const std::string source = text;
    std::vector<CutRow> rows;
    std::vector<dsv::Span> spans{{7, 7}};  // places before the text's own stay as they are
    dsv::forEachRowInPlace(text.data(), text.size(), rowSep, ";", o, spans,
                           [&](std::size_t at, std::size_t size, std::size_t from) {
                               CutRow r{source.substr(at, size), {}};
                               for (std::size_t i = from; i < spans.size(); ++i)
                                   r.cells.emplace_back(text.data() + at + spans[i].begin, spans[i].size);
                               rows.push_back(std::move(r));
                               return true;
                           });
    EXPECT_EQ(spans[0].begin, 7U);
    return rows;
}

// Every text of up to six characters made of a letter, a space, the
// separator, a mark, CR and LF, the shorter ones across a block's end too, and
// longer ones drawn from them and from whole quoted fields, cut in one pass
// reads as cut in two, trimmed or not.
TEST(DsvSplit, TheOnePassCutReadsAsLinesThenFields) {
    const char alphabet[] = {'a', ' ', ';', '"', '\r', '\n'};
    std::vector<std::string> texts{""};
    for (std::size_t size = 1, from = 0; size <= 6; ++size) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        from = to;
    }
    // Those of up to four, as a row of their own, after a row that ends just
    // before a 64-byte block does: each crosses from one block into the next.
    const std::size_t upToFour = 1 + 6 + 36 + 216 + 1296;
    for (std::size_t i = 0; i < upToFour; ++i)
        for (std::size_t pad = 58; pad <= 64; ++pad)
            texts.push_back(std::string(pad - 1, 'p') + '\n' + texts[i] + '\n');
    const char* const pieces[] = {"\"A12\"", "\"k;g\"", "\"x\"\"y\"", "szt", "", ";", "\r\n", "\n", "\"", "\"\"",
                                  " ",      "\"\"\"", "\"a\nb\"",  "0123456789abcdefghij"};
    std::uint32_t seed = 92;
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        // Every other text long enough to cross many 64-byte blocks.
        for (int k = 0; k < (i % 2 ? 40 : 12); ++k) {
            seed = seed * 1664525U + 1013904223U;
            t += pieces[(seed >> 8) % std::size(pieces)];
        }
        texts.push_back(t);
    }
    int differ = 0;
    for (const bool trim : {false, true}) {
        const dsv::FieldOptions o{trim, true};
        for (const std::string& t : texts) {
            const auto two = cutTwoPass(t, "\n", o), one = cutOnePass(t, "\n", o);
            if (one != two && ++differ <= 5) ADD_FAILURE() << '[' << t << "] trim " << trim;
            EXPECT_EQ(one, two);
            if (differ > 5) return;
        }
    }
    // Other separators and options go the two-pass way whole.
    for (const std::string_view rowSep : {std::string_view("\r\n"), std::string_view(";")})
        EXPECT_EQ(cutOnePass("a;\"b\r\nc\";d\r\ne", rowSep, {true, true}),
                  cutTwoPass("a;\"b\r\nc\";d\r\ne", rowSep, {true, true}));
}

// A row whose later field sends it the two-pass way is read from its own
// bytes, not from what the one pass had begun to make of them.
TEST(DsvSplit, ARowTheOnePassGivesUpIsReadFromItsSource) {
    const dsv::FieldOptions o{false, true};
    const std::string t = "\"a\"\"b\";c\"d;e\n\"p\"\"q\";r\n";
    const auto rows = cutOnePass(t, "\n", o);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].cells, (Fields{"a\"b", "c\"d", "e"}));
    EXPECT_EQ(rows[1].cells, (Fields{"p\"q", "r"}));
    EXPECT_EQ(rows, cutTwoPass(t, "\n", o));
}

TEST(DsvSplit, HandleQuotesDoublesOnlyTheMarksTheConversionMade) {
    const Value toPlain(makeBlock([](Args& a) { return Value(StrTran(arg(a, 0).asText(), "\x84", "\"")); }));
    const std::string handled = DsvFile::HandleQuotes("\"a\";\x84q\x84;#quot#", toPlain);
    EXPECT_EQ(handled, "\"a\";\"\"q\"\";\"");
    EXPECT_EQ(texts(Value(DsvFile::SplitLine(handled, ";"))), (Fields{"a", "\"q\"", ""}));
    EXPECT_EQ(DsvFile::HandleQuotes("x\"y"), "x\"y");
}

}  // namespace
}  // namespace kad::formatstest
