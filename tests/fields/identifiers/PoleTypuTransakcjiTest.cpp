// The transaction type field: the list the register kind, the company and the
// warehouse flag offer, a rebuild that keeps an unchanged list and a selection
// still offered, codes chosen and read by their texts, the full list, and the
// companion field of the two "poza terytorium kraju" types.
#include <string>
#include <vector>

#include "fields/identifiers/PoleTypuTransakcji.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

using Codes = std::vector<int>;

// oFirma: whether the company is a VAT payer; each question counted.
class FirmaWVat : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<FirmaWVat>("FirmaWVat", [](ClassBuilder<FirmaWVat>& c) {
            c.method("CzyWVAT", [](FirmaWVat& f, Args&) {
                ++f.asked;
                return Value(f.payer);
            });
        });
    }
    KAD_LATER_VIEW(FirmaWVat)
    bool payer = true;
    // Set back to 0 before each case builds its field, so the count covers the making of one
    // field: 1 when create builds a list, 0 for kind 0.
    int asked = 0;
};

// The companion field: notes every message it is sent.
class Towarzysz : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Towarzysz>("Towarzysz", [](ClassBuilder<Towarzysz>& c) {
            // Five methods share one body; each lambda takes its own copy of m, so every log entry
            // carries the name of the message that was really sent.
            for (const char* m : {"enable", "disable", "show", "hide", "ustawDana"})
                c.method(m, [m](Towarzysz& t, Args& a) {
                    // The first argument's text goes in brackets only when there is an argument.
                    // "disable" means a call with none, while "ustawDana()" means a call whose
                    // argument reads as empty text.
                    t.log.push_back(std::string(m) + (a.empty() ? "" : "(" + arg(a, 0).toText() + ")"));
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(Towarzysz)
    std::vector<std::string> log;
};

class PoleTypuTransakcjiTest : public FieldsTest {
protected:
    // The members are initialised before the constructor body runs, so firm already exists here
    // although it is declared last. The field finds the company through this public, and the
    // destructor releases it so that it does not outlive the test.
    PoleTypuTransakcjiTest() { Publics::set("oFirma", Value(firm)); }
    ~PoleTypuTransakcjiTest() override { Publics::release("oFirma"); }

    // The flag and the kind go in before create, so that the single build sees both. Kind 0 leaves
    // the list empty at create, which the tests use to start from a field without rows.
    Value field(double kind, bool magazyn = false) {
        const Value f = send(ClassObject("PoleTypuTransakcji"), "new", area, pair(20, 300), pair(300, 20));
        if (magazyn) send(f, "ustawMagazyn", true);
        send(f, "ustawRodzajRejestru", kind);
        send(f, "create");
        return f;
    }
    // Rows are numbered from 1, so the last one is numItems() itself.
    static std::vector<std::string> items(const Value& f) {
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
        std::vector<std::string> out;
        for (int n = 1; n <= box->numItems(); ++n) out.push_back(box->getItem(Value(n)).toText());
        return out;
    }
    // Reads the codes back from the displayed texts. Several texts can share a code:
    // "wewnątrzwspólnotowa" and "wewnątrzwspólnotowa dostawa towarów" both give 1. Equal codes
    // therefore do not prove equal wording, and tests that care about the wording compare items().
    static Codes codes(const Value& f) {
        Codes out;
        for (const std::string& t : items(f)) out.push_back(PoleTypuTransakcji::kodTypu(t));
        return out;
    }
    // Counts the itemSelected calls from now on. The counter is shared between the block and the
    // caller, so it stays valid whichever goes first. Call this after the first ustawDana, or that
    // choice may be counted too.
    std::shared_ptr<int> selections(const Value& f) {
        auto n = std::make_shared<int>(0);
        set(f, "itemSelected", block([n](Args&) { ++*n; }));
        return n;
    }

    std::shared_ptr<FirmaWVat> firm = std::make_shared<FirmaWVat>();
};

TEST_F(PoleTypuTransakcjiTest, TheListFollowsTheKindTheCompanyAndTheWarehouse) {
    struct Case {
        double kind;
        bool payer, magazyn;
        Codes codes;
        int asked;
    };
    // For kind 1 the warehouse flag takes away 12 and 13. The second kind 5 row changes both the
    // payer and the flag; the rebuild test below gets the same eleven codes for a payer with the
    // flag, so the flag alone is enough to drop 15, 17 and 18. Kind 2 differs from kind 5 by
    // offering 14 in place of 15.
    const std::vector<Case> cases = {
        {1, true, false, {0, 11, 20, 1, 3, 2, 9, 4, 6, 12, 13}, 1},
        {1, true, true, {0, 11, 20, 1, 3, 2, 9, 4, 6}, 1},
        {5, true, false, {0, 20, 1, 5, 10, 3, 16, 19, 7, 2, 8, 15, 17, 18}, 1},
        {5, false, true, {0, 20, 1, 5, 10, 3, 16, 19, 7, 2, 8}, 1},
        {2, true, false, {0, 20, 1, 5, 10, 3, 16, 19, 7, 2, 8, 14, 17, 18}, 1},
        {9, true, false, {0, 20, 1, 3, 19, 7, 2}, 1},
        {13, false, false, {0, 20, 1, 3, 19, 7, 2}, 1},
        {0, true, false, {}, 0},  // not built at create: not asked
    };
    for (const Case& c : cases) {
        firm->payer = c.payer;
        firm->asked = 0;
        const Value f = field(c.kind, c.magazyn);
        EXPECT_EQ(codes(f), c.codes) << c.kind;
        EXPECT_EQ(firm->asked, c.asked) << c.kind;
    }
    // Kind 0 after create: five rows for a VAT payer, ten for a company that is not one.
    const Value f = field(0);
    // Sending kind 0 to a created field does build a list, unlike creating the field with kind 0.
    // The same call thus gives no rows before create and five or ten after it.
    send(f, "ustawRodzajRejestru", 0);
    EXPECT_EQ(codes(f), (Codes{0, 20, 1, 3, 2}));
    EXPECT_EQ(items(f)[2], "wewnątrzwspólnotowa"_cp);
    EXPECT_EQ(items(f)[3], "eksport/import");
    firm->payer = false;
    // A new field is made because the payer answer has changed; the rows of f were built from the
    // earlier one.
    const Value g = field(0);
    send(g, "ustawRodzajRejestru", 0);
    EXPECT_EQ(codes(g), (Codes{0, 20, 1, 5, 10, 3, 2, 9, 4, 6}));
}

TEST_F(PoleTypuTransakcjiTest, ARebuildKeepsAnOfferedChoiceAndElseFallsBackToKrajowa) {
    for (bool notify : {true, false}) {
        const Value f = field(5);
        // Code 16 is offered for kind 5 but not for kind 1, so the rebuild has to drop it and
        // choose code 0. The third argument only decides whether itemSelected runs for that forced
        // change; the fallback itself happens either way.
        send(f, "ustawDana", 16);
        EXPECT_EQ(send(f, "pobierzZawartosc"), Value("import towarów art.33a"_cp));
        const auto selected = selections(f);
        send(f, "ustawRodzajRejestru", 1, notify);
        EXPECT_EQ(send(f, "pobierzDana"), Value(0));
        EXPECT_EQ(send(f, "pobierzZawartosc"), Value("krajowa"));
        EXPECT_EQ(*selected, notify ? 1 : 0);
    }
    const Value f = field(5);
    // Code 19 is on the lists of kinds 5, 6 and 2. It survives the identical list first, and then
    // the real rebuild for kind 2, where 14 takes the place of 15.
    send(f, "ustawDana", 19);
    const auto selected = selections(f);
    const auto before = items(f);
    send(f, "ustawRodzajRejestru", 6);
    EXPECT_EQ(items(f), before);
    EXPECT_EQ(*selected, 0) << "the same rows: nothing changes";
    send(f, "ustawRodzajRejestru", 2);
    Codes expected = {0, 20, 1, 5, 10, 3, 16, 19, 7, 2, 8, 14, 17, 18};
    EXPECT_EQ(codes(f), expected);
    EXPECT_EQ(send(f, "pobierzDana"), Value(19)) << "still offered";
    // The warehouse flag waits for the next build.
    send(f, "ustawMagazyn", true);
    EXPECT_EQ(codes(f), expected);
    // The kind change triggers the build that finally applies the flag: 14, 17 and 18 leave the
    // list and 15 does not come back.
    send(f, "ustawRodzajRejestru", 5);
    EXPECT_EQ(codes(f), (Codes{0, 20, 1, 5, 10, 3, 16, 19, 7, 2, 8}));
}

TEST_F(PoleTypuTransakcjiTest, CodesAreChosenAndReadByTheirTexts) {
    const Value sale = field(1), purchase = field(5);
    send(sale, "ustawDana", 1);
    send(purchase, "ustawDana", 1);
    EXPECT_EQ(send(sale, "pobierzZawartosc"), Value("wewnątrzwspólnotowa dostawa towarów"_cp));
    EXPECT_EQ(send(purchase, "pobierzZawartosc"), Value("wewnątrzwspólnotowe nabycie towarów"_cp));
    for (const Value& f : {sale, purchase}) {
        EXPECT_EQ(send(f, "pobierzDana"), Value(1));
        send(f, "ustawDana", 3);
        EXPECT_EQ(send(f, "pobierzDana"), Value(3));
    }
    // None of 12, -1 and 25 is on the kind 5 list, so each call is ignored and the 3 chosen in the
    // loop above remains. 12 is a real code, offered for kind 1, which shows that the current list
    // decides and not the full set of codes.
    send(purchase, "ustawDana", 12);
    send(purchase, "ustawDana", -1);
    send(purchase, "ustawDana", 25);
    EXPECT_EQ(send(purchase, "pobierzDana"), Value(3)) << "codes not on the list leave the choice";

    const Value all = field(0);
    // The field has no rows yet, so the 21 codes come from this call alone.
    send(all, "wszystkie");
    EXPECT_EQ(codes(all), (Codes{0, 11, 20, 1, 2, 8, 9, 3, 19, 7, 16, 4, 6, 5, 10, 12, 13, 14, 15, 17, 18}));
    send(all, "ustawDana", -1);
    EXPECT_EQ(send(all, "pobierzDana"), Value(0));
    // The second call adds 22 rows to the 21 present, 43 in all. With the argument true, -1
    // becomes a code that can be chosen; before this call the same ustawDana left 0.
    send(all, "wszystkie", true);
    EXPECT_EQ(items(all).size(), 43u) << "appended, not cleared";
    send(all, "ustawDana", -1);
    EXPECT_EQ(send(all, "pobierzDana"), Value(-1));
    // The warehouse flag shortens the full list as well, from 21 rows to 15.
    const Value stock = field(0, true);
    send(stock, "wszystkie");
    EXPECT_EQ(items(stock).size(), 15u);
}

TEST_F(PoleTypuTransakcjiTest, TheCompanionShowsOnlyForTheTwoAbroadTypes) {
    auto companion = std::make_shared<Towarzysz>();
    std::vector<std::string>* log = &companion->log;
    const Value f = field(1);
    set(f, "nazwaUsl", Value(companion));
    // Code 4 enables and shows the companion. Code 2 disables it, empties it and hides it, in that
    // order.
    send(f, "ustawDana", 4);
    send(f, "zmianaTypuTransakcji");
    send(f, "ustawDana", 2);
    send(f, "zmianaTypuTransakcji");
    EXPECT_EQ(*log, (std::vector<std::string>{"enable", "show", "disable", "ustawDana()", "hide"}));
    log->clear();
    // Disabling the field passes on to the companion. Only the call with true also empties it,
    // hence one "disable" from the first call and "disable" with "ustawDana()" from the second.
    send(f, "disable");
    send(f, "disable", true);
    EXPECT_EQ(*log, (std::vector<std::string>{"disable", "disable", "ustawDana()"}));
    EXPECT_FALSE(win(f)->isEnabled());
    log->clear();
    // Code 6 is the other type with a companion. The field is still disabled from above, so the
    // companion is shown but gets no "enable".
    send(f, "ustawDana", 6);
    send(f, "zmianaTypuTransakcji");
    EXPECT_EQ(*log, (std::vector<std::string>{"show"})) << "a disabled field does not enable its companion";
}

}  // namespace
}  // namespace kad
