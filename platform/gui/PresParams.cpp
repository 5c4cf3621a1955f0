// The presentation bundles and their by-name forms.
#include "platform/gui/PresParams.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"

namespace kad {

// The slots are filled in the caller's own array, not in a copy. If either argument is not an
// array, own comes back untouched.
Value XBPINHERITBUNDLE(const Value& own, const Value& from) {
    if (!own.isArray() || !from.isArray()) return own;
    Array& mine = *own.asArray();
    const Array& theirs = *from.asArray();
    // The length of own bounds the loop, so further slots of from are ignored.
    for (std::size_t i = 1; i <= mine.size(); ++i)
        if (mine.at(i).isNil()) mine.at(i) = theirs.get(i);
    return own;
}

Value XBPASSIGNPPBUNDLE(const Value& layout, const Value& presParams, int base) {
    auto replaced = makeArray();
    if (!layout.isArray() || !presParams.isArray()) return Value(replaced);
    Array& slots = *layout.asArray();
    for (const Value& pair : presParams.asArray()->items()) {
        if (!pair.isArray() || !pair.asArray()->get(1).isNumber()) continue;
        // With base 100, id 103 gives slot 3, while ids 100 and 103.5 match no slot and are
        // skipped.
        const double slot = pair.asArray()->get(1).asNumber() - base;
        if (slot < 1 || slot > static_cast<double>(slots.size()) || slot != static_cast<double>(static_cast<long>(slot)))
            continue;
        Value& into = slots.at(static_cast<std::size_t>(slot));
        // `into` refers to the slot itself, so the old value has to be recorded before the next
        // line overwrites it. An id given twice yields two pairs, the second holding the first
        // one's value.
        replaced->add(Value(makeArray({pair.asArray()->get(1), into})));
        into = pair.asArray()->get(2);
    }
    return Value(replaced);
}

Value XBPGETPPBUNDLE(const Value& layout, int base) {
    auto pairs = makeArray();
    if (!layout.isArray()) return Value(pairs);
    const Array& slots = *layout.asArray();
    // With base 100, the layout {NIL, 5} gives {{102, 5}}, a form XBPASSIGNPPBUNDLE takes back
    // with the same base.
    for (std::size_t i = 1; i <= slots.size(); ++i)
        if (!slots.get(i).isNil()) pairs->add(Value(makeArray({static_cast<long>(base + static_cast<long>(i)), slots.get(i)})));
    return Value(pairs);
}

}  // namespace kad

KAD_FUNCTION(XBPINHERITBUNDLE) { return kad::XBPINHERITBUNDLE(kad::arg(a, 0), kad::arg(a, 1)); }

KAD_FUNCTION(XBPASSIGNPPBUNDLE) {
    return kad::XBPASSIGNPPBUNDLE(kad::arg(a, 0), kad::arg(a, 1), static_cast<int>(kad::arg(a, 2).toNumber()));
}

KAD_FUNCTION(XBPGETPPBUNDLE) { return kad::XBPGETPPBUNDLE(kad::arg(a, 0), static_cast<int>(kad::arg(a, 1).toNumber())); }
