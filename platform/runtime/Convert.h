// Typed adapters between C++ types and Value, used by class registration and the
// function registry so that members and parameters can keep their natural types.
// NIL converts to the type's empty value; any other wrong kind is a type error.
// std::optional<T> is the optional argument: NIL (or a missing argument) is
// none, and none goes back as NIL.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Value.h"

namespace kad {

// A type T derived from Object must be complete where its shared_ptr adapter is chosen, since the
// base-class test has to see its bases.
class Object;

// The adapters rely on this never returning: each goes straight on to read the value as the kind
// it has just checked for.
[[noreturn]] void raiseArgumentType(const Value& got, const char* expected);

// Left undefined, so a type without an adapter fails to compile. The second parameter exists only
// for the enable_if conditions below.
template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<Value> {
    // Hands back the argument itself, not a copy, so the result lives only as long as the Value
    // passed in.
    static const Value& from(const Value& v) { return v; }
    static const Value& to(const Value& v) { return v; }
};

template <>
struct ValueTraits<bool> {
    static bool from(const Value& v) {
        if (v.isNil()) return false;
        if (!v.isLogical()) raiseArgumentType(v, "L");
        return v.asLogical();
    }
    static Value to(bool b) { return Value(b); }
};

template <class N>
struct ValueTraits<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    // The cast to an integer type drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    static N from(const Value& v) {
        if (v.isNil()) return N{};
        if (!v.isNumber()) raiseArgumentType(v, "N");
        return static_cast<N>(v.asNumber());
    }
    static Value to(N n) { return Value(static_cast<double>(n)); }
};

template <>
struct ValueTraits<std::string> {
    static std::string from(const Value& v) {
        if (v.isNil()) return {};
        if (!v.isText()) raiseArgumentType(v, "C");
        return v.asText();
    }
    static Value to(std::string s) { return Value(std::move(s)); }
};

template <>
struct ValueTraits<Date> {
    static Date from(const Value& v) {
        if (v.isNil()) return {};
        if (!v.isDate()) raiseArgumentType(v, "D");
        return v.asDate();
    }
    static Value to(Date d) { return Value(d); }
};

template <>
struct ValueTraits<ArrayRef> {
    static ArrayRef from(const Value& v) {
        if (v.isNil()) return nullptr;
        if (!v.isArray()) raiseArgumentType(v, "A");
        return v.asArray();
    }
    // A null reference goes back as NIL, mirroring from(), so an empty array survives the round
    // trip.
    static Value to(ArrayRef a) { return a ? Value(std::move(a)) : Value(); }
};

template <>
struct ValueTraits<BlockRef> {
    static BlockRef from(const Value& v) {
        if (v.isNil()) return nullptr;
        if (!v.isBlock()) raiseArgumentType(v, "B");
        return v.asBlock();
    }
    static Value to(BlockRef b) { return b ? Value(std::move(b)) : Value(); }
};

template <class T>
struct ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static std::shared_ptr<T> from(const Value& v) {
        if (v.isNil()) return nullptr;
        if (!v.isObject()) raiseArgumentType(v, "O");
        if constexpr (std::is_same_v<T, Object>) {
            return v.asObject();
        } else {
            // NIL has already returned above, so a failed cast here means an object of another
            // class, reported like any wrong kind.
            auto p = std::dynamic_pointer_cast<T>(v.asObject());
            if (!p) raiseArgumentType(v, "O");
            return p;
        }
    }
    static Value to(std::shared_ptr<T> o) { return Value(std::move(o)); }
};

template <class T>
struct ValueTraits<std::optional<T>> {
    static std::optional<T> from(const Value& v) {
        // Tested before the inner adapter, which would turn NIL into an empty value: NIL read as
        // optional<int> is none, but as int it is 0.
        if (v.isNil()) return std::nullopt;
        return ValueTraits<T>::from(v);
    }
    static Value to(const std::optional<T>& o) { return o ? Value(ValueTraits<T>::to(*o)) : Value(); }
};

// Lets a parameter declared as const std::string& find the adapter for std::string.
template <class T>
using Bare = std::remove_cvref_t<T>;

// decltype(auto) keeps the reference that the Value adapter returns; plain auto would copy it.
template <class T>
decltype(auto) fromValue(const Value& v) { return ValueTraits<Bare<T>>::from(v); }

// Forwarding lets a temporary string or pointer be moved into the adapter's by-value parameter,
// while a named one is copied.
template <class T>
Value toValue(T&& t) { return Value(ValueTraits<Bare<T>>::to(std::forward<T>(t))); }

}  // namespace kad
