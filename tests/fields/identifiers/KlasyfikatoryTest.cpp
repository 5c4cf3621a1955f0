// The class-level domain of the VAT register kinds and transaction types: the
// names that follow the open company's exempt sales, the groupings of kinds,
// the filter conditions, the transaction type texts both ways and the VAT rate
// of a warehouse line, with the host's warehouse functions replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fields/identifiers/PoleRejestru.h"
#include "fields/identifiers/PoleTypuTransakcji.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// oFirma: only whether the company also makes exempt sales.
class Firma : public virtual Object {
public:
    // The company's exempt-sales flag is registered under the name sprzedazZwolniona but bound to
    // the C++ field zwolniona. A test flips the field directly, and code that looks the member up
    // by name sees the change at its next read.
    static const ClassInfo& later() {
        return later::standIn<Firma>(
            "TestowaFirmaVAT", [](ClassBuilder<Firma>& c) { c.member("sprzedazZwolniona", &Firma::zwolniona); });
    }
    KAD_LATER_VIEW(Firma)
    Value zwolniona = Value(false);
};

// FunkcjeMagazynu: answers OdwrotneObciazenie as scripted and keeps each type asked.
class Magazyn : public virtual Object {
public:
    // The registered class method runs without an instance, so the question log and the scripted
    // answer are reached through static accessors. The argument is logged before the answer is
    // given, which lets a test check both how often the class was asked and with which type.
    static const ClassInfo& later() {
        return later::standIn<Magazyn>("FunkcjeMagazynu", [](ClassBuilder<Magazyn>& c) {
            c.classMethod("OdwrotneObciazenie", [](const ClassInfo&, Args& a) {
                asked().push_back(arg(a, 0));
                return answer();
            });
        });
    }
    KAD_LATER_VIEW(Magazyn)
    static std::vector<Value>& asked() {
        // The log outlives a test because it is a function-local static. The fixture's constructor
        // empties it, and a test that counts questions case by case has to clear it between cases.
        static std::vector<Value> v;
        return v;
    }
    static bool& answer() {
        // The answer is returned by reference, so a test scripts the next reply by assigning to
        // the call itself, as in answer() = true.
        static bool b = false;
        return b;
    }
};

// Both helpers find the class by its name, so the tests reach the methods by the same dynamic
// dispatch that callers by name use.
Value rejestr() { return ClassObject("PoleRejestru"); }
Value typy() { return ClassObject("PoleTypuTransakcji"); }
// Builds an array of numeric values from plain integers. An empty list gives an empty array, which
// is a different key from a missing value: the filter tests rely on that difference.
Value kinds(std::initializer_list<int> k) {
    std::vector<Value> v(k.begin(), k.end());
    return Value(makeArray(std::move(v)));
}

// The warehouse functions are kept by the class for the run; each test starts
// without them, so that it is the stand-in of this test that is asked.
void forgetWarehouse() {
    // Storing an empty value in the class variable makes the next rate calculation look the
    // warehouse functions up again. The assignment is sent as from the class itself.
    const ClassInfo& cls = PoleTypuTransakcji::staticClass();
    sendFrom(cls, Value(cls.classObject()), "oFunkcjeMagazynu", Value());
}

class KlasyfikatoryTest : public ::testing::Test {
protected:
    // The static log, the static answer and the class's cached warehouse object all survive from
    // one test to the next, so each is reset here. The firm exists already, since members are
    // initialised before this body runs.
    KlasyfikatoryTest() {
        firm->zwolniona = Value(false);
        Publics::set("oFirma", Value(firm));
        Magazyn::asked().clear();
        Magazyn::answer() = false;
        forgetWarehouse();
    }
    ~KlasyfikatoryTest() override {
        forgetWarehouse();
        Publics::release("oFirma");
        callFunction("DbCloseAll");
    }

    // A table of one record whose REJESTR and STAWKA_VAT are given, selected.
    void record(double kind, double rate) {
        // Both columns are numeric: REJESTR holds two digits, enough for kinds up to 13, and
        // STAWKA_VAT is five wide with two decimals. The table stays open and selected, so code
        // that reads the current record finds these fields.
        const std::string file = (folder / "dok.dbf").string();
        auto col = [](const char* n, double len, double dec) {
            return Value(makeArray({Value(n), Value("N"), Value(len), Value(dec)}));
        };
        callFunction("DbCreate", Value(file), Value(makeArray({col("REJESTR", 2, 0), col("STAWKA_VAT", 5, 2)})));
        callFunction("DbUseArea", true, Value(), Value(file), Value(), false);
        callFunction("DbAppend");
        // Field positions count from 1 in the order given to DbCreate, so 1 is REJESTR and 2 is
        // STAWKA_VAT. The appended record is the current one, which is why no positioning is
        // needed first.
        callFunction("FieldPut", 1, kind);
        callFunction("FieldPut", 2, rate);
    }

    // The public variable oFirma shares this object, so changing firm->zwolniona in a test needs
    // no second Publics::set.
    std::shared_ptr<Firma> firm = std::make_shared<Firma>();
    test::TempFolder folder{"rejestr"};
};

TEST_F(KlasyfikatoryTest, NamesFollowTheCompanysExemptSalesAtEachCall) {
    // Without exempt sales kind 2 has a full description while kind 3 is just its number, because
    // the split by exempt sales has no meaning for such a company.
    EXPECT_EQ(send(rejestr(), "nazwa", 2).asText(), "2 - Nabycie środków trwałych"_cp);
    EXPECT_EQ(send(rejestr(), "nazwa", 3).asText(), "3");
    EXPECT_EQ(send(rejestr(), "opis", 11).asText(), "11 - Import usług środków trwałych"_cp);
    // The flag changes between two calls with nothing set up again, so a name cached from the
    // first call would fail the expectations below.
    firm->zwolniona = Value(true);
    EXPECT_EQ(send(rejestr(), "nazwa", 2).asText(), "2 - Nabycie śr.trw.zw.tylko ze sprzedażą opodatk."_cp);
    EXPECT_EQ(send(rejestr(), "nazwa", 6).asText(), "6 - Nabycie tow.i usług zw.ze sprzedażą opodatk. i zw"_cp);
    EXPECT_EQ(send(rejestr(), "opis", 11).asText(),
              "11 - Import usług środków trwałych związany tylko ze sprzedażą opodatkowaną"_cp);
    EXPECT_EQ(send(rejestr(), "nazwa", 0).asText(), "0 - bez ewidencji VAT");
    // The kinds run from 0 to 13, yet the count is 13: kind 0, which stands outside the VAT
    // records, is not counted.
    EXPECT_EQ(get(rejestr(), "liczbaRejestrow").asNumber(), 13);
}

TEST_F(KlasyfikatoryTest, OnlyTheExactGroupHasAName) {
    // The group name and the unknown marker must not depend on the exempt-sales flag, so both
    // settings go through the same keys.
    for (bool exempt : {false, true}) {
        firm->zwolniona = Value(exempt);
        EXPECT_EQ(send(rejestr(), "nazwa", kinds({2, 3, 4, 5, 6, 7})).asText(), "Opodatkowane nabycia");
        EXPECT_EQ(send(rejestr(), "opis", kinds({2, 3, 4, 5, 6, 7})).asText(), "Opodatkowane nabycia");
        // A part of the group is not the group, in whatever order: 2 and 5 both belong to it, but
        // the pair has no name. The numbers 14 and -1 lie just outside the range 0 to 13, and the
        // text "2" is not taken for the number 2.
        for (const Value& key : {kinds({5, 2}), kinds({2, 5}), Value(14), Value(-1), Value("2"), Value()}) {
            EXPECT_EQ(send(rejestr(), "nazwa", key).asText(), "<Nieznany>");
            EXPECT_EQ(send(rejestr(), "opis", key).asText(), "<Nieznany>");
        }
    }
    // Without a company object the names are those without exempt sales.
    Publics::release("oFirma");
    EXPECT_EQ(send(rejestr(), "nazwa", 4).asText(), "4");
}

TEST_F(KlasyfikatoryTest, EveryKindIsInTheGroupsOfItsRow) {
    // The order of this list fixes the meaning of each digit in the expected strings, so a
    // predicate may be moved only together with its column.
    const std::vector<std::string> predicates = {
        "dostawaTowarowIUslug", "nabycieZwiazaneZCzynnosciamiOpodatkowanymi",
        "nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi", "nabycieZwiazaneZCzynnosciamiZwolnionymi",
        "nabycieSrodkowTrwalych", "nabycieTowarowIUslugPozostalych"};
    // Per kind 0..13: which of the six predicates hold, in the order above.
    const std::vector<std::string> expected = {"000000", "100000", "010010", "001010", "000110", "010001", "001001",
                                               "000101", "010000", "001000", "000100", "010000", "001000", "000100"};
    // Each kind yields a string of six digits. Kind 5 gives "010001": the second and sixth
    // predicates hold, so it is a purchase linked with taxable activities and belongs to the other
    // goods and services. Kind 11 gives "010000", linked with taxable activities but in neither
    // purchase group.
    for (int kind = 0; kind <= 13; ++kind) {
        std::string got;
        for (const auto& p : predicates) got += send(rejestr(), p, kind).asLogical() ? '1' : '0';
        EXPECT_EQ(got, expected[static_cast<std::size_t>(kind)]) << "kind " << kind;
    }
    // A key of the wrong type or out of range is in no group. The empty value is absent from this
    // list because a missing kind has a meaning of its own: the selected record is read instead.
    for (const auto& p : predicates)
        for (const Value& odd : {Value("2"), kinds({2}), Value(true), Value(14)})
            EXPECT_FALSE(send(rejestr(), p, odd).asLogical()) << p;
}

TEST_F(KlasyfikatoryTest, APredicateWithoutAKindReadsTheSelectedRecord) {
    // Kind 11 shows that the groups follow the number and not the description: its text speaks of
    // fixed assets, yet the fixed-asset predicate is false.
    record(11, 23);
    EXPECT_TRUE(send(rejestr(), "nabycieZwiazaneZCzynnosciamiOpodatkowanymi").asLogical());
    EXPECT_FALSE(send(rejestr(), "nabycieSrodkowTrwalych").asLogical());
    // The field is rewritten in place and the same predicate now answers differently, so the kind
    // has to be read from the record at each call. Kind 3 has the row "001010", which includes
    // fixed assets.
    callFunction("FieldPut", 1, 3);
    EXPECT_TRUE(send(rejestr(), "nabycieSrodkowTrwalych").asLogical());
    EXPECT_FALSE(send(rejestr(), "dostawaTowarowIUslug").asLogical());
}

TEST_F(KlasyfikatoryTest, FiltersSelectTheGivenKindsInBothSyntaxes) {
    struct Case {
        Value key;
        std::string engine, sql;
    };
    // A missing key, or a single value that is not a number, sets no restriction. An array is a
    // choice of kinds, so one left without numbers selects nothing. An array of one number gives
    // the same condition as the number alone, without any OR.
    const std::vector<Case> cases = {
        {Value(5), "(FIELD->REJESTR==5)", "([REJESTR]=5)"},
        {kinds({2, 5}), "(FIELD->REJESTR==2 .OR. FIELD->REJESTR==5)", "([REJESTR]=2 OR [REJESTR]=5)"},
        {kinds({13}), "(FIELD->REJESTR==13)", "([REJESTR]=13)"},
        {Value(), ".T.", "1=1"},
        {Value("5"), ".T.", "1=1"},
        {Value(true), ".T.", "1=1"},
        // No kinds select nothing.
        {kinds({}), ".F.", "1=0"},
        // Only numbers are written into the condition.
        {Value(makeArray({Value(2), Value("1) .OR. (.T."), Value(7)})), "(FIELD->REJESTR==2 .OR. FIELD->REJESTR==7)",
         "([REJESTR]=2 OR [REJESTR]=7)"},
        {Value(makeArray({Value("x")})), ".F.", "1=0"},
    };
    // Leaving out the second argument must equal passing false, the database engine's syntax; true
    // asks for the SQL form.
    for (const Case& c : cases) {
        EXPECT_EQ(send(rejestr(), "filtr", c.key).asText(), c.engine);
        EXPECT_EQ(send(rejestr(), "filtr", c.key, false).asText(), c.engine);
        EXPECT_EQ(send(rejestr(), "filtr", c.key, true).asText(), c.sql);
    }
}

TEST_F(KlasyfikatoryTest, TheFilterSelectsTheRecordsOfItsKinds) {
    // The records get the kinds 2, 5, 1, 7 and 2 in that order. Filtering on 2 and 5 must
    // therefore leave records 1, 2 and 5, both occurrences of kind 2 included.
    record(2, 0);
    for (int k : {5, 1, 7, 2}) {
        callFunction("DbAppend");
        callFunction("FieldPut", 1, k);
    }
    // The condition is passed as text in the second argument, so the engine itself has to parse
    // what filtr wrote. DbGoTop follows because setting a filter does not move the record pointer.
    callFunction("DbSetFilter", Value(), send(rejestr(), "filtr", kinds({2, 5})));
    callFunction("DbGoTop");
    std::vector<double> seen;
    while (!callFunction("Eof").asLogical()) {
        seen.push_back(callFunction("RecNo").asNumber());
        callFunction("DbSkip");
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 5}));
    // An empty choice gives ".F.", so going to the top finds no record and lands at the end of the
    // file.
    callFunction("DbSetFilter", Value(), send(rejestr(), "filtr", kinds({})));
    callFunction("DbGoTop");
    EXPECT_TRUE(callFunction("Eof").asLogical());
}

TEST_F(KlasyfikatoryTest, TransactionTypeTextsFollowTheRegisterKind) {
    struct Case {
        Value type, kind;
        std::string text;
    };
    // For types 1 and 3 the register kind picks the wording: kind 1 gives the supply or export
    // text, a higher kind the purchase or import text, and a missing, zero or negative kind the
    // neutral one. Type 0 stays "krajowa" even with kind 5. Codes outside -1 to 20, fractions and
    // texts give an empty string.
    const std::vector<Case> cases = {
        {Value(1), Value(), "wewnątrzwspólnotowa"_cp},
        {Value(1), Value(0), "wewnątrzwspólnotowa"_cp},
        {Value(1), Value(-3), "wewnątrzwspólnotowa"_cp},
        {Value(1), Value(1), "wewnątrzwspólnotowa dostawa towarów"_cp},
        {Value(1), Value(5), "wewnątrzwspólnotowe nabycie towarów"_cp},
        {Value(1), Value(13), "wewnątrzwspólnotowe nabycie towarów"_cp},
        {Value(3), Value(1), "eksport towarów"_cp},
        {Value(3), Value(2), "import towarów"_cp},
        {Value(3), Value(), "eksport/import"},
        {Value(0), Value(5), "krajowa"},
        {Value(-1), Value(), "nieokreślona"_cp},
        {Value(19), Value(1), "import usług"_cp},
        {Value(20), Value(), "mechanizm podzielonej płatności"_cp},
        {Value(21), Value(), ""},
        {Value(-2), Value(), ""},
        {Value(2.5), Value(), ""},
        {Value("1"), Value(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(send(typy(), "typTransakcji", c.type, c.kind).asText(), c.text);
}

TEST_F(KlasyfikatoryTest, EveryTextMapsBackToItsCodeAndNothingElseDoes) {
    int texts = 0;
    // The 22 codes from -1 to 20 are each taken with the kinds 0, 1 and 5, one for each possible
    // wording, which makes the 66 texts counted below. No two codes may share a text, or the way
    // back would give the wrong one.
    for (int code = -1; code <= 20; ++code)
        for (int kind : {0, 1, 5}) {
            const std::string text = PoleTypuTransakcji::typTransakcji(Value(code), Value(kind));
            ASSERT_FALSE(text.empty()) << code;
            EXPECT_EQ(PoleTypuTransakcji::kodTypu(text), code) << text;
            ++texts;
        }
    EXPECT_EQ(texts, 66);
    // The comparison is exact, so a stray space, a capital letter or a longer text is not
    // recognised. The result is then 0, which is also the code of "krajowa": a caller cannot tell
    // an unknown text from a domestic transaction by the code alone.
    for (const std::string& other : {"import usług "_cp, std::string("Krajowa"), std::string(""),
                                     std::string(" krajowa"), "import usług art.28"_cp})
        EXPECT_EQ(PoleTypuTransakcji::kodTypu(other), 0) << other;
    EXPECT_EQ(PoleTypuTransakcji::kodTypu("import usług"_cp), 19);
}

TEST_F(KlasyfikatoryTest, TheNamedTypesGiveTheirCodes) {
    // These methods give callers the codes by name, so each number must agree with the code that
    // typTransakcji and kodTypu use for the same type.
    EXPECT_EQ(send(typy(), "korektaPodatkuNaliczonegoSrodkiTrwale").asNumber(), 14);
    EXPECT_EQ(send(typy(), "korektaPodatkuNaliczonegoOdPozostalychNabyc").asNumber(), 15);
    EXPECT_EQ(send(typy(), "korektaPodatkuNaliczonegoArt89bUst1").asNumber(), 17);
    EXPECT_EQ(send(typy(), "korektaPodatkuNaliczonegoArt89bUst4").asNumber(), 18);
    EXPECT_EQ(send(typy(), "mechanizmPodzielonejPlatnosci").asNumber(), 20);
}

TEST_F(KlasyfikatoryTest, AWarehouseLineGetsTheRateOfItsDocumentAndType) {
    ScopedClass host(Magazyn::later());
    struct Case {
        Value rate, type, kind;
        bool reverse;
        double expected;
        bool asks;
    };
    // Document kind and type decide together. "FA " with type 1 gives 0 without a question, while
    // the same kind with type 0 asks the warehouse functions: true gives -2, false keeps the 23.
    // "PW " gives -1 and "FW " keeps its rate whatever the type. The answer is mostly true where
    // no question is expected, so an unwanted one would show.
    const std::vector<Case> cases = {
        {Value(23), Value(1), Value("FA "), true, 0, false},
        {Value(23), Value(3), Value("WZ "), true, 0, false},
        {Value(23), Value(1), Value("PW "), true, -1, false},
        {Value(23), Value(0), Value("MM-"), true, -1, false},
        {Value(8), Value(3), Value("FW "), true, 8, false},
        {Value(8), Value(0), Value("KFW"), true, 8, false},
        {Value(23), Value(0), Value("FA "), true, -2, true},
        {Value(23), Value(0), Value("FA "), false, 23, true},
        {Value(23), Value(), Value("KWZ"), false, 23, true},
        {Value(23), Value(2), Value("FP "), true, -2, true},
        // Kinds in none of the lists, parts of a listed code among them, keep the rate.
        {Value(23), Value(1), Value("XY "), true, 23, false},
        {Value(23), Value(0), Value(""), true, 23, false},
        {Value(23), Value(0), Value("P"), true, 23, false},
        {Value(23), Value(0), Value("W"), true, 23, false},
        {Value(23), Value(0), Value(), true, 23, false},
        // A kind without its padding is the padded kind; a longer one is cut.
        {Value(5), Value(1), Value("PW"), true, -1, false},
        {Value(5), Value(1), Value("FA X"), true, 0, false},
    };
    for (const Case& c : cases) {
        Magazyn::asked().clear();
        Magazyn::answer() = c.reverse;
        EXPECT_EQ(send(typy(), "stawkaVAT", c.rate, c.type, c.kind).asNumber(), c.expected)
            << c.kind.toText() << " " << c.type.toNumber(-9);
        // The assertion stops the test on a wrong count, so that the first entry is read below
        // only when it exists.
        ASSERT_EQ(Magazyn::asked().size(), c.asks ? 1u : 0u) << c.kind.toText();
        if (c.asks) {
            // A missing type reaches the warehouse functions as 0, as the "KWZ" case with its
            // empty type shows.
            EXPECT_EQ(Magazyn::asked()[0].asNumber(), c.type.toNumber(0));
        }
    }
}

TEST_F(KlasyfikatoryTest, TheWarehouseFunctionsAreLookedUpOnceAndTheRateReadFromTheRecord) {
    {
        ScopedClass host(Magazyn::later());
        EXPECT_EQ(send(typy(), "stawkaVAT", 8, 0, "ZO ").asNumber(), 8);
    }
    // The stand-in has gone; the class still asks the one it found first.
    Magazyn::answer() = true;
    // The object is remembered but its answer is not: the same arguments now give -2 instead of 8,
    // and the log holds two questions for two calls.
    EXPECT_EQ(send(typy(), "stawkaVAT", 8, 0, "ZO ").asNumber(), -2);
    EXPECT_EQ(Magazyn::asked().size(), 2u);
    record(1, 5);
    Magazyn::answer() = false;
    // With no rate given, the 5 comes from STAWKA_VAT of the selected record, and the warehouse
    // functions, now answering false, leave it alone. In the next call type 1 sets the rate to 0,
    // whatever the record says.
    EXPECT_EQ(send(typy(), "stawkaVAT", Value(), Value(), "FA ").asNumber(), 5);
    EXPECT_EQ(send(typy(), "stawkaVAT", Value(), 1, "FA ").asNumber(), 0);
}

}  // namespace
}  // namespace kad
