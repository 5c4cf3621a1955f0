// Small value helpers the grid's implementation files share: numbers out of
// values, {a, b} pairs, lookups in the grid's arrays of column numbers, and a
// column's x and width as the column itself reports them.
#pragma once

#include <cstddef>

#include "platform/gui/Geometry.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"

namespace kad::browse {

inline int num(const Value& v, int fallback = 0) { return static_cast<int>(v.toNumber(fallback)); }
inline Value pairValue(int a, int b) { return Value(makeArray({Value(a), Value(b)})); }

// Index (1-based) of a number in an array of numbers, 0 when absent.
inline std::size_t indexOf(const Array& a, int n) {
    for (std::size_t i = 1; i <= a.size(); ++i)
        if (a.get(i).isNumber() && static_cast<int>(a.get(i).asNumber()) == n) return i;
    return 0;
}

inline int widthOf(const Value& col) {
    const Value s = send(col, "currentSize");
    return s.isArray() ? num(s.asArray()->get(1)) : 0;
}

inline int heightOf(const Value& col) {
    const Value s = send(col, "currentSize");
    return s.isArray() ? num(s.asArray()->get(2)) : 0;
}

inline int xOf(const Value& col) { return pointOf(send(col, "currentPos")).x; }

}  // namespace kad::browse
