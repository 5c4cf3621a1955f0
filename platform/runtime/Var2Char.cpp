// Arrays are written recursively; an array that contains itself (directly or
// through others) is written as "{...}" where it recurs, so the walk always ends.
// NaN and infinities (which no runtime operation should make) come out as
// "nan" and "inf", which read back as nothing; every finite double is exact.
#include "platform/runtime/Var2Char.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/StdNumber.h"

namespace kad {
namespace {

void write(const Value& v, std::string& out, std::vector<const Array*>& path);

// Nesting deeper than this is faulty data; it is cut rather than recursed into.
constexpr std::size_t kMaxDepth = 1000;

void writeArray(const Array& a, std::string& out, std::vector<const Array*>& path) {
    const bool recurs = std::find(path.begin(), path.end(), &a) != path.end();
    if (recurs || path.size() >= kMaxDepth) {
        out += "{...}";
        return;
    }
    path.push_back(&a);
    out += '{';
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0) out += ", ";
        write(a.items()[i], out, path);
    }
    out += '}';
    path.pop_back();
}

void write(const Value& v, std::string& out, std::vector<const Array*>& path) {
    switch (v.kind()) {
        case ValueKind::Nil: out += "NIL"; return;
        case ValueKind::Logical: out += v.asLogical() ? ".T." : ".F."; return;
        case ValueKind::Number: out += v.hasFixedDecimals() ? shownNumberText(v) : numberText(v.asNumber()); return;
        case ValueKind::Text: out += v.asText(); return;
        case ValueKind::Date: out += DToC(v.asDate()); return;
        case ValueKind::Array: writeArray(*v.asArray(), out, path); return;
        case ValueKind::Object: out += v.asObject()->className(); return;
        case ValueKind::Block: out += "{||...}"; return;
    }
}

}  // namespace

std::string shownNumberText(const Value& v) {
    const double n = v.asNumber();
    if (!std::isfinite(n)) return numberText(n);
    const DecimalText t = roundedDecimal(n, v.decimals());
    std::string out = t.negative ? "-" + t.whole : t.whole;
    if (!t.fraction.empty()) out += "." + t.fraction;
    return out;
}

std::string numberText(double n) {
    if (n == 0) return "0";  // also for -0
    // Shortest round-trip digits in fixed notation: at most 309 integer digits
    // or about 325 fraction digits for the tiniest subnormal.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string Var2Char(const Value& v) {
    std::string out;
    std::vector<const Array*> path;
    write(v, out, path);
    return out;
}

KAD_FUNCTION(Var2Char) { return Var2Char(arg(a, 0)); }

}  // namespace kad
