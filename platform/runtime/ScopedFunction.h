// A function that stands in for a name while the object lives: a test's fake
// of a host function, or of one it wants to fail. Stand-ins stack; when one
// ends, the name means again what it meant before (the registered function,
// an older stand-in, or nothing).
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Functions.h"

namespace kad {

class ScopedFunction {
public:
    ScopedFunction(std::string name, FunctionFn fn);
    ~ScopedFunction();
    ScopedFunction(const ScopedFunction&) = delete;
    ScopedFunction& operator=(const ScopedFunction&) = delete;

private:
    std::string name_;
    uint64_t token_;
};

}  // namespace kad
