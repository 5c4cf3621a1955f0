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

Value readClassVar(const Slot& s) {
    std::lock_guard lk(ClassInfo::classVarLock());
    return *s.classVar;
}

void writeClassVar(const Slot& s, const Value& v, std::string_view name) {
    if (s.classVarDef->vis == Vis::ReadOnly)
        raiseError(EG_READONLY, "Zmienna tylko do odczytu"_cp, std::string(name));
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

Value tryNoMethod(const ClassInfo& cls, void* self, std::string_view msg, Args& args) {
    const Slot* nm = cls.lookup("NoMethod");
    if (!nm || !nm->method) return noSuchMessage(cls, msg, args);
    Args a;
    a.reserve(args.size() + 1);
    a.emplace_back(std::string(msg));
    a.insert(a.end(), args.begin(), args.end());
    Value r = nm->method->call(nm->methodPath.apply(self), a);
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

}  // namespace

Value send(const Value& receiver, std::string_view msg, Args& args) {
    const ObjectRef& obj = receiverObject(receiver, msg);
    const SelfView v = obj->kadView();
    const ClassInfo& cls = *v.cls;
    EntryScope entry(cls);
    FrameGuard frame(cls.name(), msg);
    const Slot* s = cls.lookup(msg);
    if (s) {
        if (v.self) {
            if (s->method) return s->method->call(s->methodPath.apply(v.self), args);
            if (s->assign && !args.empty()) return s->assign->call(s->assignPath.apply(v.self), args);
            if (s->access) return s->access->call(s->accessPath.apply(v.self), args);
        }
        if (s->classMethod) return s->classMethod->call(cls, args);
        if (v.self && s->member) return s->member->get(s->memberPath.apply(v.self));
        if (s->classVar) {
            if (args.empty()) return readClassVar(*s);
            writeClassVar(*s, args[0], msg);
            return args[0];
        }
        if (v.self && s->assign) return s->assign->call(s->assignPath.apply(v.self), args);
    }
    Value out;
    if (builtin(cls, obj, v.self == nullptr, msg, args, out)) return out;
    if (!v.self) return noSuchMessage(cls, msg, args);
    return tryNoMethod(cls, v.self, msg, args);
}

Value sendAs(const Value& receiver, std::string_view ancestor, std::string_view msg, Args& args) {
    const ObjectRef& obj = receiverObject(receiver, msg);
    const SelfView v = obj->kadView();
    EntryScope entry(*v.cls);
    const ClassInfo* as = v.self ? v.cls->ancestorNamed(ancestor) : nullptr;
    if (!as) return noSuchMessage(*v.cls, std::string(ancestor) + ":" + std::string(msg), args);
    void* self = v.cls->pathTo(*as)->apply(v.self);
    FrameGuard frame(as->name(), msg);
    if (const Slot* s = as->lookup(msg)) {
        if (s->method) return s->method->call(s->methodPath.apply(self), args);
        if (s->assign && !args.empty()) return s->assign->call(s->assignPath.apply(self), args);
        if (s->access) return s->access->call(s->accessPath.apply(self), args);
        if (s->member) return s->member->get(s->memberPath.apply(self));
    }
    return noSuchMessage(*as, msg, args);
}

Value get(const Value& receiver, std::string_view name) {
    const ObjectRef& obj = receiverObject(receiver, name);
    const SelfView v = obj->kadView();
    const ClassInfo& cls = *v.cls;
    EntryScope entry(cls);
    Args none;
    if (const Slot* s = cls.lookup(name)) {
        if (v.self) {
            if (s->member) return s->member->get(s->memberPath.apply(v.self));
            if (s->access) return s->access->call(s->accessPath.apply(v.self), none);
        }
        if (s->classVar) return readClassVar(*s);
        if (v.self && s->method) {
            FrameGuard frame(cls.name(), name);
            return s->method->call(s->methodPath.apply(v.self), none);
        }
        if (s->classMethod) return s->classMethod->call(cls, none);
        if (v.self && s->assign) return {};  // write-only: a read gives NIL
    }
    Value out;
    if (builtin(cls, obj, v.self == nullptr, name, none, out)) return out;
    if (v.self) {
        if (const Slot* g = cls.lookup("getNoIVar"); g && g->method) {
            Args a{Value(std::string(name))};
            return g->method->call(g->methodPath.apply(v.self), a);
        }
    }
    raiseError(EG_NOVARMETHOD, "Nieznana zmienna obiektu"_cp + ": " + cls.name() + ":" + std::string(name),
               std::string(name));
}

void set(const Value& receiver, std::string_view name, const Value& value) {
    const ObjectRef& obj = receiverObject(receiver, name);
    const SelfView v = obj->kadView();
    const ClassInfo& cls = *v.cls;
    EntryScope entry(cls);
    if (const Slot* s = cls.lookup(name)) {
        if (v.self && s->member) {
            if (s->member->vis == Vis::ReadOnly || !s->member->set)
                raiseError(EG_READONLY, "Zmienna tylko do odczytu"_cp + ": " + cls.name() + ":" + std::string(name),
                           std::string(name));
            s->member->set(s->memberPath.apply(v.self), value);
            return;
        }
        if (v.self && s->assign) {
            Args a{value};
            s->assign->call(s->assignPath.apply(v.self), a);
            return;
        }
        if (s->classVar) {
            writeClassVar(*s, value, name);
            return;
        }
        // A class method stands for its access and assign forms at once: the
        // assign form is the call with the value (DpiScale():nScale := 1.5).
        if (s->classMethod) {
            Args a{value};
            s->classMethod->call(cls, a);
            return;
        }
    }
    if (v.self) {
        if (const Slot* g = cls.lookup("setNoIVar"); g && g->method) {
            Args a{Value(std::string(name)), value};
            g->method->call(g->methodPath.apply(v.self), a);
            return;
        }
    }
    raiseError(EG_NOVARMETHOD, "Nieznana zmienna obiektu"_cp + ": " + cls.name() + ":" + std::string(name),
               std::string(name));
}

const ClassInfo* classOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return v.asObject()->kadView().cls;
}

bool IsMemberVar(const Value& obj, std::string_view name) {
    const ClassInfo* cls = classOf(obj);
    if (!cls) return false;
    const Slot* s = cls->lookup(name);
    return s && (s->member || s->classVar);
}

bool IsMethod(const Value& obj, std::string_view name) {
    const ClassInfo* cls = classOf(obj);
    if (!cls) return false;
    const Slot* s = cls->lookup(name);
    return s && (s->method || s->access || s->assign || s->classMethod);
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
