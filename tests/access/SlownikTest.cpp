// The keyword dictionary over rows handed out by a stand-in of XdlData: keys
// found by the words of their value text, skip-list entries dropped even
// inside longer words, the first of equal rows winning, and exact keys.
#include <gtest/gtest.h>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

Value pair(const char* name, const Value& v) { return Value(makeArray({Value(name), v})); }

Value row(const char* key, const std::string& value, std::vector<Value> more = {}) {
    ArrayRef r = makeArray({pair("SYMBOL", Value(key)), pair("NAZWA", Value(value))});
    for (Value& p : more) r->add(std::move(p));
    return Value(r);
}

class SlownikTest : public ::testing::Test {
protected:
    Value make(const Value& skip) { return send(ClassObject("Slownik"), "new", "DOKUMENTY", skip); }

    std::string asked;
    ScopedFunction data_{"XdlData", [this](Args& a) {
                             asked = arg(a, 0).toText();
                             return Value(makeArray({
                                 row("A", "Faktura  VAT"),
                                 row("B", "vat faktura"),
                                 row("   ", "Pusta"),
                                 row("D", "FV, zbiorcza"),
                                 row("E", "Kowalski sp. z o.o."),
                                 row("G", "ALFAXXBETA"),
                                 row("H", "Stawka", {pair("STAWKA", Value(23)), pair(" PROG ", Value("x"))}),
                                 row("H", "Druga", {pair("STAWKA", Value(8)), pair("OPIS", Value("późna"_cp))}),
                                 row("C", "Nota korygująca"_cp),
                                 row("M", "Delta Omega"),
                             }));
                         }};
};

TEST_F(SlownikTest, KeysAreFoundByTheWordsOfTheirValueText) {
    const Value skip(makeArray({Value("sp. z o.o."), Value("XX")}));
    const Value d = make(skip);
    EXPECT_EQ(asked, "DOKUMENTY");
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"vat   FAKTURA", "A"},         // order, case and spacing; the first of two equal rows
        {"  Faktura VAT ", "A"},
        {"Faktura", ""},                // one word fewer
        {"Faktura VAT razem", ""},      // one word more
        {"kowalski", "E"},              // the skip entry left out of the row
        {"Kowalski SP. Z O.O.", "E"},   // and of the search
        {"alfa beta", "G"},             // an entry inside a longer word of the row
        {"alfaXXbeta", "G"},            // and of the search
        {"", ""},
        {"   ", ""},
        {"sp. z o.o.", ""},             // nothing but skip entries
        {"FV zbiorcza", ""},            // "FV," is another word than "FV"
        {"zbiorcza FV,", "D"},
        {"pusta", ""},                  // a key of spaces is not in the dictionary
    };
    for (const auto& c : cases) EXPECT_EQ(send(d, "ZnajdzKlucz", Value(std::string(c.text))).toText(), c.key) << c.text;
    EXPECT_EQ(send(d, "ZnajdzKlucz", "nota KORYGUJĄCA"_cp).toText(), "C") << "Polish letters change case too";
}

TEST_F(SlownikTest, TheSkipListIsTheCallersArrayReadAtEverySearch) {
    const ArrayRef skip = makeArray();
    const Value d = make(Value(skip));
    EXPECT_EQ(send(d, "ZnajdzKlucz", "Delta Omega Gamma").toText(), "");
    skip->add(Value("gamma"));
    EXPECT_EQ(send(d, "ZnajdzKlucz", "Delta Omega Gamma").toText(), "M");
}

TEST_F(SlownikTest, WithoutASkipListNothingIsLeftOut) {
    const Value d = make(Value());
    EXPECT_EQ(send(d, "ZnajdzKlucz", "Kowalski").toText(), "");
    EXPECT_EQ(send(d, "ZnajdzKlucz", "o.o. z sp. KOWALSKI").toText(), "E");
    EXPECT_EQ(send(d, "ZnajdzKlucz", "alfa beta").toText(), "");
}

TEST_F(SlownikTest, ValuesAndColumnsComeFromTheFirstRowWithTheExactKey) {
    const Value d = make(Value());
    EXPECT_EQ(send(d, "ZnajdzWartosc", "  C  ").toText(), "Nota korygująca"_cp);
    EXPECT_EQ(send(d, "ZnajdzWartosc", "c").toText(), "") << "letter case counts";
    EXPECT_EQ(send(d, "ZnajdzWartosc", "H").toText(), "Stawka");
    EXPECT_EQ(send(d, "ZnajdzWartosc", "").toText(), "");

    EXPECT_EQ(send(d, "ZnajdzKolumne", " H ", " STAWKA ").toNumber(), 23);
    EXPECT_EQ(send(d, "ZnajdzKolumne", "H", "PROG").toText(), "x");
    EXPECT_TRUE(send(d, "ZnajdzKolumne", "H", "OPIS").isNil()) << "a later row of the key is not looked at";
    EXPECT_TRUE(send(d, "ZnajdzKolumne", "Z", "STAWKA").isNil());
    EXPECT_TRUE(send(d, "ZnajdzKolumne", "A", "STAWKA").isNil());
}

TEST_F(SlownikTest, TheRowClassIsNotReachableByName) {
    EXPECT_EQ(ClassInfo::find("SlownikWiersz"), nullptr);
    EXPECT_NE(ClassInfo::find("Slownik"), nullptr);
}

}  // namespace
}  // namespace kad
