// Value references of the options editor as text: taking a reference apart, the
// shown and stored forms through the modifiers, the pending list's order, the
// assignment literals, caption expansion and condition substitution, the last
// two evaluated through the macro compiler.
#include <gtest/gtest.h>

#include <map>

#include "editors/OknoEdycjiOpcjiOdwolania.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad::test {
namespace {

using namespace kad::opcje;

Value pending(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value list(makeArray());
    for (const auto& [r, v] : entries) dodaj(list, r, v);
    return list;
}

std::string raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.description;
    }
    return "";
}

TEST(OdwolaniaOpcjiTest, BlanksAreRemovedAndTheStoreFollowsThePrefix) {
    const Odwolanie o = Odwolanie::rozbierz(" FIRMA -> OSOBA_FAKT ", Value());
    EXPECT_EQ(o.tekst, "FIRMA->OSOBA_FAKT");
    struct Case {
        const char* ref;
        Magazyn where;
    };
    for (const Case& c : {Case{"FIRMA->OSOBA_FAKT", Magazyn::Firma}, Case{"FIRMA:OSOBA_FAKT", Magazyn::Firma},
                          Case{"FIELD->OSOBA_FAKT", Magazyn::Firma}, Case{"FIELD:OSOBA_FAKT", Magazyn::Wyrazenie},
                          Case{"USTAW:EDEKPODK", Magazyn::Ustawienia}, Case{"CUSTOM->Panel()", Magazyn::Panel},
                          Case{".T.", Magazyn::Stala}, Case{"Opcje:kolorMenu", Magazyn::Wyrazenie}})
        EXPECT_EQ(magazyn(c.ref), c.where) << c.ref;
    // Two spellings of one field are two pending values.
    const Value list = pending({{"FIRMA->OSOBA_FAKT", Value("a")}, {"FIRMA:OSOBA_FAKT", Value("a")}});
    EXPECT_EQ(list.asArray()->size(), 2u);
}

TEST(OdwolaniaOpcjiTest, PrefixesAndSuffixesHaveTheirRanges) {
    struct Case {
        const char* ref;
        const char* tekst;
        int prefiks;
        char sufiks;
        int n;
    };
    for (const Case& c : {Case{"100-r", "r", 100, 0, 0}, Case{"101-r", "101-r", 0, 0, 0}, Case{"0-r", "0-r", 0, 0, 0},
                          Case{"r+10", "r", 0, '+', 10}, Case{"r+11", "r+11", 0, 0, 0}, Case{"r*2+3", "r*2", 0, '+', 3},
                          Case{".NOT.5-r/2", "r", 5, '/', 2}}) {
        const Odwolanie o = Odwolanie::rozbierz(c.ref, Value());
        EXPECT_EQ(o.tekst, c.tekst) << c.ref;
        EXPECT_EQ(o.prefiks, c.prefiks) << c.ref;
        EXPECT_EQ(o.sufiks, c.sufiks) << c.ref;
        EXPECT_EQ(o.liczbaSufiksu, c.n) << c.ref;
    }
}

TEST(OdwolaniaOpcjiTest, ModifiersShowAndTakeBack) {
    const Value list = pending({{"q", Value(7)}});
    struct Case {
        const char* ref;
        Value stored, shown, takenBack;
    };
    // Each line: stored v, what is shown, and what storing the shown value keeps.
    for (const Case& c :
         {Case{".NOT.r", Value(true), Value(false), Value(true)}, Case{"50-r", Value(8), Value(42), Value(8)},
          Case{"r+3", Value(8), Value(11), Value(8)}, Case{"r-3", Value(8), Value(5), Value(8)},
          Case{"r/4", Value(8), Value(2), Value(8)}, Case{"r*2", Value(8), Value(16), Value(8)},
          Case{"r+q", Value(8), Value(15), Value(8)}, Case{"USTAW->x/10", Value(250), Value(25), Value(250)},
          // (n - v) / m shown, (n - s) * m kept.
          Case{"50-r/2", Value(10), Value(20), Value(60)}}) {
        const Odwolanie o = Odwolanie::rozbierz(c.ref, list);
        const Value added = o.dodana ? list.asArray()->get(*o.dodana).asArray()->get(2) : Value();
        const Value shown = o.pokaz(c.stored, added);
        EXPECT_EQ(shown, c.shown) << c.ref;
        EXPECT_EQ(o.zachowaj(shown, added), c.takenBack) << c.ref;
    }
    EXPECT_EQ(Odwolanie::rozbierz("USTAW->x/10", Value()).zachowaj(Value(30)), Value(300));
    // A negation leaves a value that is not logical alone, both ways.
    const Odwolanie neg = Odwolanie::rozbierz(".NOT.r", Value());
    EXPECT_EQ(neg.pokaz(Value("t")), Value("t"));
    EXPECT_EQ(neg.zachowaj(Value(3)), Value(3));
    // A number suffix on a text raises the runtime's error.
    EXPECT_NE(raised([] { Odwolanie::rozbierz("r*2", Value()).pokaz(Value("x")); }), "");
}

TEST(OdwolaniaOpcjiTest, AnAddedReferenceNeedsAPendingValue) {
    EXPECT_EQ(Odwolanie::rozbierz("r+q", Value()).tekst, "r+q");
    const Value list = pending({{"q", Value(1)}});
    const Odwolanie o = Odwolanie::rozbierz("r+q", list);
    EXPECT_EQ(o.tekst, "r");
    ASSERT_TRUE(o.dodana);
    EXPECT_EQ(*o.dodana, 1u);
}

TEST(OdwolaniaOpcjiTest, ThePendingListKeepsTheLongestReferenceFirst) {
    const Value list = pending({{"a", Value(1)}, {"abc", Value(2)}, {"ab", Value(3)}});
    std::vector<std::string> order;
    for (const Value& e : list.asArray()->items()) order.push_back(e.asArray()->get(1).toText());
    EXPECT_EQ(order, (std::vector<std::string>{"abc", "ab", "a"}));
    EXPECT_EQ(znajdz(list, "ab"), std::optional<std::size_t>(2));
    EXPECT_FALSE(znajdz(list, "b"));
    // Both values start as the value given.
    EXPECT_EQ(list.asArray()->get(1).asArray()->get(3), Value(2));
}

// A store that counts its reads.
struct Magazyny {
    std::map<std::string, Value> values;
    std::vector<std::string> reads;
    Czytanie czytaj() {
        return [this](const std::string& r) {
            reads.push_back(r);
            return values.at(r);
        };
    }
};

TEST(OdwolaniaOpcjiTest, ModifiedAndPlainReferencesShareOnePendingValue) {
    Magazyny m;
    m.values = {{"FIRMA->VAT", Value(true)}};
    Value aMacro(makeArray()), aRestart(makeArray());
    // ".NOT." r with r stored true shows unticked; ticking makes r false.
    EXPECT_EQ(wczytaj(aMacro, aRestart, ".NOT. FIRMA->VAT", true, false, m.czytaj()), Value(false));
    zachowaj(aMacro, ".NOT.FIRMA->VAT", Value(true));
    // The plain r on the same page shows that pending value, without reading again.
    EXPECT_EQ(wczytaj(aMacro, aRestart, "FIRMA->VAT", true, false, m.czytaj()), Value(false));
    EXPECT_EQ(m.reads, std::vector<std::string>{"FIRMA->VAT"});
    ASSERT_EQ(aMacro.asArray()->size(), 1u);
    EXPECT_EQ(aMacro.asArray()->get(1).asArray()->get(3), Value(true));  // as first loaded
    EXPECT_TRUE(saZmiany(aMacro));
    zachowaj(aMacro, "FIRMA->VAT", Value(true));
    EXPECT_FALSE(saZmiany(aMacro));
}

TEST(OdwolaniaOpcjiTest, AnAddedReferenceCountsOnlyWhenLoadedBefore) {
    Magazyny m;
    m.values = {{"Opcje:a", Value(5)}, {"Opcje:b", Value(2)}, {"Opcje:a+Opcje:b", Value(99)}};
    Value aMacro(makeArray()), aRestart(makeArray());
    // q not loaded yet: the whole text is the reference, read as an expression.
    EXPECT_EQ(wczytaj(aMacro, aRestart, "Opcje:a+Opcje:b", false, false, m.czytaj()), Value(99));
    EXPECT_EQ(aMacro.asArray()->size(), 0u);  // nothing registered
    wczytaj(aMacro, aRestart, "Opcje:b", true, false, m.czytaj());
    EXPECT_EQ(wczytaj(aMacro, aRestart, "Opcje:a+Opcje:b", true, false, m.czytaj()), Value(7));
    zachowaj(aMacro, "Opcje:a+Opcje:b", Value(10));
    EXPECT_EQ(aMacro.asArray()->get(znajdz(aMacro, "Opcje:a").value()).asArray()->get(2), Value(8));
}

TEST(OdwolaniaOpcjiTest, OnlyAChangedRestartOptionNeedsARestart) {
    Magazyny m;
    m.values = {{"Opcje:tryb", Value(1)}, {"Opcje:kolor", Value(3)}};
    Value aMacro(makeArray()), aRestart(makeArray());
    wczytaj(aMacro, aRestart, "Opcje:tryb", true, true, m.czytaj());
    wczytaj(aMacro, aRestart, "Opcje:tryb", true, true, m.czytaj());
    wczytaj(aMacro, aRestart, "Opcje:kolor", true, false, m.czytaj());
    EXPECT_EQ(aRestart.asArray()->size(), 1u);
    zachowaj(aMacro, "Opcje:kolor", Value(4));
    EXPECT_TRUE(saZmiany(aMacro));
    EXPECT_FALSE(needRestart(aMacro, aRestart));
    zachowaj(aMacro, "Opcje:tryb", Value(2));
    EXPECT_TRUE(needRestart(aMacro, aRestart));
}

TEST(OdwolaniaOpcjiTest, ExtractFieldStripsOnePrefix) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"USTAW:EDEKPODK", "EDEKPODK"}, Case{"CUSTOM->a", "a"}, Case{"FIELD:X", "X"},
                          Case{"FIRMA->NIP", "NIP"}, Case{"Opcje:x", "Opcje:x"}, Case{"FIRMAX", "FIRMAX"}})
        EXPECT_EQ(extractField(c.in), c.out) << c.in;
}

TEST(OdwolaniaOpcjiTest, AssignmentsCloseTheLiteralAroundQuotesAndLineBreaks) {
    EXPECT_EQ(przypisanie("r", Value("a\"b\nc")), "r := \"a\"+chr(34)+\"b\"+chr(10)+\"c\"");
    EXPECT_EQ(przypisanie("r", Value("x\ry")), "r := \"x\"+chr(13)+\"y\"");
    EXPECT_EQ(przypisanie("r", Value(true)), "r := .T.");
    EXPECT_EQ(przypisanie("r", Value(2.5)), "r := 2.5");
    EXPECT_EQ(przypisanie("r", Value()), "r := NIL");
    const std::string unsupported = "Nieobsługiwany typ zmiennej do zapisu D"_cp;
    const Value date(Date::fromYmd(2026, 5, 1));
    EXPECT_EQ(raised([&] { przypisanie("r", date); }), unsupported);
    // Checked before anything is written: a date is fine for a table field only.
    EXPECT_EQ(raised([&] { sprawdzTypy(pending({{"USTAW->DATA", date}, {"Opcje:x", Value(1)}})); }), "");
    EXPECT_EQ(raised([&] { sprawdzTypy(pending({{"Opcje:x", Value(1)}, {"Opcje:d", date}})); }), unsupported);
    // The literal reads back as the text it was made from.
    const std::string text = "a\"b\nc'd";
    EXPECT_EQ(evaluate(przypisanie("r", Value(text)).substr(5)), Value(text));
}

TEST(OdwolaniaOpcjiTest, CaptionsExpandOnceLeftmostFirst) {
    int calls = 0;
    const Obliczanie macro = [&](std::string_view e) {
        ++calls;
        return evaluate(e);
    };
    EXPECT_EQ(parse("x&(.T.)y", macro), "x.T.y");
    EXPECT_EQ(parse("bez wyrażeń"_cp, macro), "bez wyrażeń"_cp);
    calls = 0;
    EXPECT_EQ(parse("&((1+2)*2)/&((1+2)*2)", macro), "6/6");
    EXPECT_EQ(calls, 1);  // equal expressions are replaced together
    // An "&(" that never closes stays as text and a later one still expands.
    EXPECT_EQ(parse("&(a &(.F.)", macro), "&(a .F.");
    // A value holding "&(" is shown, never run.
    calls = 0;
    EXPECT_EQ(parse("[&(\"&(1/0)\")]", macro), "[&(1/0)]");
    EXPECT_EQ(calls, 1);
}

TEST(OdwolaniaOpcjiTest, ConditionsTakePendingValuesAsInertLiterals) {
    const Value list = pending({{"Opcje:a", Value(1)},
                                {"Opcje:ab", Value(2)},
                                {"Opcje:t", Value("a\"b'c")},
                                {"Opcje:l", Value(true)},
                                {"Opcje:h", Value("Opcje:a FIRMA:X &(1/0)")}});
    // A reference that is a prefix of a longer one does not break the longer one.
    EXPECT_EQ(podstaw("Opcje:ab == 2 .AND. Opcje:a == 1", list), "2 == 2 .AND. 1 == 1");
    EXPECT_EQ(evaluate(podstaw("Opcje:ab == 2 .AND. Opcje:a == 1 .AND. Opcje:l", list)), Value(true));
    // A text with quotes compares as itself.
    EXPECT_EQ(evaluate(podstaw("Opcje:t == \"a\" + chr(34) + \"b'c\"", list)), Value(true));
    // A value holding another reference, "FIRMA:" or "&(" changes nothing but its own literal.
    // (The condition's own text spells them in pieces, since its own "FIRMA:" would be read as a field.)
    EXPECT_EQ(evaluate(podstaw("Opcje:h == \"Opcje:\" + \"a FIR\" + \"MA:X &(1/0)\"", list)), Value(true));
    // Field references without a pending value read the selected table.
    EXPECT_EQ(podstaw("FIRMA:NIP <> '' .OR. FIELD:X", Value()), "FIELD->NIP <> '' .OR. FIELD->X");
}

TEST(OdwolaniaOpcjiTest, AFalseConditionEmptiesByType) {
    EXPECT_EQ(pustaWartosc(Value(true)), Value(false));
    EXPECT_EQ(pustaWartosc(Value(12.5)), Value(0));
    EXPECT_EQ(pustaWartosc(Value("abc")), Value(""));
    const Value empty = pustaWartosc(Value(Date::fromYmd(2026, 5, 1)));
    ASSERT_TRUE(empty.isDate());
    EXPECT_EQ(empty, Value(Date()));
    const Value list(makeArray({Value(1)}));
    EXPECT_EQ(pustaWartosc(list), list);  // another type is left as it is
}

}  // namespace
}  // namespace kad::test
