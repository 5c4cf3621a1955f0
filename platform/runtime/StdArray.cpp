// Array functions, the total order for sorting mixed values, and ASort. Sorting
// works on a copy of the range and writes it back only when done, so a block
// that raises leaves the array as it was, and a block that resizes the array
// while it is sorted cannot make the sort read or write outside it.
#include "platform/runtime/StdArray.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/runtime/Block.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// More elements than any array of the system holds; beyond it is a faulty size.
constexpr double kMaxElements = double(1 << 26);
// Nesting deeper than this is treated as faulty data rather than recursed into.
constexpr int kMaxCloneDepth = 1000;

[[noreturn]] void raiseBound(const char* operation, long index) {
    raiseError(EG_BOUND, "Przekroczenie zakresu tablicy"_cp, operation, Value(index));
}

void checkSize(double n, const char* operation) {
    if (n < 0) raiseBound(operation, static_cast<long>(n));
    if (n > kMaxElements) raiseError(EG_ARG, "Zbyt duża tablica"_cp, operation, Value(n));
}

struct Span {
    std::size_t first = 0;  // 0-based
    std::size_t end = 0;    // exclusive

    bool empty() const { return first >= end; }
};

// The elements [start, start + count) of an array of `size`, clamped as xBase
// clamps AScan, AEval and ACopy's source: a start below 1 is 1, one past the end
// is nothing, a count of 0 is nothing and a negative one runs to the end.
Span clamped(std::size_t size, const Range& r) {
    const long start = std::max(r.start.value_or(1), 1L);
    if (static_cast<std::size_t>(start) > size) return {};
    const std::size_t first = static_cast<std::size_t>(start - 1);
    const std::size_t remaining = size - first;
    std::size_t count = remaining;
    if (r.count && *r.count >= 0) count = std::min(remaining, static_cast<std::size_t>(*r.count));
    return {first, first + count};
}

// The position AIns and ADel work at: none or 0 is 1, as in xBase; outside the
// array there is nothing to do.
std::optional<std::size_t> position(const ArrayRef& a, long pos) {
    if (pos == 0) pos = 1;
    if (pos < 1 || static_cast<std::size_t>(pos) > a->size()) return std::nullopt;
    return static_cast<std::size_t>(pos - 1);
}

int rank(ValueKind k) { return static_cast<int>(k); }

template <class T>
int threeWay(T x, T y) { return x < y ? -1 : (x > y ? 1 : 0); }

ArrayRef cloneArray(const ArrayRef& a, std::unordered_map<const Array*, ArrayRef>& done, int depth) {
    if (depth > kMaxCloneDepth) raiseError(EG_ARG, "Zbyt głęboko zagnieżdżona tablica"_cp, "AClone");
    if (auto it = done.find(a.get()); it != done.end()) return it->second;
    auto copy = std::make_shared<Array>(a->size());
    done.emplace(a.get(), copy);  // before the elements, so a cycle closes on the copy
    for (std::size_t i = 0; i < a->size(); ++i) {
        const Value& v = a->items()[i];
        copy->items()[i] = v.isArray() ? Value(cloneArray(v.asArray(), done, depth + 1)) : v;
    }
    return copy;
}

// Bottom-up merge sort. Whatever `before` answers, each pass moves every element
// exactly once within [0, n), so it ends and stays in bounds; with a consistent
// `before` it is stable, because a right element passes a left one only when it
// strictly goes before it.
template <class Before>
void mergeSort(std::vector<Value>& v, const Before& before) {
    const std::size_t n = v.size();
    std::vector<Value> out(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) out[k++] = before(v[j], v[i]) ? std::move(v[j++]) : std::move(v[i++]);
            while (i < mid) out[k++] = std::move(v[i++]);
            while (j < hi) out[k++] = std::move(v[j++]);
        }
        v.swap(out);
    }
}

// A sort block's answer as xBase reads it: a logical, a number as 0 = .F., and
// anything else as .T.
bool sortAnswer(const Value& v) {
    if (v.isLogical()) return v.toLogical();
    if (v.isNumber()) return v.toNumber() != 0;
    return true;
}

}  // namespace

int compareForSort(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return threeWay(rank(a.kind()), rank(b.kind()));
    switch (a.kind()) {
        case ValueKind::Logical: return threeWay(a.asLogical(), b.asLogical());
        case ValueKind::Number: {
            const double x = a.asNumber(), y = b.asNumber();
            // NaN sorts after every number and equal to itself, keeping the order total.
            if (std::isnan(x) || std::isnan(y)) return threeWay(std::isnan(x), std::isnan(y));
            return threeWay(x, y);
        }
        case ValueKind::Text: return threeWay(compareText(a.asText(), b.asText()), 0);
        case ValueKind::Date: return threeWay(a.asDate().dayNumber(), b.asDate().dayNumber());
        default: return 0;  // NIL, arrays, objects and blocks keep their order
    }
}

ArrayRef ArrayOf(const std::vector<long>& dimensions) {
    if (dimensions.empty()) return makeArray();
    double total = 1;
    for (long d : dimensions) {
        checkSize(static_cast<double>(d), "Array");
        total *= static_cast<double>(d);
        checkSize(total, "Array");
    }
    auto build = [&](auto& self, std::size_t level) -> ArrayRef {
        auto a = makeArrayOfSize(static_cast<std::size_t>(dimensions[level]));
        if (level + 1 < dimensions.size())
            for (Value& v : a->items()) v = self(self, level + 1);
        return a;
    };
    return build(build, 0);
}

const Value& AAdd(const ArrayRef& a, const Value& v) {
    a->add(v);
    return v;
}

const ArrayRef& AIns(const ArrayRef& a, long pos, const Value& v) {
    if (!a) return a;
    const auto at = position(a, pos);
    if (!at) return a;
    const std::size_t i = *at;
    auto& items = a->items();
    std::move_backward(items.begin() + static_cast<long>(i), items.end() - 1, items.end());
    items[i] = v;
    return a;
}

const ArrayRef& ADel(const ArrayRef& a, long pos) {
    if (!a) return a;
    const auto at = position(a, pos);
    if (!at) return a;
    const std::size_t i = *at;
    auto& items = a->items();
    std::move(items.begin() + static_cast<long>(i) + 1, items.end(), items.begin() + static_cast<long>(i));
    items.back() = Value();
    return a;
}

const ArrayRef& ASize(const ArrayRef& a, long n) {
    checkSize(static_cast<double>(n), "ASize");
    a->items().resize(static_cast<std::size_t>(n));
    return a;
}

Value ATail(const ArrayRef& a) { return a->empty() ? Value() : a->items().back(); }

const ArrayRef& AFill(const ArrayRef& a, const Value& v, Range r) {
    if (!a) return a;
    // xBase's own rules: a count of 0 or a negative start fill nothing, a start
    // of 0 is 1, and a negative count fills the whole array from 1, nothing from
    // any other start.
    long start = r.start.value_or(1);
    if ((r.count && *r.count == 0) || start < 0) return a;
    if (start == 0) start = 1;
    if (r.count && *r.count < 0) {
        if (start != 1) return a;
        r.count.reset();
    }
    const Span s = clamped(a->size(), {start, r.count});
    for (std::size_t i = s.first; i < s.end; ++i) a->items()[i] = v;
    return a;
}

const ArrayRef& ACopy(const ArrayRef& src, const ArrayRef& dst, Range r, std::optional<long> target) {
    if (!src || !dst || dst->empty()) return dst;
    const Span s = clamped(src->size(), r);
    if (s.empty()) return dst;
    // A target below 1 is 1 and, as in every xBase, one past the end is the
    // last element.
    const std::size_t to = static_cast<std::size_t>(std::clamp<long>(target.value_or(1), 1, static_cast<long>(dst->size())));
    // Through a copy, so that copying an array onto itself with overlap stays exact.
    const std::vector<Value> part(src->items().begin() + static_cast<long>(s.first),
                                  src->items().begin() + static_cast<long>(s.end));
    std::size_t k = to - 1;
    for (std::size_t i = 0; i < part.size() && k < dst->size(); ++i, ++k) dst->items()[k] = part[i];
    return dst;
}

const ArrayRef& AEval(const ArrayRef& a, const Value& block, Range r) {
    const Span s = clamped(a->size(), r);
    for (std::size_t i = s.first; i < s.end && i < a->size(); ++i) {
        const Value element = a->items()[i];  // the block may resize the array
        Eval(block, element, static_cast<double>(i + 1));
    }
    return a;
}

std::size_t AScan(const ArrayRef& a, const Value& what, Range r) {
    if (!a) return 0;
    const Span s = clamped(a->size(), r);
    for (std::size_t i = s.first; i < s.end && i < a->size(); ++i) {
        const Value element = a->items()[i];
        const bool hit = what.isBlock() ? Eval(what, element, static_cast<double>(i + 1)).toLogical()
                                        : plainEquals(element, what);
        if (hit) return i + 1;
    }
    return 0;
}

ArrayRef AClone(const ArrayRef& a) {
    std::unordered_map<const Array*, ArrayRef> done;
    return cloneArray(a, done, 0);
}

const ArrayRef& ASort(const ArrayRef& a, Range r, const Value& block) {
    if (!a) return a;
    // A count below 1 sorts to the end, as xBase does.
    if (r.count && *r.count < 1) r.count.reset();
    const Span s = clamped(a->size(), r);
    if (s.empty()) return a;
    std::vector<Value> work(a->items().begin() + static_cast<long>(s.first),
                            a->items().begin() + static_cast<long>(s.end));
    if (block.isBlock()) {
        mergeSort(work, [&](const Value& x, const Value& y) { return sortAnswer(Eval(block, x, y)); });
    } else {
        mergeSort(work, [](const Value& x, const Value& y) { return compareForSort(x, y) < 0; });
    }
    for (std::size_t k = 0; k < work.size() && s.first + k < a->size(); ++k) a->items()[s.first + k] = std::move(work[k]);
    return a;
}

namespace {

ArrayRef arrayArg(const Args& a, std::size_t i) {
    const Value& v = arg(a, i);
    if (!v.isArray()) raiseArgumentType(v, "A");
    return v.asArray();
}

// The array of a function that xBase makes do nothing without one: null then.
ArrayRef arrayOrNone(const Args& a, std::size_t i) { return arg(a, i).isArray() ? arg(a, i).asArray() : nullptr; }

// The array the function gives back: the one it was given, else NIL.
Value given(const ArrayRef& a) { return a ? Value(a) : Value(); }

// An index or count as a whole number; huge or NaN values become an index that
// is out of range rather than an undefined conversion. A value that is no number
// counts as none given, as xBase takes it.
std::optional<long> optionalLong(const Args& a, std::size_t i) {
    if (!arg(a, i).isNumber()) return std::nullopt;
    const double d = arg(a, i).asNumber();
    if (std::isnan(d)) return -1;
    return static_cast<long>(std::clamp(d, -1e15, 1e15));
}

long longArg(const Args& a, std::size_t i) { return optionalLong(a, i).value_or(0); }

Range rangeArgs(const Args& a, std::size_t first) { return {optionalLong(a, first), optionalLong(a, first + 1)}; }

}  // namespace

KAD_FUNCTION(Array) {
    std::vector<long> dims;
    for (std::size_t i = 0; i < a.size(); ++i) dims.push_back(longArg(a, i));
    return ArrayOf(dims);
}
KAD_FUNCTION(AAdd) { return AAdd(arrayArg(a, 0), arg(a, 1)); }
KAD_FUNCTION(AIns) { return given(AIns(arrayOrNone(a, 0), longArg(a, 1), arg(a, 2))); }
KAD_FUNCTION(ADel) { return given(ADel(arrayOrNone(a, 0), longArg(a, 1))); }
KAD_FUNCTION(ASize) { return ASize(arrayArg(a, 0), longArg(a, 1)); }
KAD_FUNCTION(ATail) { return ATail(arrayArg(a, 0)); }
KAD_FUNCTION(AFill) { return given(AFill(arrayOrNone(a, 0), arg(a, 1), rangeArgs(a, 2))); }
KAD_FUNCTION(ACopy) {
    const ArrayRef src = arrayOrNone(a, 0), dst = arrayOrNone(a, 1);
    if (!src || !dst) return Value();
    return ACopy(src, dst, rangeArgs(a, 2), optionalLong(a, 4));
}
KAD_FUNCTION(AEval) { return AEval(arrayArg(a, 0), arg(a, 1), rangeArgs(a, 2)); }
// Eval(bBlock, ...): the block with the arguments after it, as Eval does from C++
// (NIL for a value that is no block). By-reference arguments come back.
KAD_FUNCTION(Eval) {
    Args rest(a.begin() + (a.empty() ? 0 : 1), a.end());
    Value r = Eval(arg(a, 0), rest);
    for (std::size_t i = 0; i < rest.size(); ++i) a[i + 1] = rest[i];
    return r;
}
KAD_FUNCTION(AScan) { return AScan(arrayOrNone(a, 0), arg(a, 1), rangeArgs(a, 2)); }
KAD_FUNCTION(AClone) { return arg(a, 0).isArray() ? Value(AClone(arg(a, 0).asArray())) : Value(); }
KAD_FUNCTION(ASort) { return given(ASort(arrayOrNone(a, 0), rangeArgs(a, 1), arg(a, 3))); }

}  // namespace kad
