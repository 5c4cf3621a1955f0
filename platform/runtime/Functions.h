// One registry of functions reachable by name: the runtime's standard functions,
// the sibling library's, class functions and the host's. Names are
// case-insensitive; a name is registered once (a second registration is a
// conflict, see Registrations), and a ScopedFunction stands in for a while.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Value.h"

namespace kad {

using FunctionFn = std::function<Value(Args&)>;
// A C++ function with nothing bound to it, as KAD_FUNCTION defines them.
using PlainFunction = Value (*)(Args&);

// The arguments of a function that only reads them: a call from C++ passes
// them from the stack, with no vector made for them.
using ValueSpan = std::span<const Value>;
using SpanFunction = Value (*)(ValueSpan);

// A SpanFunction wrapped for the vector form of a call; a FunctionMeaning
// finds it inside the std::function and calls it directly.
struct SpanCall {
    SpanFunction f;
    Value operator()(Args& args) const { return f(ValueSpan(args.data(), args.size())); }
};

// What a name means: the function, and the plain C++ function inside it when
// it holds one, which a call reaches directly instead of through the
// std::function (a table walk by name makes two such calls a record).
struct FunctionMeaning {
    explicit FunctionMeaning(FunctionFn f) : fn(std::move(f)) {
        if (const PlainFunction* p = fn.target<PlainFunction>()) plain = *p;
        else if (const SpanCall* c = fn.target<SpanCall>()) span = c->f;
    }
    Value operator()(Args& args) const {
        if (span) return span(ValueSpan(args.data(), args.size()));
        return plain ? plain(args) : fn(args);
    }

    FunctionFn fn;
    PlainFunction plain = nullptr;
    SpanFunction span = nullptr;
};

struct FunctionSlot;

class FunctionRegistry {
public:
    // Adds a function. A name already registered keeps its function and the
    // second registration is recorded as a conflict with both places.
    static void add(std::string name, FunctionFn fn, std::source_location where = std::source_location::current());
    // Removes the registered function (not the stand-ins of ScopedFunction).
    static void remove(std::string_view name);
    // Null when there is no function of that name.
    static const FunctionMeaning* find(std::string_view name);
    // Where the registry keeps what the name means; null for a name it has
    // never held. A slot, once there, stays for the life of the process.
    static const FunctionSlot* slot(std::string_view name);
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

// What a name means now, kept by the registry at one place for the life of the
// process: a FunctionRef that found it once reads it with no lookup.
struct FunctionSlot {
    std::atomic<const FunctionMeaning*> fn{nullptr};
};

// What a call by name found last at one place of its caller's characters (a
// literal, a compiled name): a thread's own, kept by the registry. A call site
// names its function with the same bytes at the same place every time, so
// that place and those bytes find the slot with no hashing; the call itself
// checks them inline, where a literal's length and bytes are constants.
struct RecentCall {
    const char* data = nullptr;
    std::size_t size = ~std::size_t(0);  // no name is this long: a fresh entry matches none
    std::uint64_t word = 0;               // a name of up to 8 bytes, compared in one step
    const FunctionSlot* slot = nullptr;   // set whenever data is
    // What the slot gave when last read: while the slot still gives it, it is
    // what the name means (a function once published is never freed, so its
    // address is never another's).
    const FunctionMeaning* meaning = nullptr;
    SpanFunction span = nullptr;
    char text[24] = {};  // a longer name's bytes

    static std::uint64_t wordOf(std::string_view name) {
        if (name.size() < 8) return shortWord(name.data(), name.size());
        std::uint64_t w;
        std::memcpy(&w, name.data(), 8);
        return w;
    }
};

class RecentCalls {
public:
    static constexpr unsigned kBits = 5;
    static constexpr std::size_t kSize = std::size_t(1) << kBits;
    // Spread by a multiplier: the literals of one loop lie a few bytes apart.
    RecentCall& of(const char* data) {
        return at_[(reinterpret_cast<std::uintptr_t>(data) * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
    }

    // The thread's own, null until its first call by name and again once the
    // thread is ending; constant-initialised, so a caller in another file
    // reads it with one load of the static TLS block.
    [[gnu::tls_model("initial-exec")]] static constinit thread_local RecentCalls* here;

private:
    RecentCall at_[kSize];
};

// The entry that names the function a short name means now, or null: then
// the registry's lookup keeps the answer for the next call.
[[gnu::always_inline]] inline const RecentCall* recentCall(std::string_view name) {
    if (name.size() > 8) return nullptr;
    RecentCalls* calls = RecentCalls::here;
    if (!calls) [[unlikely]] return nullptr;
    const RecentCall& r = calls->of(name.data());
    if (r.data != name.data() || r.size != name.size() || r.word != RecentCall::wordOf(name)) return nullptr;
    if (r.slot->fn.load(std::memory_order_acquire) != r.meaning) [[unlikely]] return nullptr;
    return &r;
}

bool IsFunction(std::string_view name);
// The runtime's error for a call of a name that means no function.
[[noreturn]] void raiseUnknownFunction(std::string_view name);
// Calls a registered function; an unknown name raises the runtime's error.
Value callFunction(std::string_view name, Args& args);
// The same with no arguments, through the registry's lookup.
Value callFunctionFound(std::string_view name);
// A loop by name makes this call twice a record (Eof, DbSkip): the call
// site's function, as found last and one that only reads its arguments, is
// called from the caller itself.
[[gnu::always_inline]] inline Value callFunction(std::string_view name) {
    if (const RecentCall* r = recentCall(name); r && r->span) [[likely]]
        return r->span(ValueSpan());
    return callFunctionFound(name);
}

// The arguments of a call from C++, each made in place (a braced list would
// copy every value once more); no allocation for a call without any.
template <class... A>
Args argsOf(A&&... a) {
    Args args;
    if constexpr (sizeof...(A) > 0) {
        args.reserve(sizeof...(A));
        (args.emplace_back(std::forward<A>(a)), ...);
    }
    return args;
}

// An argument vector borrowed from the thread's spare ones for the length of
// one call, so that a call with arguments allocates nothing once the thread
// has made a few. A callee may keep, move or grow what it was given. Leases
// are scoped objects of one thread, so they end in the reverse order of their
// start: the spare ones are a stack, and a lease is one step of it.
class ArgsLease {
public:
    explicit ArgsLease(std::size_t n) : spare_(spare()) {
        if (spare_ && spare_->depth < kLevels) args_ = &spare_->levels[spare_->depth++];
        else args_ = &own_;
        args_->reserve(n);
    }
    ~ArgsLease() {
        if (args_ == &own_) return;
        if (args_->capacity() > kMaxKept) Args().swap(*args_);
        else args_->clear();
        --spare_->depth;
    }
    ArgsLease(const ArgsLease&) = delete;
    ArgsLease& operator=(const ArgsLease&) = delete;

    Args& args() { return *args_; }

    static constexpr std::size_t kLevels = 16, kMaxKept = 64;
    struct Spare {
        Args levels[kLevels];
        std::size_t depth = 0;
    };

private:
    // The thread's spare vectors; null once the thread is ending and they are gone.
    static Spare* spare();
    Spare* spare_;
    Args* args_;
    Args own_;
};

// A call with arguments from C++: a function that only reads them gets them
// in place on the stack, any other a leased vector it may change.
template <class... A>
Value callMeaning(const FunctionMeaning& fn, A&&... a) {
    if (fn.span) {
        const Value values[]{Value(std::forward<A>(a))...};
        return fn.span(ValueSpan(values));
    }
    ArgsLease lease(sizeof...(A));
    Args& args = lease.args();
    (args.emplace_back(std::forward<A>(a)), ...);
    return fn(args);
}

// The same through the registry's lookup, out of the callers' way.
template <class A1, class... A>
[[gnu::noinline]] Value callFunctionFound(std::string_view name, A1&& a1, A&&... a) {
    const FunctionMeaning* fn = FunctionRegistry::find(name);
    if (!fn) raiseUnknownFunction(name);
    return callMeaning(*fn, std::forward<A1>(a1), std::forward<A>(a)...);
}

// Inline in the caller, where a literal name's length and bytes are constants
// (FieldGet, FieldPut of a scan by name).
template <class A1, class... A>
[[gnu::always_inline]] inline Value callFunction(std::string_view name, A1&& a1, A&&... a) {
    if (const RecentCall* r = recentCall(name); r && r->span) [[likely]] {
        const Value values[]{Value(std::forward<A1>(a1)), Value(std::forward<A>(a))...};
        return r->span(ValueSpan(values));
    }
    return callFunctionFound(name, std::forward<A1>(a1), std::forward<A>(a)...);
}

// A function found by name once and kept: a host or a loop calling the same
// function many times (DbSkip and Eof of a walk), or a call compiled from
// macro text, pays the lookup of its name once. A name known to the registry
// is followed through every change (a function added, replaced or stood in
// for, a stand-in's end) with no lookup; a name unknown so far is looked up
// again only after the registry changed. Safe to share between threads.
class FunctionRef {
public:
    explicit FunctionRef(std::string name) : name_(std::move(name)) {}
    FunctionRef(const FunctionRef& other) : name_(other.name_) {}
    FunctionRef& operator=(const FunctionRef&) = delete;

    const std::string& name() const { return name_; }
    // Null when no function of that name is registered now.
    const FunctionMeaning* resolve() const {
        if (const FunctionSlot* s = slot_.load(std::memory_order_acquire)) return s->fn.load(std::memory_order_acquire);
        return bind();
    }
    // Calls it; an unknown name raises the runtime's error, as callFunction does.
    Value operator()(Args& args) const {
        const FunctionMeaning* fn = resolve();
        if (!fn) unknown();
        return (*fn)(args);
    }
    template <class... A>
    Value operator()(A&&... a) const {
        const FunctionMeaning* fn = resolve();
        if (!fn) unknown();
        if constexpr (sizeof...(A) == 0) {
            if (fn->span) return fn->span(ValueSpan());
            Args args;
            return (*fn)(args);
        } else {
            return callMeaning(*fn, std::forward<A>(a)...);
        }
    }

private:
    const FunctionMeaning* bind() const;
    [[noreturn]] void unknown() const;

    std::string name_;
    mutable std::atomic<const FunctionSlot*> slot_{nullptr};
    // The registry's generation at which the name was last found unknown.
    mutable std::atomic<uint64_t> unknownAt_{0};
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

// The n-th argument (0-based) of a function that only reads them, NIL when
// the caller passed fewer; the NIL is made before any code runs, so reading
// it checks no guard.
inline constinit const Value kNoArgument;
inline const Value& arg(ValueSpan args, std::size_t i) { return i < args.size() ? args[i] : kNoArgument; }

}  // namespace kad

#define KAD_FUNCTION_CAT2(a, b) a##b
#define KAD_FUNCTION_CAT(a, b) KAD_FUNCTION_CAT2(a, b)
// Defines and registers a function by name; the body sees its arguments as `a`.
#define KAD_FUNCTION(name)                                                                  \
    static ::kad::Value KAD_FUNCTION_CAT(kadFn_, name)(::kad::Args & a);                    \
    static const ::kad::FunctionRegistration KAD_FUNCTION_CAT(kadFnReg_, name)(#name,       \
                                                                KAD_FUNCTION_CAT(kadFn_, name)); \
    static ::kad::Value KAD_FUNCTION_CAT(kadFn_, name)([[maybe_unused]] ::kad::Args & a)

// The same for a function that only reads its arguments (`a`, a ValueSpan): a
// call from C++ passes them with no vector, the way the engine's hot calls by
// name (Eof, DbSkip, FieldGet) want.
#define KAD_READING_FUNCTION(name)                                                           \
    static ::kad::Value KAD_FUNCTION_CAT(kadFn_, name)(::kad::ValueSpan a);                   \
    static const ::kad::FunctionRegistration KAD_FUNCTION_CAT(kadFnReg_, name)(               \
        #name, ::kad::SpanCall{KAD_FUNCTION_CAT(kadFn_, name)});                               \
    static ::kad::Value KAD_FUNCTION_CAT(kadFn_, name)([[maybe_unused]] ::kad::ValueSpan a)
