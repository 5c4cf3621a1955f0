// The filter tip of a record list window: the filter expression rewritten
// into Polish by the ordered replacements, shown after its heading when the
// window is shown, and no tip without a filter or with the tip switched off.
#include <gtest/gtest.h>

#include "outside/sibling/Messages.h"
#include "platform/runtime/Block.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

// The sixteen trailing spaces count: the tip is compared as one exact string, this heading
// directly followed by the rewritten filter.
const std::string kHeading = "Obecnie ustawiony filtr:" + std::string(16, ' ');

// The cases pin the order of the rules. MIES_VAT_D and MIES_VAT_O must be matched before the
// shorter MIES_VAT, and ROZL_TYP==1 is replaced as a whole comparison, so ROZL_TYP!=1 keeps its
// field name. An empty-symbol clause in parentheses disappears with its .OR., and a negation
// leaves a leading space that is not trimmed.
TEST(PlanFiltr, TheFilterTextIsRewrittenByTheOrderedReplacements) {
    const struct {
        std::string filter;
        // Chooses the label of KSIEGA: with 7 the tip reads "Stawka ryczałtu = 7" when true and
        // "Kolumna PKPiR = 7" when false.
        bool ryczalt;
        std::string tip;
    } cases[] = {
        {"FIELD->ROZL_TYP==1.AND.FIELD->DATA_DOK<=dData", false, "Należności oraz Data dokumentu <= dzisiaj"_cp},
        // The rules take the conversion call, its parentheses and the quotes away.
        {"DATA_DOK>=CToD(\"01.01.2021\")", false, "Data dokumentu >= 01.01.2021"},
        {"!Empty(NUMER_REJ)", false, " Nie Pusty Numer rejestracyjny"},
        {"KSIEGA==7", true, "Stawka ryczałtu = 7"_cp},
        {"KSIEGA==7", false, "Kolumna PKPiR = 7"},
        {"MIES_VAT_D==3.OR.MIES_VAT_O==3", false,
         "Miesiąc zaliczenia do VAT w ewidencji sprzedaży = 3 lub Miesiąc zaliczenia do VAT w ewidencji zakupów = 3"_cp},
        {"MIES_VAT==3", false, "Miesiąc zaliczenia do VAT = 3"_cp},
        {"SYMBOL==\"\"", false, "Symbol dokumentu = ''"},
        {"(FIELD->SYMBOL==\"   \").OR.STAN==0", false, "Dokument niezaksięgowany"_cp},
        {"ROZL_TYP!=1", false, "ROZL_TYP != 1"},
        {"NAJEM_TYP#0.AND.LFAKT_SF", false, "Dokument najmu oraz Samofakturowanie"},
        {"(.T.).AND.LFAKT", false, "Faktura"},
        {"LPARA.AND..T.", false, "Paragon"},
        {"\"A\"$TOWAR", false, "A w zbiorze Towar"},
        {".NOT.LFAKT==.F.", false, " Nie Faktura = Fałsz"_cp},
        {"REJESTR==\"A|B\"", false, "Rejestr VAT = A,B"},
        {"AllTrim(FAKTURA)==\"1\"", false, "Numer faktury = 1"},
        {"TOWAR    ", false, "Towar  "},  // one pass over the doubled spaces
    };
    for (const auto& c : cases) EXPECT_EQ(Plan::opisFiltra(c.filter, c.ryczalt), c.tip) << c.filter;
}

class PlanFiltrTest : public ListsTest {
protected:
    PlanFiltrTest() {
        // Notes the text of each ShowHelp message, then passes every message on, so dialogs still
        // get their usual answers.
        setMessageHandler([this](const MessageRecord& m) -> Value {
            if (m.kind == MessageKind::ShowHelp) tips.push_back(m.text);
            return dialogMessageHandler(m);
        });
        main();
        ListaKontrahentow::tabela = table({"Alfa", "Beta"});
    }
    // Sets the filter on the currently selected work area, so a test selects the window's area
    // first. The block lets each record through; the tip is built from the text alone.
    void filter(const std::string& text) {
        callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(true); })), Value(text));
    }
    std::vector<std::string> tips;
};

TEST_F(PlanFiltrTest, ShowingTheWindowShowsItsFilterAfterTheHeading) {
    auto w = list();
    callFunction("DbSelectArea", w->WorkSpace);
    filter("FIELD->ROZL_TYP==0");
    w->show();
    EXPECT_EQ(tips, std::vector<std::string>{kHeading + "Zobowiązania"_cp});
}

TEST_F(PlanFiltrTest, NoTipWithoutAFilterOrWithTheTipSwitchedOff) {
    auto bare = list();
    bare->show();
    EXPECT_TRUE(tips.empty());
    // NIL here and the window itself below tell the two silent outcomes apart.
    EXPECT_TRUE(bare->pokazFiltr().isNil()) << "no filter: NIL";

    auto off = list("Towary");
    callFunction("DbSelectArea", off->WorkSpace);
    // A real filter is set, so the missing tip can come only from the flag.
    filter("STAN==0");
    off->lPokazujFiltr = false;
    off->show();
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(off->pokazFiltr(), Value(off)) << "switched off: self";
}

}  // namespace
}  // namespace kad
