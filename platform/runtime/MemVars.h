// Memory variables: publics are one process-wide table (locked, case-insensitive);
// privates have dynamic scope per thread: a PrivateScope makes its names visible
// to everything called until it is destroyed, shadowing outer ones.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class Publics {
public:
    static void declare(std::string_view name);  // as NIL, keeping a value already there
    static bool exists(std::string_view name);
    static Value get(std::string_view name);     // NIL when not declared
    static void set(std::string_view name, Value v);  // declares when needed
    static void release(std::string_view name);
    static void clear();                          // for tests
};

// IsMemVar: true for a declared public or a visible private.
bool IsMemVar(std::string_view name);

class PrivateScope {
public:
    PrivateScope();
    PrivateScope(std::initializer_list<std::pair<std::string, Value>> vars);
    ~PrivateScope();
    PrivateScope(const PrivateScope&) = delete;
    PrivateScope& operator=(const PrivateScope&) = delete;

    void declare(std::string name, Value v = {});

private:
    std::size_t depth_;
};

// The innermost visible private of that name, or null.
Value* findPrivate(std::string_view name);

// A memory variable by name: the innermost private, else the public.
// `found` tells whether either exists.
Value memVarGet(std::string_view name, bool* found = nullptr);
// Assigns the innermost private, else the public (declaring it).
void memVarSet(std::string_view name, Value v);

}  // namespace kad
