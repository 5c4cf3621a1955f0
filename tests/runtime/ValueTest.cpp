// A value copied, moved and assigned over a value of every kind keeps its
// kind, its contents, the memo bit and the number's decimals and columns, and
// shares an array or a block without losing or keeping a reference too many.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Value.h"

namespace kad {
namespace {

struct Kinds {
    ArrayRef array = makeArray({Value(1), Value("a")});
    BlockRef block = makeBlock([](Args&) { return Value(7); }, "{|| 7}");
    std::vector<Value> all() const {
        return {Value(),
                Value(true),
                Value::number(12.5, 2, 6),
                Value(3.0),
                Value("krótki"),
                Value(std::string(200, 'x')),
                Value::memo("notatka w polu memo, dłuższa niż bufor krótkiego tekstu"),
                Value(Date::fromYmd(2024, 2, 29)),
                Value(array),
                Value(block)};
    }
};

// The same in every respect a copy must keep; arrays and blocks by identity.
void expectSame(const Value& got, const Value& want) {
    ASSERT_EQ(got.kind(), want.kind());
    EXPECT_TRUE(got == want);
    EXPECT_EQ(got.typeLetter(), want.typeLetter());
    EXPECT_EQ(got.hasFixedDecimals(), want.hasFixedDecimals());
    EXPECT_EQ(got.decimals(), want.decimals());
    EXPECT_EQ(got.numberWidth(), want.numberWidth());
}

TEST(ValueTest, CopiesAndMovesOfEveryKindKeepTheValue) {
    Kinds k;
    for (const Value& want : k.all()) {
        SCOPED_TRACE(want.typeLetter());
        Value copy(want);
        expectSame(copy, want);
        Value moved(std::move(copy));
        expectSame(moved, want);
    }
}

TEST(ValueTest, AssignmentOverEveryKindKeepsTheValue) {
    Kinds k;
    const std::vector<Value> values = k.all();
    for (const Value& from : values)
        for (const Value& over : values) {
            SCOPED_TRACE(std::string(1, from.typeLetter()) + " over " + over.typeLetter());
            Value target(over);
            target = from;
            expectSame(target, from);
            Value moveTarget(over);
            Value source(from);
            moveTarget = std::move(source);
            expectSame(moveTarget, from);
        }
    // Self-assignment leaves the value as it was.
    for (const Value& want : values) {
        Value v(want);
        Value& same = v;
        v = same;
        expectSame(v, want);
        v = std::move(same);
        expectSame(v, want);
    }
}

TEST(ValueTest, SharedKindsCountTheirReferencesExactly) {
    Kinds k;
    const long arrays = k.array.use_count(), blocks = k.block.use_count();
    {
        std::vector<Value> values = k.all();
        EXPECT_EQ(k.array.use_count(), arrays + 1);
        Value a = values[8];
        Value b = std::move(values[8]);
        EXPECT_EQ(k.array.use_count(), arrays + 2);
        a = Value(2.0);  // the array given up for a number
        EXPECT_EQ(k.array.use_count(), arrays + 1);
        a = b;
        EXPECT_EQ(k.array.use_count(), arrays + 2);
        b = values[9];
        EXPECT_EQ(k.block.use_count(), blocks + 2);
        EXPECT_EQ(k.array.use_count(), arrays + 1);
        values.resize(20);  // grown by moves, no copies left behind
        EXPECT_EQ(k.block.use_count(), blocks + 2);
    }
    EXPECT_EQ(k.array.use_count(), arrays);
    EXPECT_EQ(k.block.use_count(), blocks);
}

// The typed reads answer their own kind and raise the type error, naming the
// kind found and the kind asked for, on every other.
TEST(ValueTest, TypedReadsRaiseOnEveryOtherKind) {
    Kinds k;
    for (const Value& v : k.all()) {
        SCOPED_TRACE(v.typeLetter());
        if (v.isText()) {
            EXPECT_EQ(&v.asText(), &v.asText());
            EXPECT_FALSE(v.asText().empty());
        } else {
            try {
                (void)v.asText();
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.args.toText(), std::string(1, v.typeLetter()) + " <> C");
            }
        }
        if (!v.isNumber()) {
            EXPECT_THROW((void)v.asNumber(), Error);
        }
        if (!v.isLogical()) {
            EXPECT_THROW((void)v.asLogical(), Error);
        }
    }
    EXPECT_EQ(Value(std::string_view("ab\0c", 4)).asText(), std::string("ab\0c", 4));
}

}  // namespace
}  // namespace kad
