// Value serialisation: nested values come back exactly; blocks, objects,
// broken, truncated and over-deep input are refused with an error and never
// give a partial value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Serialize.h"

namespace kad {
namespace {

// Deep equality: kinds, memo bits, exact texts, number bits, elements.
bool same(const Value& a, const Value& b) {
    if (a.kind() != b.kind() || a.isMemo() != b.isMemo()) return false;
    if (a.isNumber()) {
        double x = a.asNumber(), y = b.asNumber();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (!a.isArray()) return exactEquals(a, b);
    const auto& x = a.asArray()->items();
    const auto& y = b.asArray()->items();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!same(x[i], y[i])) return false;
    return true;
}

// The two-list value of a form file: data values and recorded calls by page.
Value formFile() {
    auto dat = makeArray({Value(), Value(std::string("nazwa\0z zerem\xA5\xFF", 16)), Value(-0.0)});
    auto calls = makeArray({makeArray({"ustawDana", 12.5, Date::fromYmd(2024, 2, 29), Date(), true, false}),
                            makeArray({"pusta", makeArray(), Value::memo("notatka")})});
    return makeArray({dat, makeArray({Value(), calls}), 0.1, 1e300, -3, std::nan("")});
}

int errorCode(std::string_view bytes) {
    auto err = guarded([&] { Bin2Var(bytes); });
    return err ? err->genCode : 0;
}

TEST(SerializeTest, NestedValuesComeBackExactly) {
    const Value cases[] = {Value(), Value(true), Value(42), Value(""), Value(Date::fromYmd(1999, 12, 31)), formFile()};
    for (const auto& v : cases) EXPECT_TRUE(same(Bin2Var(Var2Bin(v)), v)) << Var2Bin(v).size();
}

TEST(SerializeTest, BlocksAndObjectsAreNeitherWrittenNorRead) {
    auto block = makeBlock([](Args&) { return Value(); });
    auto object = std::make_shared<Error>("x");
    for (const Value& v : {Value(block), Value(object), Value(makeArray({1, makeArray({block})}))}) {
        auto err = guarded([&] { Var2Bin(v); });
        ASSERT_TRUE(err.has_value());
        EXPECT_EQ(err->genCode, EG_DATATYPE);
    }
    using namespace std::string_literals;
    EXPECT_EQ(errorCode("KV\x01"s + "B"), EG_DATATYPE);
    EXPECT_EQ(errorCode("KV\x01"s + "A\x02\0\0\0U"s + "O"), EG_DATATYPE);
}

TEST(SerializeTest, EveryTruncationAndBrokenInputIsRefused) {
    const std::string whole = Var2Bin(formFile());
    for (std::size_t n = 0; n < whole.size(); ++n) ASSERT_EQ(errorCode(whole.substr(0, n)), EG_CORRUPTION) << n;
    using namespace std::string_literals;
    const std::string broken[] = {
        whole + "U",                         // trailing bytes
        "XY\x01U",                           // not our magic
        "KV\x02U",                           // unknown version
        "KV\x01Q",                           // unknown tag
        "KV\x01L\x07",                       // a logical is 0 or 1
        "KV\x01" "A\xFF\xFF\xFF\xFF" "U"s,   // a count far beyond the input
        "KV\x01" "C\x10\0\0\0abc"s,          // a text longer than the input
    };
    for (const auto& b : broken) EXPECT_EQ(errorCode(b), EG_CORRUPTION) << b.size();
}

TEST(SerializeTest, NestingBeyondTheLimitIsRefusedBothWays) {
    auto nest = [](int depth) {
        Value v;
        for (int i = 0; i < depth; ++i) v = makeArray({v});
        return v;
    };
    EXPECT_TRUE(same(Bin2Var(Var2Bin(nest(kMaxSerialDepth))), nest(kMaxSerialDepth)));
    EXPECT_EQ(guarded([&] { Var2Bin(nest(kMaxSerialDepth + 1)); })->genCode, EG_DATATYPE);

    std::string deep = "KV\x01";
    for (int i = 0; i <= kMaxSerialDepth; ++i) deep += std::string("A\x01\0\0\0", 5);
    deep += 'U';
    EXPECT_EQ(errorCode(deep), EG_DATATYPE);

    auto cyclic = makeArray({1});
    cyclic->add(cyclic);
    EXPECT_TRUE(guarded([&] { Var2Bin(cyclic); }).has_value());
    cyclic->items().clear();  // break the cycle so the array is freed
}

TEST(SerializeTest, ReachableByName) {
    Value bin = callFunction("Var2Bin", makeArray({"a", 1}));
    EXPECT_TRUE(same(callFunction("Bin2Var", bin), makeArray({"a", 1})));
}

}  // namespace
}  // namespace kad
