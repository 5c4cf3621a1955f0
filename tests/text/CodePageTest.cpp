// Code page tables against glibc iconv (the oracle: every byte iconv maps must
// agree), Polish letters through ConvToOemCP/ConvToAnsiCP, the best fit, and
// malformed UTF-8.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/text/CodePage.h"

using kad::CodePage;
using namespace std::string_literals;

namespace {

// iconv of a whole text, or nothing when iconv rejects any of it.
std::optional<std::string> iconvText(const char* from, const char* to, const std::string& in) {
    // A name iconv does not know ends as nothing too, just like a byte it cannot map, so callers
    // that skip such results need another check that the page was really compared.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // A byte of these single-byte pages takes at most three bytes in UTF-8, so four per byte
    // leaves room, and a refusal means unmappable text and not a full buffer.
    std::string out(in.size() * 4 + 4, '\0');
    // iconv takes a pointer to non-const text but does not write through it. It moves src and dst
    // forward and lowers the two counts as it goes.
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || rc != 0 || srcLeft != 0)
        return std::nullopt;  // rc > 0: iconv substituted something, not exact
    // dstLeft is the room not used: for one byte the buffer is 8 long, "ż" in UTF-8 takes 2 and
    // leaves 6, so the text is cut to 2.
    out.resize(out.size() - dstLeft);
    return out;
}

// A page under our name and under iconv's; the second also labels the failures.
struct Page {
    CodePage page;
    const char* iconvName;
};

const Page kPages[] = {
    {CodePage::Cp852, "IBM852"},
    {CodePage::Cp1250, "CP1250"},
    {CodePage::Iso8859_2, "ISO-8859-2"},
};

// The count and character form makes a text of length one even for byte 0, which a C string would
// lose.
std::string byteText(int b) {
    return std::string(1, static_cast<char>(b));
}

// The sources are UTF-8, so test texts in 1250 are made here. This way is exact: a character that
// 1250 lacks would already be "?" before the conversion under test sees it.
std::string ansi(const std::string& utf8) {
    return kad::convert(utf8, CodePage::Utf8, CodePage::Cp1250);
}

}  // namespace

TEST(CodePage, EveryByteIconvMapsAgreesWithIconvBothWays) {
    for (const Page& page : kPages) {
        int mapped = 0;
        for (int b = 0; b < 256; ++b) {
            const auto expected = iconvText(page.iconvName, "UTF-8", byteText(b));
            if (!expected) continue;
            ++mapped;
            EXPECT_EQ(kad::convert(byteText(b), page.page, CodePage::Utf8), *expected)
                << page.iconvName << " byte " << b;
            EXPECT_EQ(kad::convert(*expected, CodePage::Utf8, page.page), byteText(b))
                << page.iconvName << " byte " << b;
        }
        // Keeps the test from passing with nothing compared, as it would if iconv did not know the
        // page. 251 is 256 less the five bytes undefined in 1250.
        EXPECT_GE(mapped, 251) << page.iconvName;
    }
}

TEST(CodePage, Undefined1250BytesSurviveATripThroughUtf8) {
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        // Shows first that iconv has no answer for the byte, so the comparison with iconv skips it
        // and only this round trip covers it.
        ASSERT_FALSE(iconvText("CP1250", "UTF-8", byteText(b))) << b;
        const std::string utf8 = kad::convert(byteText(b), CodePage::Cp1250, CodePage::Utf8);
        EXPECT_EQ(kad::convert(utf8, CodePage::Utf8, CodePage::Cp1250), byteText(b));
    }
}

TEST(CodePage, WholeTextOfAllBytesConvertsInOnePass) {
    // The text starts with byte 0, so a conversion that stopped at a terminator would come out
    // empty.
    std::string all;
    for (int b = 0; b < 256; ++b) all += byteText(b);
    for (const Page& page : kPages) {
        if (page.page == CodePage::Cp1250) continue;  // iconv rejects its five undefined bytes
        const std::string utf8 = kad::convert(all, page.page, CodePage::Utf8);
        // An empty optional equals no string, so a refusal by iconv fails here and is not skipped.
        EXPECT_EQ(iconvText(page.iconvName, "UTF-8", all), utf8) << page.iconvName;
        EXPECT_EQ(kad::convert(utf8, CodePage::Utf8, page.page), all) << page.iconvName;
    }
}

TEST(CodePage, ByteTablesBetweenSingleBytePagesAgreeWithIconvWhereItMaps) {
    for (const Page& from : kPages) {
        for (const Page& to : kPages) {
            for (int b = 0; b < 256; ++b) {
                const auto expected = iconvText(from.iconvName, to.iconvName, byteText(b));
                // Pairs without an exact counterpart are left out; what they become (best fit or
                // "?") is checked by the tests further down.
                if (!expected) continue;
                EXPECT_EQ(kad::convert(byteText(b), from.page, to.page), *expected)
                    << from.iconvName << " -> " << to.iconvName << " byte " << b;
            }
        }
    }
}

TEST(CodePage, UnicodeLookupsAgreeWithTheTables) {
    for (const Page& page : kPages) {
        for (int b = 0; b < 256; ++b) {
            const char32_t ch = kad::toUnicode(page.page, static_cast<std::uint8_t>(b));
            // Holds for the undefined bytes of 1250 as well, and so proves that no two bytes of a
            // page share a character.
            EXPECT_EQ(kad::fromUnicode(page.page, ch), b) << page.iconvName << " byte " << b;
        }
        // -1 lies outside 0 to 255, so it cannot be taken for a byte.
        EXPECT_EQ(kad::fromUnicode(page.page, U'\U0001F600'), -1);
    }
    // Fixed values, since two lookups wrong in the same way would still agree with each other
    // above.
    EXPECT_EQ(kad::toUnicode(CodePage::Cp852, 0xBE), U'ż');
    EXPECT_EQ(kad::fromUnicode(CodePage::Cp1250, U'ż'), 0xBF);
}

struct PolishLetter {
    const char* utf8;
    int ansi1250;
    int oem852;
};

const PolishLetter kPolishLetters[] = {
    {"ą", 0xB9, 0xA5}, {"ć", 0xE6, 0x86}, {"ę", 0xEA, 0xA9}, {"ł", 0xB3, 0x88}, {"ń", 0xF1, 0xE4}, {"ó", 0xF3, 0xA2},
    {"ś", 0x9C, 0x98}, {"ź", 0x9F, 0xAB}, {"ż", 0xBF, 0xBE}, {"Ą", 0xA5, 0xA4}, {"Ć", 0xC6, 0x8F}, {"Ę", 0xCA, 0xA8},
    {"Ł", 0xA3, 0x9D}, {"Ń", 0xD1, 0xE3}, {"Ó", 0xD3, 0xE0}, {"Ś", 0x8C, 0x97}, {"Ź", 0x8F, 0x8D}, {"Ż", 0xAF, 0xBD},
};

TEST(CodePage, EveryPolishLetterRoundTripsBetween1250And852) {
    for (const PolishLetter& l : kPolishLetters) {
        const std::string a = byteText(l.ansi1250);
        const std::string o = byteText(l.oem852);
        EXPECT_EQ(kad::ConvToOemCP(a), o) << l.utf8;
        EXPECT_EQ(kad::ConvToAnsiCP(o), a) << l.utf8;
        EXPECT_EQ(kad::oemFromAnsi(static_cast<std::uint8_t>(l.ansi1250)), l.oem852) << l.utf8;
        EXPECT_EQ(kad::ansiFromOem(static_cast<std::uint8_t>(l.oem852)), l.ansi1250) << l.utf8;
        EXPECT_EQ(kad::convert(l.utf8, CodePage::Utf8, CodePage::Cp852), o) << l.utf8;
        EXPECT_EQ(kad::convert(l.utf8, CodePage::Utf8, CodePage::Cp1250), a) << l.utf8;
        EXPECT_EQ(kad::convert(o, CodePage::Cp852, CodePage::Utf8), l.utf8);
        EXPECT_EQ(kad::convert(a, CodePage::Cp1250, CodePage::Utf8), l.utf8);
    }
}

TEST(CodePage, CharactersBothPagesHoldRoundTripExactly) {
    for (int b = 0; b < 256; ++b) {
        const auto o = static_cast<std::uint8_t>(b);
        const std::uint8_t a = kad::ansiFromOem(o);
        // Only exact pairs must come back. 852 byte 0xC9 (╔) gives "?" in 1250, a different
        // character, and "?" cannot lead back to 0xC9.
        if (kad::toUnicode(CodePage::Cp852, o) == kad::toUnicode(CodePage::Cp1250, a)) {
            EXPECT_EQ(kad::oemFromAnsi(a), o) << "852 byte " << b;
        }
    }
}

struct BestFit {
    const char* utf8;
    char expected;
};

TEST(CodePage, ConvToOemCPGivesTheDocumentedBestFit) {
    const BestFit cases[] = {
        {"„", '"'}, {"”", '"'}, {"“", '"'}, {"‚", '\''}, {"‘", '\''}, {"’", '\''},
        {"–", '-'}, {"—", '-'}, {"€", '?'}, {"…", '?'},  {"™", '?'},  {"©", '?'},
    };
    // Each of these characters has a byte in 1250, so a "?" here comes from ConvToOemCP and not
    // from ansi().
    for (const BestFit& c : cases) EXPECT_EQ(kad::ConvToOemCP(ansi(c.utf8)), std::string(1, c.expected)) << c.utf8;
    EXPECT_EQ(kad::ConvToOemCP(ansi("„x”")), "\"x\"");
    // convert from 1250 to 852 applies the same best fit; from UTF-8 to 852 it does not.
    EXPECT_EQ(kad::convert(ansi("‚x’ – y"), CodePage::Cp1250, CodePage::Cp852), "'x' - y");
}

TEST(CodePage, ConvToAnsiCPTurnsBoxDrawingIntoQuestionMarks) {
    for (int b : {0xB0, 0xB3, 0xC4, 0xC5, 0xC9, 0xBB, 0xDB, 0xFE})
        EXPECT_EQ(kad::ansiFromOem(static_cast<std::uint8_t>(b)), '?') << b;
    // One mark for each byte, so the length stays the same.
    EXPECT_EQ(kad::ConvToAnsiCP("\xC9\xCD\xBB"), "???");
}

TEST(CodePage, NamesHoldingBarAndSCedillaConvert) {
    const std::string utf8 = "Faktura|Ş ş.txt";
    const std::string a = ansi(utf8);
    EXPECT_EQ(a, "Faktura|\xAA \xBA.txt");
    const std::string o = kad::ConvToOemCP(a);
    EXPECT_EQ(o, "Faktura|\xB8 \xAD.txt");
    EXPECT_EQ(kad::ConvToAnsiCP(o), a);
    EXPECT_EQ(kad::convert(o, CodePage::Cp852, CodePage::Utf8), utf8);
    // Ş and ş have the same bytes in 8859-2 as in 1250; only 852 differs.
    EXPECT_EQ(kad::convert(utf8, CodePage::Utf8, CodePage::Iso8859_2), "Faktura|\xAA \xBA.txt");
}

TEST(CodePage, Utf8WithoutAFormInTheTargetBecomesQuestionMark) {
    EXPECT_EQ(kad::convert("a€b", CodePage::Utf8, CodePage::Cp852), "a?b");
    EXPECT_EQ(kad::convert("„x”", CodePage::Utf8, CodePage::Cp852), "?x?");  // exact: no best fit
    // One mark for the character, though it is four bytes long in UTF-8.
    EXPECT_EQ(kad::convert("😀", CodePage::Utf8, CodePage::Cp1250), "?");
    EXPECT_EQ(kad::convert("╔", CodePage::Utf8, CodePage::Cp1250), "?");
    EXPECT_EQ(kad::convert("╔", CodePage::Utf8, CodePage::Cp852), "\xC9");
}

struct Malformed {
    std::string utf8;
    std::string expected852;
};

TEST(CodePage, MalformedUtf8GivesOneQuestionMarkPerBrokenSequence) {
    // A sequence is broken at the first byte that cannot continue it, and reading resumes at that
    // byte. E2 82 is a good beginning, so it gives one mark and the "x" after it is kept. E0
    // cannot be followed by 80, so E0, 80 and AF are each broken alone and give three.
    const Malformed cases[] = {
        {"\xC3", "?"},                 // cut short at the end
        {"\xE2\x82", "?"},             // cut short at the end, two bytes
        {"\xE2\x82x", "?x"},           // cut short before ASCII
        {"\x80", "?"},                 // stray continuation byte
        {"\xC0\xAF", "??"},            // overlong
        {"\xE0\x80\xAF", "???"},       // overlong, three bytes
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF\xFE", "??"},            // never valid
        {"\xC5\xBC\xC5", "\xBE?"},     // ż, then cut short
        {"a\xF0\x9F\x98", "a?"},       // emoji cut short
    };
    for (const Malformed& c : cases) EXPECT_EQ(kad::convert(c.utf8, CodePage::Utf8, CodePage::Cp852), c.expected852);
}

TEST(CodePage, RandomBytesAsUtf8NeverGrowAndStayInBounds) {
    // The seed is fixed, so a failing round comes up again on the next run. Length 0 is drawn too.
    std::mt19937 random(852);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        for (CodePage to : {CodePage::Cp852, CodePage::Cp1250, CodePage::Iso8859_2}) {
            const std::string out = kad::convert(text, CodePage::Utf8, to);
            // Each byte put out, a mark included, stands for at least one byte read.
            ASSERT_LE(out.size(), text.size());
            // Whatever came out is text of the page and survives the way back.
            EXPECT_EQ(kad::convert(kad::convert(out, to, CodePage::Utf8), CodePage::Utf8, to), out);
        }
    }
}

TEST(CodePage, ConvertingToTheSamePageKeepsTheBytes) {
    // The s suffix keeps the leading zero byte; as a plain literal the text would end there and be
    // empty. FF and the cut C3 are not valid UTF-8, so UTF-8 to UTF-8 must copy without checking.
    const std::string bytes = "\x00\xFF\xC3 x"s;
    for (CodePage page : {CodePage::Cp852, CodePage::Cp1250, CodePage::Iso8859_2, CodePage::Utf8})
        EXPECT_EQ(kad::convert(bytes, page, page), bytes);
}

TEST(CodePage, Iso8859_2MeetsTheOtherPagesThroughUnicode) {
    const std::string iso = kad::convert("zażółć", CodePage::Utf8, CodePage::Iso8859_2);
    EXPECT_EQ(iso, "za\xBF\xF3\xB3\xE6");
    EXPECT_EQ(kad::convert(iso, CodePage::Iso8859_2, CodePage::Cp852), "za\xBE\xA2\x88\x86");
    // The quotes take their best fit in 8859-2 too, and "ą" moves from 0xB9 to 0xB1. The letters
    // of the first text have the same bytes in both pages, so they alone would not show a mix-up
    // of the two.
    EXPECT_EQ(kad::convert(ansi("„ą”"), CodePage::Cp1250, CodePage::Iso8859_2), "\"\xB1\"");
}
