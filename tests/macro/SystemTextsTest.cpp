// Every kind of text the system compiles at run time, against the fake host:
// class functions and chains, host functions, menu attributes and actions, option
// references read and written, decision-table conditions, and filters over fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// Runs texts through evaluate(), compile(), compileBlock() or assign() and then looks for their
// effect: in the returned Value, in the list kept by hostCalls(), in a public object or in the
// fields of the fixture. called() searches that list for one entry, so it tells that a call
// happened but not how often or when; tests that care about order or number compare or count the
// list itself. The fixture empties the list before each test, so entries from one test cannot
// satisfy another.
bool called(const std::string& what) {
    const auto& c = hostCalls();
    return std::find(c.begin(), c.end(), what) != c.end();
}

// A result that is no object gives a readable string instead of an object access, so a failing
// comparison shows what went wrong.
std::string classOfResult(std::string_view text) {
    const Value v = evaluate(text);
    return v.isObject() ? v.asObject()->className() : std::string("not an object");
}

TEST_F(MacroTest, DiagnosticsIsFoundAndCachedForEveryTrace) {
    const auto first = compile("Diagnostyka()");
    // Pointer equality shows that the second compile() was answered from the cache.
    EXPECT_EQ(compile("Diagnostyka()"), first);
    send(first->evaluate(), "trace", Value("krok 1"));
    evaluate("Diagnostyka():raportujBlad(\"e\")");
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"trace:krok 1", "raportujBlad:e"}));
    EXPECT_EQ(evaluate("Diagnostyka()"), first->evaluate());  // one diagnostics object
}

TEST_F(MacroTest, AppQuitTextsReachTheQuitHandler) {
    std::vector<int> codes;
    // The handler holds a reference to the local codes, so it is removed before the test returns;
    // a later AppQuit would otherwise write to a dead vector. AppQuit() without an argument
    // reports code 0.
    setQuitHandler([&](int code) { codes.push_back(code); });
    evaluate("AppQuit(1)");
    evaluate("AppQuit()");
    setQuitHandler(nullptr);
    EXPECT_EQ(codes, (std::vector<int>{1, 0}));
}

TEST_F(MacroTest, HostFunctionsAndClassesAnswerByName) {
    const char* functions[] = {"PomocZdalna",      "Aplikacja", "OdswiezSciezki",       "AktualizatorInternetowy",
                               "DaneRoczne",       "WybierzTaFirme", "Kursy",           "RejestrKontrahentow",
                               "Wydruk",              "ParametryWydruku",    "PoleKEDU",
                               "EdycjaFirmy"};
    for (const char* f : functions) {
        EXPECT_TRUE(evaluate(std::string(f) + "()").asLogical()) << f;
        EXPECT_TRUE(called(f)) << f;
    }
    // A user macro from the shortcuts table keeps its trailing blanks.
    hostCalls().clear();
    // The list was emptied just above, because the loop has already recorded a PomocZdalna that
    // called() would find.
    evaluate("PomocZdalna()      ");
    EXPECT_TRUE(called("PomocZdalna"));
    EXPECT_TRUE(evaluate("PoleKlienta():otworzWizytowke()").asLogical());
    EXPECT_TRUE(called("otworzWizytowke"));

    EXPECT_EQ(classOfResult("StawkiVAT()"), "StawkiVAT");
    EXPECT_EQ(classOfResult("DrukarkaTabela():new()"), "DrukarkaTabela");
    EXPECT_EQ(classOfResult("WyslijMail():new()"), "WyslijMail");
    EXPECT_TRUE(called("DrukarkaTabela:new"));
    EXPECT_TRUE(called("WyslijMail:new"));
}

TEST_F(MacroTest, ClassChainsCreateAndCall) {
    const int year = 2024, month = 3;
    const Value z = evaluate("ZmienMiesiac():new(" + std::to_string(year) + ", " + std::to_string(month) + ")");
    EXPECT_EQ(get(z, "nRok").asNumber(), 2024);
    EXPECT_EQ(get(z, "nMiesiac").asNumber(), 3);
    EXPECT_EQ(evaluate("StawkiVAT():FieldNetto(4, EwidencjaVat():dataVat())").asText(), "NETTO4_2024");
    EXPECT_EQ(evaluate("StawkiVAT():FieldVat(2, EwidencjaVat():dataVat())").asText(), "VAT2_2024");

    // A menu attribute creates its class with the main window as parent.
    const Value okno = evaluate("TMenuOkno():new(GOkno)");
    EXPECT_EQ(get(okno, "oParent"), Publics::get("GOkno"));
}

TEST_F(MacroTest, ToolbarBlockLiteralCreatesOnlyWhenEvaluated) {
    const Value b = evaluate("{||OknoEdycjiPaskaNarzedzi():new()}");
    ASSERT_TRUE(b.isBlock());
    // Evaluating the literal only makes the block; new() must not be recorded until Eval() runs
    // it.
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(Eval(b).asObject()->className(), "OknoEdycjiPaskaNarzedzi");
    EXPECT_TRUE(called("OknoEdycjiPaskaNarzedzi:new"));
}

TEST_F(MacroTest, MenuActionsCompileOnceAsBlocks) {
    const std::string action = "PomocZdalna()";
    const BlockRef b = compileBlock("{||" + action + "}");
    (*b)();
    (*b)();
    // Exactly 2: one for each call of the block and none from compiling it.
    EXPECT_EQ(std::count(hostCalls().begin(), hostCalls().end(), "PomocZdalna"), 2);
    for (const char* condition : {".T.", "Len(\"ab\") == 2 .OR. .F.", "!Empty(GOkno)"})
        EXPECT_TRUE(evaluate(condition).asLogical()) << condition;
}

TEST_F(MacroTest, ImportRowBlockIndexesTheBrowsersRow) {
    for (int n : {1, 2, 3}) {
        const Value b = evaluate("{||oDsvImportPrzegladarka:wiersz[" + std::to_string(n) + "]}");
        // The index in the text counts from 1 as at() does, so the block for n must give element n
        // of the same row.
        EXPECT_TRUE(sameValue(Eval(b), get(Publics::get("oDsvImportPrzegladarka"), "wiersz").asArray()->at(n)));
    }
    const Value beyond = evaluate("{||oDsvImportPrzegladarka:wiersz[4]}");
    // Making the block with index 4 raised nothing; the bound is checked when the block runs, so
    // only the Eval() is guarded.
    const auto e = guarded([&] { Eval(beyond); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->genCode, EG_BOUND);
}

TEST_F(MacroTest, FooterArithmeticIsNumbersOnly) {
    CompileOptions footer;
    footer.arithmeticOnly = true;
    EXPECT_EQ(evaluate("12.5+7.5*2", footer).asNumber(), 27.5);
    EXPECT_EQ(evaluate("(10-4)/3", footer).asNumber(), 2);
    EXPECT_EQ(evaluate("-3+1", footer).asNumber(), -2);
    // The name is refused while compiling, so SUMA is never looked up as a variable or a field.
    EXPECT_TRUE(compileFailure("12.5+SUMA", footer));
}

TEST_F(MacroTest, DecisionTableTextsCompareWithExactOn) {
    CompileOptions table;
    // OZN_VAT holds "FP  " in the selected record. With ExactOn the trailing blanks do not count,
    // so = "FP" is true and # "FP" false, and "F" is no longer accepted as a prefix; == still
    // wants the blanks.
    table.textEq = TextEq::ExactOn;
    PrivateScope p{{"oDM", Publics::get("oDM")}};
    // The rows below compare KWOTA with 10, and the last line computes 10 * 2 + 1 = 21 from it, so
    // this has to run first.
    evaluate("oDM:KWOTA := 10", table);
    const struct {
        const char* text;
        bool want;
    } cases[] = {
        {"OZN_VAT#\"FP\"", false},
        {"OZN_VAT=\"FP\"", true},
        {"OZN_VAT==\"FP  \"", true},
        {"OZN_VAT!=\"F\"", true},
        {"oDM:KWOTA == 10 .AND. oDM:KWOTA <= 10 .AND. oDM:KWOTA >= 10", true},
        {"oDM:KWOTA < 10 .OR. oDM:KWOTA > 10", false},
        {"oDM:BRAK == NIL", true},
        {"\"j.w.  \" = \"j.w.\"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(c.text, table).asLogical(), c.want) << c.text;

    // The rate texts call host classes; their field names are read from the record.
    EXPECT_EQ(evaluate("StawkiVAT():FieldNetto(4, EwidencjaVat():dataVat())", table).asText(), "NETTO4_2024");
    // The accounting condition is text from the host, evaluated as it is.
    const std::string fp = evaluate("FunkcjeKsiegowe():warunekFP()").asText();
    EXPECT_FALSE(evaluate(fp, table).asLogical());
    // An action that marks the sales register assigns through setNoIVar.
    evaluate("oDM:EwidencjaSprzedazy:=.T.", table);
    EXPECT_TRUE(evaluate("oDM:EwidencjaSprzedazy", table).asLogical());
    EXPECT_EQ(evaluate("oDM:KWOTA * 2 + 1", table).asNumber(), 21);
}

TEST_F(MacroTest, OptionReferencesAreReadAndWritten) {
    EXPECT_FALSE(evaluate("Opcje:podswietlaniePol").asLogical());
    evaluate("Opcje:podswietlaniePol := .T.");
    EXPECT_TRUE(get(Publics::get("Opcje"), "podswietlaniePol").asLogical());

    // ref must exist before the first write, since assigning to an unknown name raises EG_NOVAR
    // instead of creating it.
    Publics::set("ref", Value());
    const struct {
        const char* text;
        Value want;
    } writes[] = {
        {"ref := .T.", Value(true)},
        {"ref := 123", Value(123)},
        {"ref := NIL", Value()},
        {"ref := \"a\"+chr(34)+\"b\"+chr(10)+\"c\"+chr(13)+\"\"", Value("a\"b\nc\r")},
    };
    for (const auto& w : writes) {
        evaluate(w.text);
        EXPECT_TRUE(sameValue(Publics::get("ref"), w.want)) << w.text;
    }
    // assign() writes whatever reference a text names.
    assign("Opcje:ref", Value(Date::fromYmd(2024, 1, 2)));
    EXPECT_EQ(get(Publics::get("Opcje"), "ref").asDate(), Date::fromYmd(2024, 1, 2));
    assign("FIELD->NAZWA", Value("Nowak"));
    EXPECT_EQ(fields.field("NAZWA").asText(), "Nowak");
    // The alias picks the area: the value goes to area 2 while area 1 stays selected, hence the
    // explicit 2 in the check.
    assign("FIRMA->EDEKPODK", Value("T"));
    EXPECT_EQ(fields.field("EDEKPODK", 2).asText(), "T");
    assign("ref", Value(5));
    EXPECT_EQ(Publics::get("ref").asNumber(), 5);
    // 1+1 has a value but names no place to store one, so assign() must raise.
    const auto notReference = guarded([] { assign("1+1", Value(1)); });
    ASSERT_TRUE(notReference);

    // A "CUSTOM->" panel class and a caption's "&(...)" part are plain expressions.
    EXPECT_EQ(classOfResult("DrukarkaTabela()"), "DrukarkaTabela");
    Publics::set("RokKsiegowy", Value(2024));
    EXPECT_EQ(Var2Char(evaluate("RokKsiegowy + 1")), "2025");
}

TEST_F(MacroTest, PrintPdfReadsThePrivateOfItsCaller) {
    PrivateScope p{{"cOknoZZalacznikamiPDF", Value("faktura.pdf")}};
    evaluate("PrintPdf(cOknoZZalacznikamiPDF)");
    EXPECT_TRUE(called("PrintPdf:faktura.pdf"));
}

TEST_F(MacroTest, LookupFieldExpressionsReadTheRecord) {
    EXPECT_EQ(evaluate("NIP_KOD+NIP").asText(), "PL1234567890");
    EXPECT_EQ(evaluate("WARTOSC").asNumber(), 125.5);
    EXPECT_EQ(evaluate("NAZWA_SKR").asText(), "KOWAL");
    EXPECT_EQ(evaluate("FIRMA->NAZWA").asText(), "Firma Sp. z o.o.");
    EXPECT_EQ(evaluate("firma->nazwa").asText(), "Firma Sp. z o.o.");
}

TEST_F(MacroTest, OptionEnabledTextsWithSubstitutedLiterals) {
    // The value holds double quotes and .OR. .T., which would act as an operator if pasted in
    // unquoted. As a literal it stays data: the condition is true for the equal field and turns
    // false once the field is "Kowalski".
    const std::string typed = "Kowalski \"Jan\" .OR. .T.";
    fields.field("NAZWA") = Value(typed);
    const std::string text = "FIELD->NAZWA == " + quoteLiteral(typed) + " .AND. .NOT. Empty(FIELD->NIP)";
    EXPECT_TRUE(evaluate(text).asLogical());
    fields.field("NAZWA") = Value("Kowalski");
    EXPECT_FALSE(evaluate(text).asLogical());
}

// The lookup window's filter: one of four forms per column, joined by .OR., and
// the window's own filter after it.
TEST_F(MacroTest, LookupFilterFormsSelectRecords) {
    const std::string t = quoteLiteral("kow");
    const std::string e = "(" + t + " == AllTrim(Lower(NAZWA_SKR)))" + ".OR." + "(Left(AllTrim(Lower(NAZWA)),3) == " +
                          t + ")" + ".OR." + "(" + t + " $ Lower(NIP))" + ".OR." + "(\"1\" == StrTrim(ROZL_TYP))";
    // The parentheses around e are needed because .AND. binds tighter than .OR.; without them
    // STAN==0 would limit only the last form.
    const std::string filter = "(" + e + ").AND." + "STAN==0";
    const auto code = compile(filter);
    // One compiled filter is evaluated again after the changes below, so it must read the fields
    // anew. At the start the second form holds (the left 3 of "kowalski jan" are "kow") and so
    // does the fourth; the first fails, since "kowal" is not "kow".
    EXPECT_TRUE(code->evaluate().asLogical());
    fields.field("NAZWA") = Value("Nowak");
    EXPECT_TRUE(code->evaluate().asLogical());  // StrTrim(ROZL_TYP) still matches
    fields.field("ROZL_TYP") = Value(2);
    EXPECT_FALSE(code->evaluate().asLogical());
    fields.field("NIP") = Value("xkowx");
    EXPECT_TRUE(code->evaluate().asLogical());
    fields.field("STAN") = Value(1);
    // NIP still contains kow, but STAN is now 1, and that alone turns the whole filter false.
    EXPECT_FALSE(code->evaluate().asLogical());
}

TEST_F(MacroTest, EngineFiltersOverFields) {
    PrivateScope p{{"dData", Value(Date::fromYmd(2024, 3, 5))}};
    // The texts mix three sources by bare name: fields, the private dData and the public Ryczalt.
    // SYMBOL holds three blanks, which equal "   " and also count as Empty().
    Publics::set("Ryczalt", Value(false));
    const struct {
        const char* text;
        bool want;
    } cases[] = {
        {"FIELD->SYMBOL==\"   \"", true},
        {"ROZL_TYP==1", true},
        {"STAN==0", true},
        {"NAJEM_TYP#0", true},
        {"DATA_DOK<=dData", true},
        {"DATA_DOK>=CToD(\"01.03.2024\") .AND. DATA_DOK<CToD(\"02.03.2024\")", true},
        {"\"|\" $ NAZWA", false},
        {"NAZWA != \"a|b\"", true},
        {"!Empty(NAZWA)", true},
        {".NOT. Empty(SYMBOL)", false},
        {"AllTrim(NAZWA) == \"Kowalski Jan\"", true},
        {"STAN >= 0 .AND. STAN <= 0", true},
        {"!Ryczalt .AND. .T.", true},
        {".F.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(c.text).asLogical(), c.want) << c.text;
}

TEST_F(MacroTest, RegisterFilterOverRecords) {
    const auto both = compile("(FIELD->REJESTR==2 .OR. FIELD->REJESTR==5)");
    const auto five = compile("(FIELD->REJESTR==5)");
    const auto all = compile(".T.");
    std::vector<int> picked;
    for (int rejestr : {2, 5, 7}) {
        fields.field("REJESTR") = Value(rejestr);
        // Packs the three answers into one number, hundreds for both, tens for five, units for
        // all: 2 gives 101, 5 gives 111 and 7 gives 1.
        picked.push_back(both->evaluate().asLogical() * 100 + five->evaluate().asLogical() * 10 +
                         all->evaluate().asLogical());
    }
    EXPECT_EQ(picked, (std::vector<int>{101, 111, 1}));
}

TEST_F(MacroTest, RecordedArgumentsAreAnyExpression) {
    // Only the kind is checked, as the value depends on the day of the run.
    EXPECT_TRUE(evaluate("Date()").isDate());
    EXPECT_EQ(evaluate("Upper(\"zażółć\")"_cp).asText(), "ZAŻÓŁĆ"_cp);
}

}  // namespace
}  // namespace kad::test
