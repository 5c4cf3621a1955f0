// The segmented fields' core. The blocks and links it sets up hold the field
// weakly or are cut in `release`, since the field owns its segments.
#include "fields/SegmentedField.h"

#include "fields/PolePojedyncze.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"

namespace kad::segmented {

namespace {

constexpr int64_t kKeyboardEvent = 1048580;
constexpr int kStarColour = 3, kStarOffset = 12, kStarHeight = 20;
constexpr int kCentred = 3;

}  // namespace

// n counts from 1. The result is null when pole is no array or the element is not a
// PolePojedyncze, so callers must test it.
std::shared_ptr<PolePojedyncze> segment(const Value& pole, int n) {
    return pole.isArray() ? std::dynamic_pointer_cast<PolePojedyncze>(windowOf(pole.asArray()->get(n))) : nullptr;
}

// Null segments stay in the list, which keeps segment i at index i - 1.
Segments of(const Value& pole) {
    Segments out;
    if (!pole.isArray()) return out;
    const long n = static_cast<long>(pole.asArray()->size());
    for (int i = 1; i <= n; ++i) out.push_back(segment(pole, i));
    return out;
}

// A missing segment counts as 0, the same as one without a number.
double number(const std::shared_ptr<PolePojedyncze>& s) {
    return s ? send(Value(s), "pobierzDana").toNumber(0) : 0;
}

// Falls back to "/" when the public Opcje is no object or its separator is no text.
std::string dateSeparator() {
    const Value opcje = Publics::get("Opcje");
    const Value s = opcje.isObject() ? get(opcje, "separatorDaty") : Value();
    return s.isText() ? s.asText() : std::string("/");
}

// The segment is returned initialised but not created, so the caller can still change it before
// sending create.
Value makeSegment(const Value& parent, const Value& field, const Place& at, int digits, int n, int count,
                  const Value& entry, const Value& leave) {
    const Value s = send(ClassObject("PolePojedyncze"), "new", parent, pairOf(at.x, at.y), pairOf(at.width, at.height));
    send(s, "Ustaw", Value(digits), Value(0), Value(false), Value(digits));
    set(s, "nNumer", Value(n));
    set(s, "nMax", Value(count));
    set(s, "oPole", field);
    set(s, "align", Value(kCentred));
    set(s, "setInputFocus", entry);
    set(s, "killInputFocus", leave);
    return s;
}

// Each segment points back to its field through oPole; until that is cut, the two keep each other
// alive. The segments themselves stay in the array.
void release(const Value& pole) {
    if (!pole.isArray()) return;
    for (const Value& s : pole.asArray()->items())
        if (s.isObject()) set(s, "oPole", Value());
}

// A part of 0 shows as blank, not as a zero: {5, 0, 2000} fills the first and third segments and
// empties the second. The parts go in by position, so pole must be an array with at least as many
// segments.
void show(const Value& pole, std::initializer_list<int> parts) {
    int i = 0;
    for (const int part : parts) {
        const Value s = pole.asArray()->get(++i);
        if (part == 0)
            send(s, "setData", Value(""));
        else
            send(s, "ustawDana", Value(part));
    }
}

void clear(const Value& pole) {
    const long n = static_cast<long>(pole.asArray()->size());
    for (int i = 1; i <= n; ++i) send(pole.asArray()->get(i), "setData", Value(""));
}

void sendAll(const Value& pole, const char* message, const Value& arg) {
    const long n = static_cast<long>(pole.asArray()->size());
    for (int i = 1; i <= n; ++i) send(pole.asArray()->get(i), message, arg);
}

bool hasFocus(const Segments& s) {
    for (const auto& one : s)
        if (one && FocusManager::hasFocus(*one)) return true;
    return false;
}

// The first segment speaks for the whole field; without one the answer is .F.
Value editable(const Segments& s) {
    return !s.empty() && s.front() ? get(Value(s.front()), "editable") : Value(false);
}

Value tabStop(const Segments& s) {
    return Value(!s.empty() && s.front() && s.front()->tabStop);
}

// A value that is not a logical changes nothing, so the call then only reads. The result is the
// state after the change.
Value setTabStop(const Segments& s, const Value& on) {
    if (on.isLogical())
        for (const auto& one : s)
            if (one) one->tabStop = on.asLogical();
    return tabStop(s);
}

// A field at (100, 40) gets its star at (88, 40), level with its lower edge. A position that is no
// array counts as (0, 0).
void requiredMark(XbpWindow& field) {
    const Value pos = field.currentPos();
    const double x = pos.isArray() ? pos.asArray()->get(1).toNumber(0) : 0;
    const double y = pos.isArray() ? pos.asArray()->get(2).toNumber(0) : 0;
    const Value star = send(ClassObject("XbpStaticScalable"), "new", send(Value(field.self()), "setParent"), Value(),
                            pairOf(x - kStarOffset, y));
    set(star, "autoSize", Value(true));
    set(star, "type", Value(1));
    set(star, "caption", Value("*"));
    send(star, "setColorFG", Value(kStarColour));
    send(star, "setFont", Czcionka::stworz({}, DpiScale::Scale(Value(kStarHeight))));
    send(star, "create");
}

// Passes the focus on to the first segment, unless postShiftTab has set ignore; then the focus
// stays on the field so that Shift+Tab can go on backwards. The flag is good for one entry and is
// cleared either way.
void enterContainer(Value& ignore, const Segments& s) {
    if (!ignore.toLogical(false) && !s.empty() && s.front()) FocusManager::setFocus(s.front());
    ignore = Value(false);
}

// True means the posted Shift+Tab came after the focus had already left both the field and its
// segments. The flag is cleared then, or the next entry would skip the first segment.
bool lateShiftTab(XbpWindow& field, Value& ignore, int64_t key, const Segments& s) {
    if (key != key::ShiftTab || !ignore.toLogical(false) || hasFocus(s) || FocusManager::hasFocus(field)) return false;
    ignore = Value(false);
    return true;
}

// Acts only from the first segment. The flag is set before the key is posted to the field, so it
// is in place when the focus reaches the container.
void postShiftTab(XbpWindow& field, Value& ignore, int64_t key, const Segments& s) {
    if (key != key::ShiftTab || s.empty() || !s.front() || !FocusManager::hasFocus(*s.front())) return;
    ignore = Value(true);
    PostAppEvent(kKeyboardEvent, Value(static_cast<double>(key::ShiftTab)), Value(), Value(field.self()));
}

// While active is set, further calls do nothing, so moving between segments is not a new entry.
// The value is taken after the entry block, so what that block changes is not counted as the
// user's edit.
void enter(Value& active, const Value& entryBlock, const Value& me, Value& before,
           const std::function<Value()>& value) {
    if (active.toLogical(false)) return;
    if (entryBlock.isBlock()) Eval(entryBlock, Value(), Value(), me);
    before = value();
    active = Value(true);
}

// The leave block runs before change is asked, so its own edits count as a change. Active is
// cleared last: an enter called from either block returns at once and keeps the stored value.
void leave(Value& active, const Value& leaveBlock, const Value& changeBlock, const Value& me,
           const std::function<Change()>& change) {
    if (leaveBlock.isBlock()) Eval(leaveBlock, Value(), Value(), me);
    const Change c = change();
    if (c.changed && changeBlock.isBlock()) Eval(changeBlock, c.mp1, c.mp2, me);
    active = Value(false);
}

}  // namespace kad::segmented
