// ThreadAreas: the work-area numbers that the access classes keep for the
// tables they open. Work areas belong to a thread, so each thread keeps its
// own numbers and opens its own tables: a number one thread holds never
// selects, closes or locks another thread's table. By name the numbers are
// hidden class methods that read (no argument) or assign (one argument) the
// calling thread's value, so the class's members keep their names.
#pragma once

#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

class ClassInfo;

namespace threadareas {

// The calling thread's value of the class's variable; `initial` until set.
Value get(const ClassInfo& c, std::string_view name, const Value& initial);
void set(const ClassInfo& c, std::string_view name, const Value& v);
// The value as a work-area number, 0 when it is none.
int number(const ClassInfo& c, std::string_view name);

// Moves on whenever the calling thread sets a value: numbers read while it
// stays the same are still the thread's numbers.
unsigned long version();

// The by-name form: a read gives the calling thread's value, an assignment sets it.
Value byName(const ClassInfo& c, std::string_view name, const Value& initial, Args& args);

}  // namespace threadareas
}  // namespace kad
