// Lookups by name that a thread keeps for itself: another thread's change of
// what a name means (a stand-in, its end, a name not yet registered) is seen
// at that thread's next call, whatever it looked up before, and by many
// threads at once. A FunctionRef found once follows a registration and a
// removal made after it, and raises the same error as a call by name. Plain
// C++ functions, called past their std::function, functions that only read
// their arguments and bound ones stand in for each other; arguments of calls
// from C++ are each call's own, and a call from a thread's last destructors
// still finds its function. A short name at one call site follows every
// change of what it means as a longer one does.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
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

TEST(FunctionLookup, AReferenceAndACallByNameFollowARegistrationAndARemovalMadeAfterThem) {
    const FunctionRef ref("RejestrowanaPozniej");
    const auto unknown = [&] {
        for (const auto& e : {guarded([&] { ref(); }), guarded([] { callFunction("RejestrowanaPozniej"); })}) {
            EXPECT_TRUE(e.has_value());
            if (!e) continue;
            EXPECT_EQ(e->genCode, EG_NOFUNC);
            EXPECT_EQ(e->description, "Nieznana funkcja: RejestrowanaPozniej");
        }
    };
    unknown();
    EXPECT_EQ(ref.resolve(), nullptr);
    FunctionRegistry::add("RejestrowanaPozniej", [](Args& a) { return Value(a.at(0).asNumber() + 1); });
    EXPECT_EQ(ref(41.0), Value(42.0));
    EXPECT_EQ(callFunction("rejestrowanapozniej", 1.0), Value(2.0));
    {
        ScopedFunction fake("REJESTROWANAPOZNIEJ", [](Args&) { return Value("zastepca"); });
        EXPECT_EQ(ref(1.0), Value("zastepca"));
    }
    EXPECT_EQ(ref(1.0), Value(2.0));
    FunctionRegistry::remove("RejestrowanaPozniej");
    unknown();
    EXPECT_FALSE(IsFunction("RejestrowanaPozniej"));
    for (const auto& n : FunctionRegistry::names()) EXPECT_NE(n, "RejestrowanaPozniej");
}

// Names of every length up to two words, looked up in any case, each among
// thousands of unknown names a thread asked for (past the bound of what it
// keeps); a name one byte off is another name.
TEST(FunctionLookup, NamesOfEveryLengthAmongThousandsOfUnknownOnesAreFoundByTheirOwnFunction) {
    std::vector<std::string> names;
    std::vector<std::unique_ptr<ScopedFunction>> fakes;
    for (std::size_t n = 1; n <= 17; ++n) {
        std::string name;
        for (std::size_t i = 0; i < n; ++i) name += static_cast<char>('A' + (i * 7 + n) % 26);
        names.push_back(name);
        fakes.push_back(std::make_unique<ScopedFunction>("Zz" + name, [n](Args&) { return Value(double(n)); }));
    }
    const auto check = [&](const std::string& where) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::string lower = "zz" + names[k];
            for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            EXPECT_EQ(callFunction(lower), Value(double(k + 1))) << where << " " << lower;
            std::string off = "ZZ" + names[k];
            off.back() = off.back() == 'Q' ? 'R' : 'Q';
            EXPECT_FALSE(IsFunction(off)) << where << " " << off;
        }
    };
    check("first");
    for (int i = 0; i < 5000; ++i) {
        EXPECT_FALSE(IsFunction("BrakFunkcji" + std::to_string(i)));
        if (i % 1000 == 0) check("after " + std::to_string(i));
    }
    check("last");
    ScopedFunction late("BrakFunkcji7", [](Args&) { return Value("jest"); });
    EXPECT_EQ(callFunction("brakfunkcji7"), Value("jest"));
    EXPECT_FALSE(IsFunction("BrakFunkcji70"));
}

// A caller's characters rewritten in place name another function (or none),
// though they stand where the first name stood: names of up to eight bytes,
// compared as one word, and longer ones, at either end of the name.
TEST(FunctionLookup, ANameRewrittenInPlaceIsLookedUpAsWhatItNowSays) {
    for (const std::string stem : {"Z", "Zq", "ZnakiWM", "ZnakiWMiejscu"}) {
        ScopedFunction a(stem + "A", [](Args&) { return Value("a"); });
        ScopedFunction b(stem + "B", [](Args&) { return Value("b"); });
        ScopedFunction c("B" + stem.substr(1) + "A", [](Args&) { return Value("c"); });
        std::string name = stem + "A";
        const char* const place = name.data();
        EXPECT_EQ(callFunction(name), Value("a")) << name;
        name.back() = 'B';
        EXPECT_EQ(callFunction(name), Value("b")) << name;
        name.back() = 'C';
        EXPECT_FALSE(IsFunction(name)) << name;
        name.back() = 'a';
        EXPECT_EQ(callFunction(name), Value("a")) << name;
        name.front() = 'B';
        EXPECT_EQ(callFunction(name), Value("c")) << name;
        name.front() = 'Z';
        name.back() = 'B';
        EXPECT_EQ(callFunction(name), Value("b")) << name;
        EXPECT_EQ(name.data(), place);
    }
}

Value plainAnswer(Args& a) { return Value("zwykla " + arg(a, 0).toText()); }
Value plainStandIn(Args&) { return Value("zwykly zastepca"); }
Value constArgs(const Args& a) { return Value("stale " + arg(a, 0).toText()); }
Value readingAnswer(ValueSpan a) {
    return Value("czytajaca " + arg(a, 0).toText() + arg(a, 1).toText() + std::to_string(a.size()));
}

TEST(FunctionLookup, PlainAndBoundFunctionsStandInForEachOtherUnderAReferenceAndByName) {
    const FunctionRef ref("ZwyklaLubZwiazana");
    const auto both = [&] {
        return std::vector<std::string>{ref("x").asText(), callFunction("ZwyklaLubZwiazana", "x").asText()};
    };
    const auto twice = [](const std::string& s) { return std::vector<std::string>{s, s}; };
    FunctionRegistry::add("ZwyklaLubZwiazana", plainAnswer);
    EXPECT_EQ(both(), twice("zwykla x"));
    {
        const std::string bound = "zwiazana";
        ScopedFunction over("ZwyklaLubZwiazana", [bound](Args&) { return Value(bound); });
        EXPECT_EQ(both(), twice("zwiazana"));
        {
            ScopedFunction plainOver("ZwyklaLubZwiazana", plainStandIn);
            EXPECT_EQ(both(), twice("zwykly zastepca"));
            // A function pointer of another type is no plain function.
            ScopedFunction otherType("ZwyklaLubZwiazana", constArgs);
            EXPECT_EQ(both(), twice("stale x"));
            {
                // One that only reads its arguments, reached by every form of a call.
                ScopedFunction reading("ZwyklaLubZwiazana", SpanCall{readingAnswer});
                EXPECT_EQ(both(), twice("czytajaca x1"));
                Args two{"y", "z"};
                EXPECT_EQ(callFunction("ZwyklaLubZwiazana", two), Value("czytajaca yz2"));
                EXPECT_EQ(ref("y", "z", 3.0), Value("czytajaca yz3"));
                EXPECT_EQ(ref(), Value("czytajaca 0"));
                EXPECT_EQ(callFunction("ZwyklaLubZwiazana"), Value("czytajaca 0"));
            }
            EXPECT_EQ(both(), twice("stale x"));
            EXPECT_EQ(ref(), Value("stale "));
        }
        EXPECT_EQ(both(), twice("zwiazana"));
    }
    EXPECT_EQ(both(), twice("zwykla x"));
    FunctionRegistry::remove("ZwyklaLubZwiazana");
    EXPECT_EQ(ref.resolve(), nullptr);
    EXPECT_TRUE(guarded([] { callFunction("ZwyklaLubZwiazana", "x"); }).has_value());
}

Value shortA(ValueSpan a) { return Value("a" + std::to_string(a.size())); }
Value shortB(ValueSpan a) { return Value("b" + std::to_string(a.size())); }
// Each a call site of its own, as a loop by name makes them, with a name of
// up to eight bytes whose place and bytes the call checks inline.
Value atOneSite() { return callFunction("KrotkaF"); }
Value atOneSiteWith(double x) { return callFunction("KrotkaF", x); }

TEST(FunctionLookup, AShortNameAtOneCallSiteFollowsEveryChangeOfWhatItMeans) {
    const auto unknown = [] {
        for (const auto& e : {guarded([] { atOneSite(); }), guarded([] { atOneSiteWith(1.0); })}) {
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->description, "Nieznana funkcja: KrotkaF");
        }
    };
    const auto both = [] { return atOneSite().asText() + " " + atOneSiteWith(1.0).asText(); };
    unknown();
    FunctionRegistry::add("KrotkaF", SpanCall{shortA});
    EXPECT_EQ(both(), "a0 a1");
    EXPECT_EQ(both(), "a0 a1");
    {
        ScopedFunction reading("KrotkaF", SpanCall{shortB});
        EXPECT_EQ(both(), "b0 b1");
        {
            ScopedFunction bound("krotkaf", [](Args& a) { return Value("z" + std::to_string(a.size())); });
            EXPECT_EQ(both(), "z0 z1");
            EXPECT_EQ(both(), "z0 z1");
        }
        EXPECT_EQ(both(), "b0 b1");
    }
    EXPECT_EQ(both(), "a0 a1");
    FunctionRegistry::remove("KrotkaF");
    unknown();
    FunctionRegistry::add("KrotkaF", SpanCall{shortB});
    EXPECT_EQ(both(), "b0 b1");
    FunctionRegistry::remove("KrotkaF");
    // Another thread keeps its own: it finds the name anew, and unknown again.
    std::string other;
    {
        ScopedFunction reading("KrotkaF", SpanCall{shortA});
        std::thread([&] { other = both(); }).join();
    }
    EXPECT_EQ(other, "a0 a1");
    unknown();
}

// An empty name with no characters behind it is no function, not what a fresh
// place of the thread's recent calls holds.
TEST(FunctionLookup, AnEmptyNameWithNoCharactersIsUnknown) {
    EXPECT_EQ(callFunction("AllTrim", " x ").asText(), "x");  // the thread keeps its calls now
    for (const std::string_view name : {std::string_view(), std::string_view("")}) {
        const auto e = guarded([name] { callFunction(name); });
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->genCode, EG_NOFUNC);
        EXPECT_FALSE(IsFunction(name));
        EXPECT_TRUE(guarded([name] { callFunction(name, 1.0); }).has_value());
    }
}

TEST(FunctionLookup, ArgumentsOfNestedFailingAndKeptCallsAreEachCallsOwn) {
    std::vector<Args> kept;
    ScopedFunction inner("WewnetrznaZArg", [&](Args& a) {
        if (a.size() == 1 && a[0] == Value("zle")) raiseError(EG_ARG, "zly argument", "WewnetrznaZArg");
        kept.push_back(std::move(a));  // a callee may take its arguments away
        return Value(double(kept.back().size()));
    });
    ScopedFunction outer("ZewnetrznaZArg", [](Args& a) {
        const Value n = callFunction("WewnetrznaZArg", 1.0, 2.0, 3.0);
        const std::string mine = a.at(0).asText() + a.at(1).asText();
        a.resize(500, Value(true));  // grown past what a thread keeps spare
        return Value(mine + std::to_string(static_cast<int>(n.asNumber())));
    });
    const FunctionRef ref("WewnetrznaZArg");
    EXPECT_EQ(callFunction("ZewnetrznaZArg", "a", "b"), Value("ab3"));
    EXPECT_TRUE(guarded([] { callFunction("WewnetrznaZArg", "zle"); }).has_value());
    EXPECT_TRUE(guarded([&] { ref("zle"); }).has_value());
    EXPECT_EQ(callFunction("WewnetrznaZArg", 7.0), Value(1.0));
    EXPECT_EQ(ref(8.0, "b"), Value(2.0));
    EXPECT_EQ(callFunction("ZewnetrznaZArg", "c", "d"), Value("cd3"));
    EXPECT_EQ(ref(), Value(0.0));
    EXPECT_EQ(kept, (std::vector<Args>{{1.0, 2.0, 3.0}, {7.0}, {8.0, "b"}, {1.0, 2.0, 3.0}, {}}));
}

// What a thread keeps for its calls goes at its end, before objects of its own
// made earlier: their destructors may still call by name.
struct CallsAtThreadEnd {
    std::string* out = nullptr;
    ~CallsAtThreadEnd() {
        if (out) *out = callFunction("AllTrim", " x ").asText() + FunctionRef("AllTrim")(" y ").asText();
    }
};

TEST(FunctionLookup, ACallByNameFromAThreadsLastDestructorsFindsItsFunction) {
    std::string got;
    std::thread([&] {
        thread_local CallsAtThreadEnd atEnd;
        atEnd.out = &got;
        EXPECT_EQ(callFunction("AllTrim", " z ").asText(), "z");
    }).join();
    EXPECT_EQ(got, "xy");
}

}  // namespace
}  // namespace kad
