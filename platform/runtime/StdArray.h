// The runtime's array functions. Arrays are shared and changed in place; every
// index is 1-based. Starts, counts and positions outside the array are clamped
// or make the call do nothing, as xBase has them (each function says how), and
// AIns, ADel, AFill, ACopy, AScan and ASort do nothing without an array (a null
// ArrayRef, or by name anything that is no array); Array and ASize still raise
// for a negative size. Each function is also registered by name ("Array" for
// ArrayOf) for the macro compiler.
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
// A position of 0 is 1; one outside the array changes nothing.
const ArrayRef& AIns(const ArrayRef& a, long pos, const Value& v = {});
const ArrayRef& ADel(const ArrayRef& a, long pos);
const ArrayRef& ASize(const ArrayRef& a, long n);
Value ATail(const ArrayRef& a);  // NIL for an empty array

// Optional start (default 1) and count (default to the end, clamped). Unless a
// function says otherwise, a start below 1 is 1, a start past the end is
// nothing to do, a count of 0 is nothing and a negative count runs to the end.
struct Range {
    std::optional<long> start;
    std::optional<long> count;
};

// AFill: a count of 0 or a negative start fill nothing, a start of 0 is 1, and
// a negative count fills the whole array from start 1 and nothing from another.
const ArrayRef& AFill(const ArrayRef& a, const Value& v, Range r = {});
// Copies src's range into dst from target (default 1), never growing dst; a
// target below 1 is 1 and one past dst's end its last element, as in xBase.
const ArrayRef& ACopy(const ArrayRef& src, const ArrayRef& dst, Range r = {}, std::optional<long> target = {});
// Calls block(element, index) for the range; the block may change the array.
const ArrayRef& AEval(const ArrayRef& a, const Value& block, Range r = {});
// The index of the first element that equals `what` (plainly for texts, exactly
// otherwise), or for which the block `what` answers .T.; 0 when none.
std::size_t AScan(const ArrayRef& a, const Value& what, Range r = {});
// A copy in which nested arrays are copied too; objects and blocks are shared.
ArrayRef AClone(const ArrayRef& a);
// A stable merge sort of the range (a count below 1 sorts to the end). With a
// block, block(x, y) answers .T. when x goes before y; as xBase reads it, a
// number is .F. for 0 and .T. otherwise, and any other answer is .T. Any answer,
// however inconsistent, still ends with the same elements in some order.
// Without a block (or with a value that is none), compareForSort orders them.
const ArrayRef& ASort(const ArrayRef& a, Range r = {}, const Value& block = {});

}  // namespace kad
