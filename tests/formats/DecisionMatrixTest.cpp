// Decision tables on the default host's fakes: the cell grammar, the entries a
// file builds, runs against the matrix's variables and constants, and the
// fields, register markers and rate fields that the matching rows require.
#include <gtest/gtest.h>

#include "core/Diagnostyka.h"
#include "formats/DecisionMatrix.h"
#include "outside/host/DefaultHost.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

// Writes small decision tables to a text file, loads each into a DecisionMatrix and checks what
// comes out. Loading turns the rows that have conditions into aExpressions. From there a test
// either calls execute(), which assigns the matrix's variables and members, or whatIsRequired(),
// which takes known values and names the fields the matching rows need from the open table. The
// fixture boots the host first and catches messages in a list, so a test can tell a reported
// failure from a silent one.
class Matrix : public FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        DefaultHostOptions o;
        o.root = path("host");
        o.dialogMessages = false;
        DefaultHost::boot(o);
        setMessageHook([this](MessageKind kind, const std::string& text) {
            messages.push_back({kind, text});
            return Value(false);
        });
    }
    void TearDown() override {
        // Diagnostic mode and the work areas are reached through static calls and are not held by
        // the fixture, so they are put back here; this also runs when an ASSERT ends a test early.
        Diagnostyka::setWlaczona(false);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        FormatsTest::TearDown();
    }
    // The matrix is created by a "new" message to its class object and returned even when loading
    // fails. The result of the load goes to `loaded`, which tells only of the latest call.
    std::shared_ptr<DecisionMatrix> load(const std::string& text, bool quiet = false) {
        auto m = std::dynamic_pointer_cast<DecisionMatrix>(send(ClassObject("DecisionMatrix"), "new").asObject());
        loaded = m->load(file("macierz.txt", ansi(text)), quiet);
        return m;
    }
    // Builds the array of {name, value} pairs that whatIsRequired() takes. The receipt date goes
    // in first each time, because the query throws without it; known({}) therefore still holds one
    // pair.
    static Value known(std::initializer_list<std::pair<const char*, Value>> pairs) {
        auto out = makeArray();
        out->add(Value(makeArray({Value("DATA_OTRZ"), Value(Date::fromYmd(2024, 3, 1))})));
        for (const auto& [n, v] : pairs) out->add(Value(makeArray({Value(n), v})));
        return Value(out);
    }
    // Creates a table of numeric fields, 10 wide with 2 decimals, and opens it in a new work area.
    // It has to be open before whatIsRequired() is called, as its field names decide which names
    // in the actions count as fields.
    void openTable(std::initializer_list<const char*> fields) {
        auto structure = makeArray();
        for (const char* f : fields) structure->add(Value(makeArray({Value(f), Value("N"), Value(10), Value(2)})));
        const std::string name = path("ewid.dbf").string();
        callFunction("DbCreate", name, structure);
        callFunction("DbUseArea", true, Value(), name, Value(), false);
    }
    // Each entry is an array with the name at 1 and the descriptions at 2. Order and repeats are
    // kept, so tests can check both.
    static std::vector<std::string> names(const ArrayRef& required) {
        std::vector<std::string> out;
        for (const Value& e : required->items()) out.push_back(e.asArray()->get(1).asText());
        return out;
    }
    bool loaded = false;
};

TEST_F(Matrix, TheCellGrammar) {
    // A plain comma list means any of the values, and a list after # means none of them, hence
    // .OR. against .AND.; with .OR. the second would hold for every X. In a range the comma does
    // not separate: "1,5 <=...<= 9" keeps 1,5 as one lower bound. A cell that names its own column
    // is taken whole, in parentheses.
    const struct {
        const char* header;
        const char* cell;
        const char* condition;
    } cases[] = {
        {"::X", "#1,2", "(::X # 1 .AND. ::X # 2)"},
        {"::X", "1,2", "(::X == 1 .OR. ::X == 2)"},
        {"::X", "#1", "::X # 1"},
        {"::X", "<=100", "::X<=100"},
        {"::X", ">5", "::X>5"},
        {"::X", "::X > 1 .AND. ::X < 5", "(::X > 1 .AND. ::X < 5)"},
        {"::X", "1 <=...<= 9", "1 <= ::X .AND. ::X <= 9"},
        {"::X", "1,5 <=...<= 9", "1,5 <= ::X .AND. ::X <= 9"},
        {"::X", "j.w.", "::X == j.w."},
        {"::X", "'a'", "::X == 'a'"},
        {"OZN_VAT", "#\"FP\"", ".T."},
        {"OZN_VAT", "#\"WEW\"", "OZN_VAT # \"WEW\""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecisionMatrix::cellCondition(c.header, c.cell), c.condition) << c.cell;
}

TEST_F(Matrix, TheExampleRowBuildsItsEntry) {
    // The starred columns give no condition. P is replaced in the action template, so "::C := P"
    // with 5 in that column becomes "oDM:C := 5". The second row has a description but no
    // condition and builds no entry.
    auto m = load("::A|::B|*P|*OPIS\n'x','y'|1 <=...<= 9|5|first\n|||bez warunku\n[Akcja]\nC=::C := P\n");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(m->aExpressions.size(), 1u);
    const auto& e = m->aExpressions[0];
    EXPECT_EQ(e.condition, "(oDM:A == 'x' .OR. oDM:A == 'y') .AND. 1 <= oDM:B .AND. oDM:B <= 9");
    EXPECT_EQ(e.actions, (std::vector<std::string>{"oDM:C := 5"}));
    EXPECT_EQ(e.description, "first");
}

TEST_F(Matrix, DescriptionsTemplatesAndParameters) {
    auto m = load(
        "::A|*OPIS|*N|*NN\n"
        "1|j.w.|n1|nn1\n"
        "|opis bez warunku||\n"
        "2|j.w.|n2|nn2\n"
        "3|trzeci|n3|nn3\n"
        "[Akcja]\n"
        "K=::R := 'NN'\n"
        "L=::S := 'x'\n"
        "K=::R := 'NNN'\n");
    // Four rows give three entries. "j.w." takes the description of the row above, even one that
    // built no entry: the third row gets "opis bez warunku" that way, while the first has nothing
    // above it and stays empty.
    ASSERT_EQ(m->aExpressions.size(), 3u);
    EXPECT_EQ(m->aExpressions[0].description, "");
    EXPECT_EQ(m->aExpressions[1].description, "opis bez warunku");
    EXPECT_EQ(m->aExpressions[2].description, "trzeci");
    // One template for the key given twice (its later text, first place); the
    // left column's N replaces first, inside the longer NN too.
    EXPECT_EQ(m->aExpressions[0].actions, (std::vector<std::string>{"oDM:R := 'n1n1n1'", "oDM:S := 'x'"}));
}

TEST_F(Matrix, TablesWithoutDataOrConditions) {
    load("::A|::B\n");
    EXPECT_FALSE(loaded);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie wczytano danych do macierzy decyzyjnej");
    messages.clear();
    load("::A|::B\n", true);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(messages.empty());
    // Rows without a condition still count as data, so the load succeeds where a bare header
    // fails. The matrix then has no entries, and execute() must cope with that.
    auto m = load("::A|*OPIS\n|x\n|y\n");
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(m->aExpressions.empty());
    m->execute();
}

TEST_F(Matrix, RunsAssignVariablesFromConstants) {
    auto m = load(
        "::WARTOSC|::RODZAJ|*OPIS\n"
        ">100|::RODZAJ = 'A'|duza\n"
        ">0|#'B'|kazda\n"
        "<=0||zero\n"
        "[Akcja]\n"
        "W=::Wynik := ::opis_p + ' OPIS'\n"
        "X=::error := 'ustawiony'\n");
    const Value mv(m);
    set(mv, "wartosc", Value(150));
    set(mv, "Rodzaj", Value("A  "));  // "=" and "#" ignore trailing blanks
    set(mv, "OPIS_P", Value("p"));
    // With 150 and "A  " the first two rows match and run in file order, so the second one's "p
    // kazda" replaces "p duza". OPIS in the action becomes the row's description, while the
    // lower-case opis_p is left alone and read as a constant.
    m->execute();
    EXPECT_EQ(get(mv, "WYNIK").asText(), "p kazda");
    EXPECT_EQ(m->aVariables.size(), 1u);  // the later row's value stays in the one variable
    // ::error is a member of the matrix, so the action sets that and adds nothing to aVariables.
    EXPECT_EQ(m->error.toText(), "ustawiony");
    EXPECT_TRUE(get(mv, "brak").isNil());
    m->defaultValue = Value(0);
    EXPECT_EQ(get(mv, "brak").asNumber(), 0);

    set(mv, "wartosc", Value(-5));  // after the first run: a variable, gone at the next run
    // Had -5 survived into this run, only the third row would match and the result would be "p
    // zero".
    m->execute();
    EXPECT_EQ(get(mv, "wynik").asText(), "p kazda");
    EXPECT_EQ(get(mv, "WARTOSC").asNumber(), 150);

    // The cell names ::K and so is used as it stands. Unlike "=", "==" counts the trailing blank:
    // "A " is not 'A', no row matches and ::T is never set.
    auto exact = load("::K|*OPIS\n'A'==::K|dokladnie\n[Akcja]\nW=::T := .T.\n");
    set(Value(exact), "k", Value("A "));
    exact->execute();
    EXPECT_TRUE(get(Value(exact), "t").isNil());
}

TEST_F(Matrix, WhatIsRequiredNeedsTheReceiptDate) {
    auto m = load("::A|*OPIS\n1|x\n[Akcja]\nA=::NETTO23 := 1\n");
    EXPECT_THROW(m->whatIsRequired(makeArray()), Error);
}

TEST_F(Matrix, WhatIsRequiredNamesFieldsMarkersAndRateFields) {
    // UWAGI is a field that no action names, while ::x and ::y are named but are no fields; none
    // of them may turn up in the results.
    openTable({"NETTO23", "VAT8", "KWOTA", "UWAGI"});
    auto m = load(
        "TYP|*OPIS\n"
        "'S'|sprzedaz\n"
        "'Z'|zakup\n"
        "'R'|stawki\n"
        "'R'|kwota\n"
        "'X'|inny\n"
        "[Akcja]\n"
        "A=::EwidencjaSprzedazy:=.T.\n"
        "B=IIF(TYP == 'Z', ::EwidencjaZakupow:=.T., ::x := StawkiVAT():FieldNetto(23, EwidencjaVat():dataVat()))\n"
        "C=::y := StawkiVAT():FieldVat(8, EwidencjaVat():dataVat()) + ::kwota + ::Kwota\n");
    const ArrayRef sales = m->whatIsRequired(known({{"TYP", Value("S")}}).asArray());
    // Row 1: the marker alone, then the rates of the other two actions.
    ASSERT_EQ(names(sales), (std::vector<std::string>{"JPK_SPRZ", "NETTO23", "VAT8", "KWOTA"}));
    EXPECT_EQ(texts(sales->get(1).asArray()->get(2)), (std::vector<std::string>{"Ewidencja VAT sprzedaży"_cp}));
    EXPECT_EQ(texts(sales->get(4).asArray()->get(2)), (std::vector<std::string>{"sprzedaz"}));  // once per action

    // Two rows match 'R'. The marker is entered once for each of them, at the start and at the
    // end, while a field that both rows need stays one entry that collects both descriptions.
    const ArrayRef rates = m->whatIsRequired(known({{"TYP", Value("R")}}).asArray());
    EXPECT_EQ(names(rates), (std::vector<std::string>{"JPK_SPRZ", "NETTO23", "VAT8", "KWOTA", "JPK_SPRZ"}));
    EXPECT_EQ(texts(rates->get(2).asArray()->get(2)), (std::vector<std::string>{"stawki", "kwota"}));
    EXPECT_TRUE(m->aVariables.empty());
}

TEST_F(Matrix, KnownValuesEnterAsLiteralsAndFailuresAreReported) {
    openTable({"KWOTA"});
    auto m = load(
        "NAZWA|*OPIS\n"
        "'a\" + Blad() + \"'|cytat\n"
        "NAZWA $ 'xyz'|zawiera\n"
        "[Akcja]\n"
        "A=::KWOTA := 1\n");
    Diagnostyka::setWlaczona(true);
    // The value contains quotes and what looks like a call. It equals the first cell only if it
    // enters the condition as one literal; pasted in between double quotes, it would call Blad().
    const ArrayRef found = m->whatIsRequired(known({{"NAZWA", Value("a\" + Blad() + \"")}}).asArray());
    ASSERT_EQ(names(found), (std::vector<std::string>{"KWOTA"}));
    EXPECT_EQ(texts(found->get(1).asArray()->get(2)), (std::vector<std::string>{"cytat"}));
    EXPECT_TRUE(messages.empty());

    // Without the known value the name is unknown to the evaluator: reported, no match.
    const ArrayRef none = m->whatIsRequired(known({}).asArray());
    EXPECT_TRUE(none->empty());
    // One message for each row: a condition that fails to evaluate counts as no match, and the
    // next row is still tried.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].text.starts_with("Wystąpił błąd programu w trybie diagnostycznym:"_cp));
}

}  // namespace
}  // namespace kad::formatstest
