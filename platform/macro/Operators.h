// The xBase meaning of the expression operators on runtime values: "+" joins texts
// and adds days to dates, "-" also subtracts dates, texts compare by one rule for
// all of = != < <= > >= (over the right one's length with EXACT off, trailing
// blanks ignored with it on), a zero divisor raises EG_ZERODIV.
// Operands an operator does not take raise the argument error with the
// operator's xBase subCode. Each takes the place it stands in the text, so an
// error names the operator and its position.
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

    // "^" and "**".
    static Value power(const Value& a, const Value& b, const Site& s);

    // The comparisons following the process-wide exact flag when they run, and
    // the same as with the flag on, whatever it is.
    static Value equalPlain(const Value& a, const Value& b, const Site& s);
    static Value equalExactOn(const Value& a, const Value& b, const Site& s);
    static Value notEqualPlain(const Value& a, const Value& b, const Site& s);
    static Value notEqualExactOn(const Value& a, const Value& b, const Site& s);
    static Value lessPlain(const Value& a, const Value& b, const Site& s);
    static Value lessExactOn(const Value& a, const Value& b, const Site& s);
    static Value lessEqualPlain(const Value& a, const Value& b, const Site& s);
    static Value lessEqualExactOn(const Value& a, const Value& b, const Site& s);
    static Value greaterPlain(const Value& a, const Value& b, const Site& s);
    static Value greaterExactOn(const Value& a, const Value& b, const Site& s);
    static Value greaterEqualPlain(const Value& a, const Value& b, const Site& s);
    static Value greaterEqualExactOn(const Value& a, const Value& b, const Site& s);
    static Value exactEqual(const Value& a, const Value& b, const Site& s);
    static Value contains(const Value& a, const Value& b, const Site& s);

    // The logical value of an operand of .AND., .OR., .NOT. or IIf(); anything else raises.
    static bool truth(const Value& v, const Site& s);

    // The argument error of an operator that does not take these operands.
    [[noreturn]] static void mismatch(const Value& a, const Value& b, const Site& s, int subCode);
};

}  // namespace kad
