// The DSV reader as a caller meets it: loading failures and what they leave,
// rows and line ends under both splits, the header check, unnamed columns,
// examples, definitions, the accessors, and the diagnostic report.
#include <gtest/gtest.h>

#include "core/Diagnostyka.h"
#include "formats/DsvFile.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

// Loads small files written on the spot and compares the header, rows and examples the reader ends
// up with. A test takes an initialised reader, changes the members it cares about, such as the
// encoding or the split, and calls load(). That call fills aHeader, aData and aExample, or returns
// false with the reason in error. One reader may load again and again, each load starting afresh,
// and the accessors then work on the latest result.
class DsvRead : public FormatsTest {
protected:
    // The separator and the kind of split are assigned after init(), so the values given here are
    // the ones load() works with.
    std::shared_ptr<DsvFile> reader(bool smart = false, const std::string& sep = ";") {
        auto r = std::make_shared<DsvFile>();
        r->init();
        r->separator = sep;
        r->smartSplit = smart;
        return r;
    }
    static bool empty(const DsvFile& r) { return r.aHeader->empty() && r.aData->empty() && r.aExample->empty(); }
};

TEST_F(DsvRead, UnreadableOrBlankFilesFailWithTheNameAsPassed) {
    // A file of nothing but blanks and line ends is refused with the same text as a file of no
    // bytes or one that does not exist.
    for (const std::string& bytes : {std::string(), std::string(" \t\r\n \n")}) {
        const std::string name = file("pusty.csv", bytes);
        auto r = reader();
        EXPECT_FALSE(r->load(name));
        EXPECT_EQ(r->error.asText(), "Nie można wczytać pliku "_cp + name);
        EXPECT_TRUE(empty(*r));
    }
    auto r = reader();
    EXPECT_FALSE(r->load(path("brak.csv").string()));
    EXPECT_EQ(r->error.asText(), "Nie można wczytać pliku "_cp + path("brak.csv").string());
}

TEST_F(DsvRead, EveryFailureStartsFromEmptyArrays) {
    const std::string good = file("a.csv", "x;y\n1;2\n");
    auto r = reader();
    ASSERT_TRUE(r->load(good));
    EXPECT_EQ(r->error.asText(), "");
    // Encoding names are matched by case: "UTF-8" is accepted, "utf-8" is not. The good load
    // before this leaves rows in the reader, so the check for empty arrays shows that they were
    // cleared.
    r->encoding = "utf-8";
    EXPECT_FALSE(r->load(good));
    EXPECT_EQ(r->error.asText(), "Nieobsługiwane kodowanie utf-8"_cp);
    EXPECT_TRUE(empty(*r));
}

TEST_F(DsvRead, LineEndsAndBlankLinesReadTheSameUnderBothSplits) {
    // The second text has blank lines before the header, between rows and at the end, and mixes LF
    // with CR LF; the first has no line end after its last row. Lines of blanks or tabs are
    // dropped, so the header is the first line with content.
    for (bool smart : {false, true}) {
        for (const std::string& bytes :
             {std::string("a;b\n1;2\n3;4"), std::string("\n \n\r\na;b\r\n1;2\r\n\t\r\n3;4\r\n\r\n")}) {
            auto r = reader(smart);
            ASSERT_TRUE(r->load(file("t.csv", bytes))) << smart << r->error.toText();
            EXPECT_EQ(texts(Value(r->aHeader)), (std::vector<std::string>{"a", "b"}));
            EXPECT_EQ(rows(r->aData), (Rows{{"1", "2"}, {"3", "4"}})) << smart << bytes;
        }
    }
}

// The reader guesses the file's size from its first thousand rows; rows after
// them that are shorter, more in number, blank or of another field count read
// the same as the rest.
TEST_F(DsvRead, RowsPastTheFirstThousandReadWholeWhateverTheirLength) {
    std::string bytes = "a;b;c\n";
    Rows expected;
    for (int i = 0; i < 1500; ++i) {
        const std::string n = std::to_string(i);
        // The long rows go on to index 1099 and the short ones start at 1100, so the change of
        // length falls outside the rows the size is guessed from.
        expected.push_back(i < 1100 ? std::vector<std::string>{std::string(40, 'x') + n, n, "długi"_cp}
                                    : std::vector<std::string>{n, "", "k"});
        if (i == 1200) expected.back() = {n, "2", "3", ""};  // an empty field past the names
        for (std::size_t c = 0; c < expected.back().size(); ++c) bytes += (c ? ";" : "") + expected.back()[c];
        // Puts an empty line after rows 7, 307, 607, 907 and 1207; the last of these lies past the
        // first thousand.
        bytes += i % 300 == 7 ? "\n\n" : "\n";
    }
    for (bool smart : {false, true}) {
        auto r = reader(smart);
        r->encoding = "OEM 852";
        ASSERT_TRUE(r->load(file("t.csv", bytes))) << smart << r->error.toText();
        EXPECT_EQ(rows(r->aData), expected) << smart;
    }
}

TEST_F(DsvRead, CrLfRowSeparatorWithTheQuoteAwareSplitGivesTheSameRows) {
    auto r = reader(true);
    // Quoted fields stand right against the line end here: the closing quote of "4" has to end the
    // field and CR LF the row, with neither left in the data.
    r->rowSeparator = "\r\n";
    ASSERT_TRUE(r->load(file("t.csv", "a;b\r\n\"1\";2\r\n3;\"4\"\r\n")));
    EXPECT_EQ(texts(Value(r->aHeader)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2"}, {"3", "4"}}));
}

TEST_F(DsvRead, Utf8WithAndWithoutTheByteOrderMarkReadsTheSame) {
    const std::string body = utf8("nazwa;miasto\nŻółw;Łódź\n"_cp);
    // The three bytes of the mark must be dropped before the header is split, or the first
    // column's name would start with them and no longer equal "nazwa".
    for (const std::string& bytes : {body, "\xEF\xBB\xBF" + body}) {
        auto r = reader();
        r->encoding = "UTF-8";
        ASSERT_TRUE(r->load(file("u.csv", bytes)));
        EXPECT_EQ(texts(Value(r->aHeader)), (std::vector<std::string>{"nazwa", "miasto"}));
        EXPECT_EQ(rows(r->aData), (Rows{{"Żółw"_cp, "Łódź"_cp}}));
    }
}

TEST_F(DsvRead, WindowsEncodingConvertsAndOem852KeepsTheBytes) {
    auto r = reader();
    ASSERT_TRUE(r->load(file("w.csv", ansi("a\nŻółw\n"))));
    EXPECT_EQ(rows(r->aData), (Rows{{"Żółw"_cp}}));
    // The _cp literals are already in this code page, so the file holds the very bytes the rows
    // are compared with. The same reader is used again, and its second load replaces the first
    // one's rows.
    r->encoding = "OEM 852";
    ASSERT_TRUE(r->load(file("o.csv", "a\n" + "Żółw"_cp + "\n")));
    EXPECT_EQ(rows(r->aData), (Rows{{"Żółw"_cp}}));
}

TEST_F(DsvRead, RowLengthsAgainstTheHeader) {
    auto r = reader();
    // "1;2;3;" has four fields under three names and keeps the empty fourth, which getData()
    // reaches by number. "jeden" has a single field and is dropped without an error.
    ASSERT_TRUE(r->load(file("t.csv", "a;b;c\n1;2;3;\njeden\n4;5;6\n")));
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2", "3", ""}, {"4", "5", "6"}}));
    EXPECT_EQ(r->getData(Value(1), Value(4)).asText(), "");

    // Two fields under three names stop the load. Unlike the other failures this one leaves the
    // header and the rows read so far; had 1=X been applied, the first row would begin with X.
    ASSERT_FALSE(r->load(file("bad.csv", "a;b;c\n1;2;3\n4;5\n7;8;9\n[Definicje]\n1=X\n")));
    EXPECT_EQ(r->error.asText(), DsvFile::columnCountError());
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2", "3"}}));  // no definition applied, nothing after
    EXPECT_EQ(r->aHeader->size(), 3u);
    EXPECT_TRUE(r->aExample->empty());
    EXPECT_TRUE(messages.empty());  // shown only in diagnostic mode
}

TEST_F(DsvRead, ColumnCountErrorInDiagnosticModeShowsAndTracesFiveLines) {
    // The trace is written below this directory and read back from there, so it has to exist
    // before the load.
    std::filesystem::create_directories(path("Program/Raporty"));
    Diagnostyka::resetForTests();
    Diagnostyka::setWlaczona(true);
    auto r = reader();
    EXPECT_FALSE(r->load(file("bad.csv", "a;b;c\n4;5\n")));
    // Switched off before the first ASSERT, so that a failing check cannot end the test with
    // diagnostic mode still on.
    Diagnostyka::setWlaczona(false);
    Diagnostyka::resetForTests();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, DsvFile::columnCountError());
    const std::string log = readOs(path("Program/Raporty/TraceK.log"));
    std::vector<std::size_t> at;
    for (const std::string& piece : {DsvFile::columnCountError(), std::string("::aHeader << 3"),
                                     std::string("{a, b, c}"), std::string("aRow << 2"), std::string("{4, 5}")}) {
        at.push_back(log.find(piece));
        EXPECT_NE(at.back(), std::string::npos) << piece;
    }
    // The pieces were searched for in the expected order, so rising positions show that the log
    // has them in that order too.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    std::size_t lines = 0;
    // Each search starts two characters on, past the pair just found. Five pairs for five lines
    // also means that the last line is ended.
    for (std::size_t p = log.find("\r\n"); p != std::string::npos; p = log.find("\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, 5u);
}

TEST_F(DsvRead, WithoutAHeaderColumnsAreNumberedFromTheFirstRow) {
    auto r = reader();
    r->hasHeader = false;
    ASSERT_TRUE(r->load(file("t.csv", "1;2\n3;4;5\n6\n")));
    // The first row has two fields, so there are two names. Without a header row lengths are not
    // checked: the row of three keeps its unnamed field and the row of one is kept too, where a
    // header of several columns would have it dropped.
    EXPECT_EQ(texts(Value(r->aHeader)), (std::vector<std::string>{"Kolumna 1", "Kolumna 2"}));
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2"}, {"3", "4", "5"}, {"6"}}));
    EXPECT_EQ(r->getData(Value(2), Value(3)).asText(), "5");
    EXPECT_EQ(r->aExample->size(), 2u);
}

TEST_F(DsvRead, ExamplesCutAfterFifteenCharactersAndIgnoreDefinitions) {
    auto r = reader();
    ASSERT_TRUE(r->load(file("t.csv", "a;b;c\n1234567890ABCDEF;123456789012345;NAZWA\n[Definicje]\nNAZWA=zmieniona\n")));
    // Sixteen characters are cut to fifteen plus three dots, while exactly fifteen stay whole. The
    // third example still reads NAZWA although the definition has changed the data cell.
    EXPECT_EQ(texts(Value(r->aExample)), (std::vector<std::string>{"1234567890ABCDE...", "123456789012345", "NAZWA"}));
    EXPECT_EQ(r->getExample(Value("b")), "123456789012345");
    EXPECT_EQ(r->getExample(Value("brak")), "");
    EXPECT_EQ(rows(r->aData)[0][2], "zmieniona");
}

TEST_F(DsvRead, DefinitionsReplaceInDataCellsInListOrder) {
    auto r = reader();
    const std::string bytes =
        "KOD;opis\n"
        "KOD;KOD i KOD\n"
        "kod;ALFA\n"
        "[Definicje]\n"
        "KOD=ALFA\n"
        "ALFA=beta\n";
    ASSERT_TRUE(r->load(file("t.csv", bytes)));
    EXPECT_EQ(texts(Value(r->aHeader)), (std::vector<std::string>{"KOD", "opis"}));
    // Each definition works on the result of the one before: KOD becomes ALFA, then beta. In the
    // opposite order it would stop at ALFA. Every occurrence in a cell is replaced, but "kod"
    // stays, as case matters.
    EXPECT_EQ(rows(r->aData), (Rows{{"beta", "beta i beta"}, {"kod", "beta"}}));
    EXPECT_EQ(r->getExample(Value(1)), "KOD");
}

TEST_F(DsvRead, DefinitionLinesFollowTheIniRules) {
    auto r = reader();
    // "x = y" defines "x " as " y"; the table line after the heading defines "Z" as "1;q".
    ASSERT_TRUE(r->load(file("t.csv", "a;b\nax b;Z\n[Definicje]\nx = y\nZ=1;q\n")));
    // In "ax b" the two characters "x " give way to " y", which makes "a yb". "Z=1;q" is read as a
    // row as well, with the fields "Z=1" and "q"; its Z is then replaced, which gives "1;q=1". The
    // heading and "x = y" have one field each and drop out as rows.
    EXPECT_EQ(rows(r->aData), (Rows{{"a yb", "1;q"}, {"1;q=1", "q"}}));
}

TEST_F(DsvRead, QuotedFieldsUnderTheQuoteAwareSplit) {
    auto r = reader(true);
    const std::string bytes =
        "a;b;c\n"
        "\"x;y\";\"say \"\"hi\"\"\";\"\"\n"
        "\"multi\nline\";\"cr\r\nlf\";x#quot#q\n"
        "  \"lead\" ;it\"s;plain\n"
        "next;row;here\n";
    ASSERT_TRUE(r->load(file("q.csv", bytes)));
    // Inside quotes the separator and line ends are data, and a doubled quote stands for one. A
    // quote opens a field only as its first character: after leading blanks, as in "lead", or
    // inside it"s, it is kept as text, while the blanks around are trimmed. #quot# becomes a
    // quote. The last row shows that the reader finds its place again after all this.
    EXPECT_EQ(rows(r->aData), (Rows{{"x;y", "say \"hi\"", ""},
                                   {"multi\nline", "cr\r\nlf", "x\"q"},
                                   {"\"lead\"", "it\"s", "plain"},
                                   {"next", "row", "here"}}));
}

TEST_F(DsvRead, TypographicQuotesFromWindows1250StayLiteral) {
    auto r = reader(true);
    ASSERT_TRUE(r->load(file("q.csv", "a;b\n\x84x\x94;\"\x84y\x94;z\"\n")));
    // The typographic marks come out as plain quotes in the data, yet they neither open nor close
    // a field. Only the real quotes round the second field do, which is why its semicolon stays
    // inside.
    EXPECT_EQ(rows(r->aData), (Rows{{"\"x\"", "\"y\";z"}}));
}

TEST_F(DsvRead, Accessors) {
    auto r = reader();
    ASSERT_TRUE(r->load(file("t.csv", ansi("Nazwa;Ilość\na;1\n"))));
    const std::string qty = "Ilość"_cp;
    // The part in angle brackets after the name is ignored in the search, but case counts. A name
    // or number that fits no column gives 0.
    EXPECT_EQ(r->getColumnPos(Value("Nazwa <abc>")), 1);
    EXPECT_EQ(r->getColumnPos(Value("nazwa <abc>")), 0);
    EXPECT_EQ(r->getColumnPos(Value(qty)), 2);
    EXPECT_EQ(r->getColumnPos(Value(3)), 0);
    // A number outside the columns gives an empty text, whereas a text comes back as it is, even
    // if no column has that name.
    EXPECT_EQ(r->getColumn(Value(0)), "");
    EXPECT_EQ(r->getColumn(Value(r->colCount() + 1)), "");
    EXPECT_EQ(r->getColumn(Value(2)), qty);
    EXPECT_EQ(r->getColumn(Value("dowolny")), "dowolny");
    EXPECT_EQ(r->getData(Value(1), Value("")), Value(r->aData->get(1)));  // the reader's own row
    EXPECT_EQ(r->getData(Value(1), Value(0)), Value(r->aData->get(1)));
    EXPECT_EQ(r->getData(Value(1), Value("Nazwa <a>")).asText(), "a");
    EXPECT_EQ(r->getData(Value(1), Value("brak")).asText(), "");

    // The same through messages, as a host calls it.
    const Value obj(r);
    EXPECT_EQ(send(obj, "rowCount").asNumber(), 1);
    EXPECT_EQ(send(obj, "getData", 1, 2).asText(), "1");
}

TEST_F(DsvRead, ACancelledSettingsDialogFailsWithAnEmptyError) {
    GuiDriver gui;
    auto r = reader();
    r->settings = true;
    // load() does not return until the dialog is closed, so the key press has to be queued
    // beforehand. 27 is Esc; the empty error is how a caller tells a cancelled dialog from a file
    // that failed.
    gui.onIdle([&] { gui.press(27); });
    EXPECT_FALSE(r->load(file("t.csv", "a;b\n1;2\n")));
    EXPECT_EQ(r->error.asText(), "");
    EXPECT_TRUE(empty(*r));
}

TEST_F(DsvRead, ConfirmedSettingsDialogChoicesStayOnTheReader) {
    GuiDriver gui;
    auto r = reader();
    r->settings = true;
    set(Publics::get("Opcje"), "DsvSeparator", Value(";"));
    set(Publics::get("Opcje"), "DsvEncoding", Value("OEM 852"));
    set(Publics::get("Opcje"), "DsvHasHeader", Value(false));
    gui.onIdle([&] { gui.press(65649); });  // F2: OK
    ASSERT_TRUE(r->load(file("t.csv", "1;2\n")));
    EXPECT_EQ(r->separator, ";");
    EXPECT_EQ(r->encoding, "OEM 852");
    EXPECT_FALSE(r->hasHeader);
    // The dialog turned the header off, so the file's only line is data.
    EXPECT_EQ(rows(r->aData), (Rows{{"1", "2"}}));
}

}  // namespace
}  // namespace kad::formatstest
