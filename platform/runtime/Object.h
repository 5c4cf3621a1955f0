// Base of every class of the system. Each class names itself with KAD_CLASS(T),
// which gives it a ClassInfo and a view of itself typed for that ClassInfo; the
// dispatcher uses the view to reach members and methods by name without casts.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Value.h"

namespace kad {

class ClassInfo;
template <class T>
class ClassBuilder;

// What a message is sent to: the receiver's most-derived registered class and a
// pointer to the receiver as that class. `self` is null for a class object.
struct SelfView {
    const ClassInfo* cls;
    void* self;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    static ClassInfo& staticClass();
    virtual SelfView kadView() { return {&staticClass(), this}; }

    const ClassInfo& classInfo() { return *kadView().cls; }
    const std::string& className();

    ObjectRef self() { return shared_from_this(); }
    template <class T>
    std::shared_ptr<T> selfAs() { return std::dynamic_pointer_cast<T>(shared_from_this()); }
};

// The class object a class function returns: it answers new, class methods and
// class variables of the class it stands for.
class ClassObject final : public virtual Object {
public:
    explicit ClassObject(const ClassInfo& cls) : cls_(&cls) {}
    SelfView kadView() override { return {cls_, nullptr}; }
    const ClassInfo& described() const { return *cls_; }

private:
    const ClassInfo* cls_;
};

}  // namespace kad

// Declares the by-name identity of a class; put it first in the class body.
#define KAD_CLASS(T)                                                                  \
public:                                                                               \
    static ::kad::ClassInfo& staticClass();                                           \
    ::kad::SelfView kadView() override { return {&staticClass(), static_cast<void*>(this)}; } \
                                                                                      \
private:                                                                              \
    static void kadDescribe(::kad::ClassBuilder<T>& c);                               \
                                                                                      \
private:
