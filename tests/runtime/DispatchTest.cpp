// By-name dispatch as the system's classes rely on it: one name as member and
// method, separate slots per class, access/assign methods, visibility, fallbacks,
// multiple inheritance, class variables and class initialisation.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"

namespace kad {

// A button-like class: the member SkrotKlawiszowy holds a key code while the method
// skrotKlawiszowy of the same name does work.
class TPrzycisk : public virtual Object {
    KAD_CLASS(TPrzycisk)
public:
    Value SkrotKlawiszowy = Value(65649);
    int methodCalls = 0;
    // Counts its runs, so a test can tell a read of the member from a run of the method.
    Value skrotKlawiszowyMethod(Args&) {
        ++methodCalls;
        return Value("metoda");
    }
    std::string upDateCalled;
    void upDate() { upDateCalled = "tak"; }
    void delayDestroy() { ++methodCalls; }
    // C++ allows no field and function of one name in a class, so the field has its own name here
    // and gets the shared one at registration.
    bool delayDestroyFlag = true;
};

// Names are matched without regard to case, so the first two entries share one name and are told
// apart by kind: get takes the member, send the method. Vis::Hidden takes the delayDestroy member
// out of reach by name and leaves only the method.
KAD_REGISTER(TPrzycisk, "TPrzycisk") {
    c.member("SkrotKlawiszowy", &TPrzycisk::SkrotKlawiszowy)
        .method("skrotKlawiszowy", &TPrzycisk::skrotKlawiszowyMethod)
        .method("upDate", &TPrzycisk::upDate)
        .member("delayDestroy", &TPrzycisk::delayDestroyFlag, Vis::Hidden)
        .method("delayDestroy", &TPrzycisk::delayDestroy);
}

// Base and subclass each with their own bZmiana; the base's method sees its own.
class TPoleBazowe : public virtual Object {
    KAD_CLASS(TPoleBazowe)
public:
    Value bZmiana;
    int changes = 0;
    // The compiler binds bZmiana here to this class's field. A block stored in a subclass's field
    // of the same name is not what this method evaluates.
    virtual void focusOut() {
        ++changes;
        Eval(bZmiana);
    }
};
KAD_REGISTER(TPoleBazowe, "TPoleBazowe") {
    c.member("bZmiana", &TPoleBazowe::bZmiana).method("focusOut", &TPoleBazowe::focusOut);
}

class TPoleTekstowe : public TPoleBazowe {
    KAD_CLASS(TPoleTekstowe)
public:
    Value bZmiana;  // a separate slot of the same name
    std::string dana;
    std::string pobierz() const { return dana; }
    // Takes the whole argument list because it serves both an assignment with one value and a
    // message with two. The size is tested first, so a lone value is stored as it is; "x" with
    // false becomes "x!".
    void ustaw(Args& a) {
        dana = arg(a, 0).toText();
        if (a.size() > 1 && !arg(a, 1).toLogical(true)) dana += "!";
    }
    Value bitmapValue;
    void setBitmap(const Value& v) { bitmapValue = v; }
    int stan = 7;
    int hidden = 3;
};
// An access entry gives a name that can be read, an assign entry one that can be set. As bitmap
// has only the assign side, reading it gives nil although the object holds the value. The hidden
// field is published under another name, ukryty, which is the one lookups must refuse.
KAD_REGISTER(TPoleTekstowe, "TPoleTekstowe") {
    c.parents<TPoleBazowe>()
        .member("bZmiana", &TPoleTekstowe::bZmiana)
        .access("PobierzDana", &TPoleTekstowe::pobierz)
        .assign("UstawDana", &TPoleTekstowe::ustaw)
        .assign("bitmap", &TPoleTekstowe::setBitmap)
        .member("stan", &TPoleTekstowe::stan, Vis::ReadOnly)
        .member("ukryty", &TPoleTekstowe::hidden, Vis::Hidden);
}

// Two parents, as the browse stands on a static and a data reference.
class TStatic : public virtual Object {
    KAD_CLASS(TStatic)
public:
    std::string caption = "static";
};
KAD_REGISTER(TStatic, "TStatic") { c.member("caption", &TStatic::caption); }

// ItemMarked and itemMarked are two names to C++ but one to the dispatcher, so the field and the
// method meet under a single message name.
class TDataRef : public virtual Object {
    KAD_CLASS(TDataRef)
public:
    Value dataLink;
    Value ItemMarked;
    int markedCalls = 0;
    void itemMarked() { ++markedCalls; }
};
KAD_REGISTER(TDataRef, "TDataRef") {
    c.member("dataLink", &TDataRef::dataLink)
        .member("ItemMarked", &TDataRef::ItemMarked)
        .method("ItemMarked", &TDataRef::itemMarked);
}

// Both parents derive virtually from Object, so an instance holds one Object part and converts to
// it without ambiguity.
class TBrowse : public TStatic, public TDataRef {
    KAD_CLASS(TBrowse)
public:
    // One counter for the whole run of the program, raised by the initClass callback below; it is
    // atomic because several threads may trigger the initialisation.
    static inline std::atomic<int> initCount{0};
};
// A Shared class variable has one value for the class and its subclasses, while an Own one is kept
// per class, each starting from 1. The class method gets the class description instead of an
// instance, so it can be sent to the class object as well as to an instance.
KAD_REGISTER(TBrowse, "TBrowse") {
    c.parents<TStatic, TDataRef>()
        .classVar("aPresParam", Value(), ClassVarScope::Shared)
        .classVar("defaultFrameState", Value(1), ClassVarScope::Own)
        .classMethod("buttonSize", [](const ClassInfo&, Args&) { return Value(24); })
        .initClass([](const ClassInfo&) { ++TBrowse::initCount; });
}

class TBrowseChild : public TBrowse {
    KAD_CLASS(TBrowseChild)
};
// Registers nothing but its parent, so whatever it answers beyond that is inherited from TBrowse.
KAD_REGISTER(TBrowseChild, "TBrowseChild") { c.parents<TBrowse>(); }

// Fallbacks: NoMethod for unknown messages, getNoIVar/setNoIVar for unknown members.
class TReplikator : public virtual Object {
    KAD_CLASS(TReplikator)
public:
    std::vector<Value> lastCall;
    // The message name arrives in front of the caller's arguments, so a[0] is the name and a[1]
    // the first argument.
    Value noMethod(Args& a) {
        lastCall = a;
        return Value("nomethod");
    }
};
KAD_REGISTER(TReplikator, "TReplikator") { c.method("NoMethod", &TReplikator::noMethod); }

class TDecyzja : public virtual Object {
    KAD_CLASS(TDecyzja)
public:
    NameMap<Value> vars;
    std::string error = "declared";
    // Checking count first makes a read of a name not yet set answer nil without going through
    // operator[], which could add an entry.
    Value getNoIVar(const std::string& n) { return vars.count(n) ? vars[n] : Value(); }
    void setNoIVar(const std::string& n, const Value& v) { vars[n] = v; }
};
// Since error is declared, it is served from the field and does not reach the two fallbacks.
KAD_REGISTER(TDecyzja, "TDecyzja") {
    c.member("error", &TDecyzja::error)
        .method("getNoIVar", &TDecyzja::getNoIVar)
        .method("setNoIVar", &TDecyzja::setNoIVar);
}

// A window family whose subclasses override `opis` by name and call up the
// chain by name: each level wraps what the level above it answers.
class TOknoBazowe : public virtual Object {
    KAD_CLASS(TOknoBazowe)
public:
    std::string tytul = "okno";
};
// The handler is a lambda that gets the object as its first parameter. With the argument "!" and
// the initial title it answers "bazowe(okno!)".
KAD_REGISTER(TOknoBazowe, "TOknoBazowe") {
    c.member("tytul", &TOknoBazowe::tytul)
        .method("opis", [](TOknoBazowe& o, Args& a) { return Value("bazowe(" + o.tytul + arg(a, 0).toText() + ")"); });
}

class TOknoModalne : public TOknoBazowe {
    KAD_CLASS(TOknoModalne)
};
KAD_REGISTER(TOknoModalne, "TOknoModalne") {
    c.parents<TOknoBazowe>().method("opis", [](TOknoModalne& o, Args& a) {
        // sendAs starts the lookup at the named ancestor while the receiver stays the same object.
        // A plain send would find the lowest override again and never end. Passing a on lets the
        // caller's argument reach the base level.
        return Value("modalne:" + sendAs(Value(o.self()), "TOknoBazowe", "opis", a).asText());
    });
}

// Declares nothing of its own: its ancestor's opis is what it answers.
class TOknoPosrednie : public TOknoModalne {
    KAD_CLASS(TOknoPosrednie)
};
KAD_REGISTER(TOknoPosrednie, "TOknoPosrednie") { c.parents<TOknoModalne>(); }

class TOknoEdycji : public TOknoPosrednie {
    KAD_CLASS(TOknoEdycji)
};
KAD_REGISTER(TOknoEdycji, "TOknoEdycji") {
    c.parents<TOknoPosrednie>().method("opis", [](TOknoEdycji& o, Args& a) {
        // The class named here has no opis of its own, so the call lands in the one from
        // TOknoModalne. The odd capitals show that class and message names are both matched
        // without regard to case.
        return Value("edycji:" + sendAs(Value(o.self()), "tokNOposrednie", "OPIS", a).asText());
    });
}

namespace {

// Creates the object by name through the class object, the same route a caller that knows only the
// class name would take.
Value make(const char* cls) { return send(ClassObject(cls), "new"); }

TEST(Dispatch, MessagesMatchWithoutRegardToCase) {
    Value o = make("TPrzycisk");
    send(o, "UPDATE");
    EXPECT_EQ(std::dynamic_pointer_cast<TPrzycisk>(o.asObject())->upDateCalled, "tak");
}

TEST(Dispatch, ReadReachesTheMemberAndCallReachesTheMethod) {
    Value o = make("TPrzycisk");
    auto* p = dynamic_cast<TPrzycisk*>(o.asObject().get());
    EXPECT_EQ(get(o, "skrotklawiszowy").asNumber(), 65649);
    // The read before this line must not have run the method of the same name.
    EXPECT_EQ(p->methodCalls, 0);
    EXPECT_EQ(send(o, "skrotKlawiszowy").asText(), "metoda");
    EXPECT_EQ(p->methodCalls, 1);
}

TEST(Dispatch, HiddenMemberIsInvisibleSoTheMethodOfTheNameRuns) {
    Value o = make("TPrzycisk");
    // A visible member would share this name with the method; the count of one shows that the send
    // ran the method.
    send(o, "delayDestroy");
    EXPECT_EQ(dynamic_cast<TPrzycisk*>(o.asObject().get())->methodCalls, 1);
    EXPECT_FALSE(IsMemberVar(o, "delayDestroy"));
}

TEST(Dispatch, BaseAndSubclassMembersOfOneNameAreSeparateSlots) {
    Value o = make("TPoleTekstowe");
    int runs = 0;
    set(o, "bZmiana", Value(makeBlock([&](Args&) { ++runs; return Value(); })));
    auto* f = dynamic_cast<TPoleTekstowe*>(o.asObject().get());
    EXPECT_TRUE(f->bZmiana.isBlock());
    // Setting by name filled the subclass's slot only; the base's slot is still nil.
    EXPECT_TRUE(f->TPoleBazowe::bZmiana.isNil());
    f->TPoleBazowe::bZmiana = f->bZmiana;  // what the base class's own code would hold
    send(o, "focusOut");
    // focusOut is inherited and evaluates the base's slot, so the block runs only because it was
    // copied there first.
    EXPECT_EQ(runs, 1);
}

TEST(Dispatch, AccessAndAssignMethods) {
    Value o = make("TPoleTekstowe");
    set(o, "UstawDana", Value("abc"));
    EXPECT_EQ(get(o, "pobierzdana").asText(), "abc");
    // Sending the assign name as a message carries two arguments, which a plain set cannot do.
    send(o, "ustawDana", "x", false);
    EXPECT_EQ(get(o, "PobierzDana").asText(), "x!");
    set(o, "bitmap", Value(5));
    EXPECT_TRUE(get(o, "bitmap").isNil());  // write-only
}

TEST(Dispatch, ReadOnlyAndHiddenMembers) {
    Value o = make("TPoleTekstowe");
    EXPECT_EQ(get(o, "stan").asNumber(), 7);
    // guarded hands back the raised error, or nothing if the code ran through, so it is checked
    // before genCode is read.
    auto err = guarded([&] { set(o, "stan", Value(8)); });
    ASSERT_TRUE(err);
    EXPECT_EQ(err->genCode, EG_READONLY);
    EXPECT_TRUE(guarded([&] { get(o, "ukryty"); }));
}

TEST(Dispatch, UnknownMessageRaisesAndGuardedNestsAndRestores) {
    Value o = make("TPrzycisk");
    std::optional<Error> inner;
    // The inner guard catches the first error and the outer block goes on to its second send,
    // whose error the outer guard catches. The inner result lives outside the block so that it
    // survives the unwinding.
    auto outer = guarded([&] {
        inner = guarded([&] { send(o, "brakTakiejMetody"); });
        send(o, "drugiBrak");
    });
    ASSERT_TRUE(inner);
    ASSERT_TRUE(outer);
    EXPECT_EQ(inner->genCode, EG_NOMETHOD);
    EXPECT_EQ(inner->operation, "brakTakiejMetody");
    EXPECT_EQ(outer->operation, "drugiBrak");
}

TEST(Dispatch, NoMethodGetsTheNameAndTwelveArguments) {
    Value o = make("TReplikator");
    Args a;
    for (int i = 1; i <= 12; ++i) a.emplace_back(i);
    // An Args value passed to send is taken as the argument list itself, not as one argument: 12
    // values plus the name make the 13 checked below.
    EXPECT_EQ(send(o, "zapamietaj", a).asText(), "nomethod");
    auto* r = dynamic_cast<TReplikator*>(o.asObject().get());
    // Ends the test on a wrong size, before the fixed indexes read past the end.
    ASSERT_EQ(r->lastCall.size(), 13u);
    EXPECT_EQ(r->lastCall[0].asText(), "zapamietaj");
    EXPECT_EQ(r->lastCall[12].asNumber(), 12);
}

TEST(Dispatch, NoIVarFallbacksCatchUndeclaredNamesOnly) {
    Value o = make("TDecyzja");
    set(o, "KWOTA", Value(12.5));
    EXPECT_EQ(get(o, "kwota").asNumber(), 12.5);
    set(o, "error", Value("set"));
    EXPECT_EQ(get(o, "ERROR").asText(), "set");
    // The value "set" must have gone into the declared field, leaving no entry in the fallback's
    // map.
    EXPECT_FALSE(dynamic_cast<TDecyzja*>(o.asObject().get())->vars.count("error"));
}

TEST(Dispatch, MultipleInheritanceReachesBothParents) {
    Value o = make("TBrowse");
    EXPECT_EQ(get(o, "caption").asText(), "static");
    set(o, "dataLink", Value(3));
    EXPECT_EQ(get(o, "datalink").asNumber(), 3);
    // The ancestor may be given as a class name or as a class object.
    EXPECT_TRUE(isDerivedFrom(o, Value("TStatic")));
    EXPECT_TRUE(isDerivedFrom(o, ClassObject("TDataRef")));
    EXPECT_FALSE(isDerivedFrom(o, Value("TPrzycisk")));
    // The grid's ItemMarked: a read gives the block, a send runs the method.
    set(o, "ItemMarked", Value(makeBlock([](Args&) { return Value(1); })));
    EXPECT_TRUE(get(o, "itemMarked").isBlock());
    send(o, "ItemMarked");
    EXPECT_EQ(dynamic_cast<TBrowse*>(o.asObject().get())->markedCalls, 1);
}

TEST(Dispatch, ClassVariablesOwnAndShared) {
    Value parent = ClassObject("TBrowse");
    Value child = ClassObject("TBrowseChild");
    set(parent, "aPresParam", Value("wspolne"));
    // Set on the parent and read through the child, because the variable is shared.
    EXPECT_EQ(get(child, "aPresParam").asText(), "wspolne");
    set(child, "defaultFrameState", Value(2));
    EXPECT_EQ(get(parent, "defaultFrameState").asNumber(), 1);
    EXPECT_EQ(get(child, "defaultFrameState").asNumber(), 2);
    // An instance reads the value of its own class, so it sees the child's 2 and not the parent's
    // 1.
    EXPECT_EQ(get(make("TBrowseChild"), "defaultFrameState").asNumber(), 2);
    EXPECT_EQ(send(child, "buttonSize").asNumber(), 24);
    EXPECT_EQ(send(make("TBrowse"), "buttonSize").asNumber(), 24);
}

TEST(Dispatch, Reflection) {
    Value o = make("TPoleTekstowe");
    // An unknown class name gives nil instead of raising.
    EXPECT_TRUE(ClassObject("Brak").isNil());
    EXPECT_EQ(classDescribe(o, 1).asText(), "TPoleTekstowe");
    EXPECT_EQ(send(ClassObject("tpoletekstowe"), "className").asText(), "TPoleTekstowe");

    Value members = classDescribe(ClassObject("TBrowse"), 3);
    // Each row of the member list is an array with the name at position 1 and the attribute at
    // position 2. A name that is not listed gives -1.
    auto attrOf = [&](const char* name) {
        for (const Value& m : members.asArray()->items())
            if (m.asArray()->at(1).asText() == name) return m.asArray()->at(2).asNumber();
        return -1.0;
    };
    EXPECT_EQ(attrOf("aPresParam"), kAttrSharedClassVar);
    EXPECT_EQ(attrOf("defaultFrameState"), kAttrOwnClassVar);
    EXPECT_EQ(attrOf("caption"), static_cast<int>(Vis::Exported));

    struct Case {
        const char* name;
        bool member;
        bool method;
    };
    // Access and assign names count as methods, not members. focusOut shows that inherited methods
    // are found, and a hidden member answers no to both questions.
    const Case cases[] = {
        {"bZmiana", true, false},     {"PobierzDana", false, true}, {"UstawDana", false, true},
        {"focusOut", false, true},    {"stan", true, false},        {"ukryty", false, false},
        {"brak", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsMemberVar(o, c.name), c.member) << c.name;
        EXPECT_EQ(IsMethod(o, c.name), c.method) << c.name;
    }
}

TEST(Dispatch, InitClassRunsOnceUnderConcurrentFirstCalls) {
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            // Each thread reports in and then spins until all eight have done so, which brings
            // their calls as close together as possible.
            ++ready;
            while (ready < 8) std::this_thread::yield();
            // The child class is named but the counter belongs to its parent: the parent's
            // initialisation must have run, and once only for both classes.
            callFunction("TBrowseChild");
        });
    for (auto& t : threads) t.join();
    // The count covers the whole run, so it is also 1 when an earlier test has already initialised
    // the class.
    EXPECT_EQ(TBrowse::initCount.load(), 1);
}

TEST(Dispatch, ClassFunctionIsRegisteredByName) {
    EXPECT_TRUE(IsFunction("tprzycisk"));
    // Calling the function named after a class gives its class object, which then answers "new".
    Value cls = callFunction("TPRZYCISK");
    ASSERT_TRUE(cls.isObject());
    EXPECT_TRUE(send(cls, "new").isObject());
}

TEST(Dispatch, SendAsRunsTheAncestorsEntryAndSkipsTheOverridesBelowIt) {
    const Value edycji(TOknoEdycji::staticClass().create());
    // Each level adds its prefix and asks the next one up: "edycji:", then "modalne:", then
    // "bazowe(okno!)". TOknoPosrednie adds nothing.
    EXPECT_EQ(send(edycji, "opis", "!"), Value("edycji:modalne:bazowe(okno!)"));
    // The named class answers as itself, with what it inherits.
    EXPECT_EQ(sendAs(edycji, "TOknoModalne", "opis", "?"), Value("modalne:bazowe(okno?)"));
    EXPECT_EQ(sendAs(edycji, "TOknoBazowe", "opis", ""), Value("bazowe(okno)"));
    // tytul is a member, not a method, and sendAs answers its value.
    EXPECT_EQ(sendAs(edycji, "TOknoBazowe", "tytul"), Value("okno"));
    // Naming the object's own class gives the same answer as a plain send.
    EXPECT_EQ(sendAs(edycji, "TOknoEdycji", "opis", ""), send(edycji, "opis", ""));
}

TEST(Dispatch, SendAsToAClassThatIsNoAncestorOrAMessageItLacksRaises) {
    const Value modalne(TOknoModalne::staticClass().create());
    // In turn: a class below the receiver's own, a class outside its family though it does have
    // the message, and a true ancestor that lacks the message.
    for (const auto& [ancestor, msg] : {std::pair{"TOknoEdycji", "opis"}, std::pair{"TStatic", "caption"},
                                        std::pair{"TOknoBazowe", "brak"}}) {
        const auto e = guarded([&] { sendAs(modalne, ancestor, msg); });
        ASSERT_TRUE(e) << ancestor << ":" << msg;
        EXPECT_EQ(e->genCode, EG_NOMETHOD) << ancestor << ":" << msg;
    }
    // A number has no class to search, and raises the same error code as an unknown message.
    EXPECT_EQ(guarded([] { sendAs(Value(1), "TOknoBazowe", "opis"); })->genCode, EG_NOMETHOD);
}

}  // namespace
}  // namespace kad
