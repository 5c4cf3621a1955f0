// ThreadAreas: one small table per thread, keyed by class and variable name.
// Only numbers and NIL are kept, so a thread's end frees it without running
// any code of the system.
#include "access/ThreadAreas.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/ClassInfo.h"

namespace kad::threadareas {
namespace {

using Key = std::pair<const ClassInfo*, std::string>;
using Probe = std::pair<const ClassInfo*, std::string_view>;

// Looked up by class and name as they come, so that a read, asked for at
// every right check, builds no key.
struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return std::less<const ClassInfo*>()(a.first, b.first);
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

thread_local unsigned long changes = 0;

std::map<Key, Value, KeyLess>& table() {
    thread_local std::map<Key, Value, KeyLess> values;
    return values;
}

const Value* find(const ClassInfo& c, std::string_view name) {
    const auto& t = table();
    const auto it = t.find(Probe(&c, name));
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace

Value get(const ClassInfo& c, std::string_view name, const Value& initial) {
    const Value* v = find(c, name);
    return v ? *v : initial;
}

// A class's initClass, run when its class object is first made, sets its
// values; made after a call from C++ had set one (a table opened before any
// message to the class), it would put it back, and the table would be left
// open with no number to close it by. So the class is made before the first
// value is set. Reads need not: until then every value reads as unset.
void set(const ClassInfo& c, std::string_view name, const Value& v) {
    c.classObject();
    ++changes;
    auto& t = table();
    const auto it = t.find(Probe(&c, name));
    if (it != t.end())
        it->second = v;
    else
        t.emplace(Key(&c, std::string(name)), v);
}

int number(const ClassInfo& c, std::string_view name) {
    const Value* v = find(c, name);
    return v && v->isNumber() && v->asNumber() > 0 ? static_cast<int>(v->asNumber()) : 0;
}

unsigned long version() { return changes; }

Value byName(const ClassInfo& c, std::string_view name, const Value& initial, Args& args) {
    if (args.empty()) return get(c, name, initial);
    set(c, name, args[0]);
    return args[0];
}

}  // namespace kad::threadareas
