// By-name description of a class: its name as declared, its parents in order, its
// members, methods, access/assign methods, class variables and class methods, and
// the flattened, case-insensitive lookup table the dispatcher reads. Each class
// declares itself once, at the end of its .cpp, with KAD_REGISTER (see below).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Object.h"

namespace kad {

// Visibility as the runtime's class description reports it.
enum class Vis : uint8_t { Hidden = 1, Protected = 2, Exported = 3, ReadOnly = 4 };
// A class variable either belongs to each class separately or is one slot that
// every subclass shares.
enum class ClassVarScope : uint8_t { Own, Shared };
// Attribute values of class variables in classDescribe(3).
constexpr int kAttrOwnClassVar = 16;
constexpr int kAttrSharedClassVar = 32;

enum class MethodKind : uint8_t { Plain, Access, Assign };

using Upcast = void* (*)(void*);
using MethodFn = std::function<Value(void* self, Args& args)>;
using ClassMethodFn = std::function<Value(const ClassInfo& receiver, Args& args)>;

struct MemberDef {
    std::string name;
    Vis vis;
    std::function<Value(void*)> get;
    std::function<void(void*, const Value&)> set;  // empty for computed members
};

struct MethodDef {
    std::string name;
    MethodKind kind;
    Vis vis;
    MethodFn call;
};

struct ClassMethodDef {
    std::string name;
    Vis vis;
    ClassMethodFn call;
};

struct ClassVarDef {
    std::string name;
    ClassVarScope scope;
    Vis vis;
    Value initial;
    // Runs, under the class-variable lock, after every assignment by name; lets a
    // class mirror a variable into a typed or atomic copy for its hot paths.
    std::function<void(const Value&)> onAssign;
};

// The steps that turn a pointer to the receiver's class into a pointer to the
// class that declared an entry.
class CastPath {
public:
    void* apply(void* p) const {
        for (uint8_t i = 0; i < n_; ++i) p = steps_[i](p);
        return p;
    }
    CastPath prefixed(Upcast first) const;

private:
    std::array<Upcast, 15> steps_{};
    uint8_t n_ = 0;
};

// What one name means for a class, after inheritance: the roles the most-derived
// class that declares the name (`owner`) declares under it. What an ancestor
// declares under the same name stays reachable through `shadowed` (nearest
// first): for a sender the owner's entries are hidden from, and for a read or
// an assignment when the owner declares only a plain method (the callback
// convention: a member `keyboard` holds a block, a subclass overrides the
// method `keyboard`). Every entry is kept whatever its visibility; the
// dispatcher checks it against the sender.
struct Slot {
    const ClassInfo* owner = nullptr;
    const Slot* shadowed = nullptr;
    const MemberDef* member = nullptr;
    CastPath memberPath;
    const MethodDef* method = nullptr;
    CastPath methodPath;
    const MethodDef* access = nullptr;
    CastPath accessPath;
    const MethodDef* assign = nullptr;
    CastPath assignPath;
    const ClassMethodDef* classMethod = nullptr;
    const ClassVarDef* classVarDef = nullptr;
    Value* classVar = nullptr;
};

// Held around every by-name entry (send, member read and assignment) into an
// object of a class that names one, or of its descendants: the GUI classes
// take their model's lock this way, so code reached by name needs no lock of
// its own.
struct EntryLock {
    void (*enter)();
    void (*leave)();
};

class ClassInfo {
public:
    ClassInfo(std::string name, std::function<ObjectRef()> factory);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<const ClassInfo*>& parents() const { return parents_; }

    // Registered classes by name (case-insensitive); null when there is none.
    static const ClassInfo* find(std::string_view name);
    static std::vector<std::string> registeredNames();

    // The class object; the first call builds the class (parents first, then its
    // initClass, once, under the class lock).
    ObjectRef classObject() const;
    // new(...): an instance with init(...) run when the class answers init.
    ObjectRef create(Args& args) const;
    ObjectRef create() const { Args none; return create(none); }
    // Runs this class's own initClass body again (a subclass may ask for it).
    void runInitClass() const;

    bool isDerivedFrom(const ClassInfo& other) const;
    bool isDerivedFrom(std::string_view name) const;
    bool serializable() const { return serializable_; }
    bool canCreate() const { return static_cast<bool>(factory_); }
    // The entry lock of the class or of its nearest ancestor that has one; null for none.
    const EntryLock* entryLock() const {
        if (entryLock_) return entryLock_;
        for (const ClassInfo* p : parents_)
            if (const EntryLock* l = p->entryLock()) return l;
        return nullptr;
    }
    void setEntryLock(const EntryLock& lock) { entryLock_ = &lock; }

    // The slot of a class variable, own or inherited; null when the class has none.
    Value* classVarSlot(std::string_view name) const;
    Value& classVar(std::string_view name) const;
    // One lock for every class variable of every class: a shared variable reached
    // through a subclass is then guarded by the same lock as through its owner.
    // Recursive, because class code holding it may read another class's variable.
    static std::recursive_mutex& classVarLock();

    // Flattened lookup over the class and its ancestors, every visibility kept;
    // null for an unknown name. The dispatcher checks the sender.
    const Slot* lookup(std::string_view name) const;
    // The class itself or one of its ancestors of that name; null when none is.
    const ClassInfo* ancestorNamed(std::string_view name) const;
    // The path from this class to an ancestor (for calls qualified with a class).
    const CastPath* pathTo(const ClassInfo& ancestor) const;

    // Class description: 1 name, 3 members {name, attribute}, 4 methods {name, attribute}.
    Value describe(int what) const;

    // Registration (used by ClassBuilder).
    void addParent(const ClassInfo& parent, Upcast up);
    void addMember(MemberDef d) { members_.push_back(std::move(d)); }
    void addMethod(MethodDef d) { methods_.push_back(std::move(d)); }
    void addClassMethod(ClassMethodDef d) { classMethods_.push_back(std::move(d)); }
    void addClassVar(ClassVarDef d) { classVars_.push_back(std::move(d)); }
    void setInitClass(std::function<void(const ClassInfo&)> fn) { initClass_ = std::move(fn); }
    void setSerializable() { serializable_ = true; }
    // Makes the class findable and its class function callable. A name already
    // registered keeps its class; the second registration is a conflict (see
    // Registrations). ScopedClass stands a class in for a while instead.
    void publish(std::source_location where = std::source_location::current());

private:
    friend class ScopedClass;
    // A stand-in over whatever the name means now; the token ends it again.
    static uint64_t push(const ClassInfo& cls);
    static void pop(std::string_view name, uint64_t token);

    void freeze() const;
    void build() const;
    // A parent's slot seen from this class: paths prefixed with the step to it.
    Slot inherit(const Slot& ps, Upcast up, std::string_view name) const;
    const Slot* keepShadowed(const Slot* ps, Upcast up, std::string_view name) const;
    void index() const;

    std::string name_;
    std::function<ObjectRef()> factory_;
    std::vector<const ClassInfo*> parents_;
    std::vector<Upcast> parentCasts_;
    std::deque<MemberDef> members_;
    std::deque<MethodDef> methods_;
    std::deque<ClassMethodDef> classMethods_;
    std::deque<ClassVarDef> classVars_;
    std::function<void(const ClassInfo&)> initClass_;
    bool serializable_ = false;
    const EntryLock* entryLock_ = nullptr;

    mutable std::once_flag frozen_;
    mutable std::atomic<bool> frozenFlag_{false};
    mutable NameMap<Slot> table_;  // while building
    // The frozen table: open addressing over a power-of-two index, so a lookup is
    // one hash of the name and, almost always, one comparison.
    struct FlatEntry {
        std::size_t hash;
        std::string name;
        Slot slot;
    };
    mutable std::vector<FlatEntry> flat_;
    mutable std::vector<uint32_t> index_;
    mutable std::vector<std::pair<const ClassInfo*, CastPath>> ancestors_;
    mutable std::deque<Value> ownClassVars_;
    mutable std::deque<Slot> shadows_;  // the ancestors' slots a name's own slot shadows

    mutable NameMap<std::pair<const ClassVarDef*, Value*>> classVarIndex_;  // hidden ones too

    mutable std::atomic<bool> built_{false};
    mutable std::recursive_mutex initLock_;
    mutable ObjectRef classObject_;
};

// A class's entry lock held for one entry by name (none when the class has none).
class EntryScope {
public:
    explicit EntryScope(const ClassInfo& cls) : lock_(cls.entryLock()) {
        if (lock_) lock_->enter();
    }
    ~EntryScope() {
        if (lock_) lock_->leave();
    }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

private:
    const EntryLock* lock_;
};

template <class F>
struct MemberArity;
template <class C, class R, class... P>
struct MemberArity<R (C::*)(P...)> { static constexpr std::size_t value = sizeof...(P); };
template <class C, class R, class... P>
struct MemberArity<R (C::*)(P...) const> { static constexpr std::size_t value = sizeof...(P); };

namespace detail {

template <class T, class C, class R, class... P, std::size_t... I>
Value invokeTyped(T& self, R (C::*f)(P...), Args& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (self.*f)(fromValue<P>(arg(a, I))...);
        return {};
    } else {
        return toValue((self.*f)(fromValue<P>(arg(a, I))...));
    }
}

template <class T, class C, class R, class... P, std::size_t... I>
Value invokeTyped(T& self, R (C::*f)(P...) const, Args& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (self.*f)(fromValue<P>(arg(a, I))...);
        return {};
    } else {
        return toValue((self.*f)(fromValue<P>(arg(a, I))...));
    }
}

// The defaults of a method's trailing parameters for calls by name: a missing
// or NIL argument there takes its default. The class declares each default
// once, as a constant its C++ declaration uses too:
//   static constexpr bool kRepaint = true;
//   bool setSize(Size size, bool paint = kRepaint);
//   c.method("setSize", &XbpWindow::setSize, defaults(XbpWindow::kRepaint));
template <class... D>
struct Defaults {
    std::tuple<D...> values;
};

template <class... D>
Defaults<std::decay_t<D>...> defaults(D&&... d) {
    return {{std::forward<D>(d)...}};
}

template <class P, std::size_t I, std::size_t N, class... D>
decltype(auto) argOrDefault(Args& a, const Defaults<D...>& d) {
    constexpr std::size_t first = N - sizeof...(D);
    if constexpr (I >= first) {
        if (arg(a, I).isNil()) return Bare<P>(std::get<I - first>(d.values));
        return Bare<P>(fromValue<P>(arg(a, I)));
    } else {
        return fromValue<P>(arg(a, I));
    }
}

template <class T, class C, class R, class... P, class... D, std::size_t... I>
Value invokeDefaulted(T& self, R (C::*f)(P...), Args& a, const Defaults<D...>& d, std::index_sequence<I...>) {
    static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
    if constexpr (std::is_void_v<R>) {
        (self.*f)(argOrDefault<P, I, sizeof...(P)>(a, d)...);
        return {};
    } else {
        return toValue((self.*f)(argOrDefault<P, I, sizeof...(P)>(a, d)...));
    }
}

template <class T, class C, class R, class... P, class... D>
MethodFn adaptDefaulted(R (C::*f)(P...), Defaults<D...> d) {
    return [f, d](void* p, Args& a) -> Value {
        return invokeDefaulted(*static_cast<T*>(p), f, a, d, std::index_sequence_for<P...>{});
    };
}

// Adapts a member function pointer or a callable (T&, Args&) to a MethodFn.
template <class T, class F>
MethodFn adaptMethod(F f) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        return [f](void* p, Args& a) -> Value {
            T& self = *static_cast<T*>(p);
            if constexpr (std::is_invocable_v<F, T&, Args&>) {
                using R = std::invoke_result_t<F, T&, Args&>;
                if constexpr (std::is_void_v<R>) {
                    (self.*f)(a);
                    return {};
                } else {
                    return toValue((self.*f)(a));
                }
            } else {
                return invokeTyped(self, f, a, std::make_index_sequence<MemberArity<F>::value>{});
            }
        };
    } else {
        return [f](void* p, Args& a) -> Value {
            T& self = *static_cast<T*>(p);
            using R = std::invoke_result_t<F, T&, Args&>;
            if constexpr (std::is_void_v<R>) {
                f(self, a);
                return {};
            } else {
                return toValue(f(self, a));
            }
        };
    }
}

}  // namespace detail

using detail::Defaults;
using detail::defaults;

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& c) : c_(c) {}

    template <class... P>
    ClassBuilder& parents() {
        (c_.addParent(P::staticClass(), [](void* p) -> void* { return static_cast<P*>(static_cast<T*>(p)); }), ...);
        return *this;
    }

    // Every by-name entry into the class and its descendants holds `lock`.
    ClassBuilder& entryLock(const EntryLock& lock) {
        c_.setEntryLock(lock);
        return *this;
    }

    // A member variable reached by name; typed members convert through ValueTraits.
    template <class C, class M>
    ClassBuilder& member(std::string name, M C::*pm, Vis vis = Vis::Exported) {
        MemberDef d{std::move(name), vis, nullptr, nullptr};
        d.get = [pm](void* p) -> Value { return toValue(static_cast<T*>(p)->*pm); };
        d.set = [pm](void* p, const Value& v) { static_cast<T*>(p)->*pm = fromValue<M>(v); };
        c_.addMember(std::move(d));
        return *this;
    }

    // A read-only member whose value is computed: getter(T&) -> R.
    template <class F>
    ClassBuilder& computed(std::string name, F getter, Vis vis = Vis::ReadOnly) {
        MemberDef d{std::move(name), vis, nullptr, nullptr};
        d.get = [getter](void* p) -> Value { return toValue(getter(*static_cast<T*>(p))); };
        c_.addMember(std::move(d));
        return *this;
    }

    template <class F>
    ClassBuilder& method(std::string name, F f, Vis vis = Vis::Exported) {
        c_.addMethod(MethodDef{std::move(name), MethodKind::Plain, vis, detail::adaptMethod<T>(f)});
        return *this;
    }
    // A typed method whose trailing parameters have defaults by name (see Defaults).
    template <class F, class... D>
    ClassBuilder& method(std::string name, F f, Defaults<D...> d, Vis vis = Vis::Exported) {
        c_.addMethod(MethodDef{std::move(name), MethodKind::Plain, vis, detail::adaptDefaulted<T>(f, std::move(d))});
        return *this;
    }
    // Runs on a plain read of the name (and on a send of it).
    template <class F>
    ClassBuilder& access(std::string name, F f, Vis vis = Vis::Exported) {
        c_.addMethod(MethodDef{std::move(name), MethodKind::Access, vis, detail::adaptMethod<T>(f)});
        return *this;
    }
    // Runs on an assignment of the name with the value as its one argument, and on
    // a send of it with whatever arguments the send carries.
    template <class F>
    ClassBuilder& assign(std::string name, F f, Vis vis = Vis::Exported) {
        c_.addMethod(MethodDef{std::move(name), MethodKind::Assign, vis, detail::adaptMethod<T>(f)});
        return *this;
    }

    // A class method: fn(const ClassInfo& receiverClass, Args&) -> R.
    template <class F>
    ClassBuilder& classMethod(std::string name, F f, Vis vis = Vis::Exported) {
        ClassMethodFn fn = [f](const ClassInfo& c, Args& a) -> Value {
            using R = std::invoke_result_t<F, const ClassInfo&, Args&>;
            if constexpr (std::is_void_v<R>) {
                f(c, a);
                return {};
            } else {
                return toValue(f(c, a));
            }
        };
        c_.addClassMethod(ClassMethodDef{std::move(name), vis, std::move(fn)});
        return *this;
    }

    ClassBuilder& classVar(std::string name, Value initial = {}, ClassVarScope scope = ClassVarScope::Shared,
                           Vis vis = Vis::Exported, std::function<void(const Value&)> onAssign = nullptr) {
        c_.addClassVar(ClassVarDef{std::move(name), scope, vis, std::move(initial), std::move(onAssign)});
        return *this;
    }

    ClassBuilder& initClass(std::function<void(const ClassInfo&)> fn) {
        c_.setInitClass(std::move(fn));
        return *this;
    }
    ClassBuilder& serializable() {
        c_.setSerializable();
        return *this;
    }

private:
    ClassInfo& c_;
};

template <class T>
std::function<ObjectRef()> factoryFor() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    else
        return nullptr;
}

}  // namespace kad

// Defines T::staticClass() and registers T under `name`. The block that follows is
// the class's member table: KAD_REGISTER(PoleTekstowe, "PoleTekstowe") { c.member(...); }
// The block is T's own static member (declared by KAD_CLASS), so it may name
// T's protected and private C++ members.
#define KAD_REGISTER(T, name)                                                        \
    ::kad::ClassInfo& T::staticClass() {                                             \
        static ::kad::ClassInfo* info = [] {                                         \
            auto* ci = new ::kad::ClassInfo(name, ::kad::factoryFor<T>());           \
            ::kad::ClassBuilder<T> b(*ci);                                           \
            T::kadDescribe(b);                                                       \
            ci->publish();                                                           \
            return ci;                                                               \
        }();                                                                         \
        return *info;                                                                \
    }                                                                                \
    [[maybe_unused]] static const bool kadRegistered_##T = (T::staticClass(), true); \
    void T::kadDescribe([[maybe_unused]] ::kad::ClassBuilder<T>& c)
