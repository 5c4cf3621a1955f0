// The codes of the runtime's errors as xBase numbers them, which host error
// handlers and BEGIN SEQUENCE blocks test: genCode, the function's or operator's
// subCode and the operation that names it; the descriptions stay the system's.
#include <gtest/gtest.h>

#include <string>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ErrorNumbers.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// A text that must fail, with the three fields its error must carry. The operation is the reported
// name, which can differ from the spelling in the text: # is reported as != and ** as ^.
struct Numbered {
    const char* text;
    int genCode;
    int subCode;
    const char* operation;
};

TEST_F(MacroTest, ErrorsCarryTheXbaseCodes) {
    // A compound assignment keeps the subCode of its plain operator but names itself: c += 1 gives
    // 1081 like 'a' + 1, with the operation "+=". x[5] += 1 reports an array access, 1132, because
    // the element is read before anything is written, while x[5] := 1 reports the assign, 1133.
    // Function names come back in the case they were typed, so lower(1) reports "lower".
    const Numbered cases[] = {
        {"1 / 0", EG_ZERODIV, 1340, "/"},
        {"5 % 0", EG_ZERODIV, 1341, "%"},
        {"n /= 0", EG_ZERODIV, 1340, "/="},
        {"Mod(5, 0)", EG_ZERODIV, 1341, "Mod"},
        {"'a' + 1", EG_ARG, 1081, "+"},
        {"'a' - 1", EG_ARG, 1082, "-"},
        {"'a' * 1", EG_ARG, 1083, "*"},
        {"'a' / 1", EG_ARG, 1084, "/"},
        {"'a' % 1", EG_ARG, 1085, "%"},
        {"'a' ** 2", EG_ARG, 1088, "^"},
        {"-'a'", EG_ARG, 1080, "-"},
        {"'a' == 1", EG_ARG, 1070, "=="},
        {"'a' = 1", EG_ARG, 1071, "="},
        {"'a' != 1", EG_ARG, 1072, "!="},
        {"'a' # 1", EG_ARG, 1072, "!="},
        {"1 < 'a'", EG_ARG, 1073, "<"},
        {"NIL <= 1", EG_ARG, 1074, "<="},
        {"{1} > {2}", EG_ARG, 1075, ">"},
        {".T. >= 1", EG_ARG, 1076, ">="},
        {"1 $ 'a'", EG_ARG, 1109, "$"},
        {".NOT. 1", EG_ARG, 1077, ".NOT."},
        {".T. .AND. 1", EG_ARG, 1078, ".AND."},
        {"1 .OR. .T.", EG_ARG, 1079, ".OR."},
        {"IIf(1, 2, 3)", EG_ARG, 1066, "IIf"},
        {"c++", EG_ARG, 1086, "++"},
        {"--c", EG_ARG, 1087, "--"},
        {"c += 1", EG_ARG, 1081, "+="},
        {"{1, 2}[3]", EG_BOUND, 1132, "array access"},
        {"{1, 2}[0]", EG_BOUND, 1132, "array access"},
        {"x[5] := 1", EG_BOUND, 1133, "array assign"},
        {"x[5] += 1", EG_BOUND, 1132, "array access"},
        {"'abc'[1]", EG_ARG, 1068, "array access"},
        {"x['a']", EG_ARG, 1068, "array access"},
        {"n[1] := 1", EG_ARG, 1069, "array assign"},
        {"Upper(1)", EG_ARG, 1102, "Upper"},
        {"lower(1)", EG_ARG, 1103, "lower"},
        {"SubStr(1, 1)", EG_ARG, 1110, "SubStr"},
        {"Len(1)", EG_ARG, 1111, "Len"},
        {"Left(1, 1)", EG_ARG, 1124, "Left"},
        {"At(1, 'a')", EG_ARG, 1108, "At"},
        {"LTrim(1)", EG_ARG, 1101, "LTrim"},
        {"RTrim(1)", EG_ARG, 1100, "RTrim"},
        {"AllTrim(1)", EG_ARG, 2022, "AllTrim"},
        {"Year(1)", EG_ARG, 1112, "Year"},
        {"AAdd(NIL, 1)", EG_ARG, 1123, "AAdd"},
        {"ASize(NIL, 1)", EG_ARG, 2023, "ASize"},
        {"AEval(NIL, {|| 1})", EG_ARG, 2017, "AEval"},
        {"Array(-1)", EG_BOUND, 1131, "Array"},
        {"Replicate('ab', 2 ^ 40)", EG_STROVERFLOW, 1234, "Replicate"},
        {"Brak()", EG_NOFUNC, 1001, "Brak"},
        {"NIEMA->NAZWA", EG_NOALIAS, 1002, "NIEMA"},
        {"brakZmiennej", EG_NOVAR, 1003, "brakZmiennej"},
        {"1:foo", EG_NOMETHOD, 1004, "foo"},
        {"GOkno:brakMetody()", EG_NOMETHOD, 1004, "brakMetody"},
        {"1 +", EG_SYNTAX, 1449, "&"},
        {"Upper('a' 'b')", EG_SYNTAX, 1449, "&"},
    };
    for (const auto& c : cases) {
        // The variables are made anew for each text, so a case can't see what an earlier one
        // changed. Their types matter to the table: x has two elements, which puts x[5] out of
        // bounds, n is a number, so n[1] is no array, and c is text, so ++ and -- meet a wrong
        // type.
        PrivateScope p{{"x", Value(makeArray({1, 2}))}, {"n", Value(5)}, {"c", Value("a")}};
        const auto e = failure(c.text);
        // A text that raises no error ends the whole test here, since the checks below read
        // through e. A wrong code is only recorded, and the remaining cases still run.
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->genCode, c.genCode) << c.text << ": " << e->description;
        EXPECT_EQ(e->subCode, c.subCode) << c.text << ": " << e->description;
        EXPECT_EQ(e->operation, c.operation) << c.text;
    }
}

TEST_F(MacroTest, NumberedErrorsKeepTheirPolishDescriptions) {
    const auto type = failure("'a' + 1");
    ASSERT_TRUE(type);
    // rfind with position 0 can match only at the start, so this tests a prefix: the description
    // may go on with details after these words.
    EXPECT_EQ(type->description.rfind("Niezgodność typów"_cp, 0), 0u) << type->description;
    const auto zero = failure("1 / 0");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->description.rfind("Dzielenie przez zero"_cp, 0), 0u) << zero->description;
    // The operands travel in args, as xBase hands them to an error handler.
    ASSERT_TRUE(type->args.isArray());
    // Both operands of 'a' + 1 are kept in their written order, and array positions count from 1,
    // so at(1) is the left one.
    EXPECT_EQ(type->args.asArray()->size(), 2u);
    EXPECT_EQ(type->args.asArray()->at(1).asText(), "a");
}

}  // namespace
}  // namespace kad::test
