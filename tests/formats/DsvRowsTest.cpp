// The reader's rows as callers see them whichever way they read: cell by cell
// before the row arrays exist, the row arrays themselves, a row handed out and
// changed, and texts whose conversion makes many quotation marks.
#include <gtest/gtest.h>

#include "formats/DsvFile.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

class DsvRowsTest : public FormatsTest {
protected:
    std::shared_ptr<DsvFile> load(const std::string& bytes, bool smart, bool trim = true) {
        auto r = std::make_shared<DsvFile>();
        r->separator = ";";
        r->smartSplit = smart;
        r->trim = trim;
        EXPECT_TRUE(r->load(file("t.csv", bytes))) << r->error.toText();
        return r;
    }
    // Every cell through getData, as an import reads them, up to one column past the row.
    static Rows cells(const DsvFile& r, std::size_t columns) {
        Rows out;
        for (int row = 1; row <= r.rowCount(); ++row) {
            std::vector<std::string> line;
            for (std::size_t c = 1; c <= columns; ++c) line.push_back(r.getData(Value(row), Value(c)).asText());
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(DsvRowsTest, CellsReadOneByOneAgreeWithTheRowArrays) {
    const std::string bytes =
        "a;b;c\n"
        "\"x;y\";\"say \"\"hi\"\"\";  pad  \n"
        "\"multi\r\nline\";KOD;\"\"\n"
        "1;2;3;\n"
        "[Definicje]\n"
        "KOD=ALFA\n";
    struct Case {
        bool smart;
        bool trim;
        Rows expected;  // three columns and the one past them
    };
    const Case cases[] = {
        {true, true, {{"x;y", "say \"hi\"", "pad", ""}, {"multi\r\nline", "ALFA", "", ""}, {"1", "2", "3", ""}}},
        {true, false, {{"x;y", "say \"hi\"", "  pad  ", ""}, {"multi\r\nline", "ALFA", "", ""}, {"1", "2", "3", ""}}},
    };
    for (const Case& c : cases) {
        auto lazy = load(bytes, c.smart, c.trim);
        EXPECT_EQ(cells(*lazy, 4), c.expected) << c.trim;
        auto whole = load(bytes, c.smart, c.trim);
        Rows made = rows(whole->aData);  // the arrays first, then the cells from them
        EXPECT_EQ(cells(*whole, 4), c.expected) << c.trim;
        for (auto& row : made) row.resize(4);
        EXPECT_EQ(made, c.expected) << c.trim;
        EXPECT_EQ(lazy->rowCount(), 3);
    }
}

TEST_F(DsvRowsTest, NumbersThatNameNoCellGiveAnEmptyText) {
    struct Case {
        double row, column;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, "1"},        {2.9, 2.5, "4"},     {0, 1, ""},         {3, 1, ""},      {1, 3, ""},
        {1, -1, ""},        {-1, 1, ""},         {1e300, 1, ""},     {1, 1e300, ""},  {-1e300, 1, ""},
        {0x1p64, 1, ""},    {1, 0x1p64, ""},     {1, 0.5, ""},
    };
    // Cell by cell from the loaded text, then with a row handed out, then from
    // the row arrays: each way the same answer.
    for (int way = 0; way < 3; ++way) {
        auto r = load("a;b\n1;2\n3;4\n", true);
        if (way == 1) r->getData(Value(1));
        if (way == 2) {
            ASSERT_EQ(r->aData->size(), 2u);
        }
        for (const Case& c : cases) {
            const Value got = r->getData(Value(c.row), Value(c.column));
            ASSERT_TRUE(got.isText()) << way << " " << c.row << "," << c.column;
            EXPECT_EQ(got.asText(), c.expected) << way << " " << c.row << "," << c.column;
        }
        EXPECT_EQ(r->getData(Value(1), Value(0)), Value(r->aData->get(1)));
        EXPECT_EQ(r->getData(Value(1e300), Value(0)).asText(), "");
    }
}

TEST_F(DsvRowsTest, ARowHandedOutIsTheReadersOwn) {
    auto r = load("a;b\n1;2\n3;4\n", true);
    const Value row = r->getData(Value(2));
    ASSERT_TRUE(row.isArray());
    row.asArray()->at(1) = Value("zmieniona");
    EXPECT_EQ(r->getData(Value(2), Value(1)).asText(), "zmieniona");
    EXPECT_EQ(r->getData(Value(1), Value(1)).asText(), "1");
    // The whole array holds that same row, and the change stays.
    ASSERT_EQ(r->aData->size(), 2u);
    EXPECT_EQ(r->aData->at(2).asArray(), row.asArray());
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2"}, {"zmieniona", "4"}}));
    EXPECT_EQ(r->getData(Value(3)).asText(), "");
    EXPECT_EQ(r->getData(Value(3), Value(1)).asText(), "");

    // Rows put in by a caller are the rows from then on.
    r->aData = makeArray({Value(makeArray({Value("x")}))});
    EXPECT_EQ(r->rowCount(), 1);
    EXPECT_EQ(r->getData(Value(1), Value("a")).asText(), "x");
}

TEST_F(DsvRowsTest, ManyMarksMadeByTheConversionAllStayLiteral) {
    // Far more typographic marks than the text has spare room for their doubles.
    const std::string marks(600, '\x84');
    for (bool smart : {false, true}) {
        auto r = load("a;b\nx" + marks + ";\"" + marks + "\"\n", smart);
        ASSERT_EQ(r->rowCount(), 1) << smart;
        EXPECT_EQ(r->getData(Value(1), Value(1)).asText(), "x" + std::string(smart ? 600 : 1200, '"')) << smart;
        const std::string second = smart ? std::string(600, '"') : "\"" + std::string(1200, '"') + "\"";
        EXPECT_EQ(r->getData(Value(1), Value(2)).asText(), second) << smart;
    }
}

TEST_F(DsvRowsTest, FieldsThatShrinkLeaveTheirNeighboursWhole) {
    // Each unquoted field is shorter than its source; the plain fields around it
    // must come out as they stand, whichever way the cells are read.
    const std::string bytes =
        "a;b;c;d\n"
        "\"x\"\"y\";plain;\"  q  \";z\n"
        "\"\";\"line\r\none\";\"lone \" mark\";\n"
        "\"\"\"\";  p  ;\"a;b\";\"end\"\n";
    const Rows expected = {
        {"x\"y", "plain", "q", "z"},
        {"", "line\r\none", "lone \" mark", ""},
        {"\"", "p", "a;b", "end"},
    };
    auto byCell = load(bytes, true);
    EXPECT_EQ(cells(*byCell, 4), expected);
    auto byRow = load(bytes, true);
    EXPECT_EQ(rows(byRow->aData), expected);

    // A cell or a row kept by a caller outlives the reader and its text.
    Value cell = byCell->getData(Value(2), Value(3));
    Value row = byCell->getData(Value(3));
    byCell.reset();
    EXPECT_EQ(cell.asText(), "lone \" mark");
    ASSERT_TRUE(row.isArray());
    EXPECT_EQ(row.asArray()->get(3).asText(), "a;b");
}

TEST_F(DsvRowsTest, LongFieldsReadTheSameWhereverTheirMarksStand) {
    // Every place of a doubled mark, a break and a quoted separator in fields
    // up to 40 bytes, each row moved by a lead against the reader's scan steps.
    std::string bytes = "lead;a;b;c;e\r\n";
    Rows expected;
    for (std::size_t lead = 0; lead < 17; ++lead)
        for (std::size_t size = 0; size < 40; ++size)
            for (std::size_t k = 0; k <= size; k += 3) {
                const std::string pad(lead, 'p'), before(k, 'x'), after(size - k, 'y');
                bytes += pad + ";" + before + "\"\"" + after + ";" + before + "\r" + after + ";\"" + before +
                         ";\"\"\r\n" + after + "\";e\r\n";
                expected.push_back({pad, size == 0 ? "" : before + "\"" + after, before + after, before + ";\"\r\n" + after, "e"});
            }
    auto byCell = load(bytes, true);
    EXPECT_EQ(cells(*byCell, 5), expected);
    auto byRow = load(bytes, true);
    EXPECT_EQ(rows(byRow->aData), expected);
}

TEST_F(DsvRowsTest, CellsKeptAcrossAReloadKeepTheirText) {
    auto r = load("a;b\n\"pierwszy, dluzszy niz krotki tekst\";1\n", true);
    const Value cell = r->getData(Value(1), Value(1));
    const Value row = r->getData(Value(1));
    ASSERT_TRUE(r->load(file("t.csv", "a;b\n\"drugi plik, inny i tez dlugi\";2\n")));
    EXPECT_EQ(r->getData(Value(1), Value(1)).asText(), "drugi plik, inny i tez dlugi");
    EXPECT_EQ(cell.asText(), "pierwszy, dluzszy niz krotki tekst");
    ASSERT_TRUE(row.isArray());
    EXPECT_EQ(texts(row), (std::vector<std::string>{"pierwszy, dluzszy niz krotki tekst", "1"}));
    r.reset();
    EXPECT_EQ(cell.asText(), "pierwszy, dluzszy niz krotki tekst");
}

TEST_F(DsvRowsTest, ShortCellsAtTheTextsEndReadNoMoreThanTheirOwn) {
    // A short cell is copied with a move of fixed size: the bytes after it,
    // its neighbour's or none at the text's end, must not show in its value.
    for (const char* encoding : {"Windows-1250", "OEM 852", "UTF-8"})
        for (std::size_t size : {0, 1, 2, 7, 8, 14, 15, 16, 17}) {
            const std::string mine(size, 'q'), tail = size % 2 ? "\"" + mine + "\"" : mine;
            auto r = std::make_shared<DsvFile>();
            r->separator = ";";
            r->smartSplit = true;
            r->encoding = encoding;
            ASSERT_TRUE(r->load(file("t.csv", "a;b\n" + tail + ";zzzzzzzzzzzzzzzzzzzz\nx;" + tail))) << r->error.toText();
            const Rows expected{{mine, "zzzzzzzzzzzzzzzzzzzz"}, {"x", mine}};
            EXPECT_EQ(cells(*r, 2), expected) << encoding << " " << size;
            EXPECT_EQ(rows(r->aData), expected) << encoding << " " << size;
        }
}

TEST_F(DsvRowsTest, AColumnCountErrorKeepsTheRowsBeforeIt) {
    auto r = std::make_shared<DsvFile>();
    r->separator = ";";
    r->smartSplit = true;
    EXPECT_FALSE(r->load(file("t.csv", "a;b;c\n1;2;3\n4;5\n6;7;8\n")));
    EXPECT_EQ(r->error.asText(), DsvFile::columnCountError());
    EXPECT_EQ(r->rowCount(), 1);
    EXPECT_EQ(r->getData(Value(1), Value(3)).asText(), "3");
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2", "3"}}));
}

}  // namespace
}  // namespace kad::formatstest
