// The runtime's standard number functions: reading numbers from text (Val),
// writing them (Str, StrZero, Transform), rounding half away from zero, and the
// integer helpers. Each is also registered by name for the macro compiler.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

// Skips blanks, TABs, CRs and LFs, reads an optional sign, digits and one ".";
// stops at anything else. No digits give 0: "  -12.5x" is -12.5, "1,5" is 1,
// "1.2.3" is 1.2.
double Val(std::string_view s);
// The same number as it shows: the decimals it was written with and its sign
// and integer digits as columns, so Str(Val("1.2345")) is "1.2345".
Value ValNumber(std::string_view s);
// A number literal of an expression, whose text fixes how it shows: "1.2345"
// keeps four decimals in one integer column; a whole literal has the default ten.
Value NumberLiteral(double n, std::string_view text);

// Right-aligned in `width` with `decimals` places, rounded half away from zero;
// asterisks when it does not fit. Without a width a number shows with its own
// decimals (see Value::number) in its integer columns, ten unless it has others;
// those widen up to 20 before it gives asterisks. A plain double shows whole
// with no decimals and a fraction with SET DECIMALS.
std::string Str(const Value& n);
std::string Str(double n);
std::string Str(double n, int width);
std::string Str(double n, int width, int decimals);
// Str with leading zeros (a minus sign first): StrZero(-5, 4) is "-005".
std::string StrZero(double n, int width, int decimals = 0);

// Pictures: "@<functions> <template>" or a bare template. Functions: ! upper
// case, E European (1.234,50 and dd/mm/yy), B left-aligned, Z zero as blanks,
// ( and ) negatives in parentheses (at the first column, or just before the
// digits), C " CR" after a positive and X " DB" after a negative number,
// R template literals inserted, S<n> the first n columns, D the date format.
// Numbers fill the 9, #, * and $ slots ("*" and "$" also fill the blanks left
// of the digits) with "," between digits and "." for the decimals (callers map
// the two marks to the locale's separators). Texts fill the ! 9 # A N X L Y
// slots (either case) one character each; without R a literal of the template
// stands in place of the character under it. Dates give DToC, logicals "T" or
// "F", or through a template the first L/# as T/F or Y as Y/N.
std::string Transform(const Value& v, std::string_view picture);

double Round(double n, int decimals);  // half away from zero, decimals may be < 0
double Int(double n);                  // towards zero
double Abs(double n);
double Ceiling(double n);
double Floor(double n);
// The remainder with the divisor's sign: Mod(-1, 3) is 2. A zero divisor raises.
double Mod(double a, double b);
// The greater and smaller of two numbers, dates or texts (same kind).
Value Max(const Value& a, const Value& b);
Value Min(const Value& a, const Value& b);
// Bitwise operations of whole numbers (fractions cut); beyond 64 bits raises.
double NumAnd(double a, double b);
double NumOr(double a, double b);

// |n| rounded half away from zero to `decimals` places, as decimal digits: the
// rounding works on the shortest text that reads back as n, so 1.005 rounds to
// 1.01 as it reads, not to the 1.00 its binary neighbour would give. NaN and
// the infinities give zero digits; callers show them as overflow.
struct DecimalText {
    bool negative = false;  // false when the rounded value is zero
    std::string whole;      // at least "0"
    std::string fraction;   // exactly `decimals` digits (none when decimals <= 0)
};
DecimalText roundedDecimal(double n, int decimals);

}  // namespace kad
