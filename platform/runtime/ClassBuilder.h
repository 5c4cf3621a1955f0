// The builder a class's registration block uses to declare its members,
// methods, access/assign pairs, class variables and class methods, with the
// adapters that turn typed C++ member functions into by-name entries, and the
// KAD_REGISTER macro that runs the block once. Only the .cpp files that
// register a class (and the few headers of shared registration helpers)
// include it; the rest of the system sees ClassInfo.h alone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Convert.h"

namespace kad {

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
