// Operator semantics. Number results are checked to be finite, so an overflow is
// an error here instead of an infinity that would print and compare oddly later.
#include "platform/macro/Operators.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/macro/SourceText.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Settings.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// The result shows as xBase shows it: a sum or difference with the larger
// decimals of the two, a product with their total, a quotient or remainder
// with SET DECIMALS.
Value number(double d, int decimals, const Site& s) {
    if (!std::isfinite(d)) s.src->raise(EG_NUMERR, "Przepełnienie liczbowe"_cp, s.op, s.pos);
    return Value::number(d, decimals);
}

bool comparable(const Value& a, const Value& b) { return a.kind() == b.kind() || a.isNil() || b.isNil(); }

bool ordered(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    return a.isNumber() || a.isText() || a.isDate() || a.isLogical();
}

}  // namespace

void Operators::mismatch(const Value& a, const Value& b, const Site& s) {
    const std::string what = std::string(1, a.typeLetter()) + " " + s.op + " " + std::string(1, b.typeLetter());
    s.src->raise(EG_DATATYPE, "Niezgodność typów"_cp, what, s.pos, s.op);
}

Value Operators::add(const Value& a, const Value& b, const Site& s) {
    if (a.isNumber() && b.isNumber()) return number(a.asNumber() + b.asNumber(), std::max(a.decimals(), b.decimals()), s);
    if (a.isText() && b.isText()) return Value(a.asText() + b.asText());
    if (a.isDate() && b.isNumber()) return Value(a.asDate().plusDays(b.asNumber()));
    if (a.isNumber() && b.isDate()) return Value(b.asDate().plusDays(a.asNumber()));
    mismatch(a, b, s);
}

Value Operators::sub(const Value& a, const Value& b, const Site& s) {
    if (a.isNumber() && b.isNumber()) return number(a.asNumber() - b.asNumber(), std::max(a.decimals(), b.decimals()), s);
    if (a.isDate() && b.isDate()) return Value(static_cast<double>(a.asDate().dayNumber() - b.asDate().dayNumber()));
    if (a.isDate() && b.isNumber()) return Value(a.asDate().plusDays(-b.asNumber()));
    mismatch(a, b, s);
}

Value Operators::mul(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s);
    return number(a.asNumber() * b.asNumber(), a.decimals() + b.decimals(), s);
}

Value Operators::div(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s);
    if (b.asNumber() == 0) s.src->raise(EG_ZERODIV, "Dzielenie przez zero"_cp, s.op, s.pos);
    return number(a.asNumber() / b.asNumber(), Settings::decimals(), s);
}

Value Operators::mod(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s);
    if (b.asNumber() == 0) s.src->raise(EG_ZERODIV, "Dzielenie przez zero"_cp, s.op, s.pos);
    return number(std::fmod(a.asNumber(), b.asNumber()), Settings::decimals(), s);
}

Value Operators::neg(const Value& a, const Site& s) {
    if (!a.isNumber()) mismatch(Value(0), a, s);
    return a.hasFixedDecimals() ? Value::number(-a.asNumber(), a.decimals(), a.numberWidth()) : Value(-a.asNumber());
}

Value Operators::logicalNot(const Value& a, const Site& s) { return Value(!truth(a, s)); }

bool Operators::truth(const Value& v, const Site& s) {
    if (!v.isLogical()) s.src->raise(EG_DATATYPE, "Oczekiwano wartości logicznej"_cp, s.op, s.pos);
    return v.toLogical();
}

Value Operators::equalPlain(const Value& a, const Value& b, const Site& s) {
    if (!comparable(a, b)) mismatch(a, b, s);
    return Value(plainEquals(a, b));
}

Value Operators::equalExactOn(const Value& a, const Value& b, const Site& s) {
    if (!comparable(a, b)) mismatch(a, b, s);
    return Value(equalsIgnoringTrailingBlanks(a, b));
}

Value Operators::notEqualPlain(const Value& a, const Value& b, const Site& s) {
    return Value(!equalPlain(a, b, s).toLogical());
}

Value Operators::notEqualExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(!equalExactOn(a, b, s).toLogical());
}

Value Operators::exactEqual(const Value& a, const Value& b, const Site& s) {
    if (!comparable(a, b)) mismatch(a, b, s);
    return Value(exactEquals(a, b));
}

Value Operators::less(const Value& a, const Value& b, const Site& s) {
    if (!ordered(a, b)) mismatch(a, b, s);
    return Value(compare(a, b) < 0);
}

Value Operators::lessEqual(const Value& a, const Value& b, const Site& s) {
    if (!ordered(a, b)) mismatch(a, b, s);
    return Value(compare(a, b) <= 0);
}

Value Operators::greater(const Value& a, const Value& b, const Site& s) {
    if (!ordered(a, b)) mismatch(a, b, s);
    return Value(compare(a, b) > 0);
}

Value Operators::greaterEqual(const Value& a, const Value& b, const Site& s) {
    if (!ordered(a, b)) mismatch(a, b, s);
    return Value(compare(a, b) >= 0);
}

Value Operators::contains(const Value& a, const Value& b, const Site& s) {
    if (!a.isText() || !b.isText()) mismatch(a, b, s);
    const std::string& needle = a.asText();
    // As in xBase, the empty text is contained in nothing.
    return Value(!needle.empty() && b.asText().find(needle) != std::string::npos);
}

}  // namespace kad
