// The splitters as class methods: one table of rows through the quote-aware
// field split (RFC 4180 quoting) beside the plain split of the same rows, the
// quote-aware line split, and the quote handling around a conversion.
#include <gtest/gtest.h>

#include "formats/DsvFile.h"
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

TEST(DsvSplit, HandleQuotesDoublesOnlyTheMarksTheConversionMade) {
    const Value toPlain(makeBlock([](Args& a) { return Value(StrTran(arg(a, 0).asText(), "\x84", "\"")); }));
    const std::string handled = DsvFile::HandleQuotes("\"a\";\x84q\x84;#quot#", toPlain);
    EXPECT_EQ(handled, "\"a\";\"\"q\"\";\"");
    EXPECT_EQ(texts(Value(DsvFile::SplitLine(handled, ";"))), (Fields{"a", "\"q\"", ""}));
    EXPECT_EQ(DsvFile::HandleQuotes("x\"y"), "x\"y");
}

}  // namespace
}  // namespace kad::formatstest
