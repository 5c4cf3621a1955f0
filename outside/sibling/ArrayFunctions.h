// The sibling library's array and value functions. Arrays are shared and
// changed in place, as everywhere in the runtime; an index outside the array
// is simply nothing to do here, never an error.
#pragma once

#include <string_view>

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace kad {

const ArrayRef& AErase(const ArrayRef& a, long n);
const ArrayRef& AConcat(const ArrayRef& a, const ArrayRef& b);
bool ACompare(const Value& a, const Value& b);
Value ALast(const ArrayRef& a);
const ArrayRef& AInsOrAdd(const ArrayRef& a, const Value& pos, const Value& v);
Value APop(const ArrayRef& a);
bool AContains(const ArrayRef& a, const Value& x);
ArrayRef AWhere(const ArrayRef& a, const Value& block);
// Equal kinds and values; texts exactly; arrays element by element, nested
// ones too; objects and blocks by identity.
bool IsEqual(const Value& x, const Value& y);
Value Nvl(const Value& x, const Value& y);
bool XNor(bool a, bool b);
// The member's value by name (case-insensitive), NIL when it cannot be read.
Value MemberValue(const Value& obj, std::string_view name);

}  // namespace kad
