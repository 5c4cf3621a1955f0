// Array and value functions of the sibling library and their registrations.
#include "outside/sibling/ArrayFunctions.h"

#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

// Deeper nesting is taken as a cycle and compares unequal.
constexpr int kMaxDepth = 100;

bool equalAt(const Value& x, const Value& y, int depth) {
    if (x.kind() != y.kind()) return false;
    if (!x.isArray()) return exactEquals(x, y);
    const ArrayRef& a = x.asArray();
    const ArrayRef& b = y.asArray();
    if (a == b) return true;
    if (depth >= kMaxDepth || a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!equalAt(a->items()[i], b->items()[i], depth + 1)) return false;
    return true;
}

ArrayRef arrayOf(const Value& v) { return v.isArray() ? v.asArray() : nullptr; }

}  // namespace

const ArrayRef& AErase(const ArrayRef& a, long n) {
    if (a && n >= 1 && static_cast<std::size_t>(n) <= a->size()) a->items().erase(a->items().begin() + (n - 1));
    return a;
}

const ArrayRef& AConcat(const ArrayRef& a, const ArrayRef& b) {
    if (!a || !b) return a;
    const std::vector<Value> copy = b->items();  // b may be a itself
    a->items().insert(a->items().end(), copy.begin(), copy.end());
    return a;
}

bool ACompare(const Value& a, const Value& b) { return a.isArray() && b.isArray() && equalAt(a, b, 0); }

Value ALast(const ArrayRef& a) { return a && !a->empty() ? a->items().back() : Value(); }

const ArrayRef& AInsOrAdd(const ArrayRef& a, const Value& pos, const Value& v) {
    if (!a) return a;
    const double p = pos.toNumber(0);
    if (!pos.isNumber() || p > static_cast<double>(a->size())) {
        a->add(v);
        return a;
    }
    const auto at = p < 1 ? 0 : static_cast<std::size_t>(p) - 1;
    a->items().insert(a->items().begin() + static_cast<long>(at), v);
    return a;
}

Value APop(const ArrayRef& a) {
    if (!a || a->empty()) return {};
    Value last = std::move(a->items().back());
    a->items().pop_back();
    return last;
}

bool AContains(const ArrayRef& a, const Value& x) {
    if (!a) return false;
    for (const Value& e : a->items())
        if (IsEqual(e, x)) return true;
    return false;
}

ArrayRef AWhere(const ArrayRef& a, const Value& block) {
    auto out = makeArray();
    if (!a) return out;
    const std::vector<Value> items = a->items();  // the block may change the array
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Eval(block, items[i], static_cast<double>(i + 1)).toLogical(false)) out->add(items[i]);
    return out;
}

bool IsEqual(const Value& x, const Value& y) { return equalAt(x, y, 0); }

Value Nvl(const Value& x, const Value& y) { return x.isNil() ? y : x; }

bool XNor(bool a, bool b) { return a == b; }

Value MemberValue(const Value& obj, std::string_view name) {
    if (!obj.isObject()) return {};
    Value out;
    if (guarded([&] { out = get(obj, name); })) return {};
    return out;
}

KAD_FUNCTION(AErase) {
    AErase(arrayOf(arg(a, 0)), static_cast<long>(arg(a, 1).toNumber(0)));
    return arg(a, 0);
}
KAD_FUNCTION(AConcat) {
    AConcat(arrayOf(arg(a, 0)), arrayOf(arg(a, 1)));
    return arg(a, 0);
}
KAD_FUNCTION(ACompare) { return ACompare(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(ALast) { return ALast(arrayOf(arg(a, 0))); }
KAD_FUNCTION(AInsOrAdd) {
    AInsOrAdd(arrayOf(arg(a, 0)), arg(a, 1), arg(a, 2));
    return arg(a, 0);
}
KAD_FUNCTION(APop) { return APop(arrayOf(arg(a, 0))); }
KAD_FUNCTION(AContains) { return AContains(arrayOf(arg(a, 0)), arg(a, 1)); }
KAD_FUNCTION(AWhere) { return AWhere(arrayOf(arg(a, 0)), arg(a, 1)); }
KAD_FUNCTION(IsEqual) { return IsEqual(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(Nvl) { return Nvl(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(XNor) { return XNor(arg(a, 0).toLogical(), arg(a, 1).toLogical()); }
KAD_FUNCTION(MemberValue) { return MemberValue(arg(a, 0), arg(a, 1).toText()); }

}  // namespace kad
