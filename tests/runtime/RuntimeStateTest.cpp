// Per-thread and process-wide runtime state: the call stack as ProcName sees it,
// memory variables, raised errors by name, and the quit handler.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/runtime/App.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"

namespace kad {

// Records who called it, by name, from inside a nested send.
class TWolajacy : public virtual Object {
    KAD_CLASS(TWolajacy)
public:
    // Both names are copied into fields because the stack entries exist only while the sends run;
    // the test reads them after both have returned.
    std::string seenCaller;
    std::string seenSelf;
    // Sent by name rather than called directly, so the call goes through dispatch and the inner
    // method sees this one as its caller.
    void zewnetrzna() { send(Value(self()), "wewnetrzna"); }
    void wewnetrzna() {
        seenSelf = ProcName(0);
        seenCaller = ProcName(1);
    }
};
KAD_REGISTER(TWolajacy, "TWolajacy") {
    c.method("zewnetrzna", &TWolajacy::zewnetrzna).method("wewnetrzna", &TWolajacy::wewnetrzna);
}

namespace {

TEST(CallStack, ProcNameOneIsTheCallerInsideNestedSends) {
    Value o = send(ClassObject("TWolajacy"), "new");
    send(o, "zewnetrzna");
    // Object is a virtual base, so only dynamic_cast can get down to the class; the pointer is
    // borrowed and stays valid while o holds the object.
    auto* w = dynamic_cast<TWolajacy*>(o.asObject().get());
    EXPECT_EQ(w->seenSelf, "TWOLAJACY:WEWNETRZNA");
    EXPECT_EQ(w->seenCaller, "TWOLAJACY:ZEWNETRZNA");
    EXPECT_EQ(ProcName(0), "");  // nothing is on the stack out here
}

TEST(CallStack, TheWalkStopsAtTheFirstEmptyName) {
    // Depth counts from the innermost frame: inner is 0, gap is 1, outer is 2. callFrames ends at
    // the nameless gap and gives one frame, while ProcName(2) indexes past it and still finds
    // outer.
    FrameGuard outer("", "Zewnetrzna", 10);
    FrameGuard gap("", "", 0);
    FrameGuard inner("Klasa", "metoda", 30);
    const auto frames = callFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].name, "metoda");
    EXPECT_EQ(ProcLine(0), 30);
    EXPECT_EQ(ProcName(2), "ZEWNETRZNA");
}

TEST(MemVars, APublicExistsOnlyOnceSet) {
    // Publics outlive a test, so the name is cleared first to make the absence check independent
    // of what ran before.
    Publics::release("KatalogKorzenia");
    EXPECT_FALSE(IsMemVar("KatalogKorzenia"));
    Publics::set("katalogkorzenia", Value("C:\\Dane\\"));
    EXPECT_TRUE(IsMemVar("KATALOGKORZENIA"));
    EXPECT_EQ(Publics::get("KatalogKorzenia").asText(), "C:\\Dane\\");
    Publics::release("KatalogKorzenia");
}

// Reads by name from a function of its own, so a private it finds was declared by a caller.
Value readODM() { return memVarGet("oDM"); }

TEST(MemVars, PrivatesAreSeenByCalleesShadowedByInnerScopesAndGoneAfterReturn) {
    Publics::set("oDM", Value("publiczna"));
    {
        PrivateScope outer{{"oDM", Value(1)}};
        EXPECT_EQ(readODM().asNumber(), 1);
        {
            PrivateScope inner{{"odm", Value(2)}};
            EXPECT_EQ(readODM().asNumber(), 2);
            // The write lands in the innermost scope that holds the name. The 3 replaces inner's 2
            // and goes with that scope, so outer still reads 1 afterwards.
            memVarSet("oDM", Value(3));
        }
        EXPECT_EQ(readODM().asNumber(), 1);
        // Another thread has privates of its own.
        Value seen;
        // The join comes before seen is read, so the thread's write through the reference is
        // complete. With no privates there, the lookup falls through to the public.
        std::thread([&] { seen = readODM(); }).join();
        EXPECT_EQ(seen.asText(), "publiczna");
    }
    EXPECT_EQ(readODM().asText(), "publiczna");
    Publics::release("oDM");
}

TEST(Errors, RaiseErrorCarriesTheDescriptionAndFieldsReadByName) {
    auto e = guarded([] { RaiseError("x"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->description, "x");
    Value obj(std::make_shared<Error>(*e));
    EXPECT_EQ(get(obj, "DESCRIPTION").asText(), "x");
    EXPECT_EQ(get(obj, "genCode").asNumber(), EG_USER);
    const std::string fields = e->fieldList("\n");
    const char* order[] = {"args:",        "canDefault:", "canRetry:",  "canSubstitute:", "cargo:",
                           "description:", "filename:",   "genCode:",   "operation:",     "osCode:",
                           "severity:",    "subCode:",    "subSystem:", "thread:",        "tries:"};
    // start is the beginning of the current line and moves just past each newline. Ending exactly
    // at the size shows that nothing follows the tries line and that it too ends in a newline.
    std::size_t start = 0;
    for (const char* f : order) {
        const std::size_t end = fields.find('\n', start);
        ASSERT_NE(end, std::string::npos) << f;
        EXPECT_EQ(fields.substr(start, std::strlen(f)), f);
        start = end + 1;
    }
    EXPECT_EQ(start, fields.size());
    EXPECT_NE(fields.find("description:x\n"), std::string::npos);
}

TEST(Errors, GuardTurnsAnyStandardExceptionIntoAnErrorWithItsText) {
    const std::function<void()> faults[] = {
        [] { throw std::out_of_range("stoul"); },
        [] { throw std::invalid_argument("stod"); },
        [] { (void)std::string("abc").at(10); },
    };
    for (const auto& fault : faults) {
        std::optional<Error> e;
        ASSERT_NO_THROW(e = guarded(fault));
        ASSERT_TRUE(e);
        // The text of the exception thrown by at() depends on the standard library, so the loop
        // only asks for some description; exact text is checked below with a message thrown here.
        EXPECT_FALSE(e->description.empty());
    }
    EXPECT_EQ(guarded([] { throw std::out_of_range("poza zakresem"); })->description, "poza zakresem");
    // A run that must end (a stalled test script) still unwinds through every guard.
    EXPECT_THROW(guarded([] { guarded([] { throw RunAborted("koniec"); }); }), RunAborted);
}

TEST(Errors, UnknownFunctionsRaiseWithTheirName) {
    auto e = guarded([] { callFunction("BrakTakiejFunkcji"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->genCode, EG_NOFUNC);
    EXPECT_EQ(e->operation, "BrakTakiejFunkcji");
}

TEST(App, QuitGoesThroughTheInstalledHandler) {
    // No exit code used here is -1, so a handler that never ran would show.
    int code = -1;
    setQuitHandler([&](int c) { code = c; });
    callFunction("AppQuit", 1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(callFunction("AppType").asNumber(), 3);
    // The handler holds a reference to the local code, so it must be removed before this test
    // returns.
    setQuitHandler(nullptr);
}

}  // namespace
}  // namespace kad
