// Class registry and the flattening of a class with its ancestors into one
// case-insensitive lookup table. Tables are built once, on first use, after all
// static registrations have run; reads afterwards take no lock.
#include "platform/runtime/ClassInfo.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include "platform/runtime/Array.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/Literal.h"

namespace kad {

std::string lowerName(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = asciiLower(c);
    return r;
}

namespace {

// A name's registered class and the stand-ins stacked over it; the last
// stand-in, else the registered class, is what the name means.
struct Entry {
    const ClassInfo* registered = nullptr;
    std::string where;
    std::vector<std::pair<uint64_t, const ClassInfo*>> standIns;

    const ClassInfo* current() const { return standIns.empty() ? registered : standIns.back().second; }
};

struct Registry {
    std::shared_mutex lock;
    NameMap<Entry> byName;
    uint64_t nextToken = 1;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

CastPath CastPath::prefixed(Upcast first) const {
    if (n_ + 1 > static_cast<int>(steps_.size())) throw std::logic_error("class hierarchy too deep");
    CastPath p;
    p.steps_[0] = first;
    for (uint8_t i = 0; i < n_; ++i) p.steps_[i + 1] = steps_[i];
    p.n_ = static_cast<uint8_t>(n_ + 1);
    return p;
}

ClassInfo::ClassInfo(std::string name, std::function<ObjectRef()> factory)
    : name_(std::move(name)), factory_(std::move(factory)) {}

const ClassInfo* ClassInfo::find(std::string_view name) {
    auto& r = registry();
    std::shared_lock lk(r.lock);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.current();
}

std::vector<std::string> ClassInfo::registeredNames() {
    auto& r = registry();
    std::shared_lock lk(r.lock);
    std::vector<std::string> names;
    names.reserve(r.byName.size());
    for (auto& [n, e] : r.byName) names.push_back(e.current()->name());
    return names;
}

void ClassInfo::publish(std::source_location where) {
    std::string first;
    {
        auto& r = registry();
        std::unique_lock lk(r.lock);
        Entry& e = r.byName[name_];
        if (e.registered) {
            first = e.where;
        } else {
            e.registered = this;
            e.where = Registrations::place(where);
        }
    }
    if (!first.empty()) return Registrations::conflict("Klasa", name_, first, Registrations::place(where));
    FunctionRegistry::add(name_, [this](Args&) -> Value { return Value(classObject()); }, where);
}

uint64_t ClassInfo::push(const ClassInfo& cls) {
    auto& r = registry();
    std::unique_lock lk(r.lock);
    const uint64_t token = r.nextToken++;
    r.byName[cls.name()].standIns.emplace_back(token, &cls);
    return token;
}

void ClassInfo::pop(std::string_view name, uint64_t token) {
    auto& r = registry();
    std::unique_lock lk(r.lock);
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return;
    auto& standIns = it->second.standIns;
    std::erase_if(standIns, [token](const auto& s) { return s.first == token; });
    if (!it->second.registered && standIns.empty()) r.byName.erase(it);
}

void ClassInfo::addParent(const ClassInfo& parent, Upcast up) {
    parents_.push_back(&parent);
    parentCasts_.push_back(up);
}

void ClassInfo::freeze() const {
    if (frozenFlag_.load(std::memory_order_acquire)) return;
    std::call_once(frozen_, [this] {
        build();
        index();
        frozenFlag_.store(true, std::memory_order_release);
    });
}

void ClassInfo::build() const {
    // Own declarations: every one, whatever its visibility, with this class as the
    // name's owner. A name this class declares takes nothing from its ancestors.
    for (const auto& m : members_) {
        Slot& s = table_[m.name];
        s.owner = this;
        if (!s.member) s.member = &m;
    }
    for (const auto& m : methods_) {
        Slot& s = table_[m.name];
        s.owner = this;
        const MethodDef** role = m.kind == MethodKind::Plain    ? &s.method
                                 : m.kind == MethodKind::Access ? &s.access
                                                                : &s.assign;
        if (!*role) *role = &m;
    }
    for (const auto& m : classMethods_) {
        Slot& s = table_[m.name];
        s.owner = this;
        if (!s.classMethod) s.classMethod = &m;
    }
    // A class initialiser answers the class message initClass, unless the class
    // declares that message itself: the body runs again and the class object is
    // the answer. A subclass without a body inherits the message and runs the
    // body of its nearest ancestor that has one.
    if (initClass_) {
        static const ClassMethodDef kInitClass{"initClass", Vis::Exported, [](const ClassInfo& c, Args&) {
                                                   std::vector<const ClassInfo*> todo{&c};
                                                   for (std::size_t i = 0; i < todo.size(); ++i) {
                                                       if (todo[i]->initClass_) {
                                                           todo[i]->initClass_(*todo[i]);
                                                           break;
                                                       }
                                                       for (const ClassInfo* p : todo[i]->parents_) todo.push_back(p);
                                                   }
                                                   return Value(c.classObject());
                                               }};
        Slot& s = table_[kInitClass.name];
        s.owner = this;
        if (!s.classMethod) s.classMethod = &kInitClass;
    }
    for (const auto& v : classVars_) {
        ownClassVars_.push_back(v.initial);
        classVarIndex_[v.name] = {&v, &ownClassVars_.back()};
        Slot& s = table_[v.name];
        s.owner = this;
        if (!s.classVar) {
            s.classVarDef = &v;
            s.classVar = &ownClassVars_.back();
        }
    }
    ancestors_.emplace_back(this, CastPath{});

    for (std::size_t i = 0; i < parents_.size(); ++i) {
        const ClassInfo& p = *parents_[i];
        const Upcast up = parentCasts_[i];
        p.freeze();
        for (const auto& [name, entry] : p.classVarIndex_) {
            if (classVarIndex_.count(name)) continue;
            Value* slot = entry.second;
            if (entry.first->scope == ClassVarScope::Own) {
                ownClassVars_.push_back(entry.first->initial);
                slot = &ownClassVars_.back();
            }
            classVarIndex_[name] = {entry.first, slot};
        }
        for (const auto& [name, ps] : p.table_) {
            Slot& s = table_[name];
            if (s.owner == this) {
                if (!s.shadowed) s.shadowed = keepShadowed(&ps, up, name);
                continue;
            }
            // The first parent to bring a name keeps it, unless a later parent
            // brings a declaration from a class below the one it came from.
            if (s.owner && !(ps.owner != s.owner && ps.owner->isDerivedFrom(*s.owner))) continue;
            s = inherit(ps, up, name);
        }
        for (const auto& [anc, path] : p.ancestors_) {
            const bool known = std::any_of(ancestors_.begin(), ancestors_.end(),
                                           [anc = anc](const auto& a) { return a.first == anc; });
            if (!known) ancestors_.emplace_back(anc, path.prefixed(up));
        }
    }
}

Slot ClassInfo::inherit(const Slot& ps, Upcast up, std::string_view name) const {
    Slot s = ps;
    s.memberPath = ps.memberPath.prefixed(up);
    s.methodPath = ps.methodPath.prefixed(up);
    s.accessPath = ps.accessPath.prefixed(up);
    s.assignPath = ps.assignPath.prefixed(up);
    if (ps.classVarDef) {
        // An own-scope variable has a slot of this class's own.
        auto cv = classVarIndex_.find(name);
        if (cv != classVarIndex_.end() && cv->second.first == ps.classVarDef) s.classVar = cv->second.second;
    }
    s.shadowed = keepShadowed(ps.shadowed, up, name);
    return s;
}

const Slot* ClassInfo::keepShadowed(const Slot* ps, Upcast up, std::string_view name) const {
    if (!ps) return nullptr;
    shadows_.push_back(inherit(*ps, up, name));
    return &shadows_.back();
}

namespace {

constexpr uint32_t kEmpty = 0xFFFFFFFFu;

}  // namespace

void ClassInfo::index() const {
    flat_.reserve(table_.size());
    for (auto& [name, slot] : table_) flat_.push_back({NameHash{}(name), name, slot});
    std::size_t size = 8;
    while (size < flat_.size() * 2) size *= 2;
    index_.assign(size, kEmpty);
    const std::size_t mask = size - 1;
    for (uint32_t i = 0; i < flat_.size(); ++i) {
        std::size_t at = flat_[i].hash & mask;
        while (index_[at] != kEmpty) at = (at + 1) & mask;
        index_[at] = i;
    }
}

const Slot* ClassInfo::lookup(std::string_view name) const {
    freeze();
    const std::size_t h = NameHash{}(name);
    const std::size_t mask = index_.size() - 1;
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const uint32_t i = index_[at];
        if (i == kEmpty) return nullptr;
        const FlatEntry& e = flat_[i];
        if (e.hash == h && namesEqual(e.name, name)) return &e.slot;
    }
}

const ClassInfo* ClassInfo::ancestorNamed(std::string_view name) const {
    freeze();
    for (const auto& [a, p] : ancestors_)
        if (namesEqual(a->name(), name)) return a;
    return nullptr;
}

const CastPath* ClassInfo::pathTo(const ClassInfo& ancestor) const {
    freeze();
    for (const auto& [a, p] : ancestors_)
        if (a == &ancestor) return &p;
    return nullptr;
}

Value* ClassInfo::classVarSlot(std::string_view name) const {
    freeze();
    auto it = classVarIndex_.find(name);
    return it == classVarIndex_.end() ? nullptr : it->second.second;
}

std::recursive_mutex& ClassInfo::classVarLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

Value& ClassInfo::classVar(std::string_view name) const {
    Value* v = classVarSlot(name);
    if (!v) raiseError(EG_NOVARMETHOD, "Nieznana zmienna klasy"_cp, std::string(name));
    return *v;
}

ObjectRef ClassInfo::classObject() const {
    if (built_.load(std::memory_order_acquire)) return classObject_;
    std::lock_guard lk(initLock_);
    if (classObject_) return classObject_;  // also answers a re-entrant call from initClass
    for (const ClassInfo* p : parents_) p->classObject();
    freeze();
    classObject_ = std::make_shared<ClassObject>(*this);
    if (initClass_) initClass_(*this);
    built_.store(true, std::memory_order_release);
    return classObject_;
}

void ClassInfo::runInitClass() const {
    if (initClass_) initClass_(*this);
}

ObjectRef ClassInfo::create(Args& args) const {
    classObject();
    if (!factory_) raiseError(EG_CREATE, "Nie można utworzyć obiektu klasy "_cp + name_, "new");
    ObjectRef obj = factory_();
    SelfView v = obj->kadView();
    if (const Slot* s = v.cls->lookup("init"); s && s->method) {
        EntryScope entry(*v.cls);
        SenderScope as(s->owner);
        s->method->call(s->methodPath.apply(v.self), args);
    }
    return obj;
}

bool ClassInfo::isDerivedFrom(const ClassInfo& other) const {
    freeze();
    return std::any_of(ancestors_.begin(), ancestors_.end(), [&](const auto& a) { return a.first == &other; });
}

bool ClassInfo::isDerivedFrom(std::string_view name) const {
    freeze();
    return std::any_of(ancestors_.begin(), ancestors_.end(),
                       [&](const auto& a) { return namesEqual(a.first->name(), name); });
}

Value ClassInfo::describe(int what) const {
    freeze();
    if (what == 1) return Value(name_);
    auto list = makeArray();
    NameMap<bool> seen;
    auto add = [&](const std::string& n, int attr) {
        if (seen.emplace(n, true).second) list->add(Value(makeArray({Value(n), Value(attr)})));
    };
    for (const auto& [anc, path] : ancestors_) {
        if (what == 3) {
            for (const auto& m : anc->members_) add(m.name, static_cast<int>(m.vis));
            for (const auto& v : anc->classVars_)
                add(v.name, v.scope == ClassVarScope::Own ? kAttrOwnClassVar : kAttrSharedClassVar);
        } else if (what == 4) {
            for (const auto& m : anc->methods_) add(m.name, static_cast<int>(m.vis));
            for (const auto& m : anc->classMethods_) add(m.name, static_cast<int>(m.vis));
            if (anc->initClass_) add("initClass", static_cast<int>(Vis::Exported));
        }
    }
    return Value(list);
}

}  // namespace kad
