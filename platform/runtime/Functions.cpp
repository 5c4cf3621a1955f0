// The function registry. Lookups take a shared lock; the map's nodes are stable,
// so a found function stays valid until it is removed or replaced.
#include "platform/runtime/Functions.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <shared_mutex>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/NameMap.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

struct Entry {
    std::string name;  // as registered
    std::shared_ptr<const FunctionFn> fn;
};

struct Table {
    std::shared_mutex lock;
    NameMap<Entry> byName;
    std::atomic<uint64_t> generation{1};
};

Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

void FunctionRegistry::add(std::string name, FunctionFn fn) {
    auto& t = table();
    std::unique_lock lk(t.lock);
    auto shared = std::make_shared<const FunctionFn>(std::move(fn));
    t.generation.fetch_add(1, std::memory_order_release);
    auto it = t.byName.find(name);
    if (it != t.byName.end()) {
        // Keep the old callable alive for whoever is running it right now.
        static std::vector<std::shared_ptr<const FunctionFn>> retired;
        retired.push_back(std::move(it->second.fn));
        it->second = Entry{name, std::move(shared)};
        return;
    }
    t.byName.emplace(name, Entry{name, std::move(shared)});
}

void FunctionRegistry::remove(std::string_view name) {
    auto& t = table();
    std::unique_lock lk(t.lock);
    auto it = t.byName.find(name);
    if (it == t.byName.end()) return;
    static std::vector<std::shared_ptr<const FunctionFn>> retired;
    retired.push_back(std::move(it->second.fn));
    t.byName.erase(it);
    t.generation.fetch_add(1, std::memory_order_release);
}

const FunctionFn* FunctionRegistry::find(std::string_view name) {
    auto& t = table();
    std::shared_lock lk(t.lock);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.fn.get();
}

std::vector<std::string> FunctionRegistry::names() {
    auto& t = table();
    std::shared_lock lk(t.lock);
    std::vector<std::string> out;
    for (auto& [k, e] : t.byName)
        if (!ClassInfo::find(e.name)) out.push_back(e.name);
    return out;
}

uint64_t FunctionRegistry::generation() { return table().generation.load(std::memory_order_acquire); }

bool IsFunction(std::string_view name) { return FunctionRegistry::find(name) != nullptr; }

Value callFunction(std::string_view name, Args& args) {
    const FunctionFn* fn = FunctionRegistry::find(name);
    if (!fn) raiseError(EG_NOFUNC, "Nieznana funkcja"_cp + ": " + std::string(name), std::string(name));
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
