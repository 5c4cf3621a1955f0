// Stand-ins for registered names: ScopedFunction and ScopedClass stack over
// the registered entry (or over nothing) and put back what the name meant,
// in whatever order they end; compiled code sees each change. A second
// registration of a name is never a silent winner: after start-up it raises
// at once, before it the start-up check names both places.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Registrations.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"

namespace kad {
namespace {

FunctionFn answer(const char* text) {
    return [text](Args&) { return Value(text); };
}

// A class with one class method `kto` answering `who`, not published.
const ClassInfo& classAnswering(const char* name, const char* who) {
    auto* ci = new ClassInfo(name, nullptr);
    ClassBuilder<Object> b(*ci);
    b.classMethod("kto", [who](const ClassInfo&, Args&) { return Value(who); });
    return *ci;
}

TEST(ScopedFunction, StandInsStackOverTheRegisteredFunctionAndEndInAnyOrder) {
    const auto code = compile("AllTrim('  x  ')");
    EXPECT_EQ(code->evaluate(), Value("x"));
    auto outer = std::make_unique<ScopedFunction>("AllTrim", answer("outer"));
    EXPECT_EQ(code->evaluate(), Value("outer"));
    {
        ScopedFunction inner("alltrim", answer("inner"));
        EXPECT_EQ(callFunction("ALLTRIM", Value(" y ")), Value("inner"));
        EXPECT_EQ(code->evaluate(), Value("inner"));
        outer.reset();  // the older one ends first: the newer still answers
        EXPECT_EQ(code->evaluate(), Value("inner"));
    }
    EXPECT_EQ(code->evaluate(), Value("x"));
}

TEST(ScopedFunction, ANameThatWasNotThereIsGoneAgainAfterwards) {
    const auto code = compile("TylkoWTescie()");
    {
        ScopedFunction fake("TylkoWTescie", answer("tak"));
        EXPECT_TRUE(IsFunction("TylkoWTescie"));
        EXPECT_EQ(code->evaluate(), Value("tak"));
    }
    EXPECT_FALSE(IsFunction("TylkoWTescie"));
    EXPECT_EQ(guarded([&] { code->evaluate(); })->genCode, EG_NOFUNC);
    for (const auto& n : FunctionRegistry::names()) EXPECT_NE(n, "TylkoWTescie");
}

// A handle found once follows every change of what its name means, as
// compiled code does, and an unknown name raises as a call by name would.
TEST(FunctionRef, FollowsStandInsAndTheirEnd) {
    const FunctionRef trim("AllTrim");
    const FunctionRef missing("TylkoWTescie");
    EXPECT_EQ(trim(" x "), Value("x"));
    EXPECT_EQ(missing.resolve(), nullptr);
    EXPECT_EQ(guarded([&] { missing(); })->genCode, EG_NOFUNC);
    {
        ScopedFunction outer("AllTrim", answer("outer"));
        ScopedFunction fake("TylkoWTescie", answer("tak"));
        EXPECT_EQ(trim(" x "), Value("outer"));
        EXPECT_EQ(missing(), Value("tak"));
    }
    EXPECT_EQ(trim(" x "), Value("x"));
    EXPECT_EQ(guarded([&] { missing(); })->genCode, EG_NOFUNC);
}

TEST(ScopedClass, StandsInForTheRegisteredClassAndItsClassFunction) {
    const ClassInfo* real = ClassInfo::find("XbpStatic");
    ASSERT_NE(real, nullptr);
    const ClassInfo& first = classAnswering("XbpStatic", "pierwszy");
    const ClassInfo& second = classAnswering("XbpStatic", "drugi");
    {
        ScopedClass a(first);
        EXPECT_EQ(ClassInfo::find("xbpstatic"), &first);
        EXPECT_EQ(evaluate("XbpStatic():kto()"), Value("pierwszy"));
        {
            ScopedClass b(second);
            EXPECT_EQ(send(ClassObject("XbpStatic"), "kto"), Value("drugi"));
        }
        EXPECT_EQ(evaluate("XbpStatic():kto()"), Value("pierwszy"));
    }
    EXPECT_EQ(ClassInfo::find("XbpStatic"), real);
    EXPECT_EQ(classOf(evaluate("XbpStatic()")), real);
}

TEST(ScopedClass, AClassOfALaterSubsystemExistsOnlyWhileItsStandInLives) {
    const ClassInfo& login = classAnswering("OknoTylkoWTescie", "fake");
    {
        ScopedClass scope(login);
        EXPECT_EQ(evaluate("OknoTylkoWTescie():kto()"), Value("fake"));
        bool listed = false;
        for (const auto& n : ClassInfo::registeredNames()) listed = listed || n == "OknoTylkoWTescie";
        EXPECT_TRUE(listed);
    }
    EXPECT_EQ(ClassInfo::find("OknoTylkoWTescie"), nullptr);
    EXPECT_FALSE(IsFunction("OknoTylkoWTescie"));
}

// The test program has run the start-up check, so these raise where they happen.
TEST(Registrations, ASecondRegistrationAfterStartUpRaisesWithBothPlacesAndChangesNothing) {
    const auto fn = guarded([] { FunctionRegistry::add("AllTrim", answer("second")); });
    ASSERT_TRUE(fn);
    EXPECT_NE(fn->description.find("AllTrim"), std::string::npos);
    EXPECT_NE(fn->description.find("platform/runtime/StdText.cpp:"), std::string::npos) << fn->description;
    EXPECT_NE(fn->description.find("tests/runtime/ScopedRegistrationTest.cpp:"), std::string::npos) << fn->description;
    EXPECT_EQ(callFunction("AllTrim", Value(" x ")), Value("x"));

    const ClassInfo* real = ClassInfo::find("XbpStatic");
    // Refused, so nothing keeps it: the test owns it.
    const auto again = std::make_unique<ClassInfo>("xbpstatic", nullptr);
    const auto published = guarded([&] { again->publish(); });
    ASSERT_TRUE(published);
    EXPECT_NE(published->description.find("platform/gui/XbpStatic.cpp:"), std::string::npos) << published->description;
    EXPECT_NE(published->description.find("tests/runtime/ScopedRegistrationTest.cpp:"), std::string::npos);
    EXPECT_EQ(ClassInfo::find("XbpStatic"), real);
}

// Registered twice before main: the start-up check names both places of each.
TEST(Registrations, TheStartUpCheckNamesBothPlacesOfEveryNameRegisteredTwice) {
    const auto helper = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "registers_twice";
    ASSERT_TRUE(std::filesystem::exists(helper)) << "registers_twice is built with the tests";
    FILE* p = popen(helper.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    for (const char* place : {"Funkcja AllTrim", "platform/runtime/StdText.cpp:", "Klasa XbpStatic",
                              "platform/gui/XbpStatic.cpp:", "tests/helpers/registers_twice.cpp:"})
        EXPECT_NE(out.find(place), std::string::npos) << place << " in " << out;
    EXPECT_NE(out.find("AllTrim: [x]"), std::string::npos) << out;  // the first registration answers
    EXPECT_NE(out.find("XbpStatic: the first"), std::string::npos) << out;
}

}  // namespace
}  // namespace kad
