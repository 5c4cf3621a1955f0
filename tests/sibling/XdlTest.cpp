// The data dictionary functions over the test dictionary.
#include "platform/runtime/Block.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "tests/sibling/SqlFixture.h"

namespace kad::sqltest {
namespace {

// Calls the dictionary functions by name and checks their answers for names that are there and
// names that are not: a miss gives false, empty text or nil and raises no error. The fixture
// supplies the selected dictionary. Installing a further one leaves that selection alone, XdlWith
// switches for the length of one block, and dictionaryTablePath finds a table of an installed
// dictionary without any switch.
TEST_F(SqlTest, DictionaryFunctionsAnswerFromTheSelectedDictionary) {
    EXPECT_TRUE(call("XdlIsSingleTable", "klient").asLogical());
    EXPECT_FALSE(call("XdlIsSingleTable", "FAKTURY").asLogical());
    EXPECT_EQ(call("XdlIndex", "KLIENT", 1).asText(), "NAZWA");
    // Indexes count from 1, and a number past the last one answers empty text.
    EXPECT_EQ(call("XdlIndex", "KLIENT", 2).asText(), "");
    EXPECT_EQ(call("XdlDescription", "KLIENT", "nazwa").asText(), "Nazwa klienta");
    EXPECT_EQ(call("XdlDescription", "KLIENT", "ILOSC").asText(), "");
    EXPECT_TRUE(call("XdlExistsColumn", "KLIENT", "OPIS").asLogical());
    EXPECT_FALSE(call("XdlExistsColumn", "KLIENT", "BRAK").asLogical());
    EXPECT_EQ(get(call("XdlTable", "KLIENT", true), "name").asText(), "KLIENT");
    EXPECT_TRUE(call("XdlTable", "BRAK", true).isNil());
    EXPECT_EQ(send(ClassObject("SqlManager"), "allTables").asArray()->size(), 2u);
}

TEST_F(SqlTest, XdlIsSqlTableFollowsTheManager) {
    EXPECT_FALSE(call("XdlIsSqlTable", "KLIENT").asLogical());
    auto m = useSqlite();
    EXPECT_TRUE(call("XdlIsSqlTable", "klient").asLogical());
    EXPECT_FALSE(call("XdlIsSqlTable", "FAKTURY").asLogical());
    // Forcing SQL takes in the tables of the dictionary only: FAKTURY turns true, BRAK stays
    // false.
    m->forceSQL = true;
    EXPECT_TRUE(call("XdlIsSqlTable", "FAKTURY").asLogical());
    EXPECT_FALSE(call("XdlIsSqlTable", "BRAK").asLogical());
}

TEST_F(SqlTest, XdlWithRestoresTheDictionaryEvenOnError) {
    auto other = std::make_shared<DataDictionary>();
    other->name = "INNY";
    DataDictionary::install(other);
    const Value failing(makeBlock([](Args&) -> Value { RaiseError("x"); }));
    EXPECT_THROW(call("XdlWith", "INNY", failing), Error);
    // KLIENT is missing from INNY, so a true answer here shows that the selection came back
    // although the block threw.
    EXPECT_TRUE(call("XdlIsSingleTable", "KLIENT").asLogical());
    const Value inside(makeBlock([](Args&) { return callFunction("XdlIsSingleTable", "KLIENT"); }));
    EXPECT_FALSE(call("XdlWith", "INNY", inside).asLogical());
}

TEST_F(SqlTest, TablesByNameLieInTheirDictionaryFolder) {
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    XdlTableDef sekcje{"SEKCJE", false, false, {{"SEKCJA", 'C', 50, 0, ""}}, {}};
    sekcje.folder = "Serwer";
    d->tables = {sekcje, XdlTableDef{"ROCZNA", true, false, {{"X", 'C', 1, 0, ""}}, {}}};
    DataDictionary::install(d);
    const std::string root = Publics::get("KatalogKorzenia").toText();
    const bool ends = !root.empty() && (root.back() == '\\' || root.back() == '/');
    // The separator is added only where the root lacks one: both "K" and "K\" give "K\", and so
    // "K\Serwer\SEKCJE".
    const std::string base = ends ? root : root + "\\";
    EXPECT_EQ(dictionaryTablePath("sekcje"), base + "Serwer\\SEKCJE");
    EXPECT_EQ(dictionaryTablePath("brak"), base + "Tabele\\BRAK");
    EXPECT_EQ(dictionaryTablePath("ROCZNA").substr(0, base.size()), base);
    EXPECT_EQ(dictionaryTablePath("ROCZNA").find("Tabele"), std::string::npos) << "a year-split table is in its year";
}

TEST_F(SqlTest, XdlDataGivesPairsInTheDefinitionsOrder) {
    prepare(Backend::Dbf);
    call("OtworzZbior", "KLIENT");
    ASSERT_TRUE(call("RecAppend").asLogical());
    call("FieldPut", 1, "Alfa");
    call("FieldPut", 2, 3);
    call("RecUnlock");
    call("ZamknijZbior", true);
    const Value rows = call("XdlData", "KLIENCI");
    ASSERT_EQ(rows.asArray()->size(), 1u);
    const ArrayRef row = rows.asArray()->get(1).asArray();
    ASSERT_EQ(row->size(), 2u) << "ID left out";
    // The pairs do not follow the field numbers: ILOSC was written as field 2 and comes first,
    // NAZWA as field 1 comes second.
    EXPECT_EQ(row->get(1).asArray()->get(1).asText(), "ILOSC");
    EXPECT_EQ(row->get(1).asArray()->get(2).asNumber(), 3);
    EXPECT_EQ(row->get(2).asArray()->get(1).asText(), "NAZWA");
    // The table was closed before XdlData ran, so this shows that XdlData closes what it opens.
    EXPECT_FALSE(call("Used").asLogical());
}

}  // namespace
}  // namespace kad::sqltest
