// XUnit: the sibling library's test base. A subclass's test methods call
// assert(expected, actual); a failed assertion is kept (with where it failed)
// and traced to the error stream, never thrown, so every test method runs on.
#pragma once

#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace kad {

class XUnit : public virtual Object {
    KAD_CLASS(XUnit)
public:
    Value init(Args& a);
    // Exact equality, arrays element by element; true when it holds.
    bool assert_(const Value& expected, const Value& actual, const std::string& message = {});

    long nAsserts = 0;
    ArrayRef aFailures = makeArray();  // texts, oldest first
};

}  // namespace kad
