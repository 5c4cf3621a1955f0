// Operator semantics. Number results are checked to be finite, so an overflow is
// an error here instead of an infinity that would print and compare oddly later.
#include "platform/macro/Operators.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/macro/SourceText.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ErrorNumbers.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// The subCodes xBase gives the argument errors of its operators.
enum : int {
    kSubExactEqual = 1070, kSubEqual = 1071, kSubNotEqual = 1072, kSubLess = 1073, kSubLessEqual = 1074,
    kSubGreater = 1075, kSubGreaterEqual = 1076, kSubNot = 1077, kSubAnd = 1078, kSubOr = 1079,
    kSubNegate = 1080, kSubPlus = 1081, kSubMinus = 1082, kSubMultiply = 1083, kSubDivide = 1084,
    kSubModulus = 1085, kSubIncrement = 1086, kSubDecrement = 1087, kSubPower = 1088, kSubContains = 1109,
    kSubIIf = 1066, kSubPlusOverflow = 1209, kSubZeroDivide = 1340, kSubZeroModulus = 1341,
};

// "++" and "--" run "+" and "-", but xBase numbers them apart.
int stepAware(const Site& s, int subCode) {
    if (s.op[0] == '+' && s.op[1] == '+') return kSubIncrement;
    if (s.op[0] == '-' && s.op[1] == '-') return kSubDecrement;
    return subCode;
}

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

// Texts as =, !=, <, <=, >, >= compare them, one rule for all six. Exact off:
// over the right text's length, so a left text that begins with the right one
// is equal to it ("ABCD" = "ABC", "ABCD" <= "ABC"), while a longer right text
// still sorts after its prefix ("ABC" < "ABCD"). Exact on: trailing blanks do
// not count, the shorter text being read as padded with blanks.
int compareTexts(std::string_view left, std::string_view right, bool exact) {
    if (exact) {
        // Blanks past the other text's end are its padding.
        while (left.size() > right.size() && left.back() == ' ') left.remove_suffix(1);
        while (right.size() > left.size() && right.back() == ' ') right.remove_suffix(1);
    }
    const std::size_t common = std::min(left.size(), right.size());
    if (const int c = compareText(left.substr(0, common), right.substr(0, common))) return c;
    if (left.size() == right.size() || (!exact && left.size() > right.size())) return 0;
    return left.size() < right.size() ? -1 : 1;
}

// <, <=, >, >=: texts by the operators' rule, everything else by its plain order.
int order(const Value& a, const Value& b, const Site& s, bool exact, int subCode) {
    if (!ordered(a, b)) Operators::mismatch(a, b, s, subCode);
    if (a.isText()) return compareTexts(a.asText(), b.asText(), exact);
    return compare(a, b);
}

bool equalTo(const Value& a, const Value& b, const Site& s, bool exact, int subCode) {
    if (!comparable(a, b)) Operators::mismatch(a, b, s, subCode);
    // Equality under compareTexts' rule, by bytes: the order's weights are a
    // permutation, so equal weights are equal bytes.
    if (a.isText() && b.isText()) return exact ? equalsIgnoringTrailingBlanks(a, b) : plainTextEquals(a.asText(), b.asText());
    return exactEquals(a, b);
}

}  // namespace

void Operators::mismatch(const Value& a, const Value& b, const Site& s, int subCode) {
    const std::string what = std::string(1, a.typeLetter()) + " " + s.op + " " + std::string(1, b.typeLetter());
    s.src->raise(EG_ARG, "Niezgodność typów"_cp, what, s.pos, s.op, subCode, Value(makeArray({a, b})));
}

Value Operators::add(const Value& a, const Value& b, const Site& s) {
    if (a.isNumber() && b.isNumber()) return number(a.asNumber() + b.asNumber(), std::max(a.decimals(), b.decimals()), s);
    if (a.isText() && b.isText()) {
        if (a.asText().size() + b.asText().size() > kMaxBuiltText)
            s.src->raise(EG_STROVERFLOW, "Zbyt długi tekst"_cp, s.op, s.pos, s.op, kSubPlusOverflow);
        return Value(a.asText() + b.asText());
    }
    if (a.isDate() && b.isNumber()) return Value(a.asDate().plusDays(b.asNumber()));
    if (a.isNumber() && b.isDate()) return Value(b.asDate().plusDays(a.asNumber()));
    mismatch(a, b, s, stepAware(s, kSubPlus));
}

Value Operators::sub(const Value& a, const Value& b, const Site& s) {
    if (a.isNumber() && b.isNumber()) return number(a.asNumber() - b.asNumber(), std::max(a.decimals(), b.decimals()), s);
    if (a.isDate() && b.isDate()) return Value(static_cast<double>(a.asDate().dayNumber() - b.asDate().dayNumber()));
    if (a.isDate() && b.isNumber()) return Value(a.asDate().plusDays(-b.asNumber()));
    mismatch(a, b, s, stepAware(s, kSubMinus));
}

Value Operators::mul(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s, kSubMultiply);
    return number(a.asNumber() * b.asNumber(), a.decimals() + b.decimals(), s);
}

Value Operators::div(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s, kSubDivide);
    if (b.asNumber() == 0)
        s.src->raise(EG_ZERODIV, "Dzielenie przez zero"_cp, s.op, s.pos, s.op, kSubZeroDivide, Value(makeArray({a, b})));
    return number(a.asNumber() / b.asNumber(), Settings::decimals(), s);
}

Value Operators::mod(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s, kSubModulus);
    if (b.asNumber() == 0)
        s.src->raise(EG_ZERODIV, "Dzielenie przez zero"_cp, s.op, s.pos, s.op, kSubZeroModulus, Value(makeArray({a, b})));
    return number(std::fmod(a.asNumber(), b.asNumber()), Settings::decimals(), s);
}

Value Operators::power(const Value& a, const Value& b, const Site& s) {
    if (!a.isNumber() || !b.isNumber()) mismatch(a, b, s, kSubPower);
    return number(std::pow(a.asNumber(), b.asNumber()), Settings::decimals(), s);
}

Value Operators::neg(const Value& a, const Site& s) {
    if (!a.isNumber()) {
        const std::string what = s.op + std::string(1, a.typeLetter());
        s.src->raise(EG_ARG, "Niezgodność typów"_cp, what, s.pos, s.op, kSubNegate, Value(makeArray({a})));
    }
    return a.hasFixedDecimals() ? Value::number(-a.asNumber(), a.decimals(), a.numberWidth()) : Value(-a.asNumber());
}

Value Operators::logicalNot(const Value& a, const Site& s) { return Value(!truth(a, s)); }

bool Operators::truth(const Value& v, const Site& s) {
    if (v.isLogical()) return v.toLogical();
    const std::string_view op(s.op);
    const int subCode = op == ".AND." ? kSubAnd : op == ".OR." ? kSubOr : op == ".NOT." ? kSubNot : kSubIIf;
    s.src->raise(EG_ARG, "Oczekiwano wartości logicznej"_cp, s.op, s.pos, s.op, subCode, Value(makeArray({v})));
}

Value Operators::equalPlain(const Value& a, const Value& b, const Site& s) {
    return Value(equalTo(a, b, s, exactComparison(), kSubEqual));
}

Value Operators::equalExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(equalTo(a, b, s, true, kSubEqual));
}

Value Operators::notEqualPlain(const Value& a, const Value& b, const Site& s) {
    return Value(!equalTo(a, b, s, exactComparison(), kSubNotEqual));
}

Value Operators::notEqualExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(!equalTo(a, b, s, true, kSubNotEqual));
}

Value Operators::exactEqual(const Value& a, const Value& b, const Site& s) {
    if (!comparable(a, b)) mismatch(a, b, s, kSubExactEqual);
    return Value(exactEquals(a, b));
}

Value Operators::lessPlain(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, exactComparison(), kSubLess) < 0);
}
Value Operators::lessExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, true, kSubLess) < 0);
}
Value Operators::lessEqualPlain(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, exactComparison(), kSubLessEqual) <= 0);
}
Value Operators::lessEqualExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, true, kSubLessEqual) <= 0);
}
Value Operators::greaterPlain(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, exactComparison(), kSubGreater) > 0);
}
Value Operators::greaterExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, true, kSubGreater) > 0);
}
Value Operators::greaterEqualPlain(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, exactComparison(), kSubGreaterEqual) >= 0);
}
Value Operators::greaterEqualExactOn(const Value& a, const Value& b, const Site& s) {
    return Value(order(a, b, s, true, kSubGreaterEqual) >= 0);
}

Value Operators::contains(const Value& a, const Value& b, const Site& s) {
    if (!a.isText() || !b.isText()) mismatch(a, b, s, kSubContains);
    const std::string& needle = a.asText();
    // As in xBase, the empty text is contained in nothing.
    return Value(!needle.empty() && b.asText().find(needle) != std::string::npos);
}

}  // namespace kad
