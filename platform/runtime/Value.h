// The runtime's dynamic value: NIL, logical, number, text (code page 852 bytes,
// with a memo bit), date, array, object or code block. Arrays, objects and blocks
// are shared references, as the system expects of them; texts are values.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/runtime/Date.h"

namespace kad {

class Object;
class Array;
class Block;
class Value;

using ObjectRef = std::shared_ptr<Object>;
using ArrayRef = std::shared_ptr<Array>;
using BlockRef = std::shared_ptr<Block>;
// Arguments travel in a vector so that a callee can write back "by reference" ones.
using Args = std::vector<Value>;

enum class ValueKind : uint8_t { Nil, Logical, Number, Text, Date, Array, Object, Block };

class Value {
public:
    constexpr Value() {}
    constexpr Value(std::nullptr_t) {}
    // A call by name hands back a value and drops it at once, mostly NIL, a
    // logical or a number: these are copied, moved and dropped here, inline,
    // and only a text, an array, an object or a block goes through the variant.
    Value(const Value& o) : memo_(o.memo_), decimals_(o.decimals_), width_(o.width_) {
        if (plain(o.v_.index())) [[likely]] placePlain(o.v_);
        else copyOwning(o);
    }
    Value(Value&& o) noexcept : memo_(o.memo_), decimals_(o.decimals_), width_(o.width_) {
        if (plain(o.v_.index())) [[likely]] placePlain(o.v_);
        else moveOwning(o);
    }
    Value& operator=(const Value& o) {
        if (this == &o) return *this;
        if (plain(v_.index()) && plain(o.v_.index())) [[likely]] placePlain(o.v_);
        else assignOwning(o);
        memo_ = o.memo_;
        decimals_ = o.decimals_;
        width_ = o.width_;
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this == &o) return *this;
        if (plain(v_.index()) && plain(o.v_.index())) [[likely]] placePlain(o.v_);
        else moveAssignOwning(o);
        memo_ = o.memo_;
        decimals_ = o.decimals_;
        width_ = o.width_;
        return *this;
    }
    // A text is dropped here, inline: a table read cell by cell drops one a
    // cell; the shared kinds go out of line.
    ~Value() {
        const std::size_t i = v_.index();
        if (plain(i)) [[likely]] return;
        if (i == kTextIndex) std::get_if<kTextIndex>(&v_)->~basic_string();
        else release();
    }
    Value(bool b) : v_(b) {}
    Value(double d) : v_(d) {}
    Value(int n) : v_(static_cast<double>(n)), decimals_(0) {}
    Value(long n) : v_(static_cast<double>(n)), decimals_(0) {}
    Value(long long n) : v_(static_cast<double>(n)), decimals_(0) {}
    Value(unsigned n) : v_(static_cast<double>(n)), decimals_(0) {}
    Value(unsigned long n) : v_(static_cast<double>(n)), decimals_(0) {}
    Value(std::string s) : v_(std::move(s)) {}
    // Built in place: a short text moved into the variant would be copied twice.
    Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
    Value(const char* s) : v_(std::in_place_type<std::string>, s) {}
    Value(Date d) : v_(d) {}
    Value(ArrayRef a);
    Value(BlockRef b);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o);

    // A number that shows with these decimals and this many columns before the
    // point (0: the default ten, widened as the number needs), as a literal, a
    // field, Val() or an operator gives it. A number from a plain double has
    // none fixed: whole it shows none, a fraction shows SET DECIMALS.
    static Value number(double d, int decimals, int width = 0) {
        Value v(d);
        v.decimals_ = static_cast<uint8_t>(decimals < 0 ? 0 : (decimals > kMaxFixedDecimals ? kMaxFixedDecimals : decimals));
        v.width_ = static_cast<uint8_t>(width < 0 ? 0 : (width > kMaxFixedWidth ? kMaxFixedWidth : width));
        return v;
    }
    static constexpr int kMaxFixedDecimals = 254;
    static constexpr int kMaxFixedWidth = 255;

    // A text cut from a buffer that stays readable for kTextSlack bytes past
    // the text's end. A short one is then copied with one move of fixed size
    // rather than a call, as the cells of a loaded file are read by the million.
    static constexpr std::size_t kTextSlack = 15;
    struct TextWithSlack {
        std::string_view text;
    };
    // The text is the variant's first value, with no NIL made to be written
    // over; a short one is cut back inline, where resize is a call.
    [[gnu::always_inline]] explicit Value(TextWithSlack s)
        : v_(std::in_place_type<std::string>, s.text.data(), s.text.size() > kTextSlack ? s.text.size() : kTextSlack) {
        if (s.text.size() < kTextSlack) std::get_if<kTextIndex>(&v_)->erase(s.text.size());
    }

    // A text read from a memo field: the same text, but ValType answers "M".
    static Value memo(std::string s) { Value v(std::move(s)); v.memo_ = true; return v; }

    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    char typeLetter() const;  // ValType: U L N C M D A O B

    bool isNil() const { return kind() == ValueKind::Nil; }
    bool isLogical() const { return kind() == ValueKind::Logical; }
    bool isNumber() const { return kind() == ValueKind::Number; }
    bool isText() const { return kind() == ValueKind::Text; }
    bool isDate() const { return kind() == ValueKind::Date; }
    bool isArray() const { return kind() == ValueKind::Array; }
    bool isObject() const { return kind() == ValueKind::Object; }
    bool isBlock() const { return kind() == ValueKind::Block; }
    bool isMemo() const { return memo_ && isText(); }

    // Typed reads raise the runtime's type error when the kind differs. The
    // logical, the number and the text are read inline: a loop by name reads
    // one a call.
    bool asLogical() const;
    double asNumber() const;
    const std::string& asText() const;
    Date asDate() const;
    const ArrayRef& asArray() const&;
    // A temporary hands out a share, not a reference into itself: bound to a
    // `const ArrayRef&` it keeps the array alive. Ranging over
    // `temp.asArray()->items()` still outlives both, so keep such an array in a
    // local first (scripts/check-temporaries finds the loops that do not).
    ArrayRef asArray() &&;
    const ObjectRef& asObject() const;
    const BlockRef& asBlock() const;

    // Lenient reads for code that takes "whatever came": the fallback for any other kind.
    bool toLogical(bool fallback = false) const { return isLogical() ? std::get<bool>(v_) : fallback; }
    double toNumber(double fallback = 0) const { return isNumber() ? std::get<double>(v_) : fallback; }
    std::string toText(std::string fallback = {}) const { return isText() ? std::get<std::string>(v_) : std::move(fallback); }

    // The decimals and integer columns a number shows with (see number()); for
    // any other kind 0. decimals() also answers for a number with none fixed.
    bool hasFixedDecimals() const { return isNumber() && decimals_ != kNoDecimals; }
    int decimals() const { return isNumber() && decimals_ != kNoDecimals ? decimals_ : unfixedDecimals(); }
    int numberWidth() const { return isNumber() ? width_ : 0; }

    // xBase emptiness: NIL, "", blank text, 0, .F., the empty date and {} are empty.
    bool isEmpty() const;

    // Object identity for objects, arrays and blocks; exact equality otherwise.
    friend bool operator==(const Value& a, const Value& b);

private:
    using Variant = std::variant<std::monostate, bool, double, std::string, Date, ArrayRef, ObjectRef, BlockRef>;
    // In a union so that the variant's own special members, out of line even
    // for a NIL, run only for the kinds that own something.
    union {
        Variant v_{};
    };
    // NIL, logical, number and date own nothing; a variant left valueless by an
    // exception (index npos) is not plain.
    static bool plain(size_t index) { return index < 8 && ((0b10111u >> index) & 1u); }
    static constexpr std::size_t kTextIndex = 3;
    // The kinds that own something, out of line: the variant's visit is no
    // code to spread over every place a value ends.
    void copyOwning(const Value& o);
    void moveOwning(Value& o) noexcept;
    void assignOwning(const Value& o);
    void moveAssignOwning(Value& o) noexcept;
    void release() noexcept;
    // Over a plain value (or none): nothing to release, the alternative is built afresh.
    // GCC follows the cases a NIL never takes and warns of the bytes they would read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    void placePlain(const Variant& o) {
        switch (o.index()) {
            case 1: ::new (&v_) Variant(std::in_place_index<1>, *std::get_if<1>(&o)); break;
            case 2: ::new (&v_) Variant(std::in_place_index<2>, *std::get_if<2>(&o)); break;
            case 4: ::new (&v_) Variant(std::in_place_index<4>, *std::get_if<4>(&o)); break;
            default: ::new (&v_) Variant(); break;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    static constexpr uint8_t kNoDecimals = 255;
    int unfixedDecimals() const;
    bool memo_ = false;
    // Beside the double, in what would be padding: how the number shows. Nothing
    // that compares, hashes or stores a number looks at them.
    uint8_t decimals_ = kNoDecimals;
    uint8_t width_ = 0;
};

// Defined with the conversions; the typed reads below raise it.
[[noreturn]] void raiseArgumentType(const Value& got, const char* expected);

inline bool Value::asLogical() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b;
    raiseArgumentType(*this, "L");
}
inline double Value::asNumber() const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    raiseArgumentType(*this, "N");
}
inline const std::string& Value::asText() const {
    if (const std::string* s = std::get_if<std::string>(&v_)) return *s;
    raiseArgumentType(*this, "C");
}

template <class T, class>
Value::Value(std::shared_ptr<T> o) {
    // Made in place over the NIL: an assignment would read the NIL's bytes as
    // an object's share, which GCC warns of once the variant sits in a union.
    if (o) ::new (&v_) Variant(std::in_place_type<ObjectRef>, std::move(o));
}

// Text comparison modes. `==` is always exact; plain `=` follows the process-wide
// exact flag; the exact-on meaning ignores trailing blanks and never matches a prefix.
bool exactEquals(const Value& a, const Value& b);
bool plainEquals(const Value& a, const Value& b);
bool equalsIgnoringTrailingBlanks(const Value& a, const Value& b);
bool plainTextEquals(std::string_view left, std::string_view right);  // with the exact flag off

// Ordering for <, <=, >, >= (numbers, dates, texts in Polish order, logicals).
// Values of different kinds raise the runtime's type error.
int compare(const Value& a, const Value& b);
// A total order over any two values (kinds ranked first), for sorting mixed arrays.
int compareForSort(const Value& a, const Value& b);

const char* kindName(ValueKind k);

}  // namespace kad
