// The "_cp" literal: UTF-8 source text as 852 bytes, converted at compile
// time; characters 852 lacks are refused by the constant-expression check.
#include <gtest/gtest.h>

#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

using namespace kad;
using namespace std::string_literals;

namespace {

// A literal text kept as raw bytes, so that the test can ask whether "_cp"
// would accept it without the build failing: the refusal is a substitution
// failure of the literal operator, which a requires-expression observes.
template <std::size_t N>
struct RawText {
    char chars[N]{};
    constexpr RawText(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
};

template <RawText Text>
constexpr bool literalCompiles = requires {
    kad::operator""_cp<Text.chars>();
};

}  // namespace

static_assert(literalCompiles<"Zapisano nowy obraz logo">);
static_assert(literalCompiles<"zażółć gęślą jaźń">);
static_assert(!literalCompiles<"Cena 5 €">);
static_assert(!literalCompiles<"„cytat”">);
static_assert(!literalCompiles<"αβγ">);

// The check behind the literal's compile-time refusal.
static_assert(detail::hasCp852Form("Zapisano nowy obraz logo"));
static_assert(detail::hasCp852Form("zażółć gęślą jaźń ╔═╗ ß"));
static_assert(!detail::hasCp852Form("€"));
static_assert(!detail::hasCp852Form("„cudzysłów”"));
static_assert(!detail::hasCp852Form("\xC5"));  // malformed UTF-8
static_assert(detail::Cp852Literal("żółw").length == 4);

TEST(Literal, AsciiTextStaysAsItIs) {
    const std::string text = "Zapisano nowy obraz logo"_cp;
    EXPECT_EQ(text, "Zapisano nowy obraz logo");
}

TEST(Literal, PolishLettersBecome852Bytes) {
    EXPECT_EQ("żółw"_cp, "\xBE\xA2\x88w");
    EXPECT_EQ("Zażółć gęślą jaźń"_cp, convert("Zażółć gęślą jaźń", CodePage::Utf8, CodePage::Cp852));
    EXPECT_EQ("╔═╗"_cp, "\xC9\xCD\xBB");
}

TEST(Literal, EmptyAndEmbeddedNulKeepTheirLength) {
    EXPECT_EQ(""_cp, "");
    EXPECT_EQ("a\0ą"_cp, "a\0\xA5"s);
}

TEST(Literal, EveryCharacterOf852HasItsByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string utf8 = convert(std::string(1, static_cast<char>(b)), CodePage::Cp852, CodePage::Utf8);
        std::size_t length = 0;
        EXPECT_EQ(detail::cp852Byte(detail::decodeUtf8(utf8, 0, length)), b);
        EXPECT_EQ(length, utf8.size());
    }
}
