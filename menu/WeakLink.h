// WeakLink: a member that refers back to its owner (a section to its menu, a
// tree to its section) without keeping it alive, so that a menu, its sections
// and their trees are freed together. By name it reads and is assigned like
// any member: the object while it lives, NIL after.
#pragma once

#include <memory>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

struct WeakLink {
    std::weak_ptr<Object> to;
    Value get() const {
        ObjectRef o = to.lock();
        return o ? Value(std::move(o)) : Value();
    }
    WeakLink& operator=(const Value& v) {
        to = v.isObject() ? v.asObject() : ObjectRef();
        return *this;
    }
};

template <>
struct ValueTraits<WeakLink> {
    static WeakLink from(const Value& v) {
        WeakLink l;
        l = v;
        return l;
    }
    static Value to(const WeakLink& l) { return l.get(); }
};

}  // namespace kad
