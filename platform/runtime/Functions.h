// One registry of functions reachable by name: the runtime's standard functions,
// the sibling library's, class functions and the host's. Names are
// case-insensitive; a name is registered once (a second registration is a
// conflict, see Registrations), and a ScopedFunction stands in for a while.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Value.h"

namespace kad {

using FunctionFn = std::function<Value(Args&)>;

class FunctionRegistry {
public:
    // Adds a function. A name already registered keeps its function and the
    // second registration is recorded as a conflict with both places.
    static void add(std::string name, FunctionFn fn, std::source_location where = std::source_location::current());
    // Removes the registered function (not the stand-ins of ScopedFunction).
    static void remove(std::string_view name);
    // Null when there is no function of that name.
    static const FunctionFn* find(std::string_view name);
    static std::vector<std::string> names();  // functions only, not classes
    // Changes whenever a function is added, replaced or removed, so that callers
    // holding a resolved function know when to look it up again.
    static uint64_t generation();

private:
    friend class ScopedFunction;
    // A stand-in over whatever the name means now; the token ends it again.
    static uint64_t push(std::string name, FunctionFn fn);
    static void pop(std::string_view name, uint64_t token);
};

bool IsFunction(std::string_view name);
// Calls a registered function; an unknown name raises the runtime's error.
Value callFunction(std::string_view name, Args& args);
template <class... A>
Value callFunction(std::string_view name, A&&... a) {
    Args args{Value(std::forward<A>(a))...};
    return callFunction(name, args);
}

// A function found by name once and kept: a host or a loop calling the same
// function many times (DbSkip and Eof of a walk) pays the lookup of its name
// once, and again only when the registry changes (a function added, replaced
// or stood in for). Safe to share between threads.
class FunctionRef {
public:
    explicit FunctionRef(std::string name) : name_(std::move(name)) {}
    FunctionRef(const FunctionRef& other) : name_(other.name_) {}
    FunctionRef& operator=(const FunctionRef&) = delete;

    const std::string& name() const { return name_; }
    // Null when no function of that name is registered now.
    const FunctionFn* resolve() const;
    // Calls it; an unknown name raises the runtime's error, as callFunction does.
    Value operator()(Args& args) const;
    template <class... A>
    Value operator()(A&&... a) const {
        Args args{Value(std::forward<A>(a))...};
        return (*this)(args);
    }

private:
    std::string name_;
    // The generation is cleared while the pair is rewritten, so a reader that
    // sees the same current generation before and after reading the function
    // has a consistent pair. Functions that stop being current are retired,
    // not freed, so a pointer read here stays callable.
    mutable std::atomic<uint64_t> generation_{0};
    mutable std::atomic<const FunctionFn*> fn_{nullptr};
};

// The names of registered functions and classes, sorted ascending.
std::vector<std::string> symbols();

// Registers a plain C++ function with typed parameters, e.g.
// KAD_FUNCTION(AllTrim) { return AllTrim(fromValue<std::string>(arg(a, 0))); }
struct FunctionRegistration {
    FunctionRegistration(const char* name, FunctionFn fn, std::source_location where = std::source_location::current()) {
        FunctionRegistry::add(name, std::move(fn), where);
    }
};

}  // namespace kad

#define KAD_FUNCTION_CAT2(a, b) a##b
#define KAD_FUNCTION_CAT(a, b) KAD_FUNCTION_CAT2(a, b)
// Defines and registers a function by name; the body sees its arguments as `a`.
#define KAD_FUNCTION(name)                                                                  \
    static ::kad::Value KAD_FUNCTION_CAT(kadFn_, name)(::kad::Args & a);                    \
    static const ::kad::FunctionRegistration KAD_FUNCTION_CAT(kadFnReg_, name)(#name,       \
                                                                KAD_FUNCTION_CAT(kadFn_, name)); \
    static ::kad::Value KAD_FUNCTION_CAT(kadFn_, name)([[maybe_unused]] ::kad::Args & a)
