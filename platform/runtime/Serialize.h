// The runtime's value serialisation (Var2Bin/Bin2Var): a byte string that
// gives back NIL, logicals, numbers, texts (memo bit kept), dates and nested
// arrays of them exactly. Code blocks and objects are never written or read,
// so a stored value can never carry code into the program.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

// Arrays nested deeper than this are refused both ways (a cyclic array too).
inline constexpr int kMaxSerialDepth = 100;

// Raises the runtime's type error for a block or object anywhere in the value.
std::string Var2Bin(const Value& value);
// Raises the runtime's error for a block or object, for broken or truncated
// input and for trailing bytes; never answers a partial value.
Value Bin2Var(std::string_view bytes);

}  // namespace kad
