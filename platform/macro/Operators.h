// The xBase meaning of the expression operators on runtime values: "+" joins texts
// and adds days to dates, "-" also subtracts dates, comparisons raise on values
// of different non-NIL kinds, a zero divisor raises EG_ZERODIV. Each takes the
// place it stands in the text, so an error names the operator and its position.
#pragma once

#include <cstdint>

#include "platform/runtime/Value.h"

namespace kad {

class SourceText;

struct Site {
    const SourceText* src;
    uint32_t pos;
    const char* op;  // the operator as the user wrote it, for messages
};

class Operators {
public:
    static Value add(const Value& a, const Value& b, const Site& s);
    static Value sub(const Value& a, const Value& b, const Site& s);
    static Value mul(const Value& a, const Value& b, const Site& s);
    static Value div(const Value& a, const Value& b, const Site& s);
    static Value mod(const Value& a, const Value& b, const Site& s);
    static Value neg(const Value& a, const Site& s);
    static Value logicalNot(const Value& a, const Site& s);

    // "=" following the process-wide exact flag, and "=" as with the flag on.
    static Value equalPlain(const Value& a, const Value& b, const Site& s);
    static Value equalExactOn(const Value& a, const Value& b, const Site& s);
    static Value notEqualPlain(const Value& a, const Value& b, const Site& s);
    static Value notEqualExactOn(const Value& a, const Value& b, const Site& s);
    static Value exactEqual(const Value& a, const Value& b, const Site& s);
    static Value less(const Value& a, const Value& b, const Site& s);
    static Value lessEqual(const Value& a, const Value& b, const Site& s);
    static Value greater(const Value& a, const Value& b, const Site& s);
    static Value greaterEqual(const Value& a, const Value& b, const Site& s);
    static Value contains(const Value& a, const Value& b, const Site& s);

    // The logical value of an operand of .AND., .OR. or IIf(); anything else raises.
    static bool truth(const Value& v, const Site& s);

    [[noreturn]] static void mismatch(const Value& a, const Value& b, const Site& s);
};

}  // namespace kad
