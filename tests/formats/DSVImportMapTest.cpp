// The remembered import column maps in "Mapowanie": what a read gives, what a
// write leaves in the file byte for byte (other tables' groups included), the
// three-step rewrite, and names kept exactly, Polish letters through 1250.
#include <gtest/gtest.h>

#include "formats/DSVImportMap.h"
#include "formats/DSVImportMapTable.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

class ImportMaps : public FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        // The public holds the folder as the program writes it, with a drive and backslashes,
        // while the tests reach the same place through path("Kadmor/..."). The Ustawienia folder
        // is made here because the map file is written into it.
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        fs::create_directories(path("Kadmor/Ustawienia"));
    }
    void TearDown() override {
        Publics::set("KatalogKadmoria", Value());
        FormatsTest::TearDown();
    }
    fs::path mapFile() const { return path("Kadmor/Ustawienia/Mapowanie.ini"); }
    // Texts are written in UTF-8 in this source and turned into the file's own bytes here, so that
    // mapsText() can be compared byte for byte.
    void writeMaps(std::string_view utf8Text) const { writeOs(mapFile(), ansi(utf8Text)); }
    std::string mapsText() const { return readOs(mapFile()); }

    static Value pair(const char* field, const char* source) { return Value(makeArray({Value(field), Value(source)})); }
    // Gives each pair as "field=source" in stored order, the same form as a line of the file.
    // Array elements are read from index 1.
    static std::vector<std::string> pairs(const DSVImportMapTable& t) {
        std::vector<std::string> out;
        for (const Value& p : t.aMap->items()) out.push_back(p.asArray()->get(1).asText() + "=" + p.asArray()->get(2).asText());
        return out;
    }
};

// One group has a field with an empty source, the other an expression with quotes and spaces. The
// text ends with the blank line that closes a group, so a test can append the next group directly.
const char* const kOtherTables =
    "[KLIENT]\r\nNAZWA=Nazwa\r\nNIP=\r\n\r\n"
    "[TOWARY]\r\nCENA=&(\"Cena * 2\")\r\n\r\n";

TEST_F(ImportMaps, ATableNeverImportedHasNoPairsAndAnEmptyNameReadsNoFile) {
    // A group with an empty name would come back if "" were looked up in the file.
    writeMaps(std::string(kOtherTables) + "[]\r\nNAZWA=Nazwa\r\n\r\n");
    // A table without a group still gives an object, with an empty map, and looking up a field in
    // it gives "". Callers need no null check.
    const auto never = DSVImportMap::GetTable("FAKTURY");
    EXPECT_TRUE(never->aMap->empty());
    EXPECT_EQ(never->GetMapFrom("NAZWA"), "");
    const auto unnamed = DSVImportMap::GetTable("");
    EXPECT_EQ(unnamed->cTable, "");
    EXPECT_TRUE(unnamed->aMap->empty());

    const auto klient = DSVImportMap::GetTable("KLIENT");
    EXPECT_EQ(pairs(*klient), (std::vector<std::string>{"NAZWA=Nazwa", "NIP="}));
    // GetMapFrom goes from field to source and GetMapTo the other way.
    EXPECT_EQ(klient->GetMapFrom("NAZWA"), "Nazwa");
    EXPECT_EQ(klient->GetMapFrom("nazwa"), "");  // names compare with case
    EXPECT_EQ(klient->GetMapTo("Nazwa"), "NAZWA");
}

TEST_F(ImportMaps, UpdateTableWritesOneGroupInRowOrderAndLeavesTheOthersByteForByte) {
    writeMaps(kOtherTables);
    // FAKTURY has no group yet, so it is added at the end. The KWOTA source contains an equals
    // sign itself and must come back whole, so only the first one on the line separates field from
    // source.
    DSVImportMap::UpdateTable("FAKTURY", makeArray({pair("NUMER", "Nr dok."), pair("UWAGI", ""),
                                                    pair("KWOTA", "&(\"Netto+Vat=Brutto\")")}));
    EXPECT_EQ(mapsText(), std::string(kOtherTables) +
                              "[FAKTURY]\r\nNUMER=Nr dok.\r\nUWAGI=\r\nKWOTA=&(\"Netto+Vat=Brutto\")\r\n\r\n");
    const auto back = DSVImportMap::GetTable("FAKTURY");
    EXPECT_EQ(pairs(*back), (std::vector<std::string>{"NUMER=Nr dok.", "UWAGI=", "KWOTA=&(\"Netto+Vat=Brutto\")"}));

    // Rewriting a table in the middle keeps its place and replaces all its lines.
    DSVImportMap::UpdateTable("KLIENT", makeArray({pair("NIP", "Nip")}));
    EXPECT_EQ(mapsText(), std::string("[KLIENT]\r\nNIP=Nip\r\n\r\n[TOWARY]\r\nCENA=&(\"Cena * 2\")\r\n\r\n") +
                              "[FAKTURY]\r\nNUMER=Nr dok.\r\nUWAGI=\r\nKWOTA=&(\"Netto+Vat=Brutto\")\r\n\r\n");
}

TEST_F(ImportMaps, AnEmptyTableNameWritesNoGroup) {
    writeMaps(kOtherTables);
    DSVImportMap::UpdateTable("", makeArray({pair("NAZWA", "Nazwa")}));
    EXPECT_EQ(mapsText(), kOtherTables);
}

TEST_F(ImportMaps, PolishNamesGoOutIn1250AndComeBackUnchanged) {
    // No map file is written first, so the update has to create it.
    DSVImportMap::UpdateTable("MIASTA"_cp, makeArray({Value(makeArray({Value("MIEJSCOWOŚĆ"_cp), Value("Miejscowość"_cp)}))}));
    EXPECT_EQ(mapsText(), ansi("[MIASTA]\r\nMIEJSCOWOŚĆ=Miejscowość\r\n\r\n"));
    EXPECT_EQ(DSVImportMap::GetTable("MIASTA")->GetMapFrom("MIEJSCOWOŚĆ"_cp), "Miejscowość"_cp);
}

TEST_F(ImportMaps, TheThreeStepRewriteReplacesByASourceAndMayLeaveAnEmptyGroup) {
    writeMaps(kOtherTables);
    // The map starts empty although KLIENT has two pairs in the file; whatever is not added again
    // is lost at the last step.
    const auto map = DSVImportMap::ReadyForTableUpdate("KLIENT");
    EXPECT_TRUE(map->aMap->empty());
    EXPECT_EQ(mapsText(), kOtherTables);  // nothing written before the last step
    // Update takes the source first and the field second, the reverse of pair() above. The third
    // call finds "Nazwa" already present, so its pair keeps the first place and only the field
    // changes, to NAZWA2.
    map->Update("Nazwa", "NAZWA");
    map->Update("Nip", "NIP");
    map->Update("Nazwa", "NAZWA2");  // the source is the key: this pair takes a new field
    // Only the table name is passed, so the class itself has to hold the map between the first
    // step and this one.
    DSVImportMap::EndTableUpdate("KLIENT");
    EXPECT_EQ(pairs(*DSVImportMap::GetTable("KLIENT")), (std::vector<std::string>{"NAZWA2=Nazwa", "NIP=Nip"}));

    DSVImportMap::ReadyForTableUpdate("TOWARY");
    // With no Update in between, the old CENA line is removed but the group's heading stays.
    DSVImportMap::EndTableUpdate("TOWARY");
    EXPECT_EQ(mapsText(), "[KLIENT]\r\nNAZWA2=Nazwa\r\nNIP=Nip\r\n\r\n[TOWARY]\r\n\r\n");
    EXPECT_TRUE(DSVImportMap::GetTable("TOWARY")->aMap->empty());
}

TEST_F(ImportMaps, TheHostReachesTheMapsByNameButNotTheInnerClass) {
    writeMaps(kOtherTables);
    const Value cls = ClassObject("DSVImportMap");
    const Value towary = send(cls, "GetTable", "TOWARY");
    EXPECT_EQ(send(towary, "GetMapFrom", "CENA").asText(), "&(\"Cena * 2\")");
    EXPECT_EQ(get(towary, "cTable").asText(), "TOWARY");
    // The class cannot be looked up by name, yet the object from GetTable answers messages, so a
    // host gets one only through DSVImportMap.
    EXPECT_EQ(ClassInfo::find("DSVImportMapTable"), nullptr);
    const Value fresh = send(cls, "ReadyForTableUpdate", "NOWA");
    // Update gives back an object that takes the next Update, so calls can be chained; both pairs
    // end up in the same group.
    send(send(fresh, "Update", "Kol", "POLE"), "Update", "Kol2", "POLE2");
    send(cls, "EndTableUpdate", "NOWA");
    EXPECT_EQ(mapsText(), std::string(kOtherTables) + "[NOWA]\r\nPOLE=Kol\r\nPOLE2=Kol2\r\n\r\n");
}

}  // namespace
}  // namespace kad::formatstest
