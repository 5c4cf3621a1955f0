// The core the segmented fields share (the date, month and time fields and
// the date cell editor): the segments made and held, the focus entry and the
// accepted leave that run the caller's blocks, the focus test over all the
// segments, the editable and tab stop state read from and given to them, the
// required mark, and the Shift+Tab a field posts to itself to step off its
// container. It stands here, below fields/datetime/ and arraybrowse/, so both
// may use it. Each field keeps its own class and members; these helpers only
// act on what it hands them.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Block.h"
#include "platform/runtime/Value.h"

namespace kad {

class PolePojedyncze;
class XbpWindow;

namespace segmented {

// A field's segments in order, a missing one as null.
using Segments = std::vector<std::shared_ptr<PolePojedyncze>>;

// The segments held in a `Pole` array.
Segments of(const Value& pole);
// Segment n (from 1) of a `Pole` array, null when there is none.
std::shared_ptr<PolePojedyncze> segment(const Value& pole, int n);
// The number segment `s` holds, 0 when there is none.
double number(const std::shared_ptr<PolePojedyncze>& s);

// A block that runs f on the field while it still exists: the field owns its
// segments and the segments hold the block.
template <class Field>
Value weakBlock(const std::shared_ptr<Object>& me, Value (*f)(Field&)) {
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f](Args&) {
        if (auto p = std::dynamic_pointer_cast<Field>(weak.lock())) return f(*p);
        return Value();
    }));
}

// The date separator of the user's options ("/" when none is set).
std::string dateSeparator();

struct Place {
    double x, y, width, height;
};
// Segment n of `count` of `field`, in `parent` at `at`, for numbers of
// `digits` digits centred, running `entry` and `leave` as its focus blocks.
Value makeSegment(const Value& parent, const Value& field, const Place& at, int digits, int n, int count,
                  const Value& entry, const Value& leave);
// Each segment points back at its field (`oPole`) while the field holds the
// segments: the links go with the field, or neither would ever be freed.
void release(const Value& pole);
// Shows each part in its segment, a 0 as an empty text.
void show(const Value& pole, std::initializer_list<int> parts);
// Empties every segment.
void clear(const Value& pole);
// Sends `message` with `arg` to every segment.
void sendAll(const Value& pole, const char* message, const Value& arg);

// Whether one of the segments has the focus.
bool hasFocus(const Segments& s);
// The first segment's `editable`, false without one.
Value editable(const Segments& s);
// Whether the first segment is a tab stop; setting a logical sets every segment's.
Value tabStop(const Segments& s);
Value setTabStop(const Segments& s, const Value& on);

// The required mark: a star 12 pixels left of the field, in the field's
// parent, since inside the field's container it would never show.
void requiredMark(XbpWindow& field);

// The container's own focus entry: passes the focus on to the first segment
// unless `ignore` (set for the posted Shift+Tab) says to stay, and clears it.
void enterContainer(Value& ignore, const Segments& s);
// Whether `key` is the Shift+Tab the field posted to itself arriving after the
// focus has moved on; it is then taken off the queue (`ignore` cleared).
bool lateShiftTab(XbpWindow& field, Value& ignore, int64_t key, const Segments& s);
// Shift+Tab in the first segment: the field posts a copy to itself so the
// focus steps off the container once.
void postShiftTab(XbpWindow& field, Value& ignore, int64_t key, const Segments& s);

// The user's entry into the field (once until the accepted leave): the
// caller's entry block, then the value it leaves is remembered in `before`.
void enter(Value& active, const Value& entryBlock, const Value& me, Value& before, const std::function<Value()>& value);

// What the accepted leave hands the change block: whether the value changed
// and the block's first two arguments.
struct Change {
    bool changed;
    Value mp1, mp2;
};
// The accepted leave: the caller's leave block, then the change block when
// `change` (asked after the leave block ran) says the value changed.
void leave(Value& active, const Value& leaveBlock, const Value& changeBlock, const Value& me,
           const std::function<Change()>& change);

}  // namespace segmented
}  // namespace kad
