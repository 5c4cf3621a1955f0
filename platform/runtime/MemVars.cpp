// Publics in one locked table; privates in a per-thread stack that PrivateScope
// trims back on exit, so a private lives exactly as long as its declaring routine.
#include "platform/runtime/MemVars.h"

#include <deque>
#include <mutex>

#include "platform/runtime/NameMap.h"

namespace kad {

namespace {

struct PublicTable {
    std::mutex lock;
    NameMap<Value> vars;
};

// Allocated once and never deleted, so code that runs during static destruction can still reach
// the table.
PublicTable& publics() {
    static PublicTable* t = new PublicTable;
    return *t;
}

struct PrivateVar {
    std::string name;
    Value value;
};

// A deque keeps references to earlier entries valid while inner scopes push.
thread_local std::deque<PrivateVar> tPrivates;

}  // namespace

void Publics::declare(std::string_view name) {
    auto& t = publics();
    std::lock_guard lk(t.lock);
    t.vars.try_emplace(std::string(name));
}

bool Publics::exists(std::string_view name) {
    auto& t = publics();
    std::lock_guard lk(t.lock);
    return t.vars.find(name) != t.vars.end();
}

Value Publics::get(std::string_view name) {
    auto& t = publics();
    std::lock_guard lk(t.lock);
    auto it = t.vars.find(name);
    // The value is copied out while the lock is held; a reference could dangle once another thread
    // releases the name.
    return it == t.vars.end() ? Value() : it->second;
}

void Publics::set(std::string_view name, Value v) {
    auto& t = publics();
    std::lock_guard lk(t.lock);
    auto it = t.vars.find(name);
    // An existing key is assigned in place, so it keeps the spelling it was first stored with.
    if (it == t.vars.end()) {
        t.vars.emplace(std::string(name), std::move(v));
        return;
    }
    it->second = std::move(v);
}

void Publics::release(std::string_view name) {
    auto& t = publics();
    std::lock_guard lk(t.lock);
    auto it = t.vars.find(name);
    if (it != t.vars.end()) t.vars.erase(it);
}

void Publics::clear() {
    auto& t = publics();
    std::lock_guard lk(t.lock);
    t.vars.clear();
}

PrivateScope::PrivateScope() : depth_(tPrivates.size()) {}

PrivateScope::PrivateScope(std::initializer_list<std::pair<std::string, Value>> vars) : depth_(tPrivates.size()) {
    // Declared in list order, so for a name given twice the later entry is the one found.
    for (const auto& [n, v] : vars) declare(n, v);
}

// Trims by count, not by name: with depth_ 2 and five entries, the last three go. Scopes must
// therefore end in reverse order, on the thread that created them.
PrivateScope::~PrivateScope() {
    while (tPrivates.size() > depth_) tPrivates.pop_back();
}

void PrivateScope::declare(std::string name, Value v) { tPrivates.push_back({std::move(name), std::move(v)}); }

// Searches from the newest entry back, which is what makes inner names shadow outer ones. The
// pointer is good only until the entry's scope ends.
Value* findPrivate(std::string_view name) {
    for (auto it = tPrivates.rbegin(); it != tPrivates.rend(); ++it)
        if (namesEqual(it->name, name)) return &it->value;
    return nullptr;
}

bool IsMemVar(std::string_view name) { return findPrivate(name) || Publics::exists(name); }

Value memVarGet(std::string_view name, bool* found) {
    if (Value* p = findPrivate(name)) {
        if (found) *found = true;
        return *p;
    }
    // One lock covers both `found` and the value, so they agree; separate exists and get calls
    // could straddle a change.
    auto& t = publics();
    std::lock_guard lk(t.lock);
    auto it = t.vars.find(name);
    if (found) *found = it != t.vars.end();
    return it == t.vars.end() ? Value() : it->second;
}

void memVarSet(std::string_view name, Value v) {
    // A private belongs to this thread alone, so it is assigned without the publics' lock.
    if (Value* p = findPrivate(name)) {
        *p = std::move(v);
        return;
    }
    Publics::set(name, std::move(v));
}

}  // namespace kad
