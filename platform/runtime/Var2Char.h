// Any value as readable text. The macro compiler reads the result back for
// numbers, logicals and NIL. A number that carries its decimals (a literal, a
// field, Val(), an operator's result) shows with them, as Str() would without
// its blanks: 1.2345 as "1.2345", 1/3 as "0.33". A plain double is the shortest
// decimal text that reads back as the same double (no blanks, no exponent, no
// trailing ".0"). Texts come out unchanged, dates as DToC, arrays as
// "{a, b}", objects as their class name and blocks as "{||...}".
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

std::string Var2Char(const Value& v);
// The number forms alone: a double's shortest exact text, and a number with
// the decimals it carries (no blanks, never asterisks).
std::string numberText(double n);
std::string shownNumberText(const Value& n);

}  // namespace kad
