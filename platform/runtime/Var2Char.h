// Any value as readable text. The macro compiler reads the result back for
// numbers, logicals and NIL, so those forms are exact: a number is the shortest
// decimal text that reads back as the same double (no blanks, no exponent, no
// trailing ".0"); texts come out unchanged, dates as DToC, arrays as
// "{a, b}", objects as their class name and blocks as "{||...}".
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

std::string Var2Char(const Value& v);
// The number form alone, for callers that already hold a double.
std::string numberText(double n);

}  // namespace kad
