// Lookups by name that a thread keeps for itself: another thread's change of
// what a name means (a stand-in, its end, a name not yet registered) is seen
// at that thread's next call, whatever it looked up before, and by many
// threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"

namespace kad {
namespace {

TEST(FunctionLookup, AThreadSeesAnotherThreadsChangeOfANameAtItsNextCall) {
    std::atomic<int> step{0};
    std::vector<std::string> seen;
    std::thread reader([&] {
        seen.push_back(callFunction("AllTrim", " x ").asText());
        seen.push_back(IsFunction("TylkoWTescieWatku") ? "jest" : "brak");
        step = 1;
        while (step != 2) std::this_thread::yield();
        seen.push_back(callFunction("AllTrim", " x ").asText());
        seen.push_back(callFunction("TylkoWTescieWatku").asText());
        step = 3;
        while (step != 4) std::this_thread::yield();
        seen.push_back(callFunction("AllTrim", " x ").asText());
        seen.push_back(IsFunction("TylkoWTescieWatku") ? "jest" : "brak");
    });
    while (step != 1) std::this_thread::yield();
    {
        ScopedFunction trim("AllTrim", [](Args&) { return Value("zastepca"); });
        ScopedFunction added("TylkoWTescieWatku", [](Args&) { return Value("nowa"); });
        step = 2;
        while (step != 3) std::this_thread::yield();
    }
    step = 4;
    reader.join();
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "brak", "zastepca", "nowa", "x", "brak"}));
}

TEST(FunctionLookup, ManyThreadsLookingUpWhileStandInsComeAndGoGetOneOfTheMeanings) {
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!done) {
                const std::string got = callFunction("AllTrim", " x ").asText();
                if (got != "x" && got != "zastepca") ++wrong;
            }
        });
    for (int i = 0; i < 2000; ++i) ScopedFunction trim("AllTrim", [](Args&) { return Value("zastepca"); });
    done = true;
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(callFunction("AllTrim", " x ").asText(), "x");
}

}  // namespace
}  // namespace kad
