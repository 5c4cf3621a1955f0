// ScopedClass: the class on the class registry's stack for its name, and its
// class function on the function registry's.
#include "platform/runtime/ScopedClass.h"

#include "platform/runtime/ClassInfo.h"

namespace kad {

ScopedClass::ScopedClass(const ClassInfo& cls)
    : cls_(cls),
      token_(ClassInfo::push(cls)),
      classFunction_(cls.name(), [&cls](Args&) -> Value { return Value(cls.classObject()); }) {}

ScopedClass::~ScopedClass() { ClassInfo::pop(cls_.name(), token_); }

}  // namespace kad
