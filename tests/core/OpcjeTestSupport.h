// What the options tests need of classes that other subsystems own: the login
// class's recent lists and the sibling library's table pool. When the real ones
// are registered the tests use them; otherwise minimal ones are registered here.
#pragma once

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad::coretest {

class TestTablePool : public virtual Object {
    KAD_CLASS(TestTablePool)
public:
    double nMax = 25;
};

inline Value loginClass() {
    if (!ClassInfo::find("Logowanie")) {
        static ClassInfo* login = [] {
            auto* c = new ClassInfo("Logowanie", nullptr);
            ClassBuilder<Object> b(*c);
            b.classVar("cHost", Value("")).classVar("cHostRecent", Value("")).classVar("cUserRecent", Value(""));
            c->publish();
            return c;
        }();
        (void)login;
    }
    return ClassObject("Logowanie");
}

inline Value tablePool() {
    if (!IsFunction("PulaZbiorow")) {
        static Value pool = send(ClassObject("TestTablePool"), "new");
        FunctionRegistry::add("PulaZbiorow", [](Args&) { return pool; });
    }
    return callFunction("PulaZbiorow");
}

}  // namespace kad::coretest
