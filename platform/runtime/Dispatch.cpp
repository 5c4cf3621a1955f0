// Sending messages by name. The receiver's view gives its most-derived class and
// a pointer typed for it; each entry's cast path turns that pointer into one typed
// for the class that declared the entry, so no dynamic_cast is needed per send.
#include "platform/runtime/Dispatch.h"

#include <mutex>

#include "platform/runtime/Array.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

ClassInfo& Object::staticClass() {
    static ClassInfo* info = new ClassInfo("Object", nullptr);
    return *info;
}

const std::string& Object::className() { return kadView().cls->name(); }

namespace {

Value noSuchMessage(const ClassInfo& cls, std::string_view msg, Args& args) {
    Error e("Nieznany komunikat"_cp, EG_NOMETHOD, std::string(msg));
    e.subSystem = "BASE";
    e.args = Value(makeArray(args));
    e.description += ": " + cls.name() + ":" + std::string(msg);
    e.refresh();
    raise(std::move(e));
}

// Whether the sender may reach a non-exported entry `owner` declares under
// `name` in an object of class `receiver`. Hidden: only the owner's own methods.
// Protected: the owner and its subclasses, and also a base whose own code sends
// a hook it declares (or inherits visibly) to a subclass that overrides it.
// Read-only: readable by anyone, assignable by the owner and its subclasses.
bool reachable(Vis vis, bool write, const ClassInfo& owner, const ClassInfo& receiver, std::string_view name) {
    const ClassInfo* sender = currentSender();
    switch (vis) {
        case Vis::Exported: return true;
        case Vis::ReadOnly: return !write || (sender && sender->isDerivedFrom(owner));
        case Vis::Hidden: return sender == &owner;
        case Vis::Protected: {
            if (!sender) return false;
            if (sender->isDerivedFrom(owner)) return true;
            if (!receiver.isDerivedFrom(*sender)) return false;
            const Slot* own = sender->lookup(name);
            if (!own) return false;
            if (own->owner == sender) return true;
            // Inherited: visible to the sender unless every role of it is hidden.
            const auto open = [](auto* def) { return def && def->vis != Vis::Hidden; };
            return open(own->member) || open(own->method) || open(own->access) || open(own->assign) ||
                   open(own->classMethod) || open(own->classVarDef);
        }
    }
    return false;
}

// The cheap test first: almost every entry is exported.
inline bool may(Vis vis, bool write, const Slot& s, const ClassInfo& receiver, std::string_view name) {
    return vis == Vis::Exported || (vis == Vis::ReadOnly && !write) || reachable(vis, write, *s.owner, receiver, name);
}
template <class D>
bool mayUse(const D* def, const Slot& s, const ClassInfo& receiver, std::string_view name, bool write = false) {
    return def && may(def->vis, write, s, receiver, name);
}

[[noreturn]] void readOnly(const ClassInfo& cls, std::string_view name) {
    raiseError(EG_READONLY, "Zmienna tylko do odczytu"_cp + ": " + cls.name() + ":" + std::string(name),
               std::string(name));
}

[[noreturn]] void noSuchVariable(const ClassInfo& cls, std::string_view name) {
    raiseError(EG_NOVARMETHOD, "Nieznana zmienna obiektu"_cp + ": " + cls.name() + ":" + std::string(name),
               std::string(name));
}

Value readClassVar(const Slot& s) {
    std::lock_guard lk(ClassInfo::classVarLock());
    return *s.classVar;
}

void writeClassVar(const Slot& s, const Value& v) {
    std::lock_guard lk(ClassInfo::classVarLock());
    *s.classVar = v;
    if (s.classVarDef->onAssign) s.classVarDef->onAssign(v);
}

// Messages every object and class answers without declaring them.
bool builtin(const ClassInfo& cls, const ObjectRef& receiver, bool isClass, std::string_view msg, Args& args,
             Value& out) {
    if (namesEqual(msg, "className")) { out = Value(cls.name()); return true; }
    if (namesEqual(msg, "classDescribe")) { out = cls.describe(static_cast<int>(arg(args, 0).toNumber(1))); return true; }
    if (namesEqual(msg, "isDerivedFrom")) { out = Value(isDerivedFrom(Value(receiver), arg(args, 0))); return true; }
    if (namesEqual(msg, "classObject")) { out = Value(cls.classObject()); return true; }
    if (isClass && namesEqual(msg, "new")) { out = Value(cls.create(args)); return true; }
    return false;
}

// The runtime's own calls of a class's fallbacks run as the class that declares them.
Value callFallback(const Slot& s, void* self, Args& a) {
    SenderScope as(s.owner);
    return s.method->call(s.methodPath.apply(self), a);
}

Value tryNoMethod(const ClassInfo& cls, void* self, std::string_view msg, Args& args) {
    const Slot* nm = cls.lookup("NoMethod");
    if (!nm || !nm->method) return noSuchMessage(cls, msg, args);
    Args a;
    a.reserve(args.size() + 1);
    a.emplace_back(std::string(msg));
    a.insert(a.end(), args.begin(), args.end());
    Value r = callFallback(*nm, self, a);
    for (std::size_t i = 0; i < args.size(); ++i) args[i] = a[i + 1];  // by-reference arguments
    return r;
}

const ObjectRef& receiverObject(const Value& receiver, std::string_view msg) {
    if (!receiver.isObject()) {
        Error e("Nieznany komunikat"_cp, EG_NOMETHOD, std::string(msg));
        e.description += ": " + std::string(msg);
        e.refresh();
        raise(std::move(e));
    }
    return receiver.asObject();
}

// The role of a slot that answers a send from the current sender; chosen before
// the send's frame starts, since that frame changes the sender.
enum class Role : uint8_t { None, Method, AssignWithArgs, Access, ClassMethod, Member, ClassVar, Assign };

Role sendRole(const Slot& s, const ClassInfo& cls, bool isObject, std::string_view msg, const Args& args) {
    if (isObject) {
        if (mayUse(s.method, s, cls, msg)) return Role::Method;
        if (!args.empty() && mayUse(s.assign, s, cls, msg, true)) return Role::AssignWithArgs;
        if (mayUse(s.access, s, cls, msg)) return Role::Access;
    }
    if (mayUse(s.classMethod, s, cls, msg)) return Role::ClassMethod;
    if (isObject && mayUse(s.member, s, cls, msg)) return Role::Member;
    if (s.classVar && mayUse(s.classVarDef, s, cls, msg)) {
        if (!args.empty() && !may(s.classVarDef->vis, true, s, cls, msg)) readOnly(cls, msg);
        return Role::ClassVar;
    }
    if (isObject && mayUse(s.assign, s, cls, msg, true)) return Role::Assign;
    return Role::None;
}

Value runRole(Role role, const Slot& s, const ClassInfo& cls, void* self, Args& args) {
    switch (role) {
        case Role::Method: return s.method->call(s.methodPath.apply(self), args);
        case Role::AssignWithArgs:
        case Role::Assign: return s.assign->call(s.assignPath.apply(self), args);
        case Role::Access: return s.access->call(s.accessPath.apply(self), args);
        case Role::ClassMethod: return s.classMethod->call(cls, args);
        case Role::Member: return s.member->get(s.memberPath.apply(self));
        case Role::ClassVar:
            if (args.empty()) return readClassVar(s);
            writeClassVar(s, args[0]);
            return args[0];
        case Role::None: break;
    }
    return {};
}

}  // namespace

Value send(const Value& receiver, std::string_view msg, Args& args) {
    const ObjectRef& obj = receiverObject(receiver, msg);
    const SelfView v = obj->kadView();
    const ClassInfo& cls = *v.cls;
    EntryScope entry(cls);
    const Slot* top = cls.lookup(msg);
    // Almost every send is an exported method: it needs no sender and no choice.
    if (top && v.self && top->method && top->method->vis == Vis::Exported) {
        FrameGuard frame(top->owner, cls.name(), msg);
        return top->method->call(top->methodPath.apply(v.self), args);
    }
    // The most-derived declaration the sender may reach answers, whatever its kind.
    for (const Slot* s = top; s; s = s->shadowed) {
        if (const Role role = sendRole(*s, cls, v.self != nullptr, msg, args); role != Role::None) {
            FrameGuard frame(s->owner, cls.name(), msg);
            return runRole(role, *s, cls, v.self, args);
        }
    }
    FrameGuard frame(cls.name(), msg);
    Value out;
    if (builtin(cls, obj, v.self == nullptr, msg, args, out)) return out;
    if (!v.self) return noSuchMessage(cls, msg, args);
    return tryNoMethod(cls, v.self, msg, args);
}

Value sendFrom(const ClassInfo& sender, const Value& receiver, std::string_view msg, Args& args) {
    SenderScope as(sender);
    return send(receiver, msg, args);
}

Value sendAs(const Value& receiver, std::string_view ancestor, std::string_view msg, Args& args) {
    const ObjectRef& obj = receiverObject(receiver, msg);
    const SelfView v = obj->kadView();
    EntryScope entry(*v.cls);
    const ClassInfo* as = v.self ? v.cls->ancestorNamed(ancestor) : nullptr;
    if (!as) return noSuchMessage(*v.cls, std::string(ancestor) + ":" + std::string(msg), args);
    void* self = v.cls->pathTo(*as)->apply(v.self);
    for (const Slot* s = as->lookup(msg); s; s = s->shadowed) {
        Role role = Role::None;
        if (mayUse(s->method, *s, *v.cls, msg)) role = Role::Method;
        else if (!args.empty() && mayUse(s->assign, *s, *v.cls, msg, true)) role = Role::Assign;
        else if (mayUse(s->access, *s, *v.cls, msg)) role = Role::Access;
        else if (mayUse(s->member, *s, *v.cls, msg)) role = Role::Member;
        if (role != Role::None) {
            FrameGuard frame(s->owner, as->name(), msg);
            return runRole(role, *s, *as, self, args);
        }
    }
    return noSuchMessage(*as, msg, args);
}

Value get(const Value& receiver, std::string_view name) {
    const ObjectRef& obj = receiverObject(receiver, name);
    const SelfView v = obj->kadView();
    const ClassInfo& cls = *v.cls;
    EntryScope entry(cls);
    Args none;
    const Slot* top = cls.lookup(name);
    // A read is the most-derived data declaration's (member, access, class
    // variable; a write-only assign gives NIL); a plain method answers it only
    // where no class declares data under the name.
    for (const Slot* s = top; s; s = s->shadowed) {
        if (v.self) {
            if (mayUse(s->member, *s, cls, name)) return s->member->get(s->memberPath.apply(v.self));
            if (mayUse(s->access, *s, cls, name)) {
                SenderScope as(s->owner);
                return s->access->call(s->accessPath.apply(v.self), none);
            }
        }
        if (s->classVar && mayUse(s->classVarDef, *s, cls, name)) return readClassVar(*s);
        if (v.self && mayUse(s->assign, *s, cls, name)) break;
    }
    for (const Slot* s = top; s; s = s->shadowed) {
        if (v.self && mayUse(s->method, *s, cls, name)) {
            FrameGuard frame(s->owner, cls.name(), name);
            return s->method->call(s->methodPath.apply(v.self), none);
        }
        if (mayUse(s->classMethod, *s, cls, name)) {
            SenderScope as(s->owner);
            return s->classMethod->call(cls, none);
        }
    }
    for (const Slot* s = top; s; s = s->shadowed)
        if (v.self && mayUse(s->assign, *s, cls, name)) return {};  // write-only: a read gives NIL
    Value out;
    if (builtin(cls, obj, v.self == nullptr, name, none, out)) return out;
    if (v.self) {
        if (const Slot* g = cls.lookup("getNoIVar"); g && g->method) {
            Args a{Value(std::string(name))};
            return callFallback(*g, v.self, a);
        }
    }
    noSuchVariable(cls, name);
}

void set(const Value& receiver, std::string_view name, const Value& value) {
    const ObjectRef& obj = receiverObject(receiver, name);
    const SelfView v = obj->kadView();
    const ClassInfo& cls = *v.cls;
    EntryScope entry(cls);
    // The most-derived data declaration takes the value; a plain method of the
    // name takes none (the callback convention: the member below it does).
    for (const Slot* s = cls.lookup(name); s; s = s->shadowed) {
        if (v.self && mayUse(s->member, *s, cls, name)) {
            if (!s->member->set || !may(s->member->vis, true, *s, cls, name)) readOnly(cls, name);
            s->member->set(s->memberPath.apply(v.self), value);
            return;
        }
        if (v.self && mayUse(s->assign, *s, cls, name)) {
            if (!may(s->assign->vis, true, *s, cls, name)) readOnly(cls, name);
            SenderScope as(s->owner);
            Args a{value};
            s->assign->call(s->assignPath.apply(v.self), a);
            return;
        }
        if (s->classVar && mayUse(s->classVarDef, *s, cls, name)) {
            if (!may(s->classVarDef->vis, true, *s, cls, name)) readOnly(cls, name);
            writeClassVar(*s, value);
            return;
        }
        // A class method stands for its access and assign forms at once: the
        // assign form is the call with the value (DpiScale():nScale := 1.5).
        if (mayUse(s->classMethod, *s, cls, name)) {
            SenderScope as(s->owner);
            Args a{value};
            s->classMethod->call(cls, a);
            return;
        }
        // Read-only by an access without an assign: an inherited member is no way round it.
        if (v.self && mayUse(s->access, *s, cls, name)) readOnly(cls, name);
    }
    if (v.self) {
        if (const Slot* g = cls.lookup("setNoIVar"); g && g->method) {
            Args a{Value(std::string(name)), value};
            callFallback(*g, v.self, a);
            return;
        }
    }
    noSuchVariable(cls, name);
}

const ClassInfo* classOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return v.asObject()->kadView().cls;
}

bool IsMemberVar(const Value& obj, std::string_view name) {
    const ClassInfo* cls = classOf(obj);
    if (!cls) return false;
    for (const Slot* s = cls->lookup(name); s; s = s->shadowed)
        if (mayUse(s->member, *s, *cls, name) || (s->classVar && mayUse(s->classVarDef, *s, *cls, name))) return true;
    return false;
}

bool IsMethod(const Value& obj, std::string_view name) {
    const ClassInfo* cls = classOf(obj);
    if (!cls) return false;
    for (const Slot* s = cls->lookup(name); s; s = s->shadowed)
        if (mayUse(s->method, *s, *cls, name) || mayUse(s->access, *s, *cls, name) ||
            mayUse(s->assign, *s, *cls, name) || mayUse(s->classMethod, *s, *cls, name))
            return true;
    return false;
}

bool isDerivedFrom(const Value& obj, const Value& classOrName) {
    const ClassInfo* cls = classOf(obj);
    if (!cls) return false;
    if (classOrName.isText()) return cls->isDerivedFrom(classOrName.asText());
    if (const ClassInfo* other = classOf(classOrName)) return cls->isDerivedFrom(*other);
    return false;
}

Value classDescribe(const Value& objOrClass, int what) {
    const ClassInfo* cls = classOf(objOrClass);
    if (!cls) return {};
    return cls->describe(what);
}

Value ClassObject(std::string_view name) {
    const ClassInfo* cls = ClassInfo::find(name);
    if (!cls) return {};
    return Value(cls->classObject());
}

}  // namespace kad
