// The array functions on shared arrays: sizes and bounds, in-place changes the
// caller sees, AScan's plain comparison, AClone's deep copy that shares objects,
// and ASort's merge sort, which must end cleanly whatever its block answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdArray.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Runs fn and hands back the genCode of the Error it raises, so a test can compare codes with
// EXPECT_EQ. The 0 at the end means that fn returned without raising. Only Error is caught;
// another exception leaves the helper and fails the test.
template <class Fn>
int genCodeOf(Fn fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e.genCode;
    }
    return 0;
}

// One string comparison then checks length, order and nesting together. Texts come out without
// quotes, as the x in "{1, 2, 3, x}" does.
std::string text(const ArrayRef& a) { return Var2Char(Value(a)); }

ArrayRef numbers(std::initializer_list<double> xs) {
    auto a = makeArray();
    for (double x : xs) a->add(x);
    return a;
}

BlockRef block(Block::Fn fn) { return makeBlock(std::move(fn)); }

TEST(StdArray, ArrayMakesNilElementsAndSeparateRows) {
    EXPECT_EQ(text(ArrayOf(3)), "{NIL, NIL, NIL}");
    EXPECT_EQ(text(ArrayOf(0)), "{}");
    auto grid = ArrayOf({2, 3});
    EXPECT_EQ(text(grid), "{{NIL, NIL, NIL}, {NIL, NIL, NIL}}");
    // The printed form would look the same if both rows were one shared array, so the references
    // are compared: a shared row would show a write to row 1 in row 2 as well.
    EXPECT_NE(grid->at(1).asArray(), grid->at(2).asArray());
    EXPECT_EQ(genCodeOf([] { ArrayOf(-1); }), EG_BOUND);
    // 100000 rows of 100000 would be 10,000,000,000 elements. That is refused as a wrong argument,
    // with another code than a negative size.
    EXPECT_EQ(genCodeOf([] { ArrayOf({100000, 100000}); }), EG_ARG);
    EXPECT_EQ(text(callFunction("array", 2).asArray()), "{NIL, NIL}");
}

TEST(StdArray, ChangesAreSeenThroughEveryReference) {
    auto a = numbers({1, 2});
    // held refers to the same array as a. A change made through a must show in held, and the later
    // one made by name through held must show in a.
    const Value held(a);
    EXPECT_EQ(AAdd(a, Value(3)).asNumber(), 3);
    EXPECT_EQ(text(held.asArray()), "{1, 2, 3}");
    callFunction("aadd", held, "x");
    EXPECT_EQ(text(a), "{1, 2, 3, x}");
}

TEST(StdArray, InsertAndDeleteKeepTheLength) {
    auto a = numbers({1, 2, 3});
    // Elements from the position on move one place right and the last falls off: the 3 is lost and
    // the length stays 3.
    AIns(a, 2);
    EXPECT_EQ(text(a), "{1, NIL, 2}");
    // A third argument fills the gap in place of NIL. The 9 goes in front, 1 and NIL move right,
    // and the 2 drops out.
    AIns(a, 1, Value(9));
    EXPECT_EQ(text(a), "{9, 1, NIL}");
    // The reverse shift: elements after the position move left and NIL fills the end.
    ADel(a, 1);
    EXPECT_EQ(text(a), "{1, NIL, NIL}");
    ADel(a, 3);
    EXPECT_EQ(text(a), "{1, NIL, NIL}");
}

// Starts, counts and positions as xBase takes them, through the functions by
// name with a = {1, 2, 3}, b = {7, 8} and c = {3, 2, 1}: each line is a call and
// what it gives back (the array it changed, for all but AScan).
TEST(StdArray, OutOfRangeArgumentsClampOrDoNothingAsInXbase) {
    struct Case {
        const char* text;
        const char* want;
    };
    // Start 0, or a start of the wrong kind, reads as 1; a start past the end changes nothing.
    // Counts differ by function: 0 fills, copies or scans nothing, yet ASort(c, 1, 0) sorts
    // everything. A negative count reaches the end in ACopy, ASort and AScan, but in AFill only
    // from the first element. ACopy clamps the target position too: with position 5, only the last
    // slot of b is written, giving {7, 1}. A block answering 1 and 0 sorts like one answering
    // logicals.
    const Case cases[] = {
        {"AFill(a, 0)", "{0, 0, 0}"},
        {"AFill(a, 0, 2)", "{1, 0, 0}"},
        {"AFill(a, 0, 0)", "{0, 0, 0}"},
        {"AFill(a, 0, -1)", "{1, 2, 3}"},
        {"AFill(a, 0, 4)", "{1, 2, 3}"},
        {"AFill(a, 0, 2, 0)", "{1, 2, 3}"},
        {"AFill(a, 0, 2, 9)", "{1, 0, 0}"},
        {"AFill(a, 0, 1, -1)", "{0, 0, 0}"},
        {"AFill(a, 0, , -1)", "{0, 0, 0}"},
        {"AFill(a, 0, 2, -1)", "{1, 2, 3}"},
        {"AFill(a, 0, 'x')", "{0, 0, 0}"},
        {"AFill(NIL, 0)", "NIL"},
        {"AFill()", "NIL"},
        {"AIns(a, 2)", "{1, NIL, 2}"},
        {"AIns(a, 0)", "{NIL, 1, 2}"},
        {"AIns(a)", "{NIL, 1, 2}"},
        {"AIns(a, 3)", "{1, 2, NIL}"},
        {"AIns(a, 4)", "{1, 2, 3}"},
        {"AIns(a, -1)", "{1, 2, 3}"},
        {"AIns(NIL, 1)", "NIL"},
        {"ADel(a, 1)", "{2, 3, NIL}"},
        {"ADel(a, 0)", "{2, 3, NIL}"},
        {"ADel(a, 3)", "{1, 2, NIL}"},
        {"ADel(a, 4)", "{1, 2, 3}"},
        {"ADel(a, -1)", "{1, 2, 3}"},
        {"ADel({}, 1)", "{}"},
        {"ADel(NIL, 1)", "NIL"},
        {"ACopy(a, b)", "{1, 2}"},
        {"ACopy(a, b, 2)", "{2, 3}"},
        {"ACopy(a, b, 0)", "{1, 2}"},
        {"ACopy(a, b, 3)", "{3, 8}"},
        {"ACopy(a, b, 4)", "{7, 8}"},
        {"ACopy(a, b, 1, 0)", "{7, 8}"},
        {"ACopy(a, b, 1, -1)", "{1, 2}"},
        {"ACopy(a, b, 3, 1, 2)", "{7, 3}"},
        {"ACopy(a, b, 1, 1, 0)", "{1, 8}"},
        {"ACopy(a, b, 1, 3, 5)", "{7, 1}"},
        {"ACopy(a, {})", "{}"},
        {"ACopy(NIL, b)", "NIL"},
        {"ACopy(a, NIL)", "NIL"},
        {"ASort(c)", "{1, 2, 3}"},
        {"ASort(c, 2)", "{3, 1, 2}"},
        {"ASort(c, 0)", "{1, 2, 3}"},
        {"ASort(c, 4)", "{3, 2, 1}"},
        {"ASort(c, 1, 2)", "{2, 3, 1}"},
        {"ASort(c, 1, 0)", "{1, 2, 3}"},
        {"ASort(c, 2, -1)", "{3, 1, 2}"},
        {"ASort(c, 2, 9)", "{3, 1, 2}"},
        {"ASort(c, , , 5)", "{1, 2, 3}"},
        {"ASort(c, , , {|x, y| IIf(x < y, 1, 0)})", "{1, 2, 3}"},
        {"ASort(a, , , {|x, y| x > y})", "{3, 2, 1}"},
        {"ASort(NIL)", "NIL"},
        {"AScan(a, 1, 0)", "1"},
        {"AScan(a, 1, 2)", "0"},
        {"AScan(a, 3, 4)", "0"},
        {"AScan(a, 3, 2, -1)", "3"},
        {"AScan(a, 3, 1, 0)", "0"},
        {"AScan(NIL, 1)", "0"},
        {"AEval(a, {|x| x}, 4)", "{1, 2, 3}"},
    };
    for (const auto& c : cases) {
        // The variables are built anew for each case, because most calls change their array in
        // place and one line's result would otherwise feed the next.
        PrivateScope p{{"a", Value(makeArray({1, 2, 3}))}, {"b", Value(makeArray({7, 8}))},
                       {"c", Value(makeArray({3, 2, 1}))}};
        EXPECT_EQ(Var2Char(evaluate(c.text)), c.want) << c.text;
    }
}

TEST(StdArray, SizesThatCannotBeRaiseTheBoundError) {
    auto a = numbers({1, 2, 3});
    // The final text check belongs to this call too: a refused size must leave the three elements
    // as they were.
    EXPECT_EQ(genCodeOf([&] { ASize(a, -1); }), EG_BOUND);
    EXPECT_EQ(genCodeOf([&] { a->at(4); }), EG_BOUND);
    // Positions count from 1, so 0 and 4 are the nearest ones outside an array of three.
    EXPECT_EQ(genCodeOf([&] { a->at(0); }), EG_BOUND);
    EXPECT_EQ(text(a), "{1, 2, 3}");
}

TEST(StdArray, SizeTailAndFill) {
    auto a = numbers({1, 2});
    ASize(a, 4);
    EXPECT_EQ(text(a), "{1, 2, NIL, NIL}");
    // The braces hold start and count: two elements from position 2, which are positions 2 and 3.
    AFill(a, Value(0), {2, 2});
    EXPECT_EQ(text(a), "{1, 0, 0, NIL}");
    // An empty count means up to the end, here positions 3 and 4.
    AFill(a, Value(7), {3, {}});
    EXPECT_EQ(text(a), "{1, 0, 7, 7}");
    // A count beyond the end is cut: of the 100 elements asked for, only position 4 exists.
    AFill(a, Value(5), {4, 100});
    EXPECT_EQ(text(a), "{1, 0, 7, 5}");
    EXPECT_EQ(ATail(a).asNumber(), 5);
    ASize(a, 1);
    EXPECT_EQ(text(a), "{1}");
    EXPECT_TRUE(ATail(makeArray()).isNil());
    auto none = makeArray();
    AFill(none, Value(1));  // nothing to fill, no error
    EXPECT_TRUE(none->empty());
}

TEST(StdArray, CopyNeverGrowsTheTarget) {
    auto src = numbers({1, 2, 3});
    auto dst = numbers({0, 0});
    ACopy(src, dst);
    EXPECT_EQ(text(dst), "{1, 2}");
    auto wide = numbers({0, 0, 0, 0});
    // The braces pick source elements 2 and 3; the last argument is the position in the target
    // where they start, so they land in places 3 and 4.
    ACopy(src, wide, {2, 2}, 3);
    EXPECT_EQ(text(wide), "{0, 0, 2, 3}");
    auto self = numbers({1, 2, 3, 4});
    // Source and target overlap. Copying front to back would overwrite the 2 before it is read and
    // end in {1, 1, 1, 1}, so the order of the copy matters when both are one array.
    ACopy(self, self, {1, 3}, 2);
    EXPECT_EQ(text(self), "{1, 1, 2, 3}");
    // By name the range is spread out as start, count, target position: element 3, one of them, to
    // place 1.
    callFunction("acopy", src, wide, 3, 1, 1);
    EXPECT_EQ(text(wide), "{3, 0, 2, 3}");
}

TEST(StdArray, EvalPassesElementAndIndexAndSurvivesABlockThatShrinksTheArray) {
    auto a = numbers({10, 20, 30});
    std::vector<double> seen;
    AEval(a, Value(block([&](Args& args) {
        // Adding the two arguments checks both at once: 10 + 1, 20 + 2 and 30 + 3 also show that
        // the index counts from 1.
        seen.push_back(arg(args, 0).asNumber() + arg(args, 1).asNumber());
        return Value();
    })));
    EXPECT_EQ(seen, (std::vector<double>{11, 22, 33}));

    int calls = 0;
    AEval(a, Value(block([&](Args&) {
        ++calls;
        // After the first call one element is left, so AEval must look at the current length
        // before each step. Going by the length of 3 it started with, it would read past the end.
        a->items().resize(1);
        return Value();
    })));
    EXPECT_EQ(calls, 1);
}

TEST(StdArray, ScanComparesTextsPlainlyAndOtherKindsExactly) {
    // The exact flag is shared by the whole process, so it is put back before the checks that do
    // not depend on it.
    const bool saved = Settings::exact();
    auto names = makeArray({"Kowalski", "Nowak  ", 1, "1"});
    Settings::setExact(false);
    // With exact off only the length of the searched text counts, so "Now" finds "Nowak  " and the
    // empty text finds the first text. With exact on "Now" fails, while "Nowak" still matches
    // because trailing blanks are ignored.
    EXPECT_EQ(AScan(names, Value("Now")), 2u);
    EXPECT_EQ(AScan(names, Value("")), 1u);
    EXPECT_EQ(AScan(names, Value("Nowak")), 2u);
    Settings::setExact(true);
    EXPECT_EQ(AScan(names, Value("Now")), 0u);
    EXPECT_EQ(AScan(names, Value("Nowak")), 2u);
    Settings::setExact(saved);
    // Kinds are not converted: the number 1 stops at element 3, and the text "1" passes over it to
    // element 4.
    EXPECT_EQ(AScan(names, Value(1)), 3u);
    EXPECT_EQ(AScan(names, Value(2)), 0u);
    EXPECT_EQ(AScan(names, Value("1"), {3, {}}), 4u);
    // The range covers elements 2 and 3 only, so "Kowalski" in element 1 is not looked at.
    EXPECT_EQ(AScan(names, Value("K"), {2, 2}), 0u);
    const Value isNumber(block([](Args& args) { return Value(arg(args, 0).isNumber()); }));
    EXPECT_EQ(AScan(names, isNumber), 3u);
    EXPECT_EQ(callFunction("ascan", names, "1").asNumber(), 4);
}

TEST(StdArray, CloneCopiesNestedArraysAndSharesObjects) {
    auto object = std::make_shared<Error>("x");
    auto inner = makeArray({1, 2});
    auto original = makeArray({inner, object, "t"});
    auto copy = AClone(original);

    EXPECT_EQ(text(copy), text(original));
    EXPECT_NE(copy, original);
    EXPECT_NE(copy->at(1).asArray(), inner);
    EXPECT_EQ(copy->at(2).asObject(), object);
    // Writing through the copy's nested array would show 99 in inner if the two still shared it.
    copy->at(1).asArray()->at(1) = Value(99);
    EXPECT_EQ(inner->at(1).asNumber(), 1);
    EXPECT_TRUE(callFunction("aclone", 5).isNil());
}

TEST(StdArray, CloneOfAnArrayThatHoldsItselfHoldsItsOwnCopy) {
    auto a = makeArray({1});
    // The array now contains itself, so a clone that merely recursed would not end. The copy's
    // second element must be the copy, not a.
    a->add(a);
    auto copy = AClone(a);
    EXPECT_EQ(copy->at(2).asArray(), copy);
    // Each array holds a reference to itself, a cycle that reference counting cannot release;
    // clearing the elements breaks it.
    a->items().clear();
    copy->items().clear();
}

TEST(StdArray, SortWithoutABlockOrdersKindsByRankThenValue) {
    const Date d = Date::fromYmd(2024, 3, 5);
    // Expected ranks: NIL, logicals with false first, numbers, texts, dates with the empty one
    // first, then arrays.
    auto a = makeArray({"b", 3, Value(), d, true, "a", 1, makeArray(), false, Date()});
    ASort(a);
    EXPECT_EQ(text(a), "{NIL, .F., .T., 1, 3, a, b,   .  .    , 05.03.2024, {}}");
}

TEST(StdArray, SortPutsTextsInPolishOrder) {
    // Ł belongs after every L and before M. By byte value in page 852 it would come after Malbork.
    auto a = makeArray({"Malbork", "Łódź"_cp, "Lublin", "Łeba"_cp});
    ASort(a);
    EXPECT_EQ(text(a), "{Lublin, " + "Łeba"_cp + ", " + "Łódź"_cp + ", Malbork}");
}

TEST(StdArray, SortWithABlockIsStable) {
    auto a = makeArray();
    // The letter is the sort key; the digit records the order of insertion, so a broken tie shows
    // in the result.
    const char* names[] = {"c1", "a1", "b1", "a2", "c2", "b2", "a3"};
    for (const char* n : names) a->add(n);
    const Value byLetter(block([](Args& args) { return Value(arg(args, 0).asText()[0] < arg(args, 1).asText()[0]); }));
    ASort(a, {}, byLetter);
    EXPECT_EQ(text(a), "{a1, a2, a3, b1, b2, c1, c2}");
    const Value descending(block([](Args& args) { return Value(arg(args, 0).asText() > arg(args, 1).asText()); }));
    // Start 2 and count 3 sort only a2, a3 and b1, giving b1, a3, a2; the elements around them
    // stay put.
    callFunction("asort", a, 2, 3, descending);
    EXPECT_EQ(text(a), "{a1, b1, a3, a2, b2, c1, c2}");
}

TEST(StdArray, SortEndsWithTheSameElementsWhateverTheBlockAnswers) {
    // The fixed seed gives the same answers in every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Most of these are no valid order: always true puts x before y and y before x. std::sort has
    // undefined behaviour with such a comparator, so ASort has to end by its own bounds.
    const std::vector<Block::Fn> comparators = {
        [](Args&) { return Value(true); },
        [](Args&) { return Value(false); },
        [&](Args&) { return Value(random() % 2 == 0); },
        [](Args&) { return Value("not a logical"); },
        [](Args&) { return Value(); },
    };
    for (const auto& comparator : comparators) {
        auto a = makeArray();
        // The remainders give many duplicates: 0 occurs 28 times and 1 to 36 occur 27 times each,
        // so a lost or doubled element changes a count.
        for (int i = 0; i < 1000; ++i) a->add(i % 37);
        ASort(a, {}, Value(block(comparator)));
        std::vector<double> got;
        for (const Value& v : a->items()) got.push_back(v.asNumber());
        // The order is unpredictable here, so both sides are sorted and only the contents are
        // compared.
        std::sort(got.begin(), got.end());
        std::vector<double> expected;
        for (int i = 0; i < 1000; ++i) expected.push_back(i % 37);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(StdArray, ABlockThatRaisesLeavesTheArrayAsItWas) {
    auto a = numbers({3, 1, 2});
    int calls = 0;
    const Value failing(block([&](Args&) -> Value {
        // The error comes on the second comparison, with the sort already under way; nothing
        // ordered so far may reach the array.
        if (++calls == 2) RaiseError("x");
        return Value(true);
    }));
    EXPECT_THROW(ASort(a, {}, failing), Error);
    EXPECT_EQ(text(a), "{3, 1, 2}");
}

TEST(StdArray, ABlockThatShrinksTheArrayDuringTheSortCannotMakeItOverrun) {
    auto a = numbers({5, 4, 3, 2, 1});
    const Value shrinking(block([&](Args& args) {
        a->items().resize(2);
        return Value(arg(args, 0).asNumber() < arg(args, 1).asNumber());
    }));
    ASort(a, {}, shrinking);
    // The sort still orders the five elements it began with and stores as many as there is room
    // for: 1 and 2. Sorting just the two survivors would give {4, 5}.
    EXPECT_EQ(text(a), "{1, 2}");
}

}  // namespace
}  // namespace kad
