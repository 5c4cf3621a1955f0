// The small helpers the lookup field's files share: pairs and copies of
// records.
#pragma once

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace kad::przegladarki {

inline double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber(0) : 0; }
inline double second(const Value& v) { return v.isArray() ? v.asArray()->get(2).toNumber(0) : 0; }
// A record is flat: a copy of its elements is a copy of the record.
inline Value copyOf(const Value& v) { return v.isArray() ? Value(makeArray(v.asArray()->items())) : Value(makeArray()); }

}  // namespace kad::przegladarki
