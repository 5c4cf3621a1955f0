// Presentation parameter ids with a platform meaning, and the three bundle
// functions that move {id, value} pairs in and out of layout arrays, where
// slot n of a layout stands for id nBase + n.
#pragma once

#include "platform/runtime/Value.h"

namespace kad {

namespace pp {
constexpr int Foreground = 2;
constexpr int Background = 4;
constexpr int HiliteForeground = 6;
constexpr int HiliteBackground = 8;
constexpr int DisabledForeground = 10;
constexpr int DisabledBackground = 12;
constexpr int CompoundName = 15;
}  // namespace pp

// Fills the NIL slots of aOwn from aFrom; set slots keep their values. Answers aOwn.
Value XBPINHERITBUNDLE(const Value& own, const Value& from);
// Stores each pair of aPP whose id is nBase + slot for a slot of aLayout; answers
// the replaced settings as {id, previous value} pairs, {} when none matched.
Value XBPASSIGNPPBUNDLE(const Value& layout, const Value& presParams, int base);
// The pairs {nBase + slot, value} of the layout's non-NIL slots.
Value XBPGETPPBUNDLE(const Value& layout, int base);

}  // namespace kad
