// The function registry. A name's entry, once made, stays for the life of the
// process and holds what the name means now in its slot, so a thread that
// found the entry once (and a FunctionRef) reads it with no lock and no
// lookup. A found function stays valid for the life of the process, even
// after it is removed or a stand-in ends.
#include "platform/runtime/Functions.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <shared_mutex>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using FnPtr = std::shared_ptr<const FunctionMeaning>;

// A name's registered function and the stand-ins stacked over it; the last
// stand-in, else the registered function, is what the name means, and what
// its slot gives once published.
struct Entry {
    std::string name;  // as first registered or stood in for
    FnPtr registered;
    std::string where;
    std::vector<std::pair<uint64_t, FnPtr>> standIns;
    FunctionSlot slot;

    const FnPtr& current() const { return standIns.empty() ? registered : standIns.back().second; }
    bool empty() const { return !registered && standIns.empty(); }
    // Under the registry's lock, after every change of the entry.
    void publish() { slot.fn.store(current().get(), std::memory_order_release); }
};

// Outside the table, so that a call by name reads it with one load and no
// check that the table was made.
constinit std::atomic<uint64_t> gGeneration{1};

struct Table {
    std::shared_mutex lock;
    NameMap<Entry> byName;
    uint64_t nextToken = 1;
    // Functions no longer reachable, kept alive for whoever is running one now.
    std::vector<FnPtr> retired;
};

Table& table() {
    static Table* t = new Table;
    return *t;
}

// Entries are never erased, and a node of the map never moves: a slot's
// address stays good for whoever holds it.
Entry& entryFor(Table& t, const std::string& name) {
    auto [it, made] = t.byName.try_emplace(name);
    if (made) it->second.name = name;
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
            e.registered = std::make_shared<const FunctionMeaning>(std::move(fn));
            e.where = Registrations::place(where);
            e.publish();
            gGeneration.fetch_add(1, std::memory_order_release);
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
    it->second.publish();
    gGeneration.fetch_add(1, std::memory_order_release);
}

uint64_t FunctionRegistry::push(std::string name, FunctionFn fn) {
    auto& t = table();
    std::unique_lock lk(t.lock);
    const uint64_t token = t.nextToken++;
    Entry& e = entryFor(t, name);
    e.standIns.emplace_back(token, std::make_shared<const FunctionMeaning>(std::move(fn)));
    e.publish();
    gGeneration.fetch_add(1, std::memory_order_release);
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
    it->second.publish();
    gGeneration.fetch_add(1, std::memory_order_release);
}

const FunctionSlot* FunctionRegistry::slot(std::string_view name) {
    auto& t = table();
    std::shared_lock lk(t.lock);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second.slot;
}

namespace {

// What a thread found for the names it asked for, in an open-addressed table
// (the hash kept beside each name): an entry's slot, good for ever, or that
// the name was unknown at a generation of the registry, good until it changes.
// Names that are not functions are kept too (IsFunction asks for them), within
// a bound.
class Seen {
public:
    Seen() { RecentCalls::here = &calls_; }
    ~Seen() { RecentCalls::here = nullptr; }
    Seen(const Seen&) = delete;
    Seen& operator=(const Seen&) = delete;

    const FunctionMeaning* find(std::string_view name) {
        RecentCall& r = calls_.of(name.data());
        if (isRecent(r, name)) return meaningOf(r);
        return findAndKeep(name, r);
    }

private:
    // What the slot gives now, kept with the function inside it that only
    // reads its arguments, for the inline check of the next call.
    static const FunctionMeaning* meaningOf(RecentCall& r) {
        const FunctionMeaning* now = r.slot->fn.load(std::memory_order_acquire);
        if (now != r.meaning) {
            r.meaning = now;
            r.span = now ? now->span : nullptr;
        }
        return now;
    }
    static bool isRecent(const RecentCall& r, std::string_view name) {
        return r.data == name.data() && r.size == name.size() &&
               (name.size() <= 8 ? r.word == RecentCall::wordOf(name) : sameBytes(r.text, name.data(), name.size()));
    }

    [[gnu::noinline]] const FunctionMeaning* findAndKeep(std::string_view name, RecentCall& r) {
        const FunctionSlot* slot = slotOf(name);
        if (!slot) return nullptr;
        if (name.size() <= sizeof r.text) {
            r.data = name.data();
            r.size = name.size();
            r.word = name.size() <= 8 ? RecentCall::wordOf(name) : 0;
            std::memcpy(r.text, name.data(), name.size());
            r.slot = slot;
            r.meaning = slot->fn.load(std::memory_order_acquire);
            r.span = r.meaning ? r.meaning->span : nullptr;
            return r.meaning;
        }
        return slot->fn.load(std::memory_order_acquire);
    }

    // The entry's slot, null while the name is unknown.
    const FunctionSlot* slotOf(std::string_view name) {
        const std::size_t hash = NameHash{}(name);
        std::size_t i = hash & (items_.size() - 1);
        for (; items_[i].used; i = (i + 1) & (items_.size() - 1)) {
            Item& item = items_[i];
            if (item.hash != hash || !namesEqual(item.name, name)) continue;
            if (item.slot) return item.slot;
            const uint64_t now = FunctionRegistry::generation();
            if (item.unknownAt == now) return nullptr;
            // The generation is read before the registry, so a change made
            // meanwhile moves it past what the answer is kept under.
            item.slot = FunctionRegistry::slot(name);
            item.unknownAt = now;
            return item.slot;
        }
        const uint64_t now = FunctionRegistry::generation();
        const FunctionSlot* slot = FunctionRegistry::slot(name);
        if (count_ + 1 > items_.size() / 2) i = grow(hash);
        items_[i] = Item{hash, std::string(name), slot, now, true};
        ++count_;
        return slot;
    }

    RecentCalls calls_;

    struct Item {
        std::size_t hash = 0;
        std::string name;
        const FunctionSlot* slot = nullptr;
        uint64_t unknownAt = 0;
        bool used = false;
    };
    static constexpr std::size_t kMaxNames = 4096;

    // Doubles the table (past the bound it starts afresh instead) and gives
    // the free place for the hash.
    std::size_t grow(std::size_t hash) {
        std::vector<Item> old = std::move(items_);
        const bool full = count_ >= kMaxNames;
        items_ = std::vector<Item>(full ? kFirstSize : old.size() * 2);
        count_ = 0;
        if (!full)
            for (Item& item : old)
                if (item.used) {
                    items_[freePlace(item.hash)] = std::move(item);
                    ++count_;
                }
        return freePlace(hash);
    }
    std::size_t freePlace(std::size_t hash) const {
        std::size_t i = hash & (items_.size() - 1);
        while (items_[i].used) i = (i + 1) & (items_.size() - 1);
        return i;
    }

    static constexpr std::size_t kFirstSize = 64;
    std::vector<Item> items_ = std::vector<Item>(kFirstSize);
    std::size_t count_ = 0;
};

// A thread's own T, reached through a pointer in the thread's static TLS
// block: a plain load, where a thread_local with a constructor in a shared
// library costs a call to find it and a check that it was made. Null again
// once the thread is ending and its T is gone: callers then go without.
template <class T>
class ThreadHeld {
public:
    static T* get() {
        if (Holder* held = tHeld) return &held->value;
        return make();
    }

private:
    [[gnu::noinline]] static T* make() {
        if (tGone) return nullptr;
        thread_local Holder made;
        tHeld = &made;
        return &made.value;
    }

    struct Holder {
        T value;
        ~Holder() {
            tHeld = nullptr;
            tGone = true;
        }
    };
    [[gnu::tls_model("initial-exec")]] static inline thread_local Holder* tHeld = nullptr;
    [[gnu::tls_model("initial-exec")]] static inline thread_local bool tGone = false;
};

Seen* seenHere() { return ThreadHeld<Seen>::get(); }

}  // namespace

ArgsLease::Spare* ArgsLease::spare() { return ThreadHeld<ArgsLease::Spare>::get(); }

namespace {

// A thread at its end, after what it kept is gone: the registry itself.
[[gnu::noinline]] const FunctionMeaning* findInRegistry(std::string_view name) {
    const FunctionSlot* s = FunctionRegistry::slot(name);
    return s ? s->fn.load(std::memory_order_acquire) : nullptr;
}

inline const FunctionMeaning* findHere(std::string_view name) {
    if (Seen* seen = seenHere()) return seen->find(name);
    return findInRegistry(name);
}

}  // namespace

const FunctionMeaning* FunctionRegistry::find(std::string_view name) { return findHere(name); }

std::vector<std::string> FunctionRegistry::names() {
    auto& t = table();
    std::shared_lock lk(t.lock);
    std::vector<std::string> out;
    for (auto& [k, e] : t.byName)
        if (!e.empty() && !ClassInfo::find(e.name)) out.push_back(e.name);
    return out;
}

// Kept with the function table, which holds the places.
std::string Registrations::placeOf(std::string_view name) {
    auto& t = table();
    std::shared_lock lk(t.lock);
    auto it = t.byName.find(name);
    return it == t.byName.end() || !it->second.registered ? std::string() : it->second.where;
}

uint64_t FunctionRegistry::generation() { return gGeneration.load(std::memory_order_acquire); }

bool IsFunction(std::string_view name) { return findHere(name) != nullptr; }

[[gnu::noinline]] void raiseUnknownFunction(std::string_view name) {
    raiseError(EG_NOFUNC, "Nieznana funkcja"_cp + ": " + std::string(name), std::string(name));
}

Value callFunction(std::string_view name, Args& args) {
    const FunctionMeaning* fn = findHere(name);
    if (!fn) raiseUnknownFunction(name);
    return (*fn)(args);
}

constinit thread_local RecentCalls* RecentCalls::here = nullptr;

Value callFunctionFound(std::string_view name) {
    const FunctionMeaning* fn = findHere(name);
    if (!fn) raiseUnknownFunction(name);
    if (fn->span) return fn->span(ValueSpan());
    Args args;
    return (*fn)(args);
}

// The generation is read before the registry, so a name registered meanwhile
// moves it past the one the unknown name is kept under.
const FunctionMeaning* FunctionRef::bind() const {
    const uint64_t now = FunctionRegistry::generation();
    if (unknownAt_.load(std::memory_order_acquire) == now) return nullptr;
    if (const FunctionSlot* s = FunctionRegistry::slot(name_)) {
        slot_.store(s, std::memory_order_release);
        return s->fn.load(std::memory_order_acquire);
    }
    unknownAt_.store(now, std::memory_order_release);
    return nullptr;
}

void FunctionRef::unknown() const { raiseUnknownFunction(name_); }

std::vector<std::string> symbols() {
    std::vector<std::string> out = FunctionRegistry::names();
    for (auto& n : ClassInfo::registeredNames()) out.push_back(n);
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return lowerName(a) < lowerName(b);
    });
    return out;
}

}  // namespace kad
