// ScopedFunction: one stand-in on the registry's stack for the name.
#include "platform/runtime/ScopedFunction.h"

#include <utility>

namespace kad {

ScopedFunction::ScopedFunction(std::string name, FunctionFn fn)
    : name_(std::move(name)), token_(FunctionRegistry::push(name_, std::move(fn))) {}

ScopedFunction::~ScopedFunction() { FunctionRegistry::pop(name_, token_); }

}  // namespace kad
