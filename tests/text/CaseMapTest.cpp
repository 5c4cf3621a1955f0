// Letter case and classes of 852 (and case of 1250): the documented pair list,
// the Polish phrase, the C library's towupper/towlower as an oracle, and the
// search that folds as it reads.
#include <gtest/gtest.h>
#include <locale.h>
#include <wctype.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

using namespace kad;

namespace {

struct CasePair {
    const char* letter;
    std::uint8_t lower;
    std::uint8_t upper;
};

// The pairs as documented.
const CasePair kPolishPairs[] = {
    {"ą", 0xA5, 0xA4}, {"ć", 0x86, 0x8F}, {"ę", 0xA9, 0xA8}, {"ł", 0x88, 0x9D}, {"ń", 0xE4, 0xE3},
    {"ó", 0xA2, 0xE0}, {"ś", 0x98, 0x97}, {"ź", 0xAB, 0x8D}, {"ż", 0xBE, 0xBD},
};

class Utf8Locale {
public:
    Utf8Locale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {}
    ~Utf8Locale() {
        if (locale_) freelocale(locale_);
    }
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

// The byte that the page holds for the C library's case of the character, or
// the byte itself when the page lacks that case.
std::uint8_t oracleCase(CodePage page, std::uint8_t byte, bool upper, locale_t locale) {
    const auto ch = static_cast<wint_t>(toUnicode(page, byte));
    const wint_t other = upper ? towupper_l(ch, locale) : towlower_l(ch, locale);
    const int mapped = fromUnicode(page, static_cast<char32_t>(other));
    return mapped < 0 ? byte : static_cast<std::uint8_t>(mapped);
}

}  // namespace

TEST(CaseMap, EveryPolishPairMapsBothWays) {
    for (const CasePair& p : kPolishPairs) {
        EXPECT_EQ(upper852(p.lower), p.upper) << p.letter;
        EXPECT_EQ(lower852(p.upper), p.lower) << p.letter;
        EXPECT_EQ(upper852(p.upper), p.upper) << p.letter;
        EXPECT_EQ(lower852(p.lower), p.lower) << p.letter;
        EXPECT_TRUE(isLower852(p.lower) && !isUpper852(p.lower)) << p.letter;
        EXPECT_TRUE(isUpper852(p.upper) && !isLower852(p.upper)) << p.letter;
        EXPECT_TRUE(isAlpha852(p.lower) && isAlpha852(p.upper)) << p.letter;
    }
}

TEST(CaseMap, UpperOfThePolishPhraseGivesItsCapitals) {
    EXPECT_EQ(Upper852("zażółć gęślą jaźń"_cp), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_cp);
    EXPECT_EQ(Lower852("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_cp), "zażółć gęślą jaźń"_cp);
    EXPECT_EQ(Upper852("Čeština, Ľubomír, Ő, ß"_cp), "ČEŠTINA, ĽUBOMÍR, Ő, ß"_cp);
}

TEST(CaseMap, Cases852AgreeWithTheCLibrary) {
    Utf8Locale locale;
    if (!locale.get()) GTEST_SKIP() << "no C.UTF-8 locale";
    int pairs = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(upper852(byte), oracleCase(CodePage::Cp852, byte, true, locale.get())) << b;
        EXPECT_EQ(lower852(byte), oracleCase(CodePage::Cp852, byte, false, locale.get())) << b;
        EXPECT_EQ(upper1250(byte), oracleCase(CodePage::Cp1250, byte, true, locale.get())) << b;
        EXPECT_EQ(lower1250(byte), oracleCase(CodePage::Cp1250, byte, false, locale.get())) << b;
        if (upper852(byte) != byte) ++pairs;
    }
    EXPECT_EQ(pairs, 26 + 40);  // ASCII and every Latin-2 pair of the page
}

TEST(CaseMap, UpperAndLowerAreInverseOnEveryCasedLetter) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        if (isUpper852(byte)) {
            EXPECT_EQ(upper852(lower852(byte)), byte) << b;
        }
        if (isLower852(byte) && upper852(byte) != byte) {
            EXPECT_EQ(lower852(upper852(byte)), byte) << b;
        }
        EXPECT_FALSE(isUpper852(byte) && isLower852(byte)) << b;
        if (isUpper852(byte) || isLower852(byte)) {
            EXPECT_TRUE(isAlpha852(byte)) << b;
        }
    }
}

TEST(CaseMap, ClassesOfDigitsMarksAndBoxDrawing) {
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(isDigit852(static_cast<std::uint8_t>(c)));
    for (std::uint8_t c : {std::uint8_t{'a'}, std::uint8_t{'Z'}, std::uint8_t{0xE1} /* ß */})
        EXPECT_TRUE(isAlpha852(c)) << int(c);
    EXPECT_TRUE(isLower852(0xE1));
    EXPECT_EQ(upper852(0xE1), 0xE1);
    // Marks, symbols and box drawing are no letters and have no case.
    for (std::uint8_t c : {0xF3, 0xF4, 0xEF, 0xF7, 0xF5, 0xC9, 0xB0, 0xFE, 0x9E, 0xF6, 0x20, 0x5F}) {
        EXPECT_FALSE(isAlpha852(c)) << int(c);
        EXPECT_FALSE(isDigit852(c)) << int(c);
        EXPECT_EQ(upper852(c), c) << int(c);
        EXPECT_EQ(lower852(c), c) << int(c);
    }
}

TEST(CaseMap, PathUpperCasedThrough852MatchesUpper1250) {
    // 8.108 upper-cases a path 1250 -> 852 -> upper -> 1250.
    const std::string path = convert("C:\\Kadmor\\Żółte\\ścieżka.dbf", CodePage::Utf8, CodePage::Cp1250);
    std::string direct = path;
    for (char& c : direct) c = static_cast<char>(upper1250(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(ConvToAnsiCP(Upper852(ConvToOemCP(path))), direct);
    EXPECT_EQ(direct, convert("C:\\KADMOR\\ŻÓŁTE\\ŚCIEŻKA.DBF", CodePage::Utf8, CodePage::Cp1250));
}

namespace kad {
namespace {

TEST(CaseMap, ContainsLowerFoldsTheTextAsItReadsIt) {
    struct Case {
        std::string text, lowered;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"Kowalski", "ows", false},  {"Kowalski", "wal", true},  {"KOWALSKI", "ski", true},
        {"", "", true},              {"abc", "", true},          {"", "a", false},
        {"ab", "abc", false},        {"ABC", "abc", true},       {"xxA", "a", true},
        {"ŁÓDŹ"_cp, "łódź"_cp, true}, {"Żółw"_cp, "żó"_cp, true}, {"ZOLW", "żó"_cp, false},
        {"aab", "ab", true},         {"abab", "bab", true},      {"ababa", "abb", false},
    };
    for (const Case& c : cases) EXPECT_EQ(containsLower852(c.text, c.lowered), c.holds) << c.text << " / " << c.lowered;
    // Every byte against the folded copy's find, over texts of every byte.
    std::mt19937 rng(11);
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 12, '\0'), needle(1 + rng() % 3, '\0');
        for (char& ch : text) ch = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : "aAbB\xA5\xA4"[rng() % 6]);
        for (char& ch : needle) ch = static_cast<char>(lower852(static_cast<std::uint8_t>("abAB\xA5"[rng() % 5])));
        ASSERT_EQ(containsLower852(text, needle), Lower852(text).find(needle) != std::string::npos) << round;
    }
}

// Texts of every length up to several blocks of sixteen bytes, with the match
// anywhere (the last block overlaps the one before it), and first letters that
// more than two bytes fold to.
TEST(CaseMap, ContainsLowerAgreesWithTheFoldedCopyOnLongTexts) {
    std::mt19937 rng(23);
    for (int round = 0; round < 100000; ++round) {
        std::string text(rng() % 70, '\0'), needle(1 + rng() % 4, '\0');
        for (char& ch : text) ch = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : "aAbB\xA5\xA4\x80\x87"[rng() % 8]);
        for (char& ch : needle) ch = static_cast<char>(lower852(static_cast<std::uint8_t>("abAB\xA5\x80"[rng() % 6])));
        ASSERT_EQ(containsLower852(text, needle), Lower852(text).find(needle) != std::string::npos)
            << round << ": " << text.size() << " / " << needle.size();
    }
    const std::string longText = std::string(40, 'x') + "KOWALSKI" + std::string(17, 'y');
    for (std::size_t cut = 0; cut <= longText.size(); ++cut)
        EXPECT_EQ(containsLower852(std::string_view(longText).substr(0, cut), "kowalski"), cut >= 48) << cut;
    EXPECT_FALSE(containsLower852(std::string(40, 'a'), "A")) << "a capital never matches a folded text";
}

// The finder asked of many texts answers as the folded copy's find does, for
// needles longer than the letters it compares side by side and first letters
// several bytes fold to; each text lies in a block of exactly its size, so a
// read past its end is caught under the address checker.
TEST(CaseMap, TheFinderAgreesWithTheFoldedCopyAndReadsOnlyTheText) {
    std::mt19937 rng(31);
    for (int round = 0; round < 3000; ++round) {
        std::string needle(1 + rng() % 7, '\0');
        for (char& ch : needle) ch = static_cast<char>(lower852(static_cast<std::uint8_t>("abAB\xA5\x80"[rng() % 6])));
        const Lower852Finder find(needle);
        for (int t = 0; t < 30; ++t) {
            const std::size_t size = rng() % 70;
            const auto text = std::make_unique<char[]>(size == 0 ? 1 : size);
            for (std::size_t i = 0; i < size; ++i)
                text[i] = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : "aAbB\xA5\xA4\x80\x87"[rng() % 8]);
            const std::string_view view(text.get(), size);
            ASSERT_EQ(find.in(view), Lower852(view).find(needle) != std::string::npos)
                << round << ": " << size << " / " << needle.size();
        }
    }
    const std::string longText = std::string(40, 'x') + "KOWALSKI" + std::string(17, 'y');
    const Lower852Finder kowalski("kowalski");
    for (std::size_t cut = 0; cut <= longText.size(); ++cut)
        EXPECT_EQ(kowalski.in(std::string_view(longText).substr(0, cut)), cut >= 48) << cut;
    EXPECT_TRUE(Lower852Finder("").in("abc"));
    EXPECT_FALSE(Lower852Finder("A").in(std::string(40, 'a'))) << "a capital never matches a folded text";
    EXPECT_TRUE(Lower852Finder("łódź"_cp).in("Miasto ŁÓDŹ i okolice"_cp));
}

}  // namespace
}  // namespace kad
