// The runtime's array functions. Arrays are shared and changed in place; every
// index is 1-based, and an index outside the array raises the bound error (a
// start on an empty array with no index given is simply nothing to do). Each
// function is also registered by name ("Array" for ArrayOf) for the macro compiler.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace kad {

// Array(n[, m ...]): n elements of NIL, or n arrays of m elements, and so on.
ArrayRef ArrayOf(const std::vector<long>& dimensions);
inline ArrayRef ArrayOf(long n) { return ArrayOf(std::vector<long>{n}); }

const Value& AAdd(const ArrayRef& a, const Value& v);  // gives back v
// AIns and ADel keep the length: AIns drops the last element, ADel puts NIL there.
const ArrayRef& AIns(const ArrayRef& a, long pos, const Value& v = {});
const ArrayRef& ADel(const ArrayRef& a, long pos);
const ArrayRef& ASize(const ArrayRef& a, long n);
Value ATail(const ArrayRef& a);  // NIL for an empty array

// Optional start (default 1) and count (default to the end, clamped).
struct Range {
    std::optional<long> start;
    std::optional<long> count;
};

const ArrayRef& AFill(const ArrayRef& a, const Value& v, Range r = {});
// Copies src's range into dst from target (default 1), never growing dst.
const ArrayRef& ACopy(const ArrayRef& src, const ArrayRef& dst, Range r = {}, std::optional<long> target = {});
// Calls block(element, index) for the range; the block may change the array.
const ArrayRef& AEval(const ArrayRef& a, const Value& block, Range r = {});
// The index of the first element that equals `what` (plainly for texts, exactly
// otherwise), or for which the block `what` answers .T.; 0 when none.
std::size_t AScan(const ArrayRef& a, const Value& what, Range r = {});
// A copy in which nested arrays are copied too; objects and blocks are shared.
ArrayRef AClone(const ArrayRef& a);
// A stable merge sort of the range. With a block, block(x, y) answers .T. when x
// goes before y; any answer, however inconsistent, still ends with the same
// elements in some order. Without one, compareForSort orders the elements.
const ArrayRef& ASort(const ArrayRef& a, Range r = {}, const Value& block = {});

}  // namespace kad
