// The demo host's road, run headless as the demo runs it: the register's
// generated records and tax numbers, then each step's state (not the
// pictures): the record the typed text found, the dialog filled from it, the
// city saved under the lock and shown in the row, the record left alone by
// Esc, and the other workstation's record in the browse after its refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/Error.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Droga.h"
#include "tools/demo/Kontrahenci.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

TEST(DemoRegister, TaxNumbersCarryTheirCheckDigit) {
    struct Case {
        const char* nip;
        bool valid;
    } cases[] = {
        {"526-000-12-46", true},  {"526-000-12-47", false}, {"5260001246", false},
        {"526-000-1a-46", false}, {"526-00-012-46", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Kontrahenci::poprawnyNip(c.nip), c.valid) << c.nip;
}

TEST(DemoRegister, TheSameSeedGivesTheSameRecordsWithValidTaxNumbersAndNamesThatFit) {
    const auto a = Kontrahenci::losuj(2000);
    const auto b = Kontrahenci::losuj(2000);
    const auto other = Kontrahenci::losuj(2000, Kontrahenci::kZiarno + 1);
    ASSERT_EQ(a.size(), 2000u);
    int same = 0, lodz = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].nazwa, b[i].nazwa);
        EXPECT_EQ(a[i].nip, b[i].nip);
        EXPECT_TRUE(Kontrahenci::poprawnyNip(a[i].nip)) << a[i].nip;
        EXPECT_LE(a[i].nazwa.size(), 40u) << a[i].nazwa;
        EXPECT_FALSE(a[i].miasto.empty());
        same += a[i].nazwa == other[i].nazwa;
        lodz += a[i].nazwa.rfind("Łódz"_cp, 0) == 0;
    }
    EXPECT_LT(same, 200) << "another seed gives another register";
    EXPECT_GT(lodz, 0) << "the road's search finds something";
}

std::string expectedFirst(const std::vector<Kontrahent>& all, const std::string& prefix) {
    std::string best;
    for (const Kontrahent& k : all)
        if (k.nazwa.rfind(prefix, 0) == 0 && (best.empty() || compareText(k.nazwa, best) < 0)) best = k.nazwa;
    return best;
}

TEST(DemoRoad, EachStepLeavesTheStateAUserExpects) {
    test::TempFolder folder("kaddemo");
    DrogaOpcje o;
    o.root = folder / "root";
    o.obrazy = folder / "obrazy";
    o.drugieStanowisko = KADMORIA_DEMO;
    fs::create_directories(o.root);
    std::vector<std::string> log;
    o.dziennik = [&](const std::string& line) { log.push_back(line); };
    std::vector<std::string> errors;
    setDefaultErrorSink([&](const Error& e) { errors.push_back(e.description); });
    const DrogaStan s = Droga::przejdz(o);
    setDefaultErrorSink(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{}) << "errors reported from callbacks";

    EXPECT_EQ(s.rekordy, 100000);
    EXPECT_EQ(s.pokazanyTytul, "Kontrahenci");
    EXPECT_EQ(s.kolumny, 5);
    EXPECT_EQ(s.naglowki, (std::vector<std::string>{"Nazwa kontrahenta", "NIP", "Miasto", "Saldo", "VAT"}));
    EXPECT_GT(s.stronyPaska, 1000) << "a page of rows out of 100 000";
    ASSERT_EQ(s.obrazy.size(), 7u);
    for (const fs::path& p : s.obrazy) EXPECT_GT(fs::file_size(p), 1000u) << p;
    // The log numbers its steps as their pictures: step n names picture n,
    // whose file name starts with n; the road's time comes last.
    std::vector<std::string> numbered;
    for (const std::string& line : log)
        if (!line.empty() && line[0] >= '1' && line[0] <= '9') numbered.push_back(line);
    ASSERT_EQ(numbered.size(), s.obrazy.size());
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(numbered[i].rfind(n + ". ", 0), 0u) << numbered[i];
        EXPECT_NE(numbered[i].find(s.obrazy[i].string()), std::string::npos) << numbered[i];
        EXPECT_EQ(s.obrazy[i].filename().string().rfind(n + "-", 0), 0u) << s.obrazy[i];
    }
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("Droga przebyta w ", 0), 0u) << log.back();

    // The typed text, taken by the browse's search, lands on the first name in
    // Polish order that starts so.
    EXPECT_TRUE(s.szukanoKlawiszami);
    const auto all = Kontrahenci::losuj(100000);
    const std::string first = expectedFirst(all, "Łódz"_cp);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(s.znalezionaNazwa, first);
    ASSERT_GE(s.znalezionyRekord, 1);
    const Kontrahent& found = all[static_cast<std::size_t>(s.znalezionyRekord) - 1];
    EXPECT_EQ(found.nazwa, first);

    // The dialog opened on that record.
    EXPECT_EQ(s.nazwaWDialogu, found.nazwa);
    EXPECT_EQ(s.miastoWDialogu, found.miasto);
    EXPECT_DOUBLE_EQ(s.saldoWDialogu, found.saldo);
    EXPECT_EQ(s.vatWDialogu, found.vat);

    // OK saved the city to the file and the row shows it; Esc kept it.
    EXPECT_TRUE(s.zapisano);
    EXPECT_EQ(s.miastoPoZapisie, "Zgierz");
    EXPECT_EQ(s.miastoWWierszu, "Zgierz");
    EXPECT_TRUE(s.porzucono);
    EXPECT_EQ(s.miastoPoEsc, "Zgierz");

    // The other workstation's record is in the browse without reopening it.
    EXPECT_EQ(s.kodDrugiegoStanowiska, 0);
    EXPECT_EQ(s.rekordyPoDopisaniu, 100001);
    EXPECT_NE(std::find(s.wierszePoOdswiezeniu.begin(), s.wierszePoOdswiezeniu.end(), s.dopisanaNazwa),
              s.wierszePoOdswiezeniu.end());

    // The contractor window's layout went to the layout file at close-down.
    bool remembered = false;
    for (const auto& e : fs::recursive_directory_iterator(o.root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        remembered |= text.find("[Kontrahenci]") != std::string::npos;
    }
    EXPECT_TRUE(remembered);
}

}  // namespace
}  // namespace kad
