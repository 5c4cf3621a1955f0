// The log of every call that reached a recording fake of the default host:
// class (or function) name, method, arguments. Tests read it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

struct HostCall {
    std::string owner;   // class name, or "" for a function
    std::string method;  // the name as the caller sent it
    Args args;
};

class HostCalls {
public:
    static void record(std::string owner, std::string method, const Args& args);
    static std::vector<HostCall> all();
    // Calls of that owner and method, names compared without regard to case.
    static std::size_t count(std::string_view owner, std::string_view method);
    static void clear();
};

}  // namespace kad
