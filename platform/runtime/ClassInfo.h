// By-name description of a class: its name as declared, its parents in order, its
// members, methods, access/assign methods, class variables and class methods, and
// the flattened, case-insensitive lookup table the dispatcher reads. Each class
// declares itself once, at the end of its .cpp, with KAD_REGISTER
// (platform/runtime/ClassBuilder.h, which only registering files include).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/Object.h"

namespace kad {

// Visibility as the runtime's class description reports it.
enum class Vis : uint8_t { Hidden = 1, Protected = 2, Exported = 3, ReadOnly = 4 };
// A class variable either belongs to each class separately or is one slot that
// every subclass shares.
enum class ClassVarScope : uint8_t { Own, Shared };
// Attribute values of class variables in classDescribe(3).
constexpr int kAttrOwnClassVar = 16;
constexpr int kAttrSharedClassVar = 32;

enum class MethodKind : uint8_t { Plain, Access, Assign };

using Upcast = void* (*)(void*);
using MethodFn = std::function<Value(void* self, Args& args)>;
using ClassMethodFn = std::function<Value(const ClassInfo& receiver, Args& args)>;

struct MemberDef {
    std::string name;
    Vis vis;
    std::function<Value(void*)> get;
    std::function<void(void*, const Value&)> set;  // empty for computed members
};

struct MethodDef {
    std::string name;
    MethodKind kind;
    Vis vis;
    MethodFn call;
};

struct ClassMethodDef {
    std::string name;
    Vis vis;
    ClassMethodFn call;
};

struct ClassVarDef {
    std::string name;
    ClassVarScope scope;
    Vis vis;
    Value initial;
    // Runs, under the class-variable lock, after every assignment by name; lets a
    // class mirror a variable into a typed or atomic copy for its hot paths.
    std::function<void(const Value&)> onAssign;
};

// The steps that turn a pointer to the receiver's class into a pointer to the
// class that declared an entry.
class CastPath {
public:
    void* apply(void* p) const {
        for (uint8_t i = 0; i < n_; ++i) p = steps_[i](p);
        return p;
    }
    CastPath prefixed(Upcast first) const;

private:
    std::array<Upcast, 15> steps_{};
    uint8_t n_ = 0;
};

// What one name means for a class, after inheritance: the roles the most-derived
// class that declares the name (`owner`) declares under it. What an ancestor
// declares under the same name stays reachable through `shadowed` (nearest
// first): for a sender the owner's entries are hidden from, and for a read or
// an assignment when the owner declares only a plain method (the callback
// convention: a member `keyboard` holds a block, a subclass overrides the
// method `keyboard`). Every entry is kept whatever its visibility; the
// dispatcher checks it against the sender.
struct Slot {
    const ClassInfo* owner = nullptr;
    const Slot* shadowed = nullptr;
    const MemberDef* member = nullptr;
    CastPath memberPath;
    const MethodDef* method = nullptr;
    CastPath methodPath;
    const MethodDef* access = nullptr;
    CastPath accessPath;
    const MethodDef* assign = nullptr;
    CastPath assignPath;
    const ClassMethodDef* classMethod = nullptr;
    const ClassVarDef* classVarDef = nullptr;
    Value* classVar = nullptr;
};

// Held around every by-name entry (send, member read and assignment) into an
// object of a class that names one, or of its descendants: the GUI classes
// take their model's lock this way, so code reached by name needs no lock of
// its own.
struct EntryLock {
    void (*enter)();
    void (*leave)();
};

class ClassInfo {
public:
    ClassInfo(std::string name, std::function<ObjectRef()> factory);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<const ClassInfo*>& parents() const { return parents_; }

    // Registered classes by name (case-insensitive); null when there is none.
    static const ClassInfo* find(std::string_view name);
    static std::vector<std::string> registeredNames();

    // The class object; the first call builds the class (parents first, then its
    // initClass, once, under the class lock).
    ObjectRef classObject() const;
    // new(...): an instance with init(...) run when the class answers init.
    ObjectRef create(Args& args) const;
    ObjectRef create() const { Args none; return create(none); }
    // Runs this class's own initClass body again (a subclass may ask for it).
    void runInitClass() const;

    bool isDerivedFrom(const ClassInfo& other) const;
    bool isDerivedFrom(std::string_view name) const;
    bool serializable() const { return serializable_; }
    bool canCreate() const { return static_cast<bool>(factory_); }
    // The entry lock of the class or of its nearest ancestor that has one; null for none.
    const EntryLock* entryLock() const {
        if (entryLock_) return entryLock_;
        for (const ClassInfo* p : parents_)
            if (const EntryLock* l = p->entryLock()) return l;
        return nullptr;
    }
    void setEntryLock(const EntryLock& lock) { entryLock_ = &lock; }

    // The slot of a class variable, own or inherited; null when the class has none.
    Value* classVarSlot(std::string_view name) const;
    Value& classVar(std::string_view name) const;
    // One lock for every class variable of every class: a shared variable reached
    // through a subclass is then guarded by the same lock as through its owner.
    // Recursive, because class code holding it may read another class's variable.
    static std::recursive_mutex& classVarLock();

    // Flattened lookup over the class and its ancestors, every visibility kept;
    // null for an unknown name. The dispatcher checks the sender.
    const Slot* lookup(std::string_view name) const;
    // The class itself or one of its ancestors of that name; null when none is.
    const ClassInfo* ancestorNamed(std::string_view name) const;
    // The path from this class to an ancestor (for calls qualified with a class).
    const CastPath* pathTo(const ClassInfo& ancestor) const;

    // Class description: 1 name, 3 members {name, attribute}, 4 methods {name, attribute}.
    Value describe(int what) const;

    // Registration (used by ClassBuilder).
    void addParent(const ClassInfo& parent, Upcast up);
    void addMember(MemberDef d) { members_.push_back(std::move(d)); }
    void addMethod(MethodDef d) { methods_.push_back(std::move(d)); }
    void addClassMethod(ClassMethodDef d) { classMethods_.push_back(std::move(d)); }
    void addClassVar(ClassVarDef d) { classVars_.push_back(std::move(d)); }
    void setInitClass(std::function<void(const ClassInfo&)> fn) { initClass_ = std::move(fn); }
    void setSerializable() { serializable_ = true; }
    // Makes the class findable and its class function callable. A name already
    // registered keeps its class; the second registration is a conflict (see
    // Registrations). ScopedClass stands a class in for a while instead.
    void publish(std::source_location where = std::source_location::current());

private:
    friend class ScopedClass;
    // A stand-in over whatever the name means now; the token ends it again.
    static uint64_t push(const ClassInfo& cls);
    static void pop(std::string_view name, uint64_t token);

    void freeze() const;
    void build() const;
    // A parent's slot seen from this class: paths prefixed with the step to it.
    Slot inherit(const Slot& ps, Upcast up, std::string_view name) const;
    const Slot* keepShadowed(const Slot* ps, Upcast up, std::string_view name) const;
    void index() const;

    std::string name_;
    std::function<ObjectRef()> factory_;
    std::vector<const ClassInfo*> parents_;
    std::vector<Upcast> parentCasts_;
    std::deque<MemberDef> members_;
    std::deque<MethodDef> methods_;
    std::deque<ClassMethodDef> classMethods_;
    std::deque<ClassVarDef> classVars_;
    std::function<void(const ClassInfo&)> initClass_;
    bool serializable_ = false;
    const EntryLock* entryLock_ = nullptr;

    mutable std::once_flag frozen_;
    mutable std::atomic<bool> frozenFlag_{false};
    mutable NameMap<Slot> table_;  // while building
    // The frozen table: open addressing over a power-of-two index, so a lookup is
    // one hash of the name and, almost always, one comparison.
    struct FlatEntry {
        std::size_t hash;
        std::string name;
        Slot slot;
    };
    mutable std::vector<FlatEntry> flat_;
    mutable std::vector<uint32_t> index_;
    mutable std::vector<std::pair<const ClassInfo*, CastPath>> ancestors_;
    mutable std::deque<Value> ownClassVars_;
    mutable std::deque<Slot> shadows_;  // the ancestors' slots a name's own slot shadows

    mutable NameMap<std::pair<const ClassVarDef*, Value*>> classVarIndex_;  // hidden ones too

    mutable std::atomic<bool> built_{false};
    mutable std::recursive_mutex initLock_;
    mutable ObjectRef classObject_;
};

// A class's entry lock held for one entry by name (none when the class has none).
class EntryScope {
public:
    explicit EntryScope(const ClassInfo& cls) : lock_(cls.entryLock()) {
        if (lock_) lock_->enter();
    }
    ~EntryScope() {
        if (lock_) lock_->leave();
    }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

private:
    const EntryLock* lock_;
};

}  // namespace kad
