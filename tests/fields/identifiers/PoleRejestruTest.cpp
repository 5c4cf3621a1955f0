// The register kind field: the register type worked out from the document's
// blocks and the company, the kinds offered by type, year and exempt sales, the
// rules for a document that may not move into or out of the VAT records, the
// filter entry of a group, and a rebuild only when the type changed.
#include <string>
#include <vector>

#include "fields/identifiers/PoleRejestru.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

class FirmaRejestru : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<FirmaRejestru>("FirmaRejestru", [](ClassBuilder<FirmaRejestru>& c) {
            // sprzedazZwolniona is read as a member, CzyWVAT is called as a method; each reads the
            // object's present state.
            c.member("sprzedazZwolniona", &FirmaRejestru::zwolniona)
                .method("CzyWVAT", [](FirmaRejestru& f, Args&) { return Value(f.payer); });
        });
    }
    KAD_LATER_VIEW(FirmaRejestru)
    bool payer = true;
    Value zwolniona = Value(false);
};

// The host's options with the member that lets entering a document change its register.
class OpcjeHosta : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<OpcjeHosta>("OpcjeHosta", [](ClassBuilder<OpcjeHosta>& c) {
            c.member("KsiegowoscWprowadzanieDokumentowZmieniajRejestrVAT", &OpcjeHosta::zmieniaj);
        });
    }
    KAD_LATER_VIEW(OpcjeHosta)
    Value zmieniaj = Value(true);
};

// Wraps a fixed value in a block that ignores its arguments, since the field asks for the
// document's facts through blocks.
Value constant(Value v) {
    return Value(makeBlock([v](Args&) { return v; }));
}

class PoleRejestruTest : public FieldsTest {
protected:
    // The public variables must exist before the first field is made. `firm` is declared at the
    // end of the class but is initialised before this body runs, so it can be published here.
    PoleRejestruTest() {
        Publics::set("oFirma", Value(firm));
        Publics::set("RokKsiegowy", Value(2020));
        Publics::set("RejestryNVat", Value(false));
        Publics::set("Ryczalt", Value(false));
    }
    ~PoleRejestruTest() override {
        // Publics outlive the fixture; without the release the company object and the year would
        // reach the next test.
        for (const char* v : {"oFirma", "RokKsiegowy", "RejestryNVat", "Ryczalt"}) Publics::release(v);
    }
    Value field(const char* symbol, Value book, bool car = false) {
        const Value f = send(ClassObject("PoleRejestru"), "new", area, pair(20, 100), pair(380, 300));
        send(f, "create");
        // A null symbol leaves bSymbol unset, which is the case of a document without a symbol.
        // That differs from a symbol that is given but unknown, such as "RR ".
        if (symbol) set(f, "bSymbol", constant(Value(symbol)));
        set(f, "bKsiega", constant(book));
        // The car block is set only when wanted, so the other cases run with none at all.
        if (car) set(f, "bSamochod", constant(Value(true)));
        return f;
    }
    static Texts items(const Value& f) {
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
        Texts out;
        for (int n = 1; n <= box->numItems(); ++n) out.push_back(box->getItem(Value(n)).toText());
        return out;
    }
    static int typ(const Value& f) {
        // -1 stands for a result that is no number, so it can't be mistaken for the type 0 that
        // some cases expect.
        return static_cast<int>(sendFrom(PoleRejestru::staticClass(), f, "typRejestru").toNumber(-1));
    }

    std::shared_ptr<FirmaRejestru> firm = std::make_shared<FirmaRejestru>();
};

TEST_F(PoleRejestruTest, TheRegisterTypeFollowsTheDocument) {
    struct Case {
        const char* symbol;
        Value book;
        bool car, ryczalt;
        int type;
    };
    // The same book gives different types by symbol: book 10 is 5 for "FA " but 4 for "PZ ". The
    // car turns "FA " with book 7 from 1 into 5, and the Ryczalt flag turns "FA " with book 10
    // from 5 into 1. The book given as the text "7" gives 0, so only a number counts.
    const std::vector<Case> cases = {
        {"FA ", Value(7), false, false, 1},  {"FA ", Value(10), false, false, 5}, {"FA ", Value(16), false, false, 3},
        {"PZ ", Value(10), false, false, 4}, {"FW ", Value(8), false, false, 3},  {"FA ", Value(7), true, false, 5},
        {nullptr, Value(7), true, false, 2}, {nullptr, Value(0), false, false, 3}, {nullptr, Value(16), false, false, 3},
        {nullptr, Value(15), false, false, 2}, {nullptr, Value(9), false, false, 5}, {nullptr, Value(17), false, false, 2},
        {nullptr, Value(5), false, true, 3}, {nullptr, Value(9), false, true, 1}, {"FA ", Value(10), false, true, 1},
        {"RR ", Value(3), false, false, 5},  {"P", Value(5), false, false, 5},    {nullptr, Value("7"), false, false, 0},
        // A symbol is matched whole: "A |" inside the list is no kind.
        {"A |", Value(7), false, false, 5},
    };
    for (const Case& c : cases) {
        // Set before the field is asked, as the flag is a public variable and not part of the
        // document.
        Publics::set("Ryczalt", Value(c.ryczalt));
        EXPECT_EQ(typ(field(c.symbol, c.book, c.car)), c.type) << (c.symbol ? c.symbol : "-") << c.book.toText();
    }
    Publics::set("Ryczalt", Value(false));
    // A book that is no number gives type 0: the list holds only the prompt, and the prompt reads
    // as kind 0.
    const Value f = field(nullptr, Value("x"));
    send(f, "odswiez");
    EXPECT_EQ(items(f), (Texts{"<Wybierz odpowiednie konto księgowe>"_cp}));
    EXPECT_EQ(send(f, "pobierzDana"), Value(0));
    // A company that pays no VAT gets type 0 where the table above gave 1, until RejestryNVat is
    // switched on.
    firm->payer = false;
    EXPECT_EQ(typ(field("FA ", Value(7))), 0);
    Publics::set("RejestryNVat", Value(true));
    EXPECT_EQ(typ(field("FA ", Value(7))), 1);
}

TEST_F(PoleRejestruTest, TheHeldKindCountsOnlyWhereTheOptionsSaySo) {
    // Without a held kind this document has type 1. Holding kind 0 makes it 5, unless the options
    // object has the member and it is true.
    const Value f = field("FA ", Value(7));
    set(f, "bRejestr", constant(Value(0)));
    EXPECT_EQ(typ(f), 5) << "the options object lacks the member: no change";
    auto opcje = std::make_shared<OpcjeHosta>();
    // Opcje isn't among the variables the destructor releases, so the earlier object is kept and
    // put back at the end.
    const Value before = Publics::get("Opcje");
    Publics::set("Opcje", Value(opcje));
    EXPECT_EQ(typ(f), 1);
    opcje->zmieniaj = Value(false);
    EXPECT_EQ(typ(f), 5);
    Publics::set("Opcje", before);
}

TEST_F(PoleRejestruTest, TheOfferFollowsTheYearAndTheExemptSales) {
    firm->zwolniona = Value(true);
    const Value sale = field("FA ", Value(7));
    // ustawDana builds the list by itself; with exempt sales this sale offers just kinds 0 and 1.
    send(sale, "ustawDana", 1);
    EXPECT_EQ(items(sale), (Texts{"0 - bez ewidencji VAT", "1 - Dostawa towarów i usług"_cp}));
    EXPECT_EQ(send(sale, "pobierzDana"), Value(1));

    firm->zwolniona = Value(false);
    Publics::set("RokKsiegowy", Value(2018));
    // The same purchase offers ten entries in 2018 and two in 2019. Kinds without a name of their
    // own show only their number.
    const Value old = field("PZ ", Value(10));
    send(old, "odswiez");
    EXPECT_EQ(items(old), (Texts{"0 - bez ewidencji VAT", "5 - Nabycie towarów i usług"_cp, "6", "7",
                                 "8 - Import usług"_cp, "9", "10", "11 - Import usług środków trwałych"_cp, "12", "13"}));
    Publics::set("RokKsiegowy", Value(2019));
    // A new field is needed here, because a change of year alone doesn't rebuild an existing list.
    const Value now = field("PZ ", Value(10));
    send(now, "odswiez");
    EXPECT_EQ(items(now), (Texts{"0 - bez ewidencji VAT", "5 - Nabycie towarów i usług"_cp}));

    const Value closed = field("PZ ", Value(10));
    set(closed, "bMoznaZmienicRodzajRejestru", constant(Value(false)));
    send(closed, "odswiez");
    EXPECT_EQ(items(closed), (Texts{"<Nie podlega VAT>"}));
}

TEST_F(PoleRejestruTest, ADocumentThatMayNotMoveKeepsInOrOutOfTheRecords) {
    const Value in = field("PZ ", Value(10));
    set(in, "bMoznaZmienicTypRejestru", constant(Value(false)));
    send(in, "ustawDana", 5, false);  // before a build: the prompt stays, reading 0
    EXPECT_EQ(send(in, "pobierzDana"), Value(0));
    const Value held = field("PZ ", Value(10));
    // The kind is chosen while the document may still move and the block is set afterwards. In the
    // other order, as with `in` above, 5 would not be taken.
    send(held, "ustawDana", 5);
    set(held, "bMoznaZmienicTypRejestru", constant(Value(false)));
    send(held, "odswiez");
    // Kind 5 lies in the records, so kind 0 is no longer offered; below, a document held at 0 is
    // offered nothing but 0.
    EXPECT_EQ(items(held), (Texts{"5 - Nabycie towarów i usług"_cp}));
    EXPECT_EQ(send(held, "pobierzDana"), Value(5));

    const Value out = field("PZ ", Value(10));
    set(out, "bMoznaZmienicTypRejestru", constant(Value(false)));
    send(out, "ustawDana", 0);
    EXPECT_EQ(items(out), (Texts{"0 - bez ewidencji VAT"}));
    const Value noBook = field("PZ ", Value());
    set(noBook, "bMoznaZmienicTypRejestru", constant(Value(false)));
    send(noBook, "ustawDana", 0);
    // Without a book the prompt stays in front of the one kind that the document may keep.
    EXPECT_EQ(items(noBook), (Texts{"<Wybierz odpowiednie konto księgowe>"_cp, "0 - bez ewidencji VAT"}));
}

TEST_F(PoleRejestruTest, SelectionRebuildsOnlyWhenTheTypeChanged) {
    const Value f = field("PZ ", Value(10));
    // The block captures the counter by reference, which is fine only because it runs within this
    // test.
    int changes = 0;
    set(f, "zmianaRodzajuRejestru", Value(makeBlock([&changes](Args&) {
            ++changes;
            return Value();
        })));
    send(f, "ustawDana", 5);
    EXPECT_EQ(changes, 1);
    // Type 4 offers 0 and 5, so kind 1 falls back to the first item. The fall from 5 to 0 is
    // itself a change and runs the callback.
    send(f, "ustawDana", 1);
    EXPECT_EQ(send(f, "pobierzDana"), Value(0)) << "kind 1 is not offered: item 1";
    EXPECT_EQ(changes, 2);
    send(f, "ustawDana", 5, false);
    EXPECT_EQ(send(f, "pobierzDana"), Value(5));
    EXPECT_EQ(changes, 2) << "no callback without the flag";
    const Texts before = items(f);
    // A field made now would offer ten entries. This one keeps its two, as its type is still 4.
    Publics::set("RokKsiegowy", Value(2018));
    send(f, "odswiez");
    send(f, "odswiez");
    EXPECT_EQ(items(f), before) << "a change of year alone does not rebuild";
    EXPECT_EQ(send(f, "pobierzDana"), Value(5));
    set(f, "bKsiega", constant(Value(7)));
    set(f, "bSymbol", constant(Value("FA ")));
    // Book and symbol together move the type from 4 to 1, so the list is rebuilt. Kind 5 is lost
    // and 0 chosen, yet the callback stays silent.
    send(f, "odswiez");
    EXPECT_EQ(items(f), (Texts{"0 - bez ewidencji VAT", "1 - Dostawa towarów i usług"_cp}));
    EXPECT_EQ(send(f, "pobierzDana"), Value(0)) << "kind 5 no longer offered";
    EXPECT_EQ(changes, 2);
}

TEST_F(PoleRejestruTest, TheFilterEntryReadsItsGroup) {
    struct Case {
        int year;
        bool exempt;
        Value group;
        std::string text;
    };
    // Builds the array of kinds that stands for a group in the filter.
    auto group = [](std::initializer_list<int> k) {
        std::vector<Value> v(k.begin(), k.end());
        return Value(makeArray(std::move(v)));
    };
    // Only the group 2 to 7 in 2019 with exempt sales has a name here; the other two groups are
    // shown as unknown but are still accepted.
    const std::vector<Case> cases = {
        {2019, true, group({2, 3, 4, 5, 6, 7}), "Opodatkowane nabycia"},
        {2018, false, group({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), "<Nieznany>"},
        {2019, false, group({2, 5}), "<Nieznany>"},
    };
    for (const Case& c : cases) {
        Publics::set("RokKsiegowy", Value(c.year));
        firm->zwolniona = Value(c.exempt);
        const Value f = field("PZ ", Value(10));
        set(f, "lFiltr", Value(true));
        send(f, "ustawDana", c.group);
        // The group's entry stands last in the list and is the chosen one.
        EXPECT_EQ(items(f).back(), c.text);
        EXPECT_EQ(send(f, "pobierzZawartosc"), Value(c.text));
        // A group is read back as an array of the same length, even when its text is unknown,
        // where a single kind reads as a number.
        const Value read = send(f, "pobierzDana");
        ASSERT_TRUE(read.isArray()) << c.year;
        EXPECT_EQ(read.asArray()->size(), c.group.asArray()->size());
        // A plain number after a group must leave the group, so that reading gives a number again.
        send(f, "ustawDana", 0, false);
        EXPECT_EQ(send(f, "pobierzDana"), Value(0));
    }
}

}  // namespace
}  // namespace kad

namespace kad {
namespace {

TEST_F(PoleRejestruTest, AClickOnTheOpenListChoosesAKindAndRunsTheChangeBlock) {
    // Placed so that the open list lies inside the dialog.
    const Value f = send(ClassObject("PoleRejestru"), "new", area, pair(20, 20), pair(300, 200));
    send(f, "create");
    set(f, "bSymbol", constant(Value("PZ ")));
    set(f, "bKsiega", constant(Value(10)));
    int changes = 0;
    set(f, "zmianaRodzajuRejestru", Value(makeBlock([&changes](Args&) {
            ++changes;
            return Value();
        })));
    // Builds the list and chooses its first entry without a callback, so the one change counted at
    // the end comes from the click.
    send(f, "ustawDana", 0);
    EXPECT_EQ(changes, 0);
    // The click aims at the second item, so the test stops here if the list is shorter.
    ASSERT_EQ(items(f).size(), 2u);
    const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
    // Opens the list; the pending events run before the item's rectangle is asked for, so that it
    // belongs to the list as shown.
    box->listBoxFocus(Value(true));
    gui.runUntilIdle();
    const Rect item = box->itemRect(2);
    // The middle of the rectangle, so the click doesn't depend on the height of an item or on its
    // borders.
    gui.click(box, Point{(item.left + item.right) / 2, (item.bottom + item.top) / 2});
    gui.runUntilIdle();
    EXPECT_EQ(send(f, "pobierzDana"), Value(5));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kad
