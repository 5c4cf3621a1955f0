// ThreadAreas: one small table per thread, keyed by class and variable name.
// Only numbers and NIL are kept, so a thread's end frees it without running
// any code of the system.
#include "access/ThreadAreas.h"

#include <map>
#include <string>
#include <utility>

#include "platform/runtime/ClassInfo.h"

namespace kad::threadareas {
namespace {

using Key = std::pair<const ClassInfo*, std::string>;

std::map<Key, Value, std::less<>>& table() {
    thread_local std::map<Key, Value, std::less<>> values;
    return values;
}

Key keyOf(const ClassInfo& c, std::string_view name) { return {&c, std::string(name)}; }

}  // namespace

Value get(const ClassInfo& c, std::string_view name, const Value& initial) {
    const auto& t = table();
    const auto it = t.find(keyOf(c, name));
    return it == t.end() ? initial : it->second;
}

void set(const ClassInfo& c, std::string_view name, const Value& v) { table()[keyOf(c, name)] = v; }

int number(const ClassInfo& c, std::string_view name) {
    const Value v = get(c, name, Value());
    return v.isNumber() && v.asNumber() > 0 ? static_cast<int>(v.asNumber()) : 0;
}

Value byName(const ClassInfo& c, std::string_view name, const Value& initial, Args& args) {
    if (args.empty()) return get(c, name, initial);
    set(c, name, args[0]);
    return args[0];
}

}  // namespace kad::threadareas
