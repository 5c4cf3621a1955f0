// What the options tests need of classes that other subsystems own: the login
// class's recent lists (a class of a later subsystem, so a small one stands in
// for it while a test holds a LoginStandIn) and the sibling library's table pool.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedClass.h"

namespace kad::coretest {

class LoginStandIn {
public:
    LoginStandIn() : scope_(cls()) {}
    // The class object, as the options find it by name.
    Value classObject() const { return ClassObject("Logowanie"); }

private:
    static const ClassInfo& cls() {
        static const ClassInfo* login = [] {
            auto* c = new ClassInfo("Logowanie", nullptr);
            ClassBuilder<Object> b(*c);
            b.classVar("cHost", Value("")).classVar("cHostRecent", Value("")).classVar("cUserRecent", Value(""));
            return c;
        }();
        return *login;
    }
    ScopedClass scope_;
};

inline Value tablePool() { return callFunction("PulaZbiorow"); }

}  // namespace kad::coretest
