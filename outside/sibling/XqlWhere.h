// The condition grammar Xql understands on DBF tables: column op value joined
// by AND, OR, NOT and parentheses, op one of = != <> < <= > >= LIKE, value a
// bound parameter {n}, a '...' literal, a number, TRUE or
// FALSE. Text compares the SQL way: trailing blanks do not count and a
// shorter text is never a prefix match. Anything else raises.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class WorkArea;

class XqlWhere {
public:
    // Parses the condition against the area's fields; params are {1}, {2} ...
    // Gives a block (evaluated with the area selected) usable as a filter.
    static BlockRef compile(const std::string& condition, WorkArea& area, const std::vector<Value>& params);
    // The n of a {n} mark, checked against the count of parameters given.
    static std::size_t parameter(const std::string& digits, std::size_t count);
};

}  // namespace kad
