// The whole import as the user meets it: the settings dialog and the load's
// one retry, the mapping dialog, the preview "Podgląd importowanych danych"
// (its rows, columns and headings, its three ways out) and the write step
// after its OK. The drop-down lists are the real fields; the preview's browse
// and the wait window are stand-ins; the pictures of both
// dialogs go to KAD_SNAPSHOT_DIR when it is set.

#include <gtest/gtest.h>

#include <cstdlib>

#include "formats/DsvFile.h"
#include "formats/DsvImport.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"
#include "tests/formats/ImportStandIns.h"
#include "arraybrowse/Przegladarka.h"
#include "platform/runtime/ScopedClass.h"
#include "windows/OknoModalne.h"
#include "platform/gui/Keys.h"

namespace kad::formatstest {
namespace {

using importtest::OknoOczekiwania;
using importtest::lists;
using importtest::Przegladarka;


// The members are public because the closing test's lambdas reach them through an ImportRun
// reference, which protected access would not allow from a derived test class. Each dialog of an
// import needs its own queued idle step, in the order the dialogs appear, before import is called.
class ImportRun : public FormatsTest {
public:
    // The order matters: toWorkspace reads the structure of the open table, and addStructDefaults
    // builds one default entry per field from that structure.
    void SetUp() override {
        FormatsTest::SetUp();
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        fs::create_directories(path("Kadmor/Ustawienia"));
        const std::string table = path("towary.dbf").string();
        callFunction("DbCreate", table,
                     makeArray({field("KOD", "C", 6), field("NAZWA", "C", 20), field("CENA", "N", 10, 2),
                                field("UWAGI", "C", 60)}));
        // Area 0 means the next free area; DbUseArea is told not to open a new one and so uses the
        // area selected here.
        callFunction("DbSelectArea", 0);
        area_ = static_cast<int>(callFunction("DbUseArea", false, Value(), table, Value(), true).asNumber());
        imp_ = std::make_shared<DsvImport>();
        imp_->init();
        imp_->toWorkspace(Value(area_));
        imp_->toTable("TOWARY");
        imp_->addStructDefaults();
        separator(";");
    }
    // Puts back what a test may have changed for the whole process: the text metrics, the open
    // areas, the selected area and the public directory.
    void TearDown() override {
        Screen::setTextMetrics(metrics_);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::set("KatalogKadmoria", Value());
        FormatsTest::TearDown();
    }
    static Value field(const char* name, const char* type, int len, int dec = 0) {
        return Value(makeArray({Value(name), Value(type), Value(len), Value(dec)}));
    }
    // What the settings dialog proposes (and OK keeps).
    static void separator(const char* sep) { set(Publics::get("Opcje"), "DsvSeparator", Value(sep)); }

    // The title of the topmost dialog on the desktop.
    static std::string title() {
        // Empty when no dialog is visible, so a title comparison fails instead of reading through
        // a null window.
        const auto w = window();
        return w ? get(Value(w), "title").toText() : std::string();
    }
    // Takes the last visible dialog among the desktop's children, relying on later children lying
    // on top; hidden dialogs are passed over.
    static std::shared_ptr<XbpWindow> window() {
        std::shared_ptr<XbpWindow> top;
        for (const auto& child : Desktop::instance()->children())
            if (auto w = std::dynamic_pointer_cast<XbpDialog>(child); w && w->isVisible()) top = w;
        return top;
    }
    void click(const char* caption) { gui.click(gui.find(window(), "PrzyciskZIkona", caption)); }
    // Answers the settings dialog with OK and the mapping dialog with its proposal.
    void settingsAndMapping() {
        // Only queues the two steps; they run once import opens the dialogs. A test that reaches
        // the preview has to queue a third.
        gui.onIdle([this] { gui.press(key::F2); });
        gui.onIdle([this] {
            ASSERT_EQ(title(), "Mapowanie danych");
            click("OK");
        });
    }
    void snapshot(const char* name) {
        const char* dir = std::getenv("KAD_SNAPSHOT_DIR");
        if (dir && *dir) render::snapshot(window(), fs::path(dir) / name);
    }
    // Reads one field from every record, first to last, as text without the padding of fixed-width
    // fields. It selects the area itself, so it does not depend on what the import left selected,
    // and it moves the record pointer.
    std::vector<std::string> stored(const char* name) {
        callFunction("DbSelectArea", area_);
        std::vector<std::string> out;
        for (callFunction("DbGoTop"); !callFunction("Eof").asLogical(); callFunction("DbSkip", 1))
            out.push_back(RTrim(Var2Char(callFunction("FieldGet", callFunction("FieldPos", name)))));
        return out;
    }

    GuiDriver gui;
    importtest::ImportStandIns standIns;
    // Taken when the fixture is built, before a test can install other metrics, so that TearDown
    // can restore them.
    std::shared_ptr<const TextMetrics> metrics_ = Screen::textMetrics();
    int area_ = 0;
    std::shared_ptr<DsvImport> imp_;
};

// By "," the header "Kod;Cena" is one cell and the row "A;1,5" is two, so the load fails. By ";"
// both have two, and the import goes straight on to the mapping dialog.
TEST_F(ImportRun, AFailedLoadWithACommaRetriesWithASemicolonAndNoDialog) {
    separator(",");
    std::vector<std::string> titles;
    gui.onIdle([&] {
        titles.push_back(title());
        gui.press(key::F2);  // "," splits the header and the row differently
    });
    gui.onIdle([&] {
        titles.push_back(title());
        ASSERT_EQ(lists().size(), 8u);  // two lists for each of the four fields
        EXPECT_EQ(lists()[1]->items().size(), 3u);  // "<Brak wartości>", Kod, Cena by ";"
        click("Anuluj");
    });
    EXPECT_FALSE(imp_->import(file("dane.csv", "Kod;Cena\nA;1,5\n")));
    EXPECT_EQ(titles, (std::vector<std::string>{"Wybierz ustawienia", "Mapowanie danych"}));
    // The retry succeeded, so the failure of the first load is not reported.
    EXPECT_TRUE(messages.empty());
}

// The header has two cells by ";" and the row four. There is no other separator to fall back on,
// so the settings come up a second time; when that load fails as well, the import gives up with a
// single message.
TEST_F(ImportRun, AFailedLoadWithASemicolonAsksForTheSettingsAgain) {
    int asked = 0;
    for (int i = 0; i < 2; ++i)
        gui.onIdle([&] {
            if (title() == "Wybierz ustawienia") ++asked;
            gui.press(key::F2);
        });
    EXPECT_FALSE(imp_->import(file("dane.csv", "Kod;Cena\nA;1;2;3\n")));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, DsvFile::columnCountError());  // the first load's reason
}

// A file with a header alone loads and can be mapped; the import stops only after the mapping
// dialog, before any preview. That is why two queued steps suffice.
TEST_F(ImportRun, AHeaderOnlyFileHasNoRowsToImport) {
    settingsAndMapping();
    EXPECT_FALSE(imp_->import(file("dane.csv", "KOD;NAZWA\n")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie odnaleziono wierszy do zaimportowania");
}

TEST_F(ImportRun, ThePreviewShowsTheConvertedRowsAndItsOkWritesThem) {
    Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());  // labels as wide as they are painted
    // The file has no UWAGI column, so the added candidate decides: the NAZWA column feeds two
    // fields, and elements 2 and 4 of each row below are equal.
    imp_->addDefault("UWAGI", makeArray({Value("nazwa")}), Value());
    // The file does have a CENA column, but the remembered expression takes precedence over it.
    // Its call to NieMa fails in every row.
    writeOs(path("Kadmor/Ustawienia/Mapowanie.ini"), "[TOWARY]\r\nCENA=&(\"Val(CENA) + NieMa()\")\r\n\r\n");
    // Stands in for the description lookup until the end of the test. It answers only for TOWARY
    // with no third argument, and the headings below depend on that.
    const ScopedFunction labels("XdlDescription", [](Args& a) {
        return Value(arg(a, 0).toText() == "TOWARY" && arg(a, 2).isNil() ? "Opis " + arg(a, 1).toText() : "");
    });
    gui.onIdle([this] { gui.press(key::F2); });
    gui.onIdle([this] {
        snapshot("import-mapowanie.png");
        click("OK");
    });
    gui.onIdle([this] {
        ASSERT_EQ(title(), "Podgląd importowanych danych"_cp);
        snapshot("import-podglad.png");
        const auto browse = importtest::lastBrowse();
        ASSERT_NE(browse, nullptr);
        // The column blocks reach the browse by this public name, as the source text of a block
        // shows further down. They can be evaluated only while the preview is open; the name is
        // empty again after import.
        EXPECT_EQ(Publics::get("oDsvImportPrzegladarka"), Value(browse));
        EXPECT_EQ(browse->nWiersze, Value(2));
        EXPECT_EQ(rows(browse->aArray.asArray()),
                  (Rows{{"A1", "Śruba"_cp, "NIL", "Śruba"_cp}, {"A2", "x", "NIL", "x"}}));  // a failing cell: NIL
        ASSERT_EQ(browse->columns.size(), 4u);
        std::vector<std::string> headings;
        std::vector<double> widths;
        for (const auto& c : browse->columns) {
            headings.push_back(c.heading);
            widths.push_back(c.width);
        }
        EXPECT_EQ(headings, (std::vector<std::string>{"Opis KOD", "Opis NAZWA", "Opis CENA", "Opis UWAGI"}));
        // Widths follow the field lengths 6, 20 and 10, but UWAGI with its 60 is held to 40.
        EXPECT_EQ(widths, (std::vector<double>{6, 20, 10, 40}));
        EXPECT_EQ(Eval(browse->columns[1].block), Value("Śruba"_cp));  // element 2 of the current row
        EXPECT_EQ(browse->columns[1].block.asBlock()->source(), "{||oDsvImportPrzegladarka:wiersz[2]}");
        EXPECT_EQ(browse->refreshed, 1);
        click("OK");
    });
    EXPECT_TRUE(imp_->import(file("dane.csv", ansi("KOD;NAZWA;CENA\nA1;Śruba;1,5\nA2;x;2\n"))));
    EXPECT_TRUE(Publics::get("oDsvImportPrzegladarka").isNil());
    // A failed cell does not hold back its row: both rows are written and counted, with CENA at
    // zero.
    EXPECT_EQ(imp_->count(), 2);
    EXPECT_EQ(stored("KOD"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(stored("UWAGI"), (std::vector<std::string>{"Śruba"_cp, "x"}));
    EXPECT_EQ(stored("CENA"), (std::vector<std::string>{"0.00", "0.00"}));  // Var2Char shows N(10,2)'s decimals
    EXPECT_EQ(OknoOczekiwania::opened(), 2);  // while the rows are built, and while writing
    EXPECT_EQ(OknoOczekiwania::closed(), 2);
    ASSERT_EQ(messages.size(), 1u);
    // The message counts two different things: rows that were not saved, none here, and saved rows
    // with a failed value, both of them.
    EXPECT_EQ(messages[0].text, "Nie zapisano wierszy: 0. Wiersze z błędami wartości: 2."_cp);
}

TEST_F(ImportRun, ThePreviewOverTheRealArrayBrowseShowsTwoHeadingLinesAndTheRows) {
    const ScopedClass real(kad::Przegladarka::staticClass());
    const ScopedFunction labels("XdlDescription", [](Args& a) {
        return Value(arg(a, 0).toText() == "TOWARY" && arg(a, 2).isNil() ? "Opis " + arg(a, 1).toText() : "");
    });
    gui.onIdle([this] { gui.press(key::F2); });
    gui.onIdle([this] { click("OK"); });
    gui.onIdle([this] {
        ASSERT_EQ(title(), "Podgląd importowanych danych"_cp);
        const Value browse = Publics::get("oDsvImportPrzegladarka");
        ASSERT_TRUE(browse.isObject());
        const auto real = std::dynamic_pointer_cast<kad::Przegladarka>(browse.asObject());
        ASSERT_TRUE(real) << "the real class";
        EXPECT_EQ(real->rows(), Value(2));
        // Three headings for a table of four fields: nothing in the file matches UWAGI, and a
        // field without a source gets no preview column.
        EXPECT_EQ(Var2Char(Value(real->aNaglowek)), "{Opis KOD, Opis NAZWA, Opis CENA}");
        const Value column = send(browse, "getColumn", Value(2));
        EXPECT_EQ(send(get(column, "Heading"), "currentSize").asArray()->get(2), Value(42)) << "two heading lines";
        EXPECT_EQ(Eval(get(column, "dataLink")), Value("Śruba"_cp));
        click("OK");
    });
    EXPECT_TRUE(imp_->import(file("dane.csv", ansi("KOD;NAZWA;CENA\nA1;Śruba;1,5\nA2;x;2\n"))));
    EXPECT_EQ(stored("KOD"), (std::vector<std::string>{"A1", "A2"}));
}

// Both possible sources for UWAGI are present, a column of the same name in the file and a fixed
// value in the defaults. The ignore entry outranks both, and its lower case does not matter.
TEST_F(ImportRun, AFieldLeftOutByALowerCaseNameIsNeverWrittenNotEvenWithAFixedValue) {
    imp_->addIgnore(Value("uwagi"));
    imp_->addDefault("UWAGI", makeArray(), Value("stała"_cp));
    gui.onIdle([this] { gui.press(key::F2); });
    gui.onIdle([this] {
        ASSERT_EQ(title(), "Mapowanie danych");
        EXPECT_EQ(lists().size(), 6u);  // rows for KOD, NAZWA and CENA only
        click("OK");
    });
    gui.onIdle([this] { click("OK"); });
    EXPECT_TRUE(imp_->import(file("dane.csv", "KOD;UWAGI\nA1;z pliku\n")));
    EXPECT_EQ(stored("KOD"), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(stored("UWAGI"), (std::vector<std::string>{""}));
}

TEST_F(ImportRun, ClosingThePreviewWithoutOkWritesNothing) {
    const struct {
        const char* way;
        std::function<void(ImportRun&)> close;
    } ways[] = {
        {"Anuluj", [](ImportRun& t) { t.click("Anuluj"); }},
        {"Esc", [](ImportRun& t) { t.gui.press(key::Esc); }},
        {"the title bar", [](ImportRun& t) { t.gui.closeWindow(window()); }},
    };
    // A marker value: the single row of the file would make the count 1 if the write step ran, so
    // 7 afterwards shows that it was not reached.
    imp_->nCount = 7;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // The same import object serves all three ways out, so each pass also shows that the one
        // before left it usable. Three steps are queued per pass, one for each dialog.
        settingsAndMapping();
        gui.onIdle([&] {
            ASSERT_EQ(title(), "Podgląd importowanych danych"_cp);
            w.close(*this);
        });
        EXPECT_FALSE(imp_->import(file("dane.csv", "KOD;NAZWA\nA1;x\n")));
        // The public name must be released on cancelling too, not only after OK.
        EXPECT_TRUE(Publics::get("oDsvImportPrzegladarka").isNil());
        EXPECT_EQ(imp_->count(), 7);
        EXPECT_TRUE(stored("KOD").empty());
    }
}

}  // namespace
}  // namespace kad::formatstest
