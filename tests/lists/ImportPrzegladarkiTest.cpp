// The browse import through the user's steps: the refusals before any dialog,
// the file dialog, the generic import set up for the dictionary table (target,
// ignored bookkeeping fields, ROK, defaults, key fields), the warning question
// and the clean-up whatever its answer. The generic import is the real one,
// its dialogs answered as the user does, over a delimited file in a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "lists/ImportPrzegladarki.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpDialog.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/AnsiPath.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

// Plays the browse to the import: it offers the work area to import into and counts the refreshes
// asked of it, nothing more.
class PrzegladarkaImportu : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PrzegladarkaImportu>("PrzegladarkaImportu", [](ClassBuilder<PrzegladarkaImportu>& c) {
            c.member("WorkSpace", &PrzegladarkaImportu::WorkSpace)
                .method("refreshAll", [](PrzegladarkaImportu& p, Args&) {
                    ++p.refreshed;
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PrzegladarkaImportu)
    Value WorkSpace;
    // The tests read how far an import got from this count: it stays 0 after a refusal or a
    // cancelled file dialog, and rises by one per import that got past choosing the file, whether
    // or not rows were written.
    int refreshed = 0;
};

// The SQL manager: the query of the selected area as the test sets it.
class MenedzerImportu : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<MenedzerImportu>("MenedzerImportu", [](ClassBuilder<MenedzerImportu>& c) {
            c.method("buildQuery", [](MenedzerImportu&, Args& a) {
                // Arguments count from 0, so this checks the second one. The answer is an array
                // whose first element is the query text, the second being left empty.
                EXPECT_EQ(arg(a, 1), Value("#"));
                return Value(makeArray({Value(query()), Value()}));
            });
        });
    }
    KAD_LATER_VIEW(MenedzerImportu)
    static std::string& query() {
        // A function-local static outlives a single test, so a query set earlier stays in force; a
        // test that depends on the query sets it before importing.
        static std::string q;
        return q;
    }
};

// Adjacent literals are joined before the suffix applies, so _cp converts the whole text and not
// just its last line. The tests compare it exactly, line breaks included.
const std::string kPytanie =
    "Importowanie danych do tabeli jest funkcją zaawansowaną.\r\n\r\n"
    "Podczas importowania nie jest uruchomiona żadna logika systemu, importowane dane mogą również nie "
    "zawierać referencji do zależnych danych.\r\n\r\n"
    "Importowanie danych może naruszyć więzy integralności bazy danych co może spowodować nieprawidłowe "
    "działanie programu, uszkodzenie danych lub brak możliwości uruchomienia programu.\r\n\r\n"
    "Czy jesteś pewien że chcesz kontynuować?"_cp;

// Each test opens a table with over(), queues the answers to the dialogs and then creates the
// import. The whole import runs inside that "new", so answers must be queued beforehand and
// results can be checked as soon as it returns. The dictionary and the publics are global, so the
// constructor sets them up and the destructor takes them down again.
class ImportTest : public ListsTest {
protected:
    ImportTest() {
        // Whatever dictionary was installed before goes first, so the three tables below are the
        // ones known to the import.
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "LI";
        // KONTR has no ROK while ROCZNA below has it. The files made by full() hold a ROK field
        // under either name, so it is the dictionary that decides whether ROK is offered.
        d->tables.push_back({"KONTR", false, false, {{"NAZWA", 'C', 20, 0, ""}, {"ID", 'N', 6, 0, ""}}, {}});
        d->tables.push_back({"ROCZNA", false, false, {{"NAZWA", 'C', 20, 0, ""}, {"ROK", 'N', 4, 0, ""}}, {}});
        d->tables.push_back({"SLOWNIK", false, false, {{"NAZWA", 'C', 20, 0, ""}, {"ID", 'N', 6, 0, ""}}, {}});
        DataDictionary::install(d);
        Publics::set("KatalogKorzenia", Value(data_.path().string() + "/"));
        browse = std::dynamic_pointer_cast<PrzegladarkaImportu>(
            send(ClassObject("PrzegladarkaImportu"), "new").asObject());
        manager = send(ClassObject("MenedzerImportu"), "new");
        Publics::set("oSqlManager", manager);
        set(Publics::get("Opcje"), "DsvSeparator", Value(";"));
        std::filesystem::create_directories(drive_.path() / "Kadmor" / "Ustawienia");
    }
    ~ImportTest() override {
        DataDictionary::uninstallAll();
        Publics::release("oSqlManager");
        Publics::release("KatalogKorzenia");
    }
    // The browse over that table file, opened in an area of its own.
    void over(const std::string& file) {
        // Opened in a new area and not shared, so a file must be closed elsewhere before it is
        // passed here.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        browse->WorkSpace = callFunction("Select");
        // Area 0 selects a free area, so the browse's table is no longer current when the import
        // starts; the import has to find it through WorkSpace.
        callFunction("DbSelectArea", Value(0));
    }
    // Without a file no answer is queued for the file dialog, which suits the imports that are
    // refused before it. To cancel the dialog, a test queues the empty answer itself.
    void importWith(std::optional<std::string> file, Value keys = {}) {
        if (file) gui.answerFileDialog(AnsiPath::fromAnsi(*file));
        send(ClassObject("ImportPrzegladarki"), "new", Value(browse), keys);
    }
    // A delimited file of that text in the data folder.
    std::string csv(const std::string& text) const {
        const std::string file = (data_.path() / "dane.csv").string();
        // Binary mode keeps the \r\n as written. The temporary stream closes at the end of this
        // statement, so the file is complete before its path is returned. A second call in the
        // same test replaces the first one's file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }
    // A table with the bookkeeping fields and ROK besides NAZWA and ID, its
    // records named so.
    std::string full(const std::string& name, const std::vector<std::string>& names) {
        const std::string file = (data_.path() / name).string();
        auto f = [](const char* n, const char* type, int len) {
            return Value(makeArray({Value(n), Value(type), Value(len), Value(0)}));
        };
        callFunction("DbCreate", Value(file),
                     Value(makeArray({f("NAZWA", "C", 20), f("ID", "N", 6), f("FIRMA_ID", "N", 6),
                                      f("WST_UZYTK", "C", 10), f("WST_DATA", "D", 8), f("ZMI_UZYTK", "C", 10),
                                      f("ZMI_DATA", "D", 8), f("ROK", "N", 4)})));
        // Opened only to fill in the names. FieldPut writes field 1, NAZWA, and the other fields
        // stay blank, which is why they can later show whether the import wrote to them.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (const auto& n : names) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(n));
        }
        // The area must be closed here, since over() opens the same file again for exclusive use.
        callFunction("DbCloseArea");
        return file;
    }
    // The visible dialog of that title, the last made.
    static std::shared_ptr<XbpDialog> dialogTitled(const std::string& title) {
        std::shared_ptr<XbpDialog> found;
        for (const auto& child : Desktop::instance()->children())
            if (auto d = std::dynamic_pointer_cast<XbpDialog>(child); d && d->isVisible() && d->title == title)
                found = d;
        return found;
    }
    // The import's three dialogs answered as they stand: the settings with F2,
    // the mapping's proposal and the preview with OK. `offered` gets the
    // mapping's fields (two drop-down lists for each).
    void answerDialogs(std::size_t* offered = nullptr) {
        // Queued in the order the import shows its dialogs. A failed ASSERT leaves only its own
        // callback, so the test body goes on and its later checks can fail as well.
        gui.onIdle([this] {
            const auto d = dialogTitled("Wybierz ustawienia");
            ASSERT_TRUE(d) << "the settings";
            gui.press(key::F2);
        });
        // The pointer is captured by value and written during the import, so the caller's variable
        // must live until importWith() returns.
        gui.onIdle([this, offered] {
            const auto d = dialogTitled("Mapowanie danych");
            ASSERT_TRUE(d) << "the mapping";
            // Four lists, for example, mean two fields offered.
            if (offered) *offered = XbpFind(Value(std::static_pointer_cast<Object>(d)), Value("PoleZwijane"))->size() / 2;
            gui.click(gui.find(d, "PrzyciskZIkona", "OK"));
        });
        gui.onIdle([this] {
            const auto d = dialogTitled("Podgląd importowanych danych"_cp);
            ASSERT_TRUE(d) << "the preview";
            gui.click(gui.find(d, "PrzyciskZIkona", "OK"));
        });
    }
    // A field of record n of the area.
    static Value fieldOf(const Value& area, int n, const char* field) {
        // The selected area is put back at the end, so a check does not disturb the next one. The
        // record pointer of the area read is not: it stays on record n.
        const Value before = callFunction("Select");
        callFunction("DbSelectArea", area);
        callFunction("DbGoTo", Value(n));
        const Value v = callFunction("FieldGet", callFunction("FieldPos", Value(field)));
        callFunction("DbSelectArea", before);
        return v;
    }
    // Texts of the message boxes since the test began, oldest first. They add up over several
    // imports, so a test with more than one looks at the last.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    // LastRec counts the records physically in the table, so an appended row shows as one more and
    // an overwritten one leaves the number as it was.
    static double records(const Value& area) {
        const Value before = callFunction("Select");
        callFunction("DbSelectArea", area);
        const double n = callFunction("LastRec").toNumber(0);
        callFunction("DbSelectArea", before);
        return n;
    }

    // Declared before the objects made from them: members are destroyed in reverse order, so the
    // browse and the manager go before their classes do.
    ScopedClass browse_{PrzegladarkaImportu::later()};
    ScopedClass manager_{MenedzerImportu::later()};
    std::shared_ptr<PrzegladarkaImportu> browse;
    Value manager;
    // The tables the import asked the descriptions of its fields for.
    std::set<std::string> described;
    // Replaces the description lookup: it notes the table asked for and gives the second argument
    // back as the description. It stands after the set it writes to, so the set is there for as
    // long as the function is.
    ScopedFunction descriptions_{"XdlDescription", [this](Args& a) {
                                     described.insert(arg(a, 0).toText());
                                     return Value(arg(a, 1).toText());
                                 }};
};

// The key array names ID too, though ID is not offered for mapping. Alfa is still matched by NAZWA
// alone, so one record and two rows end as two records.
TEST_F(ImportTest, ADictionaryTableIsSetUpWithoutTheBookkeepingFieldsAndImportedOnYes) {
    over(full("kontr.dbf", {"Alfa"}));
    gui.answerMessageBox(6);
    std::size_t offered = 0;
    answerDialogs(&offered);
    // The left-out columns carry values on purpose: had they been mapped, the new record would
    // show 8, 3, "ja" and 2024 where the checks below expect zeros and blanks.
    importWith(csv("NAZWA;ID;FIRMA_ID;WST_UZYTK;ROK\r\nAlfa;7;3;ja;2024\r\nNowy;8;3;ja;2024\r\n"),
               Value(makeArray({Value("NAZWA"), Value("ID")})));
    const auto dialogs = gui.script().fileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Importuj zawartość tabeli z pliku..."_cp);
    EXPECT_FALSE(dialogs[0].save);
    using F = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(dialogs[0].filters,
              (F{{"Plik importu danych wszystkich dostępnych formatach (*.csv, *.txt)"_cp, "*.csv;*.txt"},
                 {"Plik importu danych formatu CSV (*.csv)", "*.csv"},
                 {"Plik tekstowy rozdzielony znakami (*.txt)", "*.txt"},
                 {"Wszystkie pliki (*.*)", "*.*"}}));
    EXPECT_EQ(offered, 1u) << "NAZWA only: ID, the bookkeeping fields and ROK are left out";
    EXPECT_EQ(described, std::set<std::string>{"KONTR"}) << "the lower-case .dbf name is looked up without its ending";
    EXPECT_EQ(records(browse->WorkSpace), 2) << "Alfa found by its name and written over, Nowy added";
    EXPECT_EQ(fieldOf(browse->WorkSpace, 2, "NAZWA").toText().substr(0, 4), "Nowy")
        << "a table file is imported into the browse's area";
    for (const char* left : {"ID", "FIRMA_ID", "ROK"}) EXPECT_EQ(fieldOf(browse->WorkSpace, 2, left).toNumber(-1), 0) << left;
    EXPECT_EQ(fieldOf(browse->WorkSpace, 2, "WST_UZYTK").toText().find_first_not_of(' '), std::string::npos);
    // Stops the test here if no box was shown, since the next line takes the first element. The
    // question has to be the first box; others may follow it.
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes()[0], kPytanie);
    EXPECT_EQ(browse->refreshed, 1);
}

// The key is passed as plain text, not as an array, so no matching takes place: the Alfa in the
// file becomes a second record beside the one already there.
TEST_F(ImportTest, RokIsOfferedOnlyWhenTheDictionaryHasItAndNoStopsBeforeTheImportButRefreshes) {
    over(full("ROCZNA", {"Alfa"}));
    gui.answerMessageBox(6);
    std::size_t offered = 0;
    answerDialogs(&offered);
    const std::string file = csv("NAZWA;ROK;ZMI_UZYTK\r\nAlfa;2024;ja\r\n");
    importWith(file, Value("NAZWA"));
    EXPECT_EQ(offered, 2u) << "NAZWA and ROK";
    EXPECT_EQ(records(browse->WorkSpace), 2) << "key fields only from an array: Alfa added again";
    EXPECT_EQ(fieldOf(browse->WorkSpace, 2, "ROK").toNumber(-1), 2024);
    EXPECT_EQ(fieldOf(browse->WorkSpace, 2, "ZMI_UZYTK").toText().find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(browse->refreshed, 1);

    // No dialog answers are queued this time: the no ends the import before its settings open. The
    // refresh still comes, taking the count from 1 to 2.
    gui.answerMessageBox(7);
    importWith(file, Value("NAZWA"));
    EXPECT_EQ(records(browse->WorkSpace), 2) << "no: nothing imported";
    EXPECT_EQ(browse->refreshed, 2);
}

TEST_F(ImportTest, UnknownTablesAndSqlQueriesOfMoreThanATableAreRefusedBeforeAnyDialog) {
    // The name tymczas is not among the dictionary's three tables, which is what gets it refused.
    over(table({"Alfa"}, "tymczas"));
    gui.answerMessageBox(0);
    importWith(std::nullopt);
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Do tej tabeli nie można zaimportować danych (nieznana lub tymczasowa tabela)."_cp});

    // The name the area was opened under holds "SELECT ", as a query's does.
    std::filesystem::create_directories(data_.path() / "SELECT q");
    over(table({"Alfa"}, "SELECT q/kontr"));
    // Three ways to be more than a whole known table: a condition after the table, a list of
    // columns instead of the star, and a table the dictionary does not have.
    for (const char* query : {"SELECT * FROM #KONTR# WHERE ID = 1", "SELECT NAZWA FROM KONTR", "SELECT * FROM NIEMA"}) {
        SCOPED_TRACE(query);
        MenedzerImportu::query() = query;
        gui.answerMessageBox(0);
        importWith(std::nullopt);
        // The refusals of the earlier rounds are still in the list, so only the last text belongs
        // to this query.
        EXPECT_EQ(boxes().back(), "Do tej tabeli nie można zaimportować danych (wyrażenie SQL)."_cp);
    }
    EXPECT_TRUE(gui.script().fileDialogs().empty());
    EXPECT_EQ(records(browse->WorkSpace), 1);
    // A refusal comes before there is anything to clean up, so the browse is not refreshed, unlike
    // after a no to the question.
    EXPECT_EQ(browse->refreshed, 0);
}

TEST_F(ImportTest, ACancelledFileDialogDoesNothingFurther) {
    over(table({"Alfa"}, "kontr"));
    // Here the empty value is the answer itself, a cancelled dialog. importWith() would take it as
    // no answer to queue, so the import is created directly below.
    gui.answerFileDialog(std::nullopt);
    send(ClassObject("ImportPrzegladarki"), "new", Value(browse), Value());
    EXPECT_EQ(gui.script().fileDialogs().size(), 1u);
    EXPECT_EQ(records(browse->WorkSpace), 1);
    EXPECT_TRUE(boxes().empty()) << "no question";
    EXPECT_EQ(browse->refreshed, 0);
}

TEST_F(ImportTest, AnSqlQueryOfATableWritesIntoThatTableOpenedApartAndClosedAfterwards) {
    std::filesystem::create_directories(data_.path() / "Tabele");
    const XdlTableDef slownik = xdlTable("SLOWNIK");
    // The target starts empty, so the single record found at the end can only be the imported row.
    xdlCreateTable(slownik, dictionaryTablePath("SLOWNIK"));
    std::filesystem::create_directories(data_.path() / "SELECT q");
    over(table({"Alfa"}, "SELECT q/kontr"));
    // The star and a lone table name between the # signs are accepted, where the same form with a
    // WHERE is refused.
    MenedzerImportu::query() = "SELECT * FROM #SLOWNIK#";
    gui.answerMessageBox(6);
    answerDialogs();
    importWith(csv("NAZWA\r\nNowy\r\n"));
    EXPECT_EQ(described, std::set<std::string>{"SLOWNIK"});
    EXPECT_EQ(records(browse->WorkSpace), 1) << "the browse's own area is not written";

    // Open again: the row went into the dictionary table.
    ASSERT_GE(OtworzZbior(Value("SLOWNIK"), Value(), Value(), Value()), 0);
    // OtworzZbior leaves the opened table selected, so its records are read without naming an
    // area.
    EXPECT_EQ(callFunction("LastRec"), Value(1));
    EXPECT_EQ(callFunction("FieldGet", Value(1)).toText().substr(0, 4), "Nowy");
    ZamknijZbior(true);
    EXPECT_EQ(browse->refreshed, 1);
}

// The file is chosen first and the table opened after it, so a file answer is needed but no dialog
// answers are. Comparing the whole list of boxes also shows that the warning question was never
// asked.
TEST_F(ImportTest, AnSqlTargetThatCannotBeOpenedStopsBeforeAnyRowAndCleansUp) {
    std::filesystem::create_directories(data_.path() / "SELECT q");
    over(table({"Alfa"}, "SELECT q/kontr"));
    MenedzerImportu::query() = "SELECT * FROM #SLOWNIK#";  // no table file made
    gui.answerMessageBox(0);
    importWith(csv("NAZWA\r\nNowy\r\n"));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Nie można otworzyć tabeli \"SLOWNIK\"."_cp});
    EXPECT_TRUE(described.empty()) << "no mapping";
    EXPECT_EQ(records(browse->WorkSpace), 1);
    // Past the file dialog even a failed opening ends with the refresh.
    EXPECT_EQ(browse->refreshed, 1);
}

}  // namespace
}  // namespace kad

#include "browse/XbpCustomColumn.h"

namespace kad {
namespace {

TEST_F(ImportTest, TheTableBrowsesHeadingMenuImportsIntoARecordListsTable) {
    main();
    // Set before the list is made, so that the window opens on this table. Its name, kontr, is one
    // the fixture's dictionary knows, so the import accepts it.
    ListaKontrahentow::tabela = table({"Alfa"}, "kontr");
    auto w = list("Kontrahenci");
    w->show();
    auto column = std::dynamic_pointer_cast<XbpCustomColumn>(send(w->Przegladarka, "getColumn", Value(1)).asObject());
    ASSERT_TRUE(column);
    // The answers for the menu, the file, the question and the three dialogs are queued before the
    // click, because the click returns only when the import is over.
    gui.answerMenu(17);
    gui.answerFileDialog(AnsiPath::fromAnsi(csv("NAZWA\r\nNowy\r\n")));
    gui.answerMessageBox(6);
    answerDialogs();
    gui.rightClick(column->Heading, Point{1, 1});
    EXPECT_EQ(records(get(w->Przegladarka, "WorkSpace")), 2) << "the row went into the browse's table";
    EXPECT_EQ(fieldOf(get(w->Przegladarka, "WorkSpace"), 2, "NAZWA").toText().substr(0, 4), "Nowy");
}

}  // namespace
}  // namespace kad
