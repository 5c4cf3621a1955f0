// Value kinds, typed reads, emptiness and the comparison rules of the runtime.
#include "platform/runtime/Value.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Settings.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"

namespace kad {

// Finishes the dynamic value: the copies, moves and release of owning kinds, the checked reads,
// emptiness and the comparisons. The inline members of Value settle plain kinds themselves and
// come here once a text, array, object, block or valueless variant is involved. A checked read of
// the wrong kind ends in raiseArgumentType. Among the comparisons, plainEquals chooses the text
// rule by the exact flag, and whatever is not two texts falls through to exactEquals.
void Value::copyOwning(const Value& o) { ::new (&v_) Variant(o.v_); }
void Value::moveOwning(Value& o) noexcept { ::new (&v_) Variant(std::move(o.v_)); }
// Either side may own something here, so the variant's own assignment runs and releases what the
// left side held; placement new, as in the copy above, would leak it.
void Value::assignOwning(const Value& o) { v_ = o.v_; }
void Value::moveAssignOwning(Value& o) noexcept { v_ = std::move(o.v_); }
void Value::release() noexcept { v_.~Variant(); }

// A null reference leaves the value NIL, not an array holding nothing, which isEmpty would
// dereference.
Value::Value(ArrayRef a) {
    if (a) ::new (&v_) Variant(std::in_place_type<ArrayRef>, std::move(a));
}

Value::Value(BlockRef b) {
    if (b) ::new (&v_) Variant(std::in_place_type<BlockRef>, std::move(b));
}

const char* kindName(ValueKind k) {
    switch (k) {
        case ValueKind::Nil: return "U";
        case ValueKind::Logical: return "L";
        case ValueKind::Number: return "N";
        case ValueKind::Text: return "C";
        case ValueKind::Date: return "D";
        case ValueKind::Array: return "A";
        case ValueKind::Object: return "O";
        case ValueKind::Block: return "B";
    }
    // Reached by a valueless variant, whose index matches no kind.
    return "U";
}

char Value::typeLetter() const {
    // Tested first, as a memo's kind is still Text and would answer "C".
    if (isMemo()) return 'M';
    return kindName(kind())[0];
}

Date Value::asDate() const {
    if (!isDate()) raiseArgumentType(*this, "D");
    return std::get<Date>(v_);
}
const ArrayRef& Value::asArray() const& {
    if (!isArray()) raiseArgumentType(*this, "A");
    return std::get<ArrayRef>(v_);
}
ArrayRef Value::asArray() && {
    if (!isArray()) raiseArgumentType(*this, "A");
    return std::get<ArrayRef>(v_);
}
const ObjectRef& Value::asObject() const {
    if (!isObject()) raiseArgumentType(*this, "O");
    return std::get<ObjectRef>(v_);
}
const BlockRef& Value::asBlock() const {
    if (!isBlock()) raiseArgumentType(*this, "B");
    return std::get<BlockRef>(v_);
}

// Whole numbers show none, so 2.0 gives 0 while 0.5 gives the SET DECIMALS count. The cap of 254
// keeps the result below 255, the mark for "none fixed".
int Value::unfixedDecimals() const {
    if (!isNumber()) return 0;
    const double d = std::get<double>(v_);
    if (!std::isfinite(d) || d == std::trunc(d)) return 0;
    return std::min(Settings::decimals(), static_cast<int>(kMaxFixedDecimals));
}

bool Value::isEmpty() const {
    switch (kind()) {
        case ValueKind::Nil: return true;
        case ValueKind::Logical: return !std::get<bool>(v_);
        case ValueKind::Number: return std::get<double>(v_) == 0;
        case ValueKind::Text:
            for (char c : std::get<std::string>(v_))
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
            return true;
        case ValueKind::Date: return std::get<Date>(v_).isEmpty();
        case ValueKind::Array: return std::get<ArrayRef>(v_)->empty();
        case ValueKind::Object:
        case ValueKind::Block: return false;
    }
    return true;
}

bool operator==(const Value& a, const Value& b) { return exactEquals(a, b); }

// Kinds must match first, so 0 differs from .F. and "" from NIL. The memo bit and the decimals are
// not compared. Arrays, objects and blocks compare by pointer: two separate {} are unequal.
bool exactEquals(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case ValueKind::Nil: return true;
        case ValueKind::Logical: return a.asLogical() == b.asLogical();
        case ValueKind::Number: return a.asNumber() == b.asNumber();
        case ValueKind::Text: return a.asText() == b.asText();
        case ValueKind::Date: return a.asDate() == b.asDate();
        case ValueKind::Array: return a.asArray() == b.asArray();
        case ValueKind::Object: return a.asObject() == b.asObject();
        case ValueKind::Block: return a.asBlock() == b.asBlock();
    }
    return false;
}

namespace {

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

// The order of the sides matters: "ABC" = "AB" holds, "AB" = "ABC" does not, and an empty right
// side matches any text.
bool plainTextEquals(std::string_view left, std::string_view right) {
    if (right.size() > left.size()) return false;
    return left.substr(0, right.size()) == right;
}

// Blanks alone are dropped, not tabs: "AB  " equals "AB", but "ABC" does not.
bool equalsIgnoringTrailingBlanks(const Value& a, const Value& b) {
    if (a.isText() && b.isText()) return trimRight(a.asText()) == trimRight(b.asText());
    return exactEquals(a, b);
}

bool plainEquals(const Value& a, const Value& b) {
    if (!a.isText() || !b.isText()) return exactEquals(a, b);
    if (exactComparison()) return equalsIgnoringTrailingBlanks(a, b);
    return plainTextEquals(a.asText(), b.asText());
}

// Two NILs are equal, while NIL against a number raises. Arrays, objects and blocks have no order
// and raise even against themselves. A NaN is neither less nor greater, so it answers 0.
int compare(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) raiseError(EG_DATATYPE, "Niezgodność typów"_cp, "<");
    switch (a.kind()) {
        case ValueKind::Nil: return 0;
        case ValueKind::Logical: return static_cast<int>(a.asLogical()) - static_cast<int>(b.asLogical());
        case ValueKind::Number: {
            const double x = a.asNumber(), y = b.asNumber();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case ValueKind::Text: return compareText(a.asText(), b.asText());
        case ValueKind::Date: {
            const auto x = a.asDate().dayNumber(), y = b.asDate().dayNumber();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        default: raiseError(EG_DATATYPE, "Niezgodność typów"_cp, "<");
    }
}

// The args text puts the kind received first: a text where a number was expected gives "C <> N".
void raiseArgumentType(const Value& got, const char* expected) {
    Error e("Niezgodność typów"_cp, EG_ARG, "");
    e.args = Value(std::string(1, got.typeLetter()) + " <> " + expected);
    raise(std::move(e));
}

// Anything but a block answers NIL without an error.
Value Eval(const Value& block, Args& args) {
    if (!block.isBlock()) return {};
    return block.asBlock()->call(args);
}

}  // namespace kad
