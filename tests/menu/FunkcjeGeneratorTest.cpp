// The menu-function list: the main menu of the program's QV folder written
// into the selected table depth first, sections and items without action
// left out, each name once by exact comparison, the role and right filters of
// the reader, two calls appending twice, and a failed append writing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Functions.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/WinPath.h"
#include "tests/menu/MenuFixture.h"

namespace kad::test {
namespace {

// Checks what FUNKCJEGENERATOR appends to the selected table for a known menu, user role and set
// of rights. The fixture writes the menu file into a temporary program folder and publishes that
// folder, the user and the company. A test opens the table with table(), which leaves it selected,
// runs generate() and compares records() with the expected rows. The publics and work areas are
// shared by the whole process, so the destructor puts them back.
class Uzytkownik : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Uzytkownik>("UzytkownikGeneratora", [](ClassBuilder<Uzytkownik>& c) {
            c.member("Rola", &Uzytkownik::Rola);
        });
    }
    KAD_LATER_VIEW(Uzytkownik)
    Value Rola;
};

// "Grupa" has no action, yet its children are still visited. The second "Faktura VAT" is dropped
// as a repeat, but its child "Korekta" stays. "Faktura" is only the beginning of "Faktura VAT" and
// must count as a different name.
const char* const kMenu = R"x(<?xml version="1.0" encoding="UTF-8"?>
<Menu>
<Item name="Sprzedaż" function="Sekcja()">
  <Item name="Faktura VAT" function="FV()" icon="12" condition="1 == 1"/>
  <Item name="Grupa">
    <Item name="Faktura" function="F()"/>
    <Item name="Faktura VAT" function="Inna()"><Item name="Korekta" class="Korekta"/></Item>
  </Item>
  <Item name="Kadry" function="K()" role="Kadry"/>
  <Item name="Zabronione" function="Z()"><Item name="Pod" function="P()"/></Item>
</Item>
<Item name="Pusta"/>
</Menu>
)x";

class FunkcjeGeneratorTest : public MenuFixture {
protected:
    // The members are built before this body, so both temporary folders exist when their paths are
    // used.
    FunkcjeGeneratorTest() {
        std::filesystem::create_directories(program.path() / "Kadmor" / "QV" / "Menu");
        std::ofstream(program.path() / "Kadmor" / "QV" / "Menu" / "Menu.xml") << kMenu;
        Publics::set("KatalogProgramu", Value(fromOsPath(program.path())));
        user = std::make_shared<Uzytkownik>();
        user->Rola = Value("Inni");
        previousUser = Publics::get("oUzytkownik");
        Publics::set("oUzytkownik", Value(user));
        // A non-empty company switches the role filter off: "Kadry" is then listed although the
        // user's role is "Inni".
        Publics::set("gFirma", Value("F1"));
    }
    ~FunkcjeGeneratorTest() override {
        Publics::set("oUzytkownik", previousUser);
        Publics::release("gFirma");
        Publics::release("KatalogProgramu");
        // This body runs before the members are destroyed, so the tables are closed while their
        // folder still exists.
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
    }
    void table(bool readOnly = false) {
        const std::string file = fromOsPath(tables.path() / "funkcje");
        auto field = [](const char* n, const char* t, double len) {
            return Value(makeArray({Value(n), Value(t), Value(len), Value(0)}));
        };
        // An existing file is reused with its records. A test that needs an empty table has to
        // close and remove the file first.
        if (!std::filesystem::exists(tables.path() / "funkcje.dbf"))
            callFunction("DbCreate", Value(file),
                         Value(makeArray({field("FUNKCJA", "C", 30), field("MAKRO", "C", 40), field("WARUNEK", "C", 20),
                                          field("IMAGE", "N", 5)})));
        // The table is opened shared, which lets a second work area open the same file in the lock
        // test.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value("FUNKCJE"), Value(true), Value(readOnly));
    }
    // The records as "FUNKCJA|MAKRO|WARUNEK|IMAGE".
    static std::vector<std::string> records() {
        std::vector<std::string> out;
        // An empty table gives 0, so the loop is skipped and the list is empty. Otherwise the
        // record pointer is left on the last record.
        const double n = callFunction("RecCount").toNumber(0);
        for (double r = 1; r <= n; ++r) {
            callFunction("DbGoto", Value(r));
            std::string row;
            for (int f = 1; f <= 4; ++f) {
                const Value v = callFunction("FieldGet", Value(f));
                // Character fields come back padded to their width, so they are trimmed; numbers
                // are written as integers.
                row += (f > 1 ? "|" : "") + (v.isNumber() ? std::to_string(static_cast<int>(v.asNumber())) : AllTrim(v.toText()));
            }
            out.push_back(row);
        }
        return out;
    }
    static void generate() { callFunction("FUNKCJEGENERATOR"); }

    TempFolder program{"program"};
    TempFolder tables{"funkcje"};
    std::shared_ptr<Uzytkownik> user;
    Value previousUser;
    // With this entry both "Zabronione" and its child "Pod" are missing from the expected lists.
    UserRights rights{{"Otworzenie okna \"Zabronione\""}};
    ScopedClass users{Uzytkownik::later()};
};

TEST_F(FunkcjeGeneratorTest, ItemsWithActionsAreWrittenDepthFirstEachNameOnce) {
    table();
    generate();
    // A missing condition gives an empty text and a missing icon gives 0. An item with a class
    // instead of a function gets a macro that constructs it with GOkno.
    EXPECT_EQ(records(), (std::vector<std::string>{"Faktura VAT|FV()|1 == 1|12", "Faktura|F()||0",
                                                   "Korekta|Korekta():new(GOkno)||0", "Kadry|K()||0"}));
    generate();
    // Names are unique within one call only: 4 records and 4 more make 8.
    EXPECT_EQ(records().size(), 8u) << "a second call appends the list again";
}

TEST_F(FunkcjeGeneratorTest, WithoutACompanyTheRoleFiltersTheList) {
    table();
    Publics::set("gFirma", Value(""));
    generate();
    EXPECT_EQ(records(), (std::vector<std::string>{"Faktura VAT|FV()|1 == 1|12", "Faktura|F()||0",
                                                   "Korekta|Korekta():new(GOkno)||0"}));
    Publics::release("gFirma");
    // The area is closed and the file deleted so that table() creates an empty one, and the last
    // record then comes from this run alone.
    callFunction("DbCloseArea");
    std::filesystem::remove(tables.path() / "funkcje.dbf");
    table();
    user->Rola = Value("Kadry");
    generate();
    EXPECT_EQ(records().back(), "Kadry|K()||0");
}

TEST_F(FunkcjeGeneratorTest, AFailedAppendWritesNothing) {
    table();
    callFunction("DbAppend");
    callFunction("FieldPut", Value(1), Value("Stary"));
    callFunction("DbCommit");
    // The lock left by the append must go, or the file lock taken through the second area would
    // fail.
    callFunction("DbUnlock");
    // Opening the second area selects it, so the first one is remembered here and selected again
    // before the generator runs.
    const Value first = callFunction("Select");
    // Another work area of the table holds the file lock, so no record can be appended.
    callFunction("DbUseArea", Value(true), Value(), Value(fromOsPath(tables.path() / "funkcje")), Value("DRUGA"),
                 Value(true), Value(false));
    ASSERT_TRUE(callFunction("FLock").toLogical(false));
    callFunction("DbSelectArea", first);
    generate();
    EXPECT_EQ(records(), std::vector<std::string>{"Stary|||0"});
}

}  // namespace
}  // namespace kad::test
