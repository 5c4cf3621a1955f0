// One recording stand-in for the host's classes: each fake class is registered
// by name at run time with a table of methods and their fixed answers; every
// send (known method or not, on the class or an instance) is written to
// HostCalls, and members are kept by name as the caller sets them.
#pragma once

#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class ClassInfo;

class HostFake : public virtual Object {
public:
    using Answer = std::function<Value(HostFake* self, Args& args)>;  // self is null on the class
    struct Method {
        std::string name;
        Answer answer;
    };
    struct Definition {
        std::string name;
        std::vector<Method> methods;
        std::vector<std::pair<std::string, Value>> members;  // initial values
    };

    explicit HostFake(const ClassInfo& cls) : cls_(&cls) {}
    SelfView kadView() override { return {cls_, static_cast<void*>(this)}; }

    // Registers the class (and its class function); a name already defined here
    // is kept. A name the library or the host registered elsewhere is a
    // conflict (see Registrations).
    static void define(Definition d, std::source_location where = std::source_location::current());
    // The class, not registered: a test puts it in place with ScopedClass.
    static ClassInfo& build(Definition d);

    Value member(std::string_view name) const;
    void setMember(std::string_view name, Value v);

private:
    const ClassInfo* cls_;
    std::map<std::string, Value> members_;  // lower-cased names
};

}  // namespace kad
