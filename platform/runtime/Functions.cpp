// The function registry. A lookup takes a shared lock the first time a thread
// asks for a name after a change, none after that; a found function stays
// valid for the life of the process, even after it is removed or a stand-in ends.
#include "platform/runtime/Functions.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <shared_mutex>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using FnPtr = std::shared_ptr<const FunctionFn>;

// A name's registered function and the stand-ins stacked over it; the last
// stand-in, else the registered function, is what the name means.
struct Entry {
    std::string name;  // as registered
    FnPtr registered;
    std::string where;
    std::vector<std::pair<uint64_t, FnPtr>> standIns;

    const FnPtr& current() const { return standIns.empty() ? registered : standIns.back().second; }
    bool empty() const { return !registered && standIns.empty(); }
};

struct Table {
    std::shared_mutex lock;
    NameMap<Entry> byName;
    std::atomic<uint64_t> generation{1};
    uint64_t nextToken = 1;
    // Functions no longer reachable, kept alive for whoever is running one now.
    std::vector<FnPtr> retired;
};

Table& table() {
    static Table* t = new Table;
    return *t;
}

Entry& entryFor(Table& t, const std::string& name) {
    auto it = t.byName.find(name);
    if (it == t.byName.end()) it = t.byName.emplace(name, Entry{name, nullptr, {}, {}}).first;
    return it->second;
}

}  // namespace

void FunctionRegistry::add(std::string name, FunctionFn fn, std::source_location where) {
    auto& t = table();
    std::string first;
    {
        std::unique_lock lk(t.lock);
        Entry& e = entryFor(t, name);
        if (!e.registered) {
            e.registered = std::make_shared<const FunctionFn>(std::move(fn));
            e.where = Registrations::place(where);
            t.generation.fetch_add(1, std::memory_order_release);
            return;
        }
        first = e.where;
    }
    Registrations::conflict("Funkcja", name, first, Registrations::place(where));
}

void FunctionRegistry::remove(std::string_view name) {
    auto& t = table();
    std::unique_lock lk(t.lock);
    auto it = t.byName.find(name);
    if (it == t.byName.end() || !it->second.registered) return;
    t.retired.push_back(std::move(it->second.registered));
    if (it->second.empty()) t.byName.erase(it);
    t.generation.fetch_add(1, std::memory_order_release);
}

uint64_t FunctionRegistry::push(std::string name, FunctionFn fn) {
    auto& t = table();
    std::unique_lock lk(t.lock);
    const uint64_t token = t.nextToken++;
    entryFor(t, name).standIns.emplace_back(token, std::make_shared<const FunctionFn>(std::move(fn)));
    t.generation.fetch_add(1, std::memory_order_release);
    return token;
}

void FunctionRegistry::pop(std::string_view name, uint64_t token) {
    auto& t = table();
    std::unique_lock lk(t.lock);
    auto it = t.byName.find(name);
    if (it == t.byName.end()) return;
    auto& standIns = it->second.standIns;
    for (auto s = standIns.begin(); s != standIns.end(); ++s) {
        if (s->first != token) continue;
        t.retired.push_back(std::move(s->second));
        standIns.erase(s);
        break;
    }
    if (it->second.empty()) t.byName.erase(it);
    t.generation.fetch_add(1, std::memory_order_release);
}

// Each thread keeps what it found, good while the generation stays: the
// read path of a name looked up before takes no lock. The generation is read
// before the registry, so a change made meanwhile moves it past what the
// answer is kept under, and the next lookup starts afresh.
const FunctionFn* FunctionRegistry::find(std::string_view name) {
    auto& t = table();
    struct Seen {
        uint64_t generation = 0;
        NameMap<const FunctionFn*> byName;
    };
    thread_local Seen seen;
    const uint64_t now = t.generation.load(std::memory_order_acquire);
    // Names that are not functions are kept too (IsFunction asks for them), within a bound.
    if (seen.generation != now || seen.byName.size() >= 4096) {
        seen.byName.clear();
        seen.generation = now;
    } else if (auto hit = seen.byName.find(name); hit != seen.byName.end()) {
        return hit->second;
    }
    const FunctionFn* found = nullptr;
    {
        std::shared_lock lk(t.lock);
        auto it = t.byName.find(name);
        if (it != t.byName.end()) found = it->second.current().get();
    }
    seen.byName.emplace(std::string(name), found);
    return found;
}

std::vector<std::string> FunctionRegistry::names() {
    auto& t = table();
    std::shared_lock lk(t.lock);
    std::vector<std::string> out;
    for (auto& [k, e] : t.byName)
        if (!ClassInfo::find(e.name)) out.push_back(e.name);
    return out;
}

// Kept with the function table, which holds the places.
std::string Registrations::placeOf(std::string_view name) {
    auto& t = table();
    std::shared_lock lk(t.lock);
    auto it = t.byName.find(name);
    return it == t.byName.end() || !it->second.registered ? std::string() : it->second.where;
}

uint64_t FunctionRegistry::generation() { return table().generation.load(std::memory_order_acquire); }

bool IsFunction(std::string_view name) { return FunctionRegistry::find(name) != nullptr; }

Value callFunction(std::string_view name, Args& args) {
    const FunctionFn* fn = FunctionRegistry::find(name);
    if (!fn) raiseError(EG_NOFUNC, "Nieznana funkcja"_cp + ": " + std::string(name), std::string(name));
    return (*fn)(args);
}

const FunctionFn* FunctionRef::resolve() const {
    const uint64_t now = FunctionRegistry::generation();
    if (generation_.load(std::memory_order_acquire) == now) {
        const FunctionFn* cached = fn_.load(std::memory_order_acquire);
        if (generation_.load(std::memory_order_acquire) == now) return cached;
    }
    const FunctionFn* found = FunctionRegistry::find(name_);
    generation_.store(0, std::memory_order_release);
    fn_.store(found, std::memory_order_release);
    generation_.store(now, std::memory_order_release);
    return found;
}

Value FunctionRef::operator()(Args& args) const {
    const FunctionFn* fn = resolve();
    if (!fn) raiseError(EG_NOFUNC, "Nieznana funkcja"_cp + ": " + name_, name_);
    return (*fn)(args);
}

std::vector<std::string> symbols() {
    std::vector<std::string> out = FunctionRegistry::names();
    for (auto& n : ClassInfo::registeredNames()) out.push_back(n);
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return lowerName(a) < lowerName(b);
    });
    return out;
}

}  // namespace kad
