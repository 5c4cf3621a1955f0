// Moving through a wizard with Next and Back: the history of the path, the
// replay of earlier answers with keep-history, the checks before a move, the
// history query, and a building callback that fails.
#include "platform/runtime/Error.h"
#include "tests/arraybrowse/KreatorFixture.h"

namespace kad {
namespace {

using KrokNawigacjaTest = KreatorTest;

// A -> B -> (no: C, yes: D).
std::string chain(const std::string& id, const Value& v) {
    if (id == "A") return "B";
    if (id == "B") return v.toLogical(false) ? "D" : "C";
    return "E";
}

TEST_F(KrokNawigacjaTest, TheHistoryFollowsThePathAndReplaysItWithKeepHistory) {
    struct Move {
        const char* name;
        std::function<void()> act;
        const char* shown;
        const char* history;
        double n;
    };
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep-history" : "no keep-history");
        kreator(keep);
        rule = chain;
        opened.clear();
        build("A");
        std::vector<Move> moves = {
            {"fresh", [] {}, "A", "", 1},
            {"Next from A", [&] { next(); }, "B", "A:T", 2},
            {"Next from B",
             [&] {
                 krok()->ustawNie();
                 next();
             },
             "C", "A:T B:F", 3},
            {"Back from C",
             [&] {
                 krok()->ustawNie();  // c is "no"
                 back();
             },
             "B", keep ? "A:T B:F C:F" : "A:T", 2},
        };
        for (const Move& m : moves) {
            SCOPED_TRACE(m.name);
            m.act();
            EXPECT_EQ(krok()->cID.toText(), m.shown);
            EXPECT_EQ(history(), m.history);
            EXPECT_EQ(krok()->nHistoriaKrok, m.n);
        }
        EXPECT_TRUE(checked(krok()->nie));  // b written back
        if (!keep) {
            // Back then Next records B again at the end; C is built fresh.
            next();
            EXPECT_EQ(history(), "A:T B:F");
            EXPECT_TRUE(checked(krok()->tak));
            EXPECT_EQ(opened["C"], 0);
            win->destroy();
            continue;
        }
        // Next to the same step C: c is written back, then bGdyOtwarty.
        next();
        EXPECT_EQ(krok()->cID.toText(), "C");
        EXPECT_EQ(history(), "A:T B:F C:F");
        EXPECT_EQ(krok()->nHistoriaKrok, 3);
        EXPECT_TRUE(checked(krok()->nie));
        EXPECT_EQ(opened["C"], 1);
        // Back, and Next to another step D: the path has changed.
        back();
        krok()->ustawTak();
        next();
        EXPECT_EQ(krok()->cID.toText(), "D");
        EXPECT_EQ(history(), "A:T B:T");
        EXPECT_EQ(krok()->nHistoriaKrok, 3);
        EXPECT_TRUE(checked(krok()->tak));  // D is fresh
        win->destroy();
    }
}

TEST_F(KrokNawigacjaTest, ACheckBeforeNextAnsweringFalseKeepsTheStep) {
    kreator();
    rule = chain;
    Value answer(false);
    int asked = 0;
    extra = [&](Krok& k, const std::string&) {
        k.ustawDalej(k.bDalej, Value(makeBlock([&](Args&) {
                         ++asked;
                         return answer;
                     })));
    };
    build("A");
    const Value yes = krok()->tak;
    next();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(krok()->cID.toText(), "A");
    EXPECT_EQ(krok()->tak.asObject().get(), yes.asObject().get());
    EXPECT_EQ(history(), "");
    for (const Value& goOn : {Value(), Value("tak")}) {
        answer = goOn;
        next();
    }
    EXPECT_EQ(krok()->cID.toText(), "D");
    EXPECT_EQ(history(), "A:T B:T");
}

TEST_F(KrokNawigacjaTest, NextWithoutACallbackIsIgnoredAndAStepWithoutOneRepeatsThePrevious) {
    kreator();
    rule = chain;
    noNext = {"A"};
    build("A");
    next();
    EXPECT_EQ(krok()->cID.toText(), "A");
    EXPECT_EQ(history(), "");
    EXPECT_EQ(built["A"], 1);

    // B is built without ustawDalej: Next from it runs A's callback again.
    noNext = {"B"};
    krok()->zniszcz();
    build("A");
    next();
    next();
    EXPECT_EQ(krok()->cID.toText(), "B");
    EXPECT_EQ(built["B"], 2);
    EXPECT_EQ(history(), "A:T B:T");
}

TEST_F(KrokNawigacjaTest, BackOnTheFirstStepChangesNothing) {
    kreator();
    rule = chain;
    build("A");
    back();
    settle();
    krok()->handleEvent(Value(Krok::kKeyboardEvent), Value(327717));
    EXPECT_TRUE(krok()->wstecz().isNil());
    EXPECT_EQ(krok()->cID.toText(), "A");
    EXPECT_EQ(built["A"], 1);
    EXPECT_EQ(history(), "");
}

TEST_F(KrokNawigacjaTest, TheQueryGivesTheLastMatchingEntryAndNamesMatchByPrefix) {
    kreator();
    auto k = krok();
    auto pairs = [](std::vector<std::pair<const char*, int>> p) {
        const ArrayRef a = makeArray();
        for (auto& [name, v] : p) a->add(Value(makeArray({Value(name), Value(v)})));
        return Value(a);
    };
    k->aHistoria = Value(makeArray({
        Value(makeArray({Value("X"), Value(), Value(1)})),
        Value(makeArray({Value("F"), Value(), pairs({{"KwotaNetto", 10}, {"Opis", 20}, {"Kwota", 30}})})),
        Value(makeArray({Value("X"), Value(), Value(2)})),
    }));
    EXPECT_EQ(k->dozor(Value("X")).toNumber(0), 2);
    EXPECT_EQ(k->dozor(Value("F"), Value("Kwota")).toNumber(0), 30);
    EXPECT_EQ(k->dozor(Value("F"), Value("KwotaN")).toNumber(0), 10);
    EXPECT_EQ(k->dozor(Value("F"), Value("")).toNumber(0), 30);
    EXPECT_TRUE(k->dozor(Value("F"), Value("Brak")).isNil());
    EXPECT_TRUE(k->dozor(Value("x")).isNil());  // identifiers compare exactly
}

// With no history the query ranges over an array only it holds: the loop must
// keep that array alive (AddressSanitizer saw it freed before the first step).
TEST_F(KrokNawigacjaTest, AStepWithoutHistoryAnswersNilToEveryQuery) {
    kreator();
    auto k = krok();
    for (const Value& none : {Value(), Value(0), Value("X")}) {
        k->aHistoria = none;
        EXPECT_TRUE(k->dozor(Value("X")).isNil());
        EXPECT_TRUE(k->dozor(Value("F"), Value("Kwota")).isNil());
    }
}

TEST_F(KrokNawigacjaTest, AfterForgettingTheHistoryTheNextStepHasNoBack) {
    kreator();
    rule = chain;
    // D's building forgets the path that led to it.
    extra = [](Krok& k, const std::string& id) {
        if (id == "D") k.usunHistorie();
    };
    build("A");
    next();
    next();
    EXPECT_EQ(krok()->cID.toText(), "D");
    EXPECT_EQ(history(), "");
    EXPECT_FALSE(enabled(button(1)));
    extra = nullptr;
    next();
    EXPECT_EQ(history(), "D:T");
    EXPECT_TRUE(enabled(button(1)));
    back();
    EXPECT_EQ(krok()->cID.toText(), "D");
}

TEST_F(KrokNawigacjaTest, ABuildingCallbackThatFailsLeavesTheWindowUsable) {
    kreator();
    rule = chain;
    extra = [&](Krok&, const std::string& id) {
        if (id == "B") throw Error("błąd kroku");
    };
    build("A");
    next();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(placeholders(), 0);
    extra = nullptr;
    back();  // Back is as the failed step left it; Next still works
    EXPECT_EQ(krok()->cID.toText(), "B");
    next();
    EXPECT_EQ(krok()->cID.toText(), "D");
    EXPECT_TRUE(win->isVisible());
}

}  // namespace
}  // namespace kad
