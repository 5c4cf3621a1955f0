// The browse import through the user's steps: the refusals before any dialog,
// the file dialog, the generic import set up for the dictionary table (target,
// ignored bookkeeping fields, ROK, defaults, key fields), the warning question
// and the clean-up whatever its answer. The generic import stands in here as a
// recorder that writes one row into the area it was given.
#include <gtest/gtest.h>

#include <filesystem>

#include "lists/ImportPrzegladarki.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/AnsiPath.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

struct Zapis {
    std::vector<std::string> calls;
    double area = 0;
    std::string areaName;
    static Zapis& now() {
        static Zapis z;
        return z;
    }
};

class ImportZapisujacy : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<ImportZapisujacy>("DsvImport", [](ClassBuilder<ImportZapisujacy>& c) {
            auto log = [](const char* name) {
                return [name](ImportZapisujacy&, Args& a) {
                    std::string call = name;
                    for (const Value& v : a) call += " " + v.toText();
                    Zapis::now().calls.push_back(call);
                    return Value();
                };
            };
            c.method("toWorkspace",
                     [](ImportZapisujacy&, Args& a) {
                         Zapis::now().calls.push_back("toWorkspace");
                         Zapis::now().area = arg(a, 0).toNumber(0);
                         Zapis::now().areaName = callFunction("DbInfo", Value(1)).toText();
                         return Value();
                     })
                .method("toTable", log("toTable"))
                .method("addIgnore", log("addIgnore"))
                .method("addStructDefaults", log("addStructDefaults"))
                .method("overwriteOnSame", log("overwriteOnSame"))
                .method("import", [](ImportZapisujacy&, Args& a) {
                    Zapis::now().calls.push_back("import " + arg(a, 0).toText());
                    callFunction("DbAppend");
                    callFunction("FieldPut", Value(1), Value("Nowy"));
                    return Value(true);
                });
        });
    }
    KAD_LATER_VIEW(ImportZapisujacy)
};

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
    int refreshed = 0;
};

// The SQL manager: the query of the selected area as the test sets it.
class MenedzerImportu : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<MenedzerImportu>("MenedzerImportu", [](ClassBuilder<MenedzerImportu>& c) {
            c.method("buildQuery", [](MenedzerImportu&, Args& a) {
                EXPECT_EQ(arg(a, 1), Value("#"));
                return Value(makeArray({Value(query()), Value()}));
            });
        });
    }
    KAD_LATER_VIEW(MenedzerImportu)
    static std::string& query() {
        static std::string q;
        return q;
    }
};

const std::string kPytanie =
    "Importowanie danych do tabeli jest funkcją zaawansowaną.\r\n\r\n"
    "Podczas importowania nie jest uruchomiona żadna logika systemu, importowane dane mogą również nie "
    "zawierać referencji do zależnych danych.\r\n\r\n"
    "Importowanie danych może naruszyć więzy integralności bazy danych co może spowodować nieprawidłowe "
    "działanie programu, uszkodzenie danych lub brak możliwości uruchomienia programu.\r\n\r\n"
    "Czy jesteś pewien że chcesz kontynuować?"_cp;

class ImportTest : public ListsTest {
protected:
    ImportTest() {
        Zapis::now() = Zapis{};
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "LI";
        d->tables.push_back({"KONTR", false, false, {{"NAZWA", 'C', 20, 0, ""}, {"ID", 'N', 6, 0, ""}}, {}});
        d->tables.push_back({"ROCZNA", false, false, {{"NAZWA", 'C', 20, 0, ""}, {"ROK", 'N', 4, 0, ""}}, {}});
        d->tables.push_back({"SLOWNIK", false, false, {{"NAZWA", 'C', 20, 0, ""}, {"ID", 'N', 6, 0, ""}}, {}});
        DataDictionary::install(d);
        Publics::set("KatalogKorzenia", Value(data_.path().string() + "/"));
        browse = std::dynamic_pointer_cast<PrzegladarkaImportu>(
            send(ClassObject("PrzegladarkaImportu"), "new").asObject());
        manager = send(ClassObject("MenedzerImportu"), "new");
        Publics::set("oSqlManager", manager);
    }
    ~ImportTest() override {
        DataDictionary::uninstallAll();
        Publics::release("oSqlManager");
        Publics::release("KatalogKorzenia");
    }
    // The browse over that table file, opened in an area of its own.
    void over(const std::string& file) {
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        browse->WorkSpace = callFunction("Select");
        callFunction("DbSelectArea", Value(0));
    }
    void importWith(std::optional<std::string> file, Value keys = {}) {
        if (file) gui.answerFileDialog(AnsiPath::fromAnsi(*file));
        send(ClassObject("ImportPrzegladarki"), "new", Value(browse), keys);
    }
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(Zapis::now().calls.begin(), Zapis::now().calls.end(), call));
    }
    static double records(const Value& area) {
        const Value before = callFunction("Select");
        callFunction("DbSelectArea", area);
        const double n = callFunction("LastRec").toNumber(0);
        callFunction("DbSelectArea", before);
        return n;
    }

    ScopedClass import_{ImportZapisujacy::later()};
    ScopedClass browse_{PrzegladarkaImportu::later()};
    ScopedClass manager_{MenedzerImportu::later()};
    std::shared_ptr<PrzegladarkaImportu> browse;
    Value manager;
};

TEST_F(ImportTest, ADictionaryTableIsSetUpWithoutTheBookkeepingFieldsAndImportedOnYes) {
    over(table({"Alfa"}, "kontr.dbf"));
    gui.answerMessageBox(6);
    importWith("dane.csv", Value(makeArray({Value("NAZWA"), Value("ID")})));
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
    EXPECT_EQ(Zapis::now().calls,
              (std::vector<std::string>{"toWorkspace", "toTable KONTR", "addIgnore ID", "addIgnore FIRMA_ID",
                                        "addIgnore WST_UZYTK", "addIgnore WST_DATA", "addIgnore ZMI_UZYTK",
                                        "addIgnore ZMI_DATA", "addIgnore ROK", "addStructDefaults",
                                        "overwriteOnSame NAZWA", "overwriteOnSame ID", "import dane.csv"}))
        << "the lower-case .dbf name is looked up without its ending";
    EXPECT_EQ(Value(Zapis::now().area), browse->WorkSpace) << "a table file is imported into the browse's area";
    EXPECT_EQ(boxes(), std::vector<std::string>{kPytanie});
    EXPECT_EQ(browse->refreshed, 1);
}

TEST_F(ImportTest, RokIsOfferedOnlyWhenTheDictionaryHasItAndNoStopsBeforeTheImportButRefreshes) {
    over(table({"Alfa"}, "ROCZNA"));
    gui.answerMessageBox(7);
    importWith("dane.csv", Value("NAZWA"));
    EXPECT_EQ(count("addIgnore ROK"), 0);
    EXPECT_EQ(count("addIgnore ZMI_DATA"), 1);
    EXPECT_EQ(count("overwriteOnSame NAZWA"), 0) << "key fields only from an array";
    EXPECT_EQ(count("import dane.csv"), 0);
    EXPECT_EQ(browse->refreshed, 1);
}

TEST_F(ImportTest, UnknownTablesAndSqlQueriesOfMoreThanATableAreRefusedBeforeAnyDialog) {
    over(table({"Alfa"}, "tymczas"));
    gui.answerMessageBox(0);
    importWith(std::nullopt);
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Do tej tabeli nie można zaimportować danych (nieznana lub tymczasowa tabela)."_cp});

    // The name the area was opened under holds "SELECT ", as a query's does.
    std::filesystem::create_directories(data_.path() / "SELECT q");
    over(table({"Alfa"}, "SELECT q/kontr"));
    for (const char* query : {"SELECT * FROM #KONTR# WHERE ID = 1", "SELECT NAZWA FROM KONTR", "SELECT * FROM NIEMA"}) {
        SCOPED_TRACE(query);
        MenedzerImportu::query() = query;
        gui.answerMessageBox(0);
        importWith(std::nullopt);
        EXPECT_EQ(boxes().back(), "Do tej tabeli nie można zaimportować danych (wyrażenie SQL)."_cp);
    }
    EXPECT_TRUE(gui.script().fileDialogs().empty());
    EXPECT_TRUE(Zapis::now().calls.empty());
    EXPECT_EQ(browse->refreshed, 0);
}

TEST_F(ImportTest, ACancelledFileDialogDoesNothingFurther) {
    over(table({"Alfa"}, "kontr"));
    gui.answerFileDialog(std::nullopt);
    send(ClassObject("ImportPrzegladarki"), "new", Value(browse), Value());
    EXPECT_EQ(gui.script().fileDialogs().size(), 1u);
    EXPECT_TRUE(Zapis::now().calls.empty());
    EXPECT_TRUE(boxes().empty()) << "no question";
    EXPECT_EQ(browse->refreshed, 0);
}

TEST_F(ImportTest, AnSqlQueryOfATableWritesIntoThatTableOpenedApartAndClosedAfterwards) {
    std::filesystem::create_directories(data_.path() / "Tabele");
    const XdlTableDef slownik = xdlTable("SLOWNIK");
    xdlCreateTable(slownik, dictionaryTablePath("SLOWNIK"));
    std::filesystem::create_directories(data_.path() / "SELECT q");
    over(table({"Alfa"}, "SELECT q/kontr"));
    MenedzerImportu::query() = "SELECT * FROM #SLOWNIK#";
    gui.answerMessageBox(6);
    importWith("dane.csv");
    ASSERT_EQ(count("import dane.csv"), 1);
    EXPECT_NE(Value(Zapis::now().area), browse->WorkSpace);
    EXPECT_NE(Zapis::now().areaName.find("SLOWNIK"), std::string::npos) << Zapis::now().areaName;
    EXPECT_EQ(records(browse->WorkSpace), 1) << "the browse's own area is not written";
    EXPECT_EQ(count("toTable SLOWNIK"), 1);

    // Open again: the row went into the dictionary table.
    ASSERT_GE(OtworzZbior(Value("SLOWNIK"), Value(), Value(), Value()), 0);
    EXPECT_EQ(callFunction("LastRec"), Value(1));
    ZamknijZbior(true);
    EXPECT_EQ(browse->refreshed, 1);
}

TEST_F(ImportTest, AnSqlTargetThatCannotBeOpenedStopsBeforeAnyRowAndCleansUp) {
    std::filesystem::create_directories(data_.path() / "SELECT q");
    over(table({"Alfa"}, "SELECT q/kontr"));
    MenedzerImportu::query() = "SELECT * FROM #SLOWNIK#";  // no table file made
    gui.answerMessageBox(0);
    importWith("dane.csv");
    EXPECT_EQ(boxes(), std::vector<std::string>{"Nie można otworzyć tabeli \"SLOWNIK\"."_cp});
    EXPECT_TRUE(Zapis::now().calls.empty());
    EXPECT_EQ(records(browse->WorkSpace), 1);
    EXPECT_EQ(browse->refreshed, 1);
}

}  // namespace
}  // namespace kad

#include "browse/XbpCustomColumn.h"

namespace kad {
namespace {

TEST_F(ImportTest, TheTableBrowsesHeadingMenuImportsIntoARecordListsTable) {
    main();
    ListaKontrahentow::tabela = table({"Alfa"}, "kontr");
    auto w = list("Kontrahenci");
    w->show();
    auto column = std::dynamic_pointer_cast<XbpCustomColumn>(send(w->Przegladarka, "getColumn", Value(1)).asObject());
    ASSERT_TRUE(column);
    gui.answerMenu(17);
    gui.answerFileDialog(AnsiPath::fromAnsi("dane.csv"));
    gui.answerMessageBox(6);
    gui.rightClick(column->Heading, Point{1, 1});
    EXPECT_EQ(count("import dane.csv"), 1);
    EXPECT_EQ(Value(Zapis::now().area), get(w->Przegladarka, "WorkSpace"));
    EXPECT_EQ(records(Value(Zapis::now().area)), 2) << "the row went into the browse's table";
}

}  // namespace
}  // namespace kad
