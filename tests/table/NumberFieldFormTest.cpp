// A numeric field's value shows as the field is declared: its decimals, and
// its length as the width Str() gives it without one, as xBase reads them.
#include "tests/table/TableTestSupport.h"

#include "platform/macro/MacroCompiler.h"

namespace kad::test {
namespace {

// Writes two records with three kinds of numeric field and reads them back through macro
// expressions, checking that the declared width and decimals travel with the value into Str,
// Var2Char and arithmetic, while FieldGet still yields the unrounded number.
TEST_F(TableTest, ANumericFieldReadsWithItsDeclaredDecimalsAndLength) {
    call("DbCreate", path("ceny"),
         makeArray({Value(row("CENA", "N", 10, 4)), Value(row("ILOSC", "N", 5, 0)), Value(row("KWOTA", "N", 12, 2))}));
    call("DbUseArea", true, Value(), path("ceny"), Value(), false);
    call("DbAppend");
    call("FieldPut", 1, 1.2345);
    call("FieldPut", 2, 7);
    call("FieldPut", 3, 50000000.5);
    call("DbAppend");
    call("FieldPut", 1, 1.2);
    call("FieldPut", 2, -12);
    call("FieldPut", 3, 0);
    call("DbGoTop");
    struct Case {
        const char* expression;
        const char* expected;
    };
    // The product is 15 wide, as 10 + 5, with 4 + 0 decimals. The sum takes the larger count of
    // decimals, four, and is 15 wide as well. Var2Char keeps the decimals but not the leading
    // blanks.
    const Case first[] = {
        {"Str(CENA)", "    1.2345"},
        {"Str(ILOSC)", "    7"},
        {"Str(KWOTA)", " 50000000.50"},
        {"Var2Char(CENA)", "1.2345"},
        {"Str(CENA * ILOSC)", "         8.6415"},
        {"Str(CENA + KWOTA)", "  50000001.7345"},
    };
    for (const Case& c : first) EXPECT_EQ(evaluate(c.expression).toText(), c.expected) << c.expression;
    call("DbSkip");
    const Case second[] = {
        {"Str(CENA)", "    1.2000"},
        {"Str(ILOSC)", "  -12"},
        {"Str(KWOTA)", "        0.00"},
        {"Var2Char(CENA)", "1.2000"},
    };
    for (const Case& c : second) EXPECT_EQ(evaluate(c.expression).toText(), c.expected) << c.expression;
    EXPECT_EQ(call("FieldGet", 1).asNumber(), 1.2) << "the value itself is the plain double";
}

}  // namespace
}  // namespace kad::test
