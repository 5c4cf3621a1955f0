// Fake classes built at run time: each gets its own ClassInfo whose methods,
// class methods, NoMethod and member fallbacks all record to HostCalls.
#include "outside/host/HostFake.h"

#include <memory>
#include <mutex>
#include <set>

#include "outside/host/HostCalls.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/CaseMap.h"

namespace kad {

namespace {

std::mutex defineLock;
std::set<std::string>& defined() {
    static std::set<std::string> s;
    return s;
}

}  // namespace

Value HostFake::member(std::string_view name) const {
    auto it = members_.find(Lower852(name));
    return it == members_.end() ? Value() : it->second;
}

void HostFake::setMember(std::string_view name, Value v) { members_[Lower852(name)] = std::move(v); }

void HostFake::define(Definition d, std::source_location where) {
    {
        std::lock_guard lk(defineLock);
        if (!defined().insert(Lower852(d.name)).second) return;
    }
    build(std::move(d)).publish(where);
}

ClassInfo& HostFake::build(Definition d) {
    auto slot = std::make_shared<const ClassInfo*>(nullptr);
    const auto members = d.members;
    auto* info = new ClassInfo(d.name, [slot, members]() -> ObjectRef {
        auto o = std::make_shared<HostFake>(**slot);
        for (const auto& [n, v] : members) o->setMember(n, v);
        return o;
    });
    *slot = info;
    ClassBuilder<HostFake> c(*info);
    const std::string owner = d.name;
    bool hasInit = false;
    for (const Method& m : d.methods) {
        hasInit = hasInit || Lower852(m.name) == "init";
        c.method(m.name, [owner, m](HostFake& self, Args& a) {
            HostCalls::record(owner, m.name, a);
            return m.answer ? m.answer(&self, a) : Value();
        });
        c.classMethod(m.name, [owner, m](const ClassInfo&, Args& a) {
            HostCalls::record(owner, m.name, a);
            return m.answer ? m.answer(nullptr, a) : Value();
        });
    }
    if (!hasInit)
        c.method("init", [owner](HostFake& self, Args& a) {
            HostCalls::record(owner, "init", a);
            return Value(self.self());
        });
    c.method("NoMethod", [owner](HostFake&, Args& a) {
        HostCalls::record(owner, a.empty() ? std::string() : a[0].toText(), Args(a.begin() + (a.empty() ? 0 : 1), a.end()));
        return Value();
    });
    c.method("getNoIVar", [](HostFake& self, Args& a) { return self.member(arg(a, 0).toText()); });
    c.method("setNoIVar", [](HostFake& self, Args& a) {
        self.setMember(arg(a, 0).toText(), arg(a, 1));
        return Value();
    });
    return *info;
}

}  // namespace kad
