// Polish text order over 852: a permutation of the bytes with the Polish
// letters after their base letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "platform/text/Collation.h"
#include "platform/text/Literal.h"

using namespace kad;

namespace {

// One weight per byte, in text order. The cast matters: a plain char may be signed, and a byte
// above 0x7F would then be negative.
std::vector<int> weightsOf(const std::string& text) {
    std::vector<int> weights;
    for (char c : text) weights.push_back(collationWeight(static_cast<std::uint8_t>(c)));
    return weights;
}

}  // namespace

TEST(Collation, WeightsArePermutationOfAllBytes) {
    std::set<int> seen;
    // The counter is an int because a std::uint8_t would wrap before reaching 256. The set drops
    // duplicates, so 256 entries mean that no two bytes tie.
    for (int b = 0; b < 256; ++b) seen.insert(collationWeight(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Collation, PolishAlphabetIsInOrderInBothCases) {
    for (const std::string& alphabet :
         {"AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻ"_cp, "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"_cp}) {
        // 26 Latin letters and 9 Polish ones, one byte each in 852. Left as UTF-8 the text would
        // have 44 bytes, and the steps below would compare halves of letters.
        ASSERT_EQ(alphabet.size(), 35u);
        const auto weights = weightsOf(alphabet);
        for (std::size_t i = 1; i < weights.size(); ++i)
            EXPECT_EQ(weights[i], weights[i - 1] + 1) << "letter " << i;  // one block, no gaps
    }
}

TEST(Collation, LetterBlocksSitWhereTheAsciiLettersAre) {
    const std::string upper = "AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻ"_cp;
    const std::string lower = "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"_cp;
    // With weights 0 to 255 and '@' at 64, the 35 capitals fill 65 to 99, which moves '[' from 91
    // to 100. The small letters then take 106 to 140, and '{' gets 141.
    const int at = collationWeight('@'), bracket = collationWeight('['), backtick = collationWeight('`'),
              brace = collationWeight('{');
    for (int w : weightsOf(upper)) EXPECT_TRUE(w > at && w < bracket);
    for (int w : weightsOf(lower)) EXPECT_TRUE(w > backtick && w < brace);
    EXPECT_EQ(at, '@');                      // everything before the capitals keeps its byte
    EXPECT_LT(compareText("Ż"_cp, "a"), 0);  // every capital before every small letter
}

TEST(Collation, OtherBytesKeepTheirByteOrder) {
    const std::string polish = "AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻaąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"_cp;
    std::vector<int> others;
    for (int b = 0; b < 256; ++b)
        if (polish.find(static_cast<char>(b)) == std::string::npos) others.push_back(b);
    // Comparing neighbours is enough, since "less than" carries along the list.
    for (std::size_t i = 1; i < others.size(); ++i)
        EXPECT_LT(collationWeight(static_cast<std::uint8_t>(others[i - 1])),
                  collationWeight(static_cast<std::uint8_t>(others[i])))
            << others[i - 1] << " " << others[i];
}

TEST(Collation, LodzSortsAfterLublinAndBeforeMalbork) {
    // Plain byte order would pass this line too, as Ł lies above 0x7F. It is the Malbork line that
    // fails without the weights.
    EXPECT_GT(compareText("Łódź"_cp, "Lublin"_cp), 0);
    EXPECT_LT(compareText("Łódź"_cp, "Malbork"_cp), 0);
}

TEST(Collation, CitiesSortInPolishOrder) {
    std::vector<std::string> cities = {"Żory"_cp,    "Zabrze"_cp, "Łódź"_cp,  "Źródła"_cp, "Lublin"_cp,
                                       "Malbork"_cp, "Ełk"_cp,    "Ęwa"_cp,   "Ząbki"_cp,  "Zamość"_cp,
                                       "Ostróda"_cp, "Ósemka"_cp, "Sopot"_cp, "Śrem"_cp,   "Tczew"_cp};
    // The names are all different, so only one sorted result is possible. The first differing
    // letter decides: "Zamość" precedes "Ząbki" because a comes before ą, although m comes after
    // b.
    std::sort(cities.begin(), cities.end(),
              [](const std::string& a, const std::string& b) { return compareText(a, b) < 0; });
    const std::vector<std::string> expected = {"Ełk"_cp,     "Ęwa"_cp,    "Lublin"_cp, "Łódź"_cp,   "Malbork"_cp,
                                               "Ostróda"_cp, "Ósemka"_cp, "Sopot"_cp,  "Śrem"_cp,   "Tczew"_cp,
                                               "Zabrze"_cp,  "Zamość"_cp, "Ząbki"_cp,  "Źródła"_cp, "Żory"_cp};
    EXPECT_EQ(cities, expected);
}

TEST(Collation, PrefixSortsFirstAndEqualityIsByteEquality) {
    EXPECT_LT(compareText("Ala", "Alan"), 0);
    EXPECT_GT(compareText("Alan", "Ala"), 0);
    EXPECT_LT(compareText("", "a"), 0);
    EXPECT_EQ(compareText("", ""), 0);
    EXPECT_EQ(compareText("Łąka"_cp, "Łąka"_cp), 0);
    // Letter case and trailing spaces count, so zero means identical bytes.
    EXPECT_NE(compareText("a", "A"), 0);
    EXPECT_NE(compareText("a ", "a"), 0);
}

TEST(Collation, KeysComparedAsBytesFollowCompareText) {
    std::mt19937 random(1250);
    // Two empty texts meet about once in 49 rounds, some 400 times in all, so the equal case is
    // exercised as well.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 6);
    auto randomText = [&] {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        return text;
    };
    // Both comparisons promise only a sign, not a size, so the results are reduced to -1, 0 or 1
    // first.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (int round = 0; round < 20000; ++round) {
        const std::string a = randomText(), b = randomText();
        // std::string compares its chars as unsigned bytes, so key bytes above 0x7F sort last, as
        // high weights must.
        EXPECT_EQ(sign(collationKey(a).compare(collationKey(b))), sign(compareText(a, b)));
        EXPECT_EQ(compareText(a, b) == 0, a == b);
    }
    EXPECT_EQ(collationKey("Łódź"_cp).size(), 4u);
}
