// Array and value functions: in-place changes on shared arrays, and equality.
#include <gtest/gtest.h>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

// An element that is not a number reads as -1, so it shows up in the comparison instead of being
// dropped.
std::vector<double> numbers(const ArrayRef& a) {
    std::vector<double> out;
    for (const Value& v : a->items()) out.push_back(v.toNumber(-1));
    return out;
}

TEST(Arrays, ChangeTheSharedArrayInPlace) {
    auto a = makeArray({1, 2, 3});
    // A second handle on the same array; reading through it shows that the functions change the
    // array itself and not a copy.
    const ArrayRef alias = a;
    // Positions count from 1, so this removes the 2 and leaves {1, 3}.
    AErase(a, 2);
    EXPECT_EQ(numbers(alias), (std::vector<double>{1, 3}));
    AErase(a, 9);  // out of range: nothing
    EXPECT_EQ(a->size(), 2u);
    AConcat(a, makeArray({7, 8}));
    EXPECT_EQ(numbers(alias), (std::vector<double>{1, 3, 7, 8}));
    // Source and target are one array here, so a copying loop bounded by its live size would never
    // end. Four elements must become eight.
    AConcat(a, a);  // with itself: each element once more
    EXPECT_EQ(a->size(), 8u);
}

TEST(Arrays, InsertOrAddPopAndLast) {
    auto a = makeArray({1, 2});
    // Inserts before position 1 and shifts the rest: {1, 2} becomes {0, 1, 2}.
    AInsOrAdd(a, Value(1), Value(0));
    AInsOrAdd(a, Value(99), Value(9));  // past the end appends
    AInsOrAdd(a, Value(), Value(10));   // NIL appends
    EXPECT_EQ(numbers(a), (std::vector<double>{0, 1, 2, 9, 10}));
    EXPECT_EQ(APop(a).asNumber(), 10);
    // The 10 has been popped, so the 9 before it is now the last.
    EXPECT_EQ(ALast(a).asNumber(), 9);
    auto empty = makeArray();
    EXPECT_TRUE(APop(empty).isNil());
    EXPECT_TRUE(ALast(empty).isNil());
    EXPECT_TRUE(callFunction("APop", Value(makeArray())).isNil());
}

TEST(Arrays, EqualityIsExactAndRecursive) {
    const Value nested1(makeArray({1, Value(makeArray({"a", Value(true)}))}));
    const Value nested2(makeArray({1, Value(makeArray({"a", Value(true)}))}));
    // Differs from the others by one trailing space, inside the nested array.
    const Value other(makeArray({1, Value(makeArray({"a ", Value(true)}))}));
    EXPECT_TRUE(IsEqual(nested1, nested2));
    EXPECT_FALSE(IsEqual(nested1, other));  // texts compare exactly
    EXPECT_FALSE(IsEqual(Value(1), Value("1")));
    EXPECT_TRUE(IsEqual(Value(), Value()));
    EXPECT_TRUE(ACompare(nested1, nested2));
    EXPECT_FALSE(ACompare(Value(1), Value(1)));  // not arrays
    EXPECT_FALSE(ACompare(Value(makeArray({1, 2})), Value(makeArray({1}))));
    auto cyclic = makeArray({1});
    // The array now holds itself, so a comparison that followed the nesting without a limit would
    // not end. Reaching the limit counts as unequal.
    cyclic->add(Value(cyclic));
    auto cyclic2 = makeArray({1});
    cyclic2->add(Value(cyclic2));
    EXPECT_FALSE(IsEqual(Value(cyclic), Value(cyclic2)));  // bounded, not a crash
    cyclic->items().clear();  // break the cycles so the arrays can go
    cyclic2->items().clear();
    // The two inner arrays are separate objects, so the match is by content, not identity.
    EXPECT_TRUE(AContains(makeArray({"x", Value(makeArray({2}))}), Value(makeArray({2}))));
}

TEST(Arrays, WhereNvlXNorAndFillByName) {
    auto a = makeArray({1, 2, 3, 4});
    const Value even(makeBlock([](Args& x) { return Value(static_cast<long long>(arg(x, 0).asNumber()) % 2 == 0); }));
    EXPECT_EQ(numbers(AWhere(a, even)), (std::vector<double>{2, 4}));
    // The filter gives its matches in a new array; the source keeps its four elements.
    EXPECT_EQ(a->size(), 4u);
    EXPECT_EQ(Nvl(Value(), Value(5)).asNumber(), 5);
    // Only NIL is replaced: a zero is a value and stays.
    EXPECT_EQ(Nvl(Value(0), Value(5)).asNumber(), 0);
    EXPECT_TRUE(XNor(false, false));
    EXPECT_FALSE(XNor(true, false));
    // Value(a) shares the array, so the fill done through the call by name is visible in a.
    callFunction("AFill", Value(a), Value(0));
    EXPECT_EQ(numbers(a), (std::vector<double>{0, 0, 0, 0}));
}

TEST(Arrays, MemberValueByNameOrNil) {
    const Value e = Value(ClassInfo::find("Error")->create());
    set(e, "description", Value("opis"));
    // The member was set in lower case and is found in upper case, so names ignore case.
    EXPECT_EQ(MemberValue(e, "DESCRIPTION").asText(), "opis");
    EXPECT_TRUE(MemberValue(e, "niemaTakiego").isNil());
    // A number has no members; the answer is NIL and not an error.
    EXPECT_TRUE(MemberValue(Value(3), "x").isNil());
}

}  // namespace
}  // namespace kad
