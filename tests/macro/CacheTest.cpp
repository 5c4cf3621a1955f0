// The compile cache: one object per (text, options), bounded, safe across threads,
// and never holding on to a function that was registered or replaced since.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

TEST_F(MacroTest, SameTextCompiledTwiceIsTheCachedObject) {
    const auto a = compile("(FIELD->REJESTR==5)");
    EXPECT_EQ(compile("(FIELD->REJESTR==5)"), a);
    EXPECT_NE(compile("(FIELD->REJESTR==5) "), a);
}

TEST_F(MacroTest, FunctionsRegisteredOrReplacedLaterAreFound) {
    const auto code = compile("PozniejszaFunkcja(2)");
    const auto missing = guarded([&] { code->evaluate(); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->genCode, EG_NOFUNC);
    {
        ScopedFunction later("PozniejszaFunkcja", [](Args& a) { return Value(a.at(0).asNumber() * 10); });
        EXPECT_EQ(code->evaluate().asNumber(), 20);
        {
            ScopedFunction replaced("pozniejszafunkcja", [](Args& a) { return Value(a.at(0).asNumber() * 100); });
            EXPECT_EQ(code->evaluate().asNumber(), 200);
        }
        EXPECT_EQ(code->evaluate().asNumber(), 20);
    }
    EXPECT_EQ(guarded([&] { code->evaluate(); })->genCode, EG_NOFUNC);
}

// A call site finds its function once: a block made before the name was
// registered calls it once it is, each change of it after, and raises the
// error of an unknown name, in the same words, once it is removed.
TEST_F(MacroTest, ABlockCompiledBeforeItsFunctionExistsCallsEachFunctionTheNameGetsLater) {
    const Value block = evaluate("{|x| RejestrowanaWBloku(x) + 1}");
    const auto unknown = [&] {
        const auto e = guarded([&] { Eval(block, 1.0); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->genCode, EG_NOFUNC);
        EXPECT_EQ(e->description.rfind("Nieznana funkcja: RejestrowanaWBloku", 0), 0u) << e->description;
    };
    unknown();
    unknown();
    FunctionRegistry::add("RejestrowanaWBloku", [](Args& a) { return Value(a.at(0).asNumber() * 10); });
    EXPECT_EQ(Eval(block, 2.0), Value(21.0));
    {
        ScopedFunction replaced("rejestrowanawbloku", [](Args& a) { return Value(a.at(0).asNumber() * 100); });
        EXPECT_EQ(Eval(block, 2.0), Value(201.0));
    }
    EXPECT_EQ(Eval(block, 3.0), Value(31.0));
    FunctionRegistry::remove("RejestrowanaWBloku");
    unknown();
}

TEST_F(MacroTest, CacheIsBoundedAndDropsTheLeastRecentlyUsed) {
    MacroCompiler::instance().clear();
    const auto first = compile("1+1");
    const auto kept = compile("2+2");
    for (std::size_t i = 0; i < MacroCompiler::kDefaultCapacity; ++i) {
        compile("2+2");
        compile(std::to_string(i) + "*3");
    }
    EXPECT_LE(MacroCompiler::instance().size(), MacroCompiler::kDefaultCapacity);
    EXPECT_EQ(compile("2+2"), kept);
    EXPECT_NE(compile("1+1"), first);
}

TEST_F(MacroTest, ThreadsShareTheCache) {
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 300; ++i) {
                if (evaluate("Len(\"abc\") * " + std::to_string(i % 50)).asNumber() != 3 * (i % 50)) ++wrong;
                if (evaluate(std::to_string(t) + "+" + std::to_string(i)).asNumber() != t + i) ++wrong;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace kad::test
