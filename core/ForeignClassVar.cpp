// ForeignClassVar: a send to the class object reads or assigns its class
// variable (or class-level access method) of that name.
#include "core/ForeignClassVar.h"

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

ForeignClassVar::ForeignClassVar(std::string className, std::string name, Value initial)
    : className_(std::move(className)), name_(std::move(name)), local_(std::move(initial)) {}

Value ForeignClassVar::owner() const {
    const ClassInfo* c = ClassInfo::find(className_);
    return c ? Value(c->classObject()) : Value();
}

Value ForeignClassVar::get() const {
    if (Value cls = owner(); !cls.isNil()) return send(cls, name_);
    std::lock_guard lk(lock_);
    return local_;
}

void ForeignClassVar::set(const Value& v) {
    if (Value cls = owner(); !cls.isNil()) {
        send(cls, name_, v);
        return;
    }
    std::lock_guard lk(lock_);
    local_ = v;
}

}  // namespace kad
