// The classes of later subsystems that code below them still gets by without:
// each entry names the class and the fallback that answers while it is missing.
// Once a subsystem registers one of them, this test fails, so that its fallback
// is removed (and its tests moved to the real class) in the same change.
#include <gtest/gtest.h>

#include "platform/runtime/ClassInfo.h"

namespace kad {
namespace {

struct Awaited {
    const char* cls;
    const char* fallback;
};

constexpr Awaited kAwaited[] = {
    {"Przegladarka", "core/OknoSledzenia.cpp: the trace window opens without its browse"},
};

TEST(AwaitedClasses, NoneIsRegisteredYet) {
    for (const Awaited& a : kAwaited)
        EXPECT_EQ(ClassInfo::find(a.cls), nullptr)
            << a.cls << " is registered now: remove the fallback in " << a.fallback;
}

}  // namespace
}  // namespace kad
