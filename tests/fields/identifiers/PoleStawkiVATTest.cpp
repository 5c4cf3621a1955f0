// The VAT rate field over a recording stand-in of the host's rate object: the
// list filled by the object (with all five arguments only from create), rates
// and items translated by it, the technical zero rate found by its text, and
// the refill that only a new date brings.
#include <string>
#include <vector>

#include "fields/identifiers/PoleStawkiVAT.h"
#include "platform/gui/XbpComboBox.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ClockScope.h"

namespace kad {
namespace {

// StawkiVAT (the class object is the rate object): fills a field with `items` (rate i is item i + 1 of `rates`) and
// notes every call as "name(arguments)".
class Stawki : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Stawki>("StawkiVAT", [](ClassBuilder<Stawki>& c) {
            c.classMethod("wypelnijPole",
                     [](const ClassInfo&, Args& a) {
                         note("wypelnijPole", a);
                         // The items go in through the field's own addItem, so the object decides
                         // the content and the order of the list.
                         for (const std::string& t : items()) send(arg(a, 0), "addItem", Value(t));
                         return Value();
                     })
                .classMethod("wPoluZwijanym",
                        [](const ClassInfo&, Args& a) {
                            note("wPoluZwijanym", a);
                            // Gives the position of the rate counted from 1, or 0 when there is
                            // none: 8 in {23, 8, 5, ...} gives 2. An argument that is no number
                            // becomes -100, which matches none of the rates used here.
                            for (std::size_t i = 0; i < rates().size(); ++i)
                                if (rates()[i] == arg(a, 0).toNumber(-100)) return Value(static_cast<double>(i + 1));
                            return Value(0);
                        })
                .classMethod("zPolaZwijanego", [](const ClassInfo&, Args& a) {
                    note("zPolaZwijanego", a);
                    // The way back from a position to its rate. Position 0 or one past the end
                    // gives -100, so a wrong position shows up as a rate that no test sets.
                    const auto n = static_cast<std::size_t>(arg(a, 0).toNumber(0));
                    return n >= 1 && n <= rates().size() ? Value(rates()[n - 1]) : Value(-100);
                });
        });
    }
    KAD_LATER_VIEW(Stawki)
    static std::vector<std::string>& items() {
        static std::vector<std::string> v;
        return v;
    }
    static std::vector<double>& rates() {
        static std::vector<double> v;
        return v;
    }
    static std::vector<std::string>& calls() {
        static std::vector<std::string> v;
        return v;
    }
    static std::string show(const Value& v) {
        if (v.isNil()) return "NIL";
        if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
        if (v.isNumber()) return StrTrim(v);
        // Dates are noted as one number: 1 March 2024 is 2024 * 10000 + 3 * 100 + 1 = 20240301.
        if (v.isDate()) return std::to_string(v.asDate().year() * 10000 + v.asDate().month() * 100 + v.asDate().day());
        // Objects are noted by one fixed word, since the only object these calls are expected to
        // pass is the field.
        if (v.isObject()) return "field";
        return v.toText();
    }
    // Makes one line per call with the arguments joined by commas, including how many there were,
    // so a test can tell three arguments from five.
    static void note(const char* name, Args& a) {
        std::string s = std::string(name) + "(";
        for (std::size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + show(a[i]);
        calls().push_back(s + ")");
    }
};

class PoleStawkiVATTest : public FieldsTest {
protected:
    PoleStawkiVATTest() {
        // The two lists belong together by position: "0% techniczne" goes with 98 and "zw." with
        // -1. A test that reorders one must reorder the other. Both are statics and are filled
        // anew for each test.
        Stawki::items() = {"23%", "8%", "5%", "0%", "0% techniczne", "zw."};
        Stawki::rates() = {23, 8, 5, 0, 98, -1};
        Stawki::calls().clear();
        // The class keeps one rate object for the run: this test's stand-in.
        send(ClassObject("PoleStawkiVAT"), "initClass");
    }
    // With `made` false the field is left without create, so that a test can set the switches
    // before the list is first filled.
    Value field(Value date = Value(Date::fromYmd(2024, 3, 1)), bool made = true) {
        const Value f = send(ClassObject("PoleStawkiVAT"), "new", area, pair(20, 300), pair(120, 20), date);
        if (made) send(f, "create", Value("Stawka VAT"));
        return f;
    }
    static std::vector<std::string> items(const Value& f) {
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
        std::vector<std::string> out;
        for (int n = 1; n <= box->numItems(); ++n) out.push_back(box->getItem(Value(n)).toText());
        return out;
    }
    std::shared_ptr<int> selections(const Value& f) {
        // Counts the field's notices of a choice. The counter is shared with the block, and it
        // replaces any itemSelected block set before.
        auto n = std::make_shared<int>(0);
        set(f, "itemSelected", block([n](Args&) { ++*n; }));
        return n;
    }

    // As a member this is in place before the constructor's body runs, which the initClass sent
    // there relies on.
    ScopedClass stawki_{Stawki::later()};
};

TEST_F(PoleStawkiVATTest, CreateHandsTheRateObjectAllFiveArguments) {
    Value f = field(Value(Date::fromYmd(2024, 3, 1)), false);
    set(f, "TypTransakcji", Value(3));
    set(f, "UwzglednijZeroTechniczne", Value(true));
    set(f, "UwzglednijOkresPrzejsciowy", Value(false));
    send(f, "create", Value("Stawka VAT"));
    // In order: the field, its date, the transitional period switch, the transaction type and the
    // technical zero switch.
    EXPECT_EQ(Stawki::calls(), (std::vector<std::string>{"wypelnijPole(field,20240301,.F.,3,.T.)"}));
    EXPECT_EQ(items(f).size(), 6u);
    // Switches keep only values of their own kind, and assigning them does not refill.
    Stawki::calls().clear();
    set(f, "UwzglednijZeroTechniczne", Value(5));
    set(f, "TypTransakcji", Value("2"));
    // 5 is no logical and "2" is no number, so both assignments leave the old values standing.
    EXPECT_EQ(get(f, "UwzglednijZeroTechniczne"), Value(true));
    EXPECT_EQ(get(f, "TypTransakcji"), Value(3));
    EXPECT_TRUE(Stawki::calls().empty());
    // Made without a date on the last evening of a year: the field takes that day.
    const test::ClockScope evening(std::make_shared<FakeClock>(Date::fromYmd(2025, 12, 31), 23 * 360000));
    const Value fresh = field(Value(), false);
    set(fresh, "UwzglednijZeroTechniczne", Value(5));
    // A refused value leaves the switch at NIL, the state before any assignment, and doesn't turn
    // it into false.
    EXPECT_TRUE(get(fresh, "UwzglednijZeroTechniczne").isNil());
    EXPECT_EQ(get(fresh, "Data"), Value(Date::fromYmd(2025, 12, 31))) << "no date: today";
    // This switch starts as true, which is the .T. that ends most of the calls noted in the other
    // tests.
    EXPECT_EQ(get(fresh, "UwzglednijOkresPrzejsciowy"), Value(true));
}

TEST_F(PoleStawkiVATTest, RatesAndItemsAreTranslatedByTheRateObject) {
    const Value f = field();
    Stawki::calls().clear();
    send(f, "ustawDana", 8);
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("8%"));
    EXPECT_EQ(send(f, "pobierzDana"), Value(8));
    // Setting turns rate 8 into position 2 and reading turns position 2 back into 8. The third
    // argument is NIL in both.
    EXPECT_EQ(Stawki::calls(), (std::vector<std::string>{"wPoluZwijanym(8,20240301,NIL,.T.)",
                                                          "zPolaZwijanego(2,20240301,NIL,.T.)"}));
    // The technical zero rate goes by its text, both ways, without the rate object.
    Stawki::calls().clear();
    // The rate object knows this item as 98, so reading 99 back shows that the text was used and
    // not the table.
    send(f, "ustawDana", 99);
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("0% techniczne"));
    EXPECT_EQ(send(f, "pobierzDana"), Value(99));
    EXPECT_TRUE(Stawki::calls().empty());
}

TEST_F(PoleStawkiVATTest, TheTechnicalZeroRateIsFoundTrimmedButReadExactly) {
    // Changed before the field is made, because the list is filled in create.
    Stawki::items() = {"23%", "8%"};
    const Value without = field();
    send(without, "ustawDana", 23);
    send(without, "ustawDana", 99);
    EXPECT_EQ(send(without, "pobierzZawartosc"), Value("23%")) << "no such item: the choice stays";

    // The item ends in a blank. Setting 99 finds it by its trimmed text, but reading compares the
    // whole text, misses, and asks the rate object, which gives 98 for position 5.
    Stawki::items() = {"23%", "8%", "5%", "0%", "0% techniczne "};
    const Value padded = field();
    send(padded, "ustawDana", 99);
    EXPECT_EQ(send(padded, "pobierzZawartosc"), Value("0% techniczne "));
    Stawki::calls().clear();
    EXPECT_EQ(send(padded, "pobierzDana"), Value(98)) << "read through the rate object";
    EXPECT_EQ(Stawki::calls(), (std::vector<std::string>{"zPolaZwijanego(5,20240301,NIL,.T.)"}));
}

TEST_F(PoleStawkiVATTest, ExemptAndNotSubjectNotifyOnlyOnAChange) {
    Stawki::items() = {"23%", "8%", "5%", "0%", "np.", "zw."};
    // Swapped along with the items, so "np." at position 5 is -2 and "zw." at position 6 is -1.
    Stawki::rates() = {23, 8, 5, 0, -2, -1};
    const Value f = field();
    // Attached after create, so that filling the list isn't counted.
    const auto selected = selections(f);
    Stawki::calls().clear();
    send(f, "ustawZwolnione");
    EXPECT_EQ(*selected, 1);
    send(f, "ustawZwolnione");
    EXPECT_EQ(*selected, 1) << "no change, no notice";
    // The argument false silences the notice although the choice does move to "np.", which the
    // next reading confirms.
    send(f, "ustawNiePodlega", false);
    EXPECT_EQ(*selected, 1);
    EXPECT_EQ(send(f, "pobierzDana"), Value(-2));
    send(f, "ustawZwolnione");
    EXPECT_EQ(*selected, 2);
    // The second ustawZwolnione still asks for the position and finds it already chosen; only the
    // notice is left out. The reading in between adds the one zPolaZwijanego call.
    EXPECT_EQ(Stawki::calls(),
              (std::vector<std::string>{"wPoluZwijanym(-1,20240301,NIL,.T.)", "wPoluZwijanym(-1,20240301,NIL,.T.)",
                                        "wPoluZwijanym(-2,20240301,NIL,.T.)", "zPolaZwijanego(5,20240301,NIL,.T.)",
                                        "wPoluZwijanym(-1,20240301,NIL,.T.)"}));
}

TEST_F(PoleStawkiVATTest, OnlyANewDateRefillsAndTheOldTextIsChosenAgain) {
    const Value f = field();
    set(f, "TypTransakcji", Value(3));
    send(f, "ustawDana", 5);
    const auto selected = selections(f);
    Stawki::calls().clear();
    // The date it already has, a text and a number: none of them is a new date, so both the call
    // and the assignment leave the old one and ask the rate object nothing.
    for (const Value& same : {Value(Date::fromYmd(2024, 3, 1)), Value("20240401"), Value(20240401)}) {
        EXPECT_EQ(send(f, "Data", same), Value(Date::fromYmd(2024, 3, 1)));
        set(f, "Data", same);
        EXPECT_EQ(get(f, "Data"), Value(Date::fromYmd(2024, 3, 1)));
    }
    EXPECT_TRUE(Stawki::calls().empty());

    // The new list lacks the technical zero rate: the type and the switch are not passed again.
    Stawki::items() = {"23%", "8%", "5%", "0%"};
    // Sending Data with a new date stores it, refills the list and returns the new date.
    EXPECT_EQ(send(f, "Data", Value(Date::fromYmd(2024, 4, 1))), Value(Date::fromYmd(2024, 4, 1)));
    // The refill passes three arguments, although a type was set above. The position of rate 1 is
    // asked for next; this table lacks it and gives 0. "5%" is then found by its text, without a
    // further call.
    EXPECT_EQ(Stawki::calls(), (std::vector<std::string>{"wypelnijPole(field,20240401,.T.)",
                                                          "wPoluZwijanym(1,20240401,NIL,.T.)"}));
    EXPECT_EQ(items(f), (std::vector<std::string>{"23%", "8%", "5%", "0%"}));
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("5%")) << "the old text again";
    EXPECT_EQ(get(f, "Data"), Value(Date::fromYmd(2024, 4, 1)));

    // Rate 1 is chosen first, with notice, before the old text; a text the new list lacks leaves it.
    send(f, "ustawDana", 99);
    // Now rate 1 exists at position 1, so the step that chooses it has an effect that can be seen.
    Stawki::rates() = {1, 23};
    Stawki::items() = {"1%", "23%"};
    *selected = 0;
    set(f, "Data", Value(Date::fromYmd(2024, 5, 1)));
    // The chosen "0% techniczne" isn't in the new list, so the choice stays at rate 1.
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("1%"));
    // Only the lower bound is fixed: choosing rate 1 must give notice, and further notices are
    // allowed.
    EXPECT_GE(*selected, 1);
}

}  // namespace
}  // namespace kad
