// Visibility by the sender's class: who reaches a hidden, protected, exported or
// read-only method, member, access or assign method by name, and the rule that
// the most-derived declaration of a name answers whatever its kind.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"

namespace kad {

namespace {

// What a probe does by name to its target: "send", "get" or "set" of a name.
Value probe(Args& a) {
    const Value& target = arg(a, 0);
    const std::string op = arg(a, 1).asText();
    const std::string name = arg(a, 2).asText();
    if (op == "send") return send(target, name);
    if (op == "get") return get(target, name);
    set(target, name, arg(a, 3));
    return Value(true);
}

}  // namespace

// The declaring class: for each visibility a method m<V>, a member v<V> and an
// access/assign pair p<V>. Its probe sends with its own rights.
class VWlasciciel : public virtual Object {
    KAD_CLASS(VWlasciciel)
public:
    double vH = 1, vP = 2, vE = 3, vR = 4;
    double p[4] = {11, 12, 13, 14};
    int hookRuns = 0;

    Value callHook() { return send(Value(self()), "hook"); }

protected:
    virtual Value hook() {
        ++hookRuns;
        return Value("bazowy");
    }
};

namespace {

constexpr Vis kVis[] = {Vis::Hidden, Vis::Protected, Vis::Exported, Vis::ReadOnly};
const char* const kSuffix[] = {"Hidden", "Protected", "Exported", "ReadOnly"};
double VWlasciciel::* const kMembers[] = {&VWlasciciel::vH, &VWlasciciel::vP, &VWlasciciel::vE, &VWlasciciel::vR};

}  // namespace

KAD_REGISTER(VWlasciciel, "VWlasciciel") {
    for (int i = 0; i < 4; ++i) {
        const std::string s = kSuffix[i];
        c.method("m" + s, [s](VWlasciciel&, Args&) { return Value("m" + s); }, kVis[i]);
        c.member("v" + s, kMembers[i], kVis[i]);
        c.access("p" + s, [i](VWlasciciel& o, Args&) { return Value(o.p[i]); }, kVis[i]);
        c.assign("p" + s, [i](VWlasciciel& o, Args& a) { o.p[i] = arg(a, 0).asNumber(); }, kVis[i]);
    }
    c.method("probe", [](VWlasciciel&, Args& a) { return probe(a); })
        .method("callHook", &VWlasciciel::callHook)
        .method("hook", &VWlasciciel::hook, Vis::Protected)
        // A block made inside a method keeps the method's rights wherever it runs.
        .method("blockFor", [](VWlasciciel& o, Args& a) {
            const std::string name = arg(a, 0).asText();
            return Value(makeBlock([self = Value(o.self()), name](Args&) { return send(self, name); }));
        });
}

class VPodklasa : public VWlasciciel {
    KAD_CLASS(VPodklasa)
};
KAD_REGISTER(VPodklasa, "VPodklasa") {
    c.parents<VWlasciciel>().method("probe", [](VPodklasa&, Args& a) { return probe(a); });
}

class VObca : public virtual Object {
    KAD_CLASS(VObca)
};
KAD_REGISTER(VObca, "VObca") {
    c.method("probe", [](VObca&, Args& a) { return probe(a); });
}

// A host's subclass overriding the protected hook; the base's own code reaches it.
class VGospodarz : public VWlasciciel {
    KAD_CLASS(VGospodarz)
protected:
    Value hook() override {
        ++hookRuns;
        return Value("gospodarz");
    }
};
KAD_REGISTER(VGospodarz, "VGospodarz") {
    c.parents<VWlasciciel>().method("hook", &VGospodarz::hook, Vis::Protected);
}

// A subclass declaring an access/assign pair over the base's member of that name.
class VPara : public VWlasciciel {
    KAD_CLASS(VPara)
public:
    double shadow = 0;
    int reads = 0;
};
KAD_REGISTER(VPara, "VPara") {
    c.parents<VWlasciciel>()
        .access("vExported", [](VPara& o, Args&) { ++o.reads; return Value(o.shadow); })
        .assign("vExported", [](VPara& o, Args& a) { o.shadow = arg(a, 0).asNumber(); });
}

// A part's callback convention: a member holds the block, a method of the same
// name handles the event; a subclass overrides only the method.
class VCzesc : public virtual Object {
    KAD_CLASS(VCzesc)
public:
    Value keyboard;
    std::string handled;
};
KAD_REGISTER(VCzesc, "VCzesc") {
    c.member("keyboard", &VCzesc::keyboard)
        .method("keyboard", [](VCzesc& o, Args&) { o.handled = "czesc"; return Value(); })
        .method("opis", [](VCzesc&, Args&) { return Value("czesc"); });
}

class VPole : public VCzesc {
    KAD_CLASS(VPole)
};
KAD_REGISTER(VPole, "VPole") {
    c.parents<VCzesc>()
        .method("keyboard", [](VPole& o, Args&) { o.handled = "pole"; return Value(); })
        // Its own version, for its own code only: others still reach the base's.
        .method("opis", [](VPole&, Args&) { return Value("pole"); }, Vis::Hidden)
        .method("mojOpis", [](VPole& o, Args&) { return send(Value(o.self()), "opis"); });
}

namespace {

Value make(const char* cls) { return send(ClassObject(cls), "new"); }

TEST(Visibility, AMethodOverrideLeavesReadsAndAssignmentsToTheMemberAbove) {
    const Value o = make("VPole");
    auto* p = dynamic_cast<VPole*>(o.asObject().get());
    const Value block(makeBlock([](Args&) { return Value(); }));
    set(o, "keyboard", block);
    EXPECT_TRUE(p->keyboard.isBlock());
    EXPECT_TRUE(get(o, "keyboard").isBlock());
    EXPECT_TRUE(IsMemberVar(o, "keyboard"));
    send(o, "keyboard", 13);
    EXPECT_EQ(p->handled, "pole");
}

TEST(Visibility, AnEntryHiddenFromTheSenderLeavesTheInheritedOne) {
    const Value o = make("VPole");
    EXPECT_EQ(send(o, "opis").asText(), "czesc");
    EXPECT_EQ(send(o, "mojOpis").asText(), "pole");
}

enum class Sender { None, Same, Sub, Other };
enum class Op { Method, Read, Write, Access, Assign };

// The rules, one row per visibility: who may do what.
bool expected(Sender who, Vis vis, Op op) {
    const bool family = who == Sender::Same || who == Sender::Sub;
    const bool write = op == Op::Write || op == Op::Assign;
    switch (vis) {
        case Vis::Hidden: return who == Sender::Same;
        case Vis::Protected: return family;
        case Vis::Exported: return true;
        case Vis::ReadOnly: return !write || family;
    }
    return false;
}

TEST(Visibility, TableOfSenderVisibilityAndKindOfEntry) {
    const Value target = make("VWlasciciel");
    const Value senders[] = {Value(), target, make("VPodklasa"), make("VObca")};
    const Sender who[] = {Sender::None, Sender::Same, Sender::Sub, Sender::Other};
    const Op ops[] = {Op::Method, Op::Read, Op::Write, Op::Access, Op::Assign};
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 4; ++i) {
            for (Op op : ops) {
                const std::string s = kSuffix[i];
                std::string name, verb;
                Value value(100.0 + i);
                switch (op) {
                    case Op::Method: name = "m" + s; verb = "send"; break;
                    case Op::Read: name = "v" + s; verb = "get"; break;
                    case Op::Write: name = "v" + s; verb = "set"; break;
                    case Op::Access: name = "p" + s; verb = "get"; break;
                    case Op::Assign: name = "p" + s; verb = "set"; break;
                }
                Value answer;
                auto err = guarded([&] {
                    if (who[w] == Sender::None) {
                        Args a{target, Value(verb), Value(name), value};
                        answer = probe(a);
                    } else {
                        answer = send(senders[w], "probe", target, verb, name, value);
                    }
                });
                const bool ok = expected(who[w], kVis[i], op);
                SCOPED_TRACE("sender " + std::to_string(w) + " " + verb + " " + name);
                EXPECT_EQ(!err, ok) << (err ? err->description : std::string("reached"));
                if (ok && !err) {
                    auto* o = dynamic_cast<VWlasciciel*>(target.asObject().get());
                    const double got = op == Op::Method ? 0
                                       : op == Op::Read || op == Op::Write ? o->*kMembers[i]
                                                                           : o->p[i];
                    if (op == Op::Method) {
                        EXPECT_EQ(answer.asText(), name);
                    } else if (op == Op::Read || op == Op::Access) {
                        EXPECT_EQ(answer.asNumber(), got);
                    } else {
                        EXPECT_EQ(got, 100.0 + i);
                    }
                }
                if (err && !ok) {
                    // Today's messages: unknown message, unknown member, read-only.
                    const bool writes = op == Op::Write || op == Op::Assign;
                    const int code = op == Op::Method                             ? EG_NOMETHOD
                                     : writes && kVis[i] == Vis::ReadOnly ? EG_READONLY
                                                                          : EG_NOVARMETHOD;
                    EXPECT_EQ(err->genCode, code);
                }
            }
        }
    }
}

TEST(Visibility, ReflectionAnswersForTheSender) {
    const Value o = make("VWlasciciel");
    EXPECT_FALSE(IsMethod(o, "mHidden"));
    EXPECT_TRUE(IsMethod(o, "mExported"));
    EXPECT_FALSE(IsMemberVar(o, "vProtected"));
    EXPECT_TRUE(IsMemberVar(o, "vReadOnly"));
    SenderScope as(VPodklasa::staticClass());
    EXPECT_TRUE(IsMemberVar(o, "vProtected"));
    EXPECT_FALSE(IsMethod(o, "mHidden"));
}

TEST(Visibility, TheBasesOwnCodeReachesAHostsOverrideOfAProtectedHook) {
    const Value host = make("VGospodarz");
    EXPECT_EQ(send(host, "callHook").asText(), "gospodarz");
    EXPECT_EQ(dynamic_cast<VWlasciciel*>(host.asObject().get())->hookRuns, 1);
    // From outside, and from a class outside the line, the hook stays protected.
    EXPECT_TRUE(guarded([&] { send(host, "hook"); }));
    EXPECT_TRUE(guarded([&] { send(make("VObca"), "probe", host, "send", "hook"); }));
    // The class's C++ code reaches it by name with its own rights.
    EXPECT_EQ(sendFrom(VWlasciciel::staticClass(), host, "hook").asText(), "gospodarz");
}

TEST(Visibility, ABlockKeepsTheRightsOfTheMethodThatMadeIt) {
    const Value o = make("VWlasciciel");
    const Value block = send(o, "blockFor", "mHidden");
    EXPECT_EQ(Eval(block).asText(), "mHidden");
    // A block made outside any method has none.
    const Value outside(makeBlock([o](Args&) { return send(o, "mHidden"); }));
    EXPECT_TRUE(guarded([&] { Eval(outside); }));
    EXPECT_EQ(currentSender(), nullptr);
}

TEST(Visibility, SenderScopeRestoresTheSenderBeforeIt) {
    {
        SenderScope outer(VWlasciciel::staticClass());
        {
            SenderScope inner(nullptr);
            EXPECT_EQ(currentSender(), nullptr);
        }
        EXPECT_EQ(currentSender(), &VWlasciciel::staticClass());
        auto err = guarded([] { SenderScope s(VObca::staticClass()); raiseError(EG_USER, "x", "y"); });
        EXPECT_TRUE(err);
        EXPECT_EQ(currentSender(), &VWlasciciel::staticClass());
    }
    EXPECT_EQ(currentSender(), nullptr);
}

TEST(Visibility, TheMostDerivedDeclarationAnswersWhateverItsKind) {
    const Value o = make("VPara");
    auto* p = dynamic_cast<VPara*>(o.asObject().get());
    set(o, "vExported", Value(42));
    EXPECT_EQ(p->shadow, 42);
    EXPECT_EQ(p->vE, 3);  // the base's member is untouched
    EXPECT_EQ(get(o, "vexported").asNumber(), 42);
    EXPECT_EQ(send(o, "VEXPORTED").asNumber(), 42);
    EXPECT_EQ(p->reads, 2);
    send(o, "vExported", 7);
    EXPECT_EQ(p->shadow, 7);
    // Names the subclass does not declare still come from the base.
    EXPECT_EQ(get(o, "vReadOnly").asNumber(), 4);
}

}  // namespace
}  // namespace kad
