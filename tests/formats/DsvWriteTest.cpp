// The DSV writer: field texts by type group and qualifier flag, rows, files in
// the three encodings with the old file kept on failure, the options used when
// no settings record is given, and the writer's output read back.
#include <gtest/gtest.h>

#include "formats/DsvFile.h"
#include "formats/DsvFileSettingsPredefined.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

// Checks the DSV writer level by level: single field texts first, then whole rows, then files, and
// at last a file written here and loaded again. A settings record carries separator, qualifier
// flag and encoding together, and both the row and the file step take it as their last argument.
// Where no record is passed, the same three choices are set on the Opcje object instead. Expected
// results are literal texts or bytes, so a change in trimming, quoting or conversion shows at
// once. The base fixture supplies the temporary folder and collects shown messages.
class DsvWrite : public FormatsTest {
protected:
    GuiGuard hold;  // the test body is the GUI thread
    // Makes a new record on each call, so a case can't change the settings of another one.
    static Value record(const std::string& encoding, const std::string& sep = ";", bool force = false) {
        auto r = std::make_shared<DsvFileSettingsPredefined>();
        r->encoding = encoding;
        r->separator = sep;
        r->forceQualifier = force;
        return Value(r);
    }
};

// The text cases pin the order of clean-up: outer blanks go, CR LF becomes one space while a lone
// LF stays, inner quotes are doubled, then the field is wrapped. The flag adds quotes to numbers,
// logicals and empty texts, but an empty date and nil stay empty even then. With type "X" the
// inner quote is not doubled.
TEST(DsvSaveValue, ByTypeGroupAndFlag) {
    const struct {
        Value value;
        Value type;
        const char* plain;
        const char* forced;
    } cases[] = {
        {Value("  ab \"c\"  "), {}, "\"ab \"\"c\"\"\"", "\"ab \"\"c\"\"\""},
        {Value("a\r\nb\nc"), {}, "\"a b\nc\"", "\"a b\nc\""},
        {Value(""), {}, "", "\"\""},
        {Value("   "), {}, "", "\"\""},
        {Value::memo("m"), {}, "\"m\"", "\"m\""},
        {Value(12.5), {}, "12.5", "\"12.5\""},
        {Value(3), Value("I"), "3", "\"3\""},
        {Value(Date::fromYmd(2021, 3, 5)), {}, "2021-03-05", "\"2021-03-05\""},
        {Value(Date()), {}, "", ""},
        {Value(true), {}, "1", "\"1\""},
        {Value(false), {}, "0", "\"0\""},
        {Value(), {}, "", ""},
        {Value(makeArray({Value(1)})), {}, "", "\"\""},
        {Value("a\"b"), Value("X"), "\"a\"b\"", "\"a\"b\""},
        {Value("t"), Value("W"), "\"t\"", "\"t\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DsvFile::saveValue(c.value, c.type, Value(false)), c.plain) << c.plain;
        EXPECT_EQ(DsvFile::saveValue(c.value, c.type, Value(true)), c.forced) << c.forced;
    }
    EXPECT_EQ(DsvFile::saveValue(Value("x")), "\"x\"");  // no flag: false
}

TEST_F(DsvWrite, RowsJoinTheFieldsAndEndInCrLf) {
    const Value cls = ClassObject("DsvFile");
    EXPECT_EQ(send(cls, "saveRow", makeArray({Value("a"), Value(1), Value(true)}), record("UTF-8")).asText(),
              "\"a\";1;1\r\n");
    EXPECT_EQ(send(cls, "saveRow", makeArray({Value("a"), Value(1)}), record("UTF-8", "\t", true)).asText(),
              "\"a\"\t\"1\"\r\n");
    // A row without fields is still a line of its own.
    EXPECT_EQ(DsvFile::saveRow(makeArray(), record("UTF-8")), "\r\n");
}

TEST_F(DsvWrite, FilesInEachEncoding) {
    // The literal is held in code page 852, so the "OEM 852" case expects the bytes unchanged and
    // the others a conversion.
    const std::string text = "Zażółć;\"x\"\r\n"_cp;
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"UTF-8", utf8(text)},
        {"OEM 852", text},
        {"Windows-1250", ansi(utf8(text))},
        {"windows-1250", ansi(utf8(text))},
    };
    for (const auto& c : cases) {
        // The name is the same in each round, so from the second on the save has to replace an
        // existing file.
        const std::string name = path("out.csv").string();
        EXPECT_TRUE(DsvFile::saveFile(name, text, record(c.encoding))) << c.encoding;
        EXPECT_EQ(readOs(name), c.bytes) << c.encoding;
    }
    // The last round left Windows-1250 bytes, where these three letters take one byte each.
    EXPECT_EQ(readOs(path("out.csv")).substr(0, 3), ansi("Zaż"));  // no byte-order mark anywhere
}

TEST_F(DsvWrite, AFileThatCannotBeWrittenGivesFalseQuietlyAndKeepsTheOldOne) {
    EXPECT_FALSE(DsvFile::saveFile(path("brak/out.csv").string(), "x", record("UTF-8")));
    EXPECT_FALSE(fs::exists(path("brak")));
    const std::string old = file("stary.csv", "stara zawartość");
    {
        // The limit stops the 100-byte write after it has begun; the block ends before the old
        // file is read again.
        testfiles::FileSizeLimit limit(4);
        EXPECT_FALSE(DsvFile::saveFile(old, std::string(100, 'x'), record("OEM 852")));
    }
    EXPECT_EQ(readOs(old), "stara zawartość");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DsvWrite, WithoutASettingsRecordTheOptionsServeAndNoWindowOpens) {
    const Value opcje = Publics::get("Opcje");
    set(opcje, "DsvSeparator", Value("|"));
    set(opcje, "DsvForceQualifier", Value(true));
    set(opcje, "DsvEncoding", Value("OEM 852"));
    // Counted before the calls, so a settings window left open by either of them would raise the
    // number.
    const std::size_t windows = Desktop::instance()->children().size();
    const std::string row = DsvFile::saveRow(makeArray({Value("Łza"_cp), Value(2)}));
    EXPECT_EQ(row, "\"Łza\"|\"2\"\r\n"_cp);
    const std::string name = path("o.csv").string();
    EXPECT_TRUE(send(ClassObject("DsvFile"), "saveFile", name, row).asLogical());
    // The options name OEM 852, so the row reaches the file unconverted.
    EXPECT_EQ(readOs(name), row);
    EXPECT_EQ(Desktop::instance()->children().size(), windows);
}

TEST_F(DsvWrite, OutputReadsBackWithTheQuoteAwareSplit) {
    const Value settings = record("Windows-1250", ";", true);
    // This first row does not come back among the data rows compared below.
    std::string text = DsvFile::saveRow(makeArray({Value("a"), Value("b"), Value("c")}), settings);
    text += DsvFile::saveRow(makeArray({Value("  spaces  "), Value("line\nfeed"), Value("")}), settings);
    text += DsvFile::saveRow(makeArray({Value("cr\r\nlf"), Value("q \"x\";y"), Value(Date::fromYmd(2021, 3, 5))}),
                             settings);
    const std::string name = path("rb.csv").string();
    ASSERT_TRUE(DsvFile::saveFile(name, text, settings));

    auto r = std::make_shared<DsvFile>();
    r->init();
    r->separator = ";";
    r->smartSplit = true;
    ASSERT_TRUE(r->load(name)) << r->error.toText();
    // What returns is the written form, not the original values: blanks trimmed, CR LF as a space,
    // the date as text. The quoted LF and ";" must not split a field.
    EXPECT_EQ(rows(r->aData), (Rows{{"spaces", "line\nfeed", ""}, {"cr lf", "q \"x\";y", "2021-03-05"}}));
}

}  // namespace
}  // namespace kad::formatstest
