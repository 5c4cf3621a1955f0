// A class that stands in for a name while the object lives: a test's fake of
// a class of the host or of a later subsystem, found by ClassInfo::find and
// callable as a class function. Stand-ins stack; when one ends, the name
// means again what it meant before. The class itself is not published and
// must outlive the stand-in (objects made from it may outlive both).
#pragma once

#include <cstdint>

#include "platform/runtime/ScopedFunction.h"

namespace kad {

class ClassInfo;

class ScopedClass {
public:
    explicit ScopedClass(const ClassInfo& cls);
    ~ScopedClass();
    ScopedClass(const ScopedClass&) = delete;
    ScopedClass& operator=(const ScopedClass&) = delete;

    const ClassInfo& cls() const { return cls_; }

private:
    const ClassInfo& cls_;
    uint64_t token_;
    ScopedFunction classFunction_;
};

}  // namespace kad
