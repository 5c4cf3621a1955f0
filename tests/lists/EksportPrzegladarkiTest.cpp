// The browse export through the user's steps: the right, the save dialog with
// its filters and proposed name, the writer chosen by the extension, paging
// off for the walk and the browse back on its row, and the bytes of the XML
// spreadsheet, tab-separated text, HTML and CSV files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lists/EksportPrzegladarki.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpDialog.h"
#include "platform/os/Files.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/AnsiPath.h"
#include "platform/text/CodePage.h"
#include "tests/lists/ListsFixture.h"
#include "tests/menu/UserRights.h"

namespace kad {
namespace {

// A column: its block, type and current width.
class KolumnaEksportu : public virtual Object {
public:
    // Gives the exporter a column with just the members it asks for. currentSize answers width and
    // height as a pair; the height is a fixed 20, and only the width differs between columns.
    static const ClassInfo& later() {
        return later::standIn<KolumnaEksportu>("KolumnaEksportu", [](ClassBuilder<KolumnaEksportu>& c) {
            c.member("dataLink", &KolumnaEksportu::dataLink)
                .member("type", &KolumnaEksportu::type)
                .method("currentSize", [](KolumnaEksportu& k, Args&) { return pair(k.width, 20); });
        });
    }
    KAD_LATER_VIEW(KolumnaEksportu)
    Value dataLink, type = Value(4);
    // Ends up as ss:Width in the XML sheet. A column of width 0 is still exported, in every format
    // tested here.
    double width = 80;
};

// A browse over rows of values, walked by position, with a work area or not,
// paging or not, and the calls it got.
class PrzegladarkaEksportu : public virtual Object {
public:
    // Builds the class the exporter talks to by method name. Part of the methods are wrapped in
    // log and leave their name in calls; counting, column access, the end test and the step to the
    // next row are not, so the expected call lists stay short whatever the number of rows.
    static const ClassInfo& later() {
        return later::standIn<PrzegladarkaEksportu>("PrzegladarkaEksportu", [](ClassBuilder<PrzegladarkaEksportu>& c) {
            using P = PrzegladarkaEksportu;
            // Wraps a method body so that its name is recorded first, then the body runs. A name
            // is therefore in the list even when its body raises an error.
            auto log = [](const char* name, auto body) {
                return [name, body](P& p, Args& a) {
                    p.calls.push_back(name);
                    return body(p, a);
                };
            };
            c.member("Workspace", &P::Workspace)
                .member("aNaglowek", &P::aNaglowek)
                .method("colCount", [](P& p, Args&) { return Value(static_cast<double>(p.cols.size())); })
                .method("getColumn", [](P& p, Args& a) { return p.cols.at(std::size_t(arg(a, 0).toNumber()) - 1); })
                .method("setOwner", [](P& p, Args&) { return p.owner; })
                .method("iloscWierszy", [](P& p, Args&) { return Value(p.count >= 0 ? p.count : double(p.rows.size())); })
                .method("numerWiersza", log("numerWiersza", [](P& p, Args&) { return Value(p.pos); }))
                .method("idzDo", log("idzDo", [](P& p, Args& a) {
                            // Moves only the position kept here; the record pointer of a work area
                            // is left where it is.
                            p.pos = arg(a, 0).toNumber();
                            return Value();
                        }))
                .method("IsPaging", [](P& p, Args&) { return Value(p.paging); })
                .method("wylaczPaging", log("wylaczPaging", [](P& p, Args&) {
                            p.paging = false;
                            return Value();
                        }))
                .method("wlaczPaging", log("wlaczPaging", [](P& p, Args&) {
                            p.paging = true;
                            return Value();
                        }))
                .method("skoczNaPoczatek", log("skoczNaPoczatek", [](P& p, Args&) {
                            // Row 1 is the first position, and with a work area its record pointer
                            // goes to the top as well, because cells are then read from the table.
                            p.pos = 1;
                            if (p.area) callFunction("DbGoTop");
                            return Value();
                        }))
                .method("koniec", [](P& p, Args&) {
                    // With three rows the walk ends at position 4, and with none at once, since 1
                    // > 0. Over a work area Eof decides, and an answer that is no logical counts
                    // as the end so the walk cannot run on forever.
                    return Value(p.area ? callFunction("Eof").toLogical(true) : p.pos > double(p.rows.size()));
                })
                .method("nastepnyWiersz", [](P& p, Args&) {
                    // The position counts on even when the table's record pointer does the real
                    // stepping.
                    ++p.pos;
                    if (p.area) callFunction("DbSkip");
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PrzegladarkaEksportu)

    // A column of that heading and type whose cells are the rows' values at its place.
    void column(const std::string& heading, int type = 4, double width = 80) {
        // Adds the column and its heading together, so the two arrays keep the same order and
        // length. The cell block looks up its row at the moment it is called, which lets a test
        // fill or replace the rows after adding the columns.
        auto k = std::make_shared<KolumnaEksportu>();
        k->type = Value(type);
        k->width = width;
        // Taken before the column is added, so it is the column's own place counted from 0.
        const std::size_t at = cols.size();
        // The browse owns its columns and a column owns this block; a strong pointer back to the
        // browse would close a ring that is never freed.
        std::weak_ptr<Object> me = self();
        k->dataLink = Value(makeBlock([me, at](Args&) -> Value {
            auto p = std::dynamic_pointer_cast<PrzegladarkaEksportu>(me.lock());
            if (!p) return {};
            // Fields count from 1 and places from 0: the first column reads field 1 of whichever
            // work area is selected at the time of the call.
            if (p->area) return callFunction("FieldGet", Value(static_cast<double>(at + 1)));
            // Position 2 reads rows[1]. Both lookups are checked, so a walk past the last row
            // throws instead of reading stray memory.
            return p->rows.at(std::size_t(p->pos) - 1).at(at);
        }));
        cols.push_back(Value(k));
        // The heading array is made with the first column; a browse without columns has none.
        if (!aNaglowek.isArray()) aNaglowek = Value(makeArray());
        aNaglowek.asArray()->add(Value(heading));
    }

    Value Workspace, aNaglowek, owner;
    std::vector<Value> cols;
    std::vector<std::vector<Value>> rows;
    std::vector<std::string> calls;
    // Positions count from 1. A count below zero means the real number of rows; zero or more is
    // reported as it stands, to imitate a browse whose count differs from what a walk finds.
    double pos = 1, count = -1;
    // With area set, cells and the end of the walk come from the selected work area and rows is
    // not used.
    bool paging = false, area = false;
};

class EksportTest : public ListsTest {
protected:
    EksportTest() {
        browse = made<PrzegladarkaEksportu>("PrzegladarkaEksportu");
        rights.network(false);
    }
    ~EksportTest() override { rights.network(false); }

    // Makes the object through the runtime by class name, as the program would, and gives the C++
    // view of it.
    template <class T>
    static std::shared_ptr<T> made(const char* cls) {
        return std::dynamic_pointer_cast<T>(send(ClassObject(cls), "new").asObject());
    }
    std::string path(const std::string& name) const { return (out_.path() / name).string(); }
    // The export with the save dialog answered by that name (none: cancelled).
    void exportTo(std::optional<std::string> name) {
        // The dialog's answer is queued first, because making the exporter runs the whole export
        // before it returns. No name becomes an empty answer, which stands for a cancelled dialog.
        gui.answerFileDialog(name ? std::optional<AnsiPath>(AnsiPath::fromAnsi(*name)) : std::nullopt);
        send(ClassObject("EksportPrzegladarki"), "new", Value(browse));
    }
    static std::string read(const std::string& file) { return MemoRead(file); }
    // Collects the texts of all message boxes so far in the test, so looped cases look at the last
    // one only.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    // A dialog window titled so, as the browse's owner.
    void ownedBy(const std::string& title) {
        const Value d = send(ClassObject("XbpDialog"), "new");
        set(d, "title", Value(title));
        browse->owner = d;
    }
    // Rows 1..3 of a single text column, the browse on row 2, paging.
    void threeRows() {
        browse->column("Nazwa");
        browse->rows = {{Value("Alfa")}, {Value("Beta")}, {Value("Gamma")}};
        // The middle row is chosen on purpose: a whole walk ends at position 4, so an export that
        // forgets to go back cannot pass for one that does.
        browse->pos = 2;
        browse->paging = true;
    }

    // The two class registrations are declared before the browse and thus outlive it: members are
    // destroyed in reverse order.
    ScopedClass column_{KolumnaEksportu::later()};
    ScopedClass browse_{PrzegladarkaEksportu::later()};
    test::UserRights rights;
    std::shared_ptr<PrzegladarkaEksportu> browse;
    test::TempFolder out_{"kad_eksport"};
};

TEST_F(EksportTest, InTheNetworkVersionARefusedRightIsNamedAndNoDialogOpens) {
    threeRows();
    const std::string right = "Otworzenie okna \"Eksport zawartości tabeli\""_cp;
    // The right is refused from the start, so the first export shows that the refusal has no
    // effect outside the network version.
    rights.refuse({right});
    exportTo(std::nullopt);
    EXPECT_TRUE(rights.asked().empty()) << "outside the network version no right is asked";
    ASSERT_EQ(gui.script().fileDialogs().size(), 1u);

    rights.network(true);
    // Only the message box gets an answer here. No file dialog answer is queued, since none may
    // open after the refusal.
    gui.answerMessageBox(0);
    send(ClassObject("EksportPrzegladarki"), "new", Value(browse));
    EXPECT_EQ(rights.asked(), std::vector<std::string>{right});
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp + "\r" + right});
    EXPECT_EQ(gui.script().fileDialogs().size(), 1u) << "no dialog after the refusal";
    EXPECT_TRUE(browse->calls.empty());
}

TEST_F(EksportTest, TheDialogOffersTheFormatsByDescriptionAndACancelLeavesTheBrowseUntouched) {
    threeRows();
    exportTo(std::nullopt);
    // A work area number is all that separates the two dialogs; it adds the CSV filter.
    browse->Workspace = Value(3);
    exportTo(std::nullopt);
    const auto dialogs = gui.script().fileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "Eksportuj zawartość tabeli do pliku..."_cp);
    EXPECT_TRUE(dialogs[0].save);
    using F = std::vector<std::pair<std::string, std::string>>;
    // The filters stand in alphabetical order of their descriptions, so CSV lands second when it
    // is offered, not at the end.
    EXPECT_EQ(dialogs[0].filters, (F{{"Arkusz kalkulacyjny XML (*.xml)", "*.xml"},
                                     {"Plik tekstowy rozdzielony znakami tabulacji (*.txt)", "*.txt"},
                                     {"Strona sieci Web (*.html)", "*.html"}}));
    EXPECT_EQ(dialogs[1].filters, (F{{"Arkusz kalkulacyjny XML (*.xml)", "*.xml"},
                                     {"Plik eksportu danych formatu CSV (*.csv)", "*.csv"},
                                     {"Plik tekstowy rozdzielony znakami tabulacji (*.txt)", "*.txt"},
                                     {"Strona sieci Web (*.html)", "*.html"}}));
    EXPECT_TRUE(browse->calls.empty()) << "not even the row number is asked";
    EXPECT_TRUE(browse->paging);
    EXPECT_EQ(browse->pos, 2);
}

TEST_F(EksportTest, TheProposedNameIsTheDialogTitleWithoutSlashesAndWildcards) {
    threeRows();
    // Slashes of either kind become a hyphen, while ? and * are dropped. "Wynik? *" keeps the
    // blank between them and gives "Wynik " with a trailing blank.
    for (const auto& [title, name] : {std::pair{"Faktury 03/2021", "Faktury 03-2021"}, {"Wynik? *", "Wynik "},
                                      {"A\\B", "A-B"}}) {
        ownedBy(title);
        exportTo(std::nullopt);
        EXPECT_EQ(gui.script().fileDialogs().back().defaultFile.ansi(), name);
    }
    // An owner that is no dialog window has no title to offer, so the proposed name is empty.
    browse->owner = send(ClassObject("XbpStatic"), "new");
    exportTo(std::nullopt);
    EXPECT_EQ(gui.script().fileDialogs().back().defaultFile.ansi(), "") << "no dialog window: no name";
}

TEST_F(EksportTest, TheExtensionChoosesTheWriterAndThePagedBrowseIsWalkedWholeAndRestored) {
    threeRows();
    // The mixed case of the extension is deliberate: "Txt" must find the same writer as "txt".
    exportTo(path("lista.Txt"));
    EXPECT_EQ(read(path("lista.Txt")), "Nazwa\r\nAlfa\r\nBeta\r\nGamma\r\n");
    // The order matters: the row is noted while the browse is still paged, paging goes off before
    // the walk so that all rows are seen, and it is on again before the jump back to the noted
    // row.
    EXPECT_EQ(browse->calls, (std::vector<std::string>{"numerWiersza", "wylaczPaging", "skoczNaPoczatek",
                                                       "wlaczPaging", "idzDo"}));
    EXPECT_TRUE(browse->paging);
    EXPECT_EQ(browse->pos, 2);
    EXPECT_TRUE(boxes().empty()) << "a successful export shows nothing";

    for (const auto& [name, extension] : {std::pair{"lista.xlsx", "XLSX"}, {"lista.csv", "CSV"}}) {
        // The log would otherwise still hold the calls of the previous export.
        browse->calls.clear();
        gui.answerMessageBox(0);
        exportTo(path(name));
        EXPECT_EQ(boxes().back(), "Nie rozpoznano typu pliku \"" + std::string(extension) + "\"")
            << "CSV needs the work area this browse lacks";
        EXPECT_FALSE(std::filesystem::exists(path(name)));
        // The walk never starts, as skoczNaPoczatek is missing, but paging has already been
        // switched off by then. The way back must therefore run on this path too.
        EXPECT_EQ(browse->calls, (std::vector<std::string>{"numerWiersza", "wylaczPaging", "wlaczPaging", "idzDo"}));
        EXPECT_TRUE(browse->paging);
        EXPECT_EQ(browse->pos, 2);
    }
}

TEST_F(EksportTest, AFileThatCannotBePreparedIsNotWrittenAndNothingIsSaid) {
    threeRows();
    // A folder that bears the target's name cannot be replaced by a file; together with the
    // missing folder "brak" this covers both ways the target can be unusable.
    std::filesystem::create_directory(path("folder.txt"));
    exportTo(path("brak/lista.xml"));
    exportTo(path("folder.txt"));
    // The missing folder is not made on the way.
    EXPECT_FALSE(std::filesystem::exists(path("brak")));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.txt")));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(browse->pos, 2);
}

TEST_F(EksportTest, AWriterThatCannotCreateItsFileNamesIt) {
    threeRows();
    // Made directly, so the constructor's steps are skipped: no right, no dialog and no preparing
    // of the file. The browse has to be put in by hand, and each writer then meets the unusable
    // path itself.
    auto exporter = std::make_shared<EksportPrzegladarki>();
    exporter->oObj = Value(browse);
    std::filesystem::create_directory(path("folder.txt"));
    const std::string missing = path("brak/lista.txt"), folder = path("folder.txt");
    const struct {
        const char* writer;
        std::string file, message;
    } cases[] = {
        {"plikTekstowyOddzielonyTabulacjami", missing, "Nie mogę otworzyć pliku do zapisu \""_cp + missing},
        {"stronaSieciWeb", missing, "Nie mogę otworzyć pliku do zapisu \""_cp + missing},
        {"plikTekstowyOddzielonyTabulacjami", folder, "Nie mogę otworzyć pliku do zapisu \""_cp + folder},
        {"arkuszKalkulacyjnyXML", missing, "Nie mogę otworzyć pliku do zapisu \""_cp + missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writer) + " " + c.file);
        gui.answerMessageBox(0);
        sendFrom(EksportPrzegladarki::staticClass(), Value(exporter), c.writer, Value(c.file));
        ASSERT_FALSE(boxes().empty());
        // Compares the message only as far as the file name; what follows it is left open.
        EXPECT_EQ(boxes().back().substr(0, c.message.size()), c.message);
    }
    EXPECT_FALSE(std::filesystem::exists(path("brak")));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// One browse with a text, a number, a date, an empty date, a logical, a tick
// and a hidden column, two rows.
class EksportPlikTest : public EksportTest {
protected:
    // The first row holds what a writer can spoil: outer blanks, Polish letters, markup signs and
    // a date that is empty. The second has a text of blanks only, a negative number and a tab
    // inside a text. The widths 80, 20 and 0 reappear in the XML sheet.
    EksportPlikTest() {
        browse->column("Nazwa");
        browse->column("Kwota");
        browse->column("Data");
        browse->column("Zapłata"_cp);
        browse->column("Aktywny");
        browse->column("Znacznik", 2, 20);
        browse->column("Ukryta", 4, 0);
        browse->rows = {
            {Value(" Żółw & <syn> "_cp), Value(1234.5), Value(Date::fromYmd(2021, 3, 16)), Value(Date()),
             Value(true), yes, Value("tajne")},
            {Value("   "), Value(-12.25), Value(Date::fromYmd(2021, 3, 5)), Value(Date()), Value(false), no,
             Value("a\tb")}};
    }
};

TEST_F(EksportPlikTest, TheXmlSpreadsheetMatchesItsGoldenFileAndIsWellFormed) {
    exportTo(path("arkusz.xml"));
    // Texts lose their outer blanks here, so the blank one becomes an empty String cell, as does
    // the empty date. Filled dates and numbers are typed cells, the number with a decimal point.
    // The row count of 3 is two rows and the heading, and the hidden column is counted among the
    // 7.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?mso-application progid=\"Excel.Sheet\"?>"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:html=\"http://www.w3.org/TR/REC-html40\">"
        "<Styles><Style ss:ID=\"Default\" ss:Name=\"Normal\"><Alignment ss:Vertical=\"Bottom\"></Alignment><Borders></Borders>"
        "<Font x:CharSet=\"238\"></Font><Interior></Interior><NumberFormat></NumberFormat><Protection></Protection></Style>"
        "<Style ss:ID=\"Zelvo-Date\"><NumberFormat ss:Format=\"Short Date\"></NumberFormat></Style>"
        "<Style ss:ID=\"Zelvo-Heading\"><Borders><Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" "
        "ss:Weight=\"2\"></Border></Borders><Interior ss:Color=\"#C0C0C0\" ss:Pattern=\"Solid\"></Interior>"
        "<Alignment ss:Vertical=\"Center\" ss:Horizontal=\"Center\" ss:WrapText=\"1\"></Alignment></Style></Styles>"
        "<Worksheet ss:Name=\"Arkusz\"><Table ss:ExpandedColumnCount=\"7\" ss:ExpandedRowCount=\"3\" "
        "x:FullColumns=\"1\" x:FullRows=\"1\">"
        "<Column ss:Index=\"1\" ss:Width=\"80\"></Column><Column ss:Index=\"2\" ss:Width=\"80\"></Column>"
        "<Column ss:Index=\"3\" ss:Width=\"80\"></Column><Column ss:Index=\"4\" ss:Width=\"80\"></Column>"
        "<Column ss:Index=\"5\" ss:Width=\"80\"></Column><Column ss:Index=\"6\" ss:Width=\"20\"></Column>"
        "<Column ss:Index=\"7\" ss:Width=\"0\"></Column>"
        "<Row><Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Nazwa</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Kwota</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Data</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Zapłata</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Aktywny</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Znacznik</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Heading\"><Data ss:Type=\"String\">Ukryta</Data></Cell></Row>"
        "<Row><Cell><Data ss:Type=\"String\">Żółw &amp; &lt;syn&gt;</Data></Cell>"
        "<Cell><Data ss:Type=\"Number\">1234.5</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Date\"><Data ss:Type=\"DateTime\">2021-03-16T00:00:00.000</Data></Cell>"
        "<Cell><Data ss:Type=\"String\"></Data></Cell><Cell><Data ss:Type=\"String\">Tak</Data></Cell>"
        "<Cell><Data ss:Type=\"String\">Tak</Data></Cell><Cell><Data ss:Type=\"String\">tajne</Data></Cell></Row>"
        "<Row><Cell><Data ss:Type=\"String\"></Data></Cell><Cell><Data ss:Type=\"Number\">-12.25</Data></Cell>"
        "<Cell ss:StyleID=\"Zelvo-Date\"><Data ss:Type=\"DateTime\">2021-03-05T00:00:00.000</Data></Cell>"
        "<Cell><Data ss:Type=\"String\"></Data></Cell><Cell><Data ss:Type=\"String\">Nie</Data></Cell>"
        "<Cell><Data ss:Type=\"String\">Nie</Data></Cell><Cell><Data ss:Type=\"String\">a\tb</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    EXPECT_EQ(read(path("arkusz.xml")), expected);
    // Checks the file with a tool outside the program. The shell gives 0 only if xmllint is
    // installed and finds the file well formed, so a machine without it fails here.
    const std::string lint = "xmllint --noout '" + path("arkusz.xml") + "' 2>/dev/null";
    EXPECT_EQ(std::system(lint.c_str()), 0) << "xmllint accepts the workbook";
}

TEST_F(EksportPlikTest, TheTabSeparatedTextMatchesItsGoldenFileIn1250) {
    exportTo(path("lista.txt"));
    // Unlike the XML sheet, this writer keeps the blanks around texts, uses a decimal comma and
    // writes an empty date as 0000-00-00. The expected text is turned into Windows-1250 because
    // the file is compared byte by byte.
    const std::string expected = ConvToAnsiCP(
        "Nazwa\tKwota\tData\tZapłata\tAktywny\tZnacznik\tUkryta\r\n"
        " Żółw & <syn> \t1234,5\t2021-03-16\t0000-00-00\tTak\tTak\ttajne\r\n"
        "   \t-12,25\t2021-03-05\t0000-00-00\tNie\tNie\ta\tb\r\n"_cp);
    EXPECT_EQ(read(path("lista.txt")), expected);
    // Guards the expectation itself: the three bytes are Ż, ó and ł in that code page, so a
    // conversion that did nothing would be noticed.
    EXPECT_NE(expected.find("\xAF\xF3\xB3w"), std::string::npos) << "Polish letters in Windows-1250";
}

TEST_F(EksportPlikTest, TheHtmlPageMatchesItsGoldenFileWithMarkupInItsTextsEscaped) {
    // The title goes into the page twice, as its title and as the heading above the table, and has
    // to be escaped in both places.
    ownedBy("Kontrahenci & <wszyscy>");
    exportTo(path("strona.html"));
    // Numbers are aligned to the right and other values to the left, while ticks carry no
    // alignment. A text of blanks only becomes a non-breaking space, so its cell is not empty. The
    // declared charset agrees with the bytes of the file.
    const std::string expected = ConvToAnsiCP(
        "<html>\r\n"
        "  <head>\r\n"
        "    <title>Kontrahenci &amp; &lt;wszyscy&gt;</title>\r\n"
        "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
        "  </head>\r\n"
        "    <style>\r\n"
        "      th\r\n"
        "      {\r\n"
        "          padding: 5px;\r\n"
        "      }\r\n"
        "\r\n"
        "      td\r\n"
        "      {\r\n"
        "          padding: 5px;\r\n"
        "      }\r\n"
        "    </style>\r\n"
        "  <body>\r\n"
        "    <h1>Kontrahenci &amp; &lt;wszyscy&gt;</h1>\r\n"
        "      <table align=\"center\" border=\"1\" cellPadding=\"-2\" cellSpacing=\"0\" bordercolor=\"black\">\r\n"
        "        <thead>\r\n"
        "          <tr>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Nazwa</th>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Kwota</th>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Data</th>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Zapłata</th>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Aktywny</th>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Znacznik</th>\r\n"
        "            <th align=\"center\" bgcolor=\"#C0C0C0\">Ukryta</th>\r\n"
        "          </tr>\r\n"
        "        </thead>\r\n"
        "        <tbody>\r\n"
        "          <tr>\r\n"
        "            <td align=\"left\"> Żółw &amp; &lt;syn&gt; </td>\r\n"
        "            <td align=\"right\">1234,5</td>\r\n"
        "            <td align=\"left\">2021-03-16</td>\r\n"
        "            <td align=\"left\">0000-00-00</td>\r\n"
        "            <td align=\"left\">Tak</td>\r\n"
        "            <td>Tak</td>\r\n"
        "            <td align=\"left\">tajne</td>\r\n"
        "          </tr>\r\n"
        "          <tr>\r\n"
        "            <td>&nbsp;</td>\r\n"
        "            <td align=\"right\">-12,25</td>\r\n"
        "            <td align=\"left\">2021-03-05</td>\r\n"
        "            <td align=\"left\">0000-00-00</td>\r\n"
        "            <td align=\"left\">Nie</td>\r\n"
        "            <td>Nie</td>\r\n"
        "            <td align=\"left\">a\tb</td>\r\n"
        "          </tr>\r\n"
        "      </tbody>\r\n"
        "    </table>\r\n"
        "  </body>\r\n"
        "</html>"_cp);
    EXPECT_EQ(read(path("strona.html")), expected);
}

}  // namespace
}  // namespace kad

namespace kad {
namespace {

// The type and text of the last Data element of a workbook.
std::pair<std::string, std::string> lastData(const std::string& xml) {
    // Searches from the end, so in a sheet of one column and one row it finds the value cell and
    // not the heading. The text is returned as it stands in the file, with its escapes.
    const auto at = xml.rfind("<Data ss:Type=\"");
    // No such element gives two empty texts, which match no expected pair, so the calling test
    // fails instead of searching on from a bad place.
    if (at == std::string::npos) return {};
    // 15 is the length of the opening up to and including the quote before the type.
    const auto typeEnd = xml.find('"', at + 15);
    const auto textEnd = xml.find("</Data>", typeEnd);
    // The text begins two characters after the type's end, past the quote and the bracket. For a
    // String cell holding Beta the type ends at 21, the text starts at 23 and ends at 27, counted
    // from the element.
    return {xml.substr(at + 15, typeEnd - at - 15), xml.substr(typeEnd + 2, textEnd - typeEnd - 2)};
}

TEST_F(EksportTest, XmlCellsAreTypedByTheirValuesAndNumericLookingCodesStayTexts) {
    // A text becomes a number only under a heading such as "Kwota": "12" under "Nazwa" stays a
    // text. Even there a leading zero marks a code, so "007" and "0012,5" stay texts while "0" and
    // "0,75" are converted. Length matters as well: 15 digits are converted, 26 are kept as text,
    // since a spreadsheet number could not hold them exactly.
    const struct {
        const char* heading;
        int type;
        Value value;
        const char* cellType;
        const char* text;
    } cases[] = {
        {"Kwota", 4, Value("12,50"), "Number", "12.50"},
        {"Indeks", 4, Value("007"), "String", "007"},
        {"Nazwa", 4, Value("12"), "String", "12"},
        {"Kwota", 4, Value(1234.5), "Number", "1234.5"},
        {"Kwota", 4, Value("  tekst  "), "String", "tekst"},
        {"Kwota", 4, Value("007"), "String", "007"},
        {"Kwota", 4, Value("0012,5"), "String", "0012,5"},
        {"Kwota", 4, Value("12345678901234567890123456"), "String", "12345678901234567890123456"},
        {"Kwota", 4, Value("0"), "Number", "0"},
        {"Kwota", 4, Value("0,75"), "Number", "0.75"},
        {"Kwota", 4, Value("-12,5"), "Number", "-12.5"},
        {"Kwota", 4, Value("123456789012345"), "Number", "123456789012345"},
        {"Kwota", 4, Value(), "String", ""},
        {"Kwota", 4, Value(makeArray()), "String", "{}"},
        {"Obraz", 2, Value("inny"), "String", "&lt;Obraz&gt;"},
        {"Inny", 1, Value("cokolwiek"), "String", "1"},
        // Control bytes XML cannot carry are dropped; TAB stays.
        {"Nazwa", 4, Value("Firma\x01 A\x1B\tB\x1F"), "String", "Firma A\tB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " " + c.text);
        // column() only adds, so each case needs a new browse to have its one cell as the last in
        // the sheet.
        browse = made<PrzegladarkaEksportu>("PrzegladarkaEksportu");
        browse->column(c.heading, c.type);
        browse->rows = {{c.value}};
        // Without this, a case that wrote nothing would be judged by the file of the case before.
        std::filesystem::remove(path("x.xml"));
        exportTo(path("x.xml"));
        EXPECT_EQ(lastData(read(path("x.xml"))), std::make_pair(std::string(c.cellType), std::string(c.text)));
    }
}

TEST_F(EksportTest, TheRowCountIsTheRowsWrittenPlusTheHeading) {
    // No rows are set, so the walk is over at its first test and the count of 1 is the heading
    // alone.
    browse->column("Nazwa");
    exportTo(path("pusta.xml"));
    const std::string empty = read(path("pusta.xml"));
    EXPECT_NE(empty.find("ss:ExpandedRowCount=\"1\""), std::string::npos);
    EXPECT_EQ(lastData(empty), std::make_pair(std::string("String"), std::string("Nazwa"))) << "only the heading row";

    browse->rows = {{Value("Alfa")}, {Value("Beta")}};
    browse->count = 40;  // a filtered table counts its whole table; the sheet counts what it holds
    exportTo(path("filtr.xml"));
    const std::string filtered = read(path("filtr.xml"));
    // Two rows and the heading make 3. Trusting the browse's own count would have given 40 + 1 =
    // 41, which the next check rules out.
    EXPECT_NE(filtered.find("<Table ss:ExpandedColumnCount=\"1\" ss:ExpandedRowCount=\"3\" "), std::string::npos);
    EXPECT_EQ(filtered.find("ss:ExpandedRowCount=\"41\""), std::string::npos);
    EXPECT_EQ(lastData(filtered).second, "Beta");
}

TEST_F(EksportTest, ABrowseWithoutRowsGivesTheHeadingLineOrAPageWithoutRows) {
    browse->column("Nazwa");
    browse->column("Kwota");
    exportTo(path("pusta.txt"));
    EXPECT_EQ(read(path("pusta.txt")), "Nazwa\tKwota\r\n");
    exportTo(path("pusta.html"));
    const std::string page = read(path("pusta.html"));
    // The body is opened and closed with nothing between, so the page keeps its whole frame even
    // without rows.
    EXPECT_NE(page.find("        <tbody>\r\n      </tbody>\r\n"), std::string::npos);
    EXPECT_EQ(page.find("<td"), std::string::npos);
}

// A table browse over a table with the bookkeeping fields.
class EksportCsvTabela : public EksportTest {
protected:
    // Makes a real table so that the export can read fields by itself. Of the five fields only
    // NAZWA is to appear in the CSV file. The browse's single column plays no part in that choice:
    // the file follows the table's fields.
    EksportCsvTabela() {
        const std::string file = (data_.path() / "csv").string();
        // Describes a field as name, type, length and decimals, with the decimals fixed at 0.
        auto field = [](const char* name, const char* type, int len) {
            return Value(makeArray({Value(name), Value(type), Value(len), Value(0)}));
        };
        callFunction("DbCreate", Value(file),
                     Value(makeArray({field("ID", "N", 6), field("NAZWA", "C", 10), field("FIRMA_ID", "N", 6),
                                      field("WST_DATA", "D", 8), field("__TMP", "C", 2)})));
        // Opens the table in a new work area and not shared.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        // The second name contains a semicolon, a common CSV separator, which must come out inside
        // its quotes.
        for (const char* n : {"Alfa", "Be;ta"}) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(7));
            callFunction("FieldPut", Value(2), Value(n));
        }
        browse->Workspace = callFunction("Select");
        browse->area = true;
        browse->column("Nazwa");
        // The record pointer and the position kept by the browse are set to the same row, as they
        // are moved separately.
        callFunction("DbGoTo", Value(2));
        browse->pos = 2;
        // Selects an unused work area, so the export has to select the browse's own before it
        // reads any field.
        callFunction("DbSelectArea", Value(0));
    }
};

// The settings dialog answered with OK as it stands, with every text quoted,
// and with Anuluj.
TEST_F(EksportCsvTabela, TheTableFieldsWithoutBookkeepingGoThroughTheDelimitedTextWriter) {
    // Queues the clicks for the next idle moment. The settings dialog opens within exportTo, which
    // does not return until it is answered, so the clicks must be waiting beforehand. Tick and
    // button are copied because the block runs after this call has ended.
    auto answer = [&](std::string tick, std::string button) {
        gui.onIdle([this, tick, button] {
            const auto dialog = std::dynamic_pointer_cast<XbpDialog>(FocusManager::appWindow().asObject());
            ASSERT_TRUE(dialog);
            ASSERT_EQ(dialog->title, "Wybierz ustawienia");
            // An empty tick leaves the boxes as the dialog offers them.
            if (!tick.empty()) gui.click(gui.find(dialog, "PoleZaznaczenia", tick));
            gui.click(gui.find(dialog, "PrzyciskZIkona", button));
        });
    };
    answer("", "OK");
    exportTo(path("lista.csv"));
    // With nothing changed in the dialog the header row is written without quotes and the texts
    // with them.
    EXPECT_EQ(read(path("lista.csv")), "NAZWA\r\n\"Alfa\"\r\n\"Be;ta\"\r\n") << "values as the delimited-text writer gives them";
    EXPECT_EQ(callFunction("Select"), browse->Workspace) << "the browse's work area is left selected";

    answer("Wymuś kwalifikator pola"_cp, "OK");
    exportTo(path("cudzyslow.csv"));
    // Nine characters cover the header line: the name with its quotes is 7, the line end 2.
    // Forcing the qualifier shows in the header, as the texts had quotes already.
    EXPECT_EQ(read(path("cudzyslow.csv")).substr(0, 9), "\"NAZWA\"\r\n");

    answer("", "Anuluj");
    // Leaving the settings dialog comes after a file name was given, so here it must stop the
    // writing, still bring the browse back and say nothing.
    exportTo(path("anulowany.csv"));
    EXPECT_FALSE(std::filesystem::exists(path("anulowany.csv")));
    EXPECT_EQ(browse->pos, 2) << "back on its row";
    EXPECT_TRUE(boxes().empty());
}

// The settings dialog itself, answered as the user does: the header row left
// out and every text quoted, confirmed with F2.
TEST_F(EksportCsvTabela, TheSettingsDialogsAnswersShapeTheFile) {
    gui.onIdle([&] {
        const auto dialog = std::dynamic_pointer_cast<XbpDialog>(FocusManager::appWindow().asObject());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title, "Wybierz ustawienia");
        // The box starts ticked, as the file written with unchanged settings has its header, so
        // one click leaves the header out.
        gui.click(gui.find(dialog, "PoleZaznaczenia", "Plik posiada nagłówek"_cp));
        gui.click(gui.find(dialog, "PoleZaznaczenia", "Wymuś kwalifikator pola"_cp));
        gui.press(key::F2);
    });
    exportTo(path("ustawienia.csv"));
    EXPECT_EQ(read(path("ustawienia.csv")), "\"Alfa\"\r\n\"Be;ta\"\r\n");
    // The answers are kept in the public Opcje. Each fallback is the opposite of what is expected,
    // so a setting that was never stored fails the check instead of passing unnoticed.
    EXPECT_FALSE(get(Publics::get("Opcje"), "DsvHasHeader").toLogical(true));
    EXPECT_TRUE(get(Publics::get("Opcje"), "DsvForceQualifier").toLogical(false));
    EXPECT_EQ(browse->pos, 2) << "back on its row";
}

}  // namespace
}  // namespace kad

#include "browse/XbpCustomColumn.h"

namespace kad {
namespace {

TEST_F(EksportTest, TheTableBrowsesHeadingMenuExportsTheBrowseOfARecordListAndLeavesItOnItsRow) {
    main();
    ListaKontrahentow::tabela = table({"Beta", "Alfa"}, "menu");
    auto w = list("Kontrahenci");
    w->show();
    // Selects the list's own work area so that goTo moves its record pointer and not that of
    // another table.
    callFunction("DbSelectArea", w->WorkSpace);
    goTo(2);
    auto column = std::dynamic_pointer_cast<XbpCustomColumn>(send(w->Przegladarka, "getColumn", Value(1)).asObject());
    ASSERT_TRUE(column);
    // Menu and save dialog are both answered ahead, because the right click runs through the menu,
    // the dialog and the export before it returns.
    gui.answerMenu(16);
    gui.answerFileDialog(AnsiPath::fromAnsi(path("menu.txt")));
    gui.rightClick(column->Heading, Point{1, 1});
    EXPECT_EQ(read(path("menu.txt")), "Nazwa\tId\r\nBeta                \t101\r\nAlfa                \t102\r\n")
        << "the browse's rows in its order, texts with their blanks";
    // Selected again before asking for the record number, so the check does not depend on which
    // area the export has left current.
    callFunction("DbSelectArea", w->WorkSpace);
    EXPECT_EQ(recNo(), 2) << "back on its row";
    ASSERT_EQ(gui.script().fileDialogs().size(), 1u);
    EXPECT_EQ(gui.script().fileDialogs()[0].filters.size(), 4u) << "a table browse has a work area: CSV offered";
}

}  // namespace
}  // namespace kad

namespace kad {
namespace {

TEST_F(EksportTest, ACellThatRaisesStillLeavesTheBrowsePagedOnItsRowAndTheOldFileWhole) {
    threeRows();
    // Swaps the block of the only column for one that raises, so the error comes in the middle of
    // the walk, when paging is already off.
    auto k = std::dynamic_pointer_cast<KolumnaEksportu>(browse->cols[0].asObject());
    k->dataLink = Value(makeBlock([](Args&) -> Value { raiseError(EG_ARG, "zla wartosc"); }));
    {
        // The inner braces close the stream, so the old content is on the disk before the export
        // begins.
        std::ofstream old(path("stary.txt"), std::ios::binary);
        old << "stary";
    }
    // Catches the raised error and hands it back, which lets the test go on and look at the state
    // left behind.
    const auto failure = guarded([&] { exportTo(path("stary.txt")); });
    EXPECT_TRUE(failure.has_value());
    EXPECT_EQ(read(path("stary.txt")), "stary") << "nothing written before the walk is done";
    EXPECT_TRUE(browse->paging);
    EXPECT_EQ(browse->pos, 2);
    // The jump back to the row is still the last call, so the way back runs after an error just as
    // after a finished export.
    EXPECT_EQ(browse->calls.back(), "idzDo");
}

}  // namespace
}  // namespace kad
