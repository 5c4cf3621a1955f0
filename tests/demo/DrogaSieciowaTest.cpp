// The demo host's network road, run headless as the demo runs it, checked by
// each step's state (not the pictures): the refused login, the menu from the
// menu file, the list brought forward on a second choice, the duplicate key
// refused and the new contractor saved, the record section refused to the
// other workstation, the change saved after the question and shown in the
// second list, the exported files, and the right refused to the other user.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/demo/LeakOptions.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/DrogaSieciowa.h"
#include "tools/demo/Kontrahenci.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

bool has(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

// The road on a root of its own below the folder, headless.
DrogaSieciowaOpcje roadIn(const test::TempFolder& folder, const std::string& name, uint32_t records) {
    DrogaSieciowaOpcje o;
    o.root = folder / name / "root";
    o.obrazy = folder / name / "obrazy";
    o.drugieStanowisko = KADMORIA_DEMO;
    o.rekordy = records;
    fs::create_directories(o.root);
    return o;
}

TEST(DemoNetworkRoad, EachStepLeavesTheStateAUserExpects) {
    test::TempFolder folder("kaddemo2");
    // The other workstation paints its wait window: the leak checker of a
    // sanitizer build is told of the font libraries' caches as this program is.
    const test::LeakOptions leaks(folder.path());
    DrogaSieciowaOpcje o = roadIn(folder, "droga", 300);
    std::vector<std::string> log;
    o.dziennik = [&](const std::string& line) { log.push_back(line); };
    std::vector<std::string> errors;
    setDefaultErrorSink([&](const Error& e) { errors.push_back(e.description); });
    const DrogaSieciowaStan s = DrogaSieciowa::przejdz(o);
    setDefaultErrorSink(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{}) << "errors reported from callbacks";
    for (const fs::path& p : s.obrazy) EXPECT_GT(fs::file_size(p), 1000u) << p;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("Droga sieciowa przebyta w ", 0), 0u) << log.back();

    // The wrong password kept the login window open with the library's refusal.
    EXPECT_TRUE(s.odmowaLogowania);
    ASSERT_FALSE(s.komunikaty.empty());
    EXPECT_EQ(s.komunikaty.front(), "Nieprawidłowa nazwa bądź hasło użytkownika."_cp);
    EXPECT_EQ(s.uzytkownik, "jan") << "the last user signed in";

    // The menu file's items, all granted to the first user; the list is one
    // window after two choices.
    EXPECT_TRUE(has(s.menu, "Kontrahenci"));
    EXPECT_TRUE(has(s.menu, "Faktury"));
    EXPECT_EQ(s.tytulListy, "Kontrahenci");
    EXPECT_EQ(s.listPoDrugimWyborze, 1);
    EXPECT_TRUE(s.ponowionyWyborTaSamaLista);

    // The tax number field refused a wrong check digit with its own message.
    EXPECT_NE(s.komunikatNipu.find("Błąd sumy kontrolnej. Sprawdź poprawność wpisania kodu NIP."_cp), std::string::npos)
        << s.komunikatNipu;

    // The existing tax number refused, the new one saved with the chosen country.
    EXPECT_TRUE(s.kluczIstnieje);
    EXPECT_TRUE(has(s.komunikaty, "Pozycja o takim kluczu już istnieje!"_cp));
    EXPECT_EQ(s.rekordyPo, s.rekordyPrzed + 1);
    EXPECT_EQ(s.zapisanyNip, s.nowyNip);
    EXPECT_NE(s.nowyNip, s.istniejacyNip);
    EXPECT_EQ(s.zapisanyKraj, "DE");
    EXPECT_EQ(s.zapisaneMiasto, "Berlin");

    // The record section was held against the other workstation; the change
    // was saved after the question and the second list shows it.
    EXPECT_EQ(s.sekcja.rfind("Edycja rekordu \"", 0), 0u) << s.sekcja;
    EXPECT_NE(s.sekcja.find("tabeli \"KLIENT\""), std::string::npos) << s.sekcja;
    EXPECT_EQ(s.kodDrugiegoStanowiska, 3);
    EXPECT_TRUE(s.zapytanoOZapis);
    EXPECT_EQ(s.miastoPoZapisie, "Sieradz");
    EXPECT_EQ(s.miastoWDrugiejLiscie, "Sieradz");

    // The exports hold the three marked contractors and no other: the CSV
    // file its heading and a line for each, the XML spreadsheet its heading
    // row and a row for each.
    ASSERT_EQ(s.zaznaczoneNipy.size(), 3u);
    EXPECT_NE(s.poczatekCsv.find("NAZWA"), std::string::npos) << s.poczatekCsv;
    std::vector<std::string> csv;
    {
        std::ifstream in(s.plikCsv, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line != "\r") csv.push_back(line);
    }
    ASSERT_EQ(csv.size(), 1u + s.zaznaczoneNipy.size()) << s.plikCsv;
    for (std::size_t i = 0; i < s.zaznaczoneNipy.size(); ++i) {
        int lines = 0;
        for (std::size_t l = 1; l < csv.size(); ++l) lines += csv[l].find(s.zaznaczoneNipy[i]) != std::string::npos;
        EXPECT_EQ(lines, 1) << s.zaznaczoneNipy[i];
    }
    EXPECT_EQ(s.poczatekXml.rfind("<?xml", 0), 0u) << s.poczatekXml;
    std::string xml;
    {
        std::ifstream in(s.plikXml, std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto count = [&](const std::string& what) {
        int n = 0;
        for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<Row>"), 1 + static_cast<int>(s.zaznaczoneNipy.size())) << s.plikXml;
    for (const std::string& nip : s.zaznaczoneNipy) EXPECT_EQ(count(">" + nip + "<"), 1) << nip;

    // The user without the right: refused at the choice, and the menu read for
    // him leaves the item out.
    EXPECT_TRUE(s.odmowaUprawnien);
    EXPECT_FALSE(s.listaOtwartaBezUprawnien);
    EXPECT_FALSE(has(s.menuBezUprawnien, "Kontrahenci"));
    EXPECT_TRUE(has(s.menuBezUprawnien, "Faktury"));
}

// A program that walks the road twice: the second road, on a root of its own,
// meets the process as the first one did: empty login lists (the keyboard in
// the server's line, so the typed login lands where it belongs) and its own
// server's rights, so the side menu for the first user offers the contractor
// list again, and the user without the right is refused it again.
TEST(DemoNetworkRoad, ASecondRoadInTheSameProcessWalksAsTheFirst) {
    test::TempFolder folder("kaddemo4");
    const test::LeakOptions leaks(folder.path());
    std::vector<std::string> errors;
    setDefaultErrorSink([&](const Error& e) { errors.push_back(e.description); });
    std::vector<DrogaSieciowaStan> runs;
    for (const char* name : {"pierwsza", "druga"}) {
        const DrogaSieciowaOpcje o = roadIn(folder, name, 60);
        std::optional<Error> failure = guarded([&] { runs.push_back(DrogaSieciowa::przejdz(o)); });
        ASSERT_FALSE(failure) << name << ": " << failure->description;
    }
    setDefaultErrorSink(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{}) << "errors reported from callbacks";
    for (const DrogaSieciowaStan& s : runs) {
        EXPECT_TRUE(s.odmowaLogowania);
        ASSERT_FALSE(s.komunikaty.empty());
        EXPECT_EQ(s.komunikaty.front(), "Nieprawidłowa nazwa bądź hasło użytkownika."_cp);
        EXPECT_EQ(s.menu, runs.front().menu);
        EXPECT_TRUE(has(s.menu, "Kontrahenci"));
        EXPECT_EQ(s.tytulListy, "Kontrahenci");
        EXPECT_TRUE(s.odmowaUprawnien);
        EXPECT_FALSE(has(s.menuBezUprawnien, "Kontrahenci"));
        EXPECT_TRUE(has(s.menuBezUprawnien, "Faktury"));
        EXPECT_EQ(s.uzytkownik, "jan");
    }
}

}  // namespace
}  // namespace kad
