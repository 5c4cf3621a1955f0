// UTF-8 to code page 852: the conversion's own cases, the class method reached
// by both spellings on the class and on a document, and the one-pass decoder
// held against the ordered row-by-row replacement it stands for.
#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/Dispatch.h"
#include "xml/UtfToOem.h"
#include "XmlTestSupport.h"

using namespace kad;

namespace {

// The conversion as its definition reads: every row in order over the whole
// text, each replacing all occurrences left to right, stage 5 only when "&#" is there.
std::string orderedUtfToOem(std::string text) {
    bool stage5Checked = false, stage5 = false;
    for (const UtfToOemRow& row : utfToOemRows()) {
        if (row.stage == 5 && !stage5Checked) {
            stage5Checked = true;
            stage5 = text.find("&#") != std::string::npos;
        }
        if (row.stage == 5 && !stage5) continue;
        std::string out;
        std::size_t i = 0;
        for (std::size_t p; (p = text.find(row.search, i)) != std::string::npos; i = p + row.search.size())
            out.append(text, i, p - i).append(row.replace);
        out.append(text, i);
        text = std::move(out);
    }
    return text;
}

struct Case {
    const char* what;
    std::string in;
    std::string out;
};

const Case kCases[] = {
    {"Polish sentence", "Zażółć gęślą jaźń",
     "\x5A\x61\xBE\xA2\x88\x86\x20\x67\xA9\x98\x6C\xA5\x20\x6A\x61\xAB\xE4"},
    {"e with acute is e with ogonek", "e\xCC\x81", "\xA9"},
    {"z with ogonek is z with acute", "z\xCC\xA8", "\xAB"},
    {"z with dot above stays", "z\xCC\x87", "z\xCC\x87"},
    {"no-break space", "a\xC2\xA0" "b", "a b"},
    {"no-break space reference", "a&#160;b", "a b"},
    {"C1 control", "a\xC2\x85" "b", "a b"},
    {"hex reference of s acute", "&#x15B;", "\x98"},
    {"hex reference with small letter", "&#x15b;", "&#x15b;"},
    {"hex reference with capital X", "&#X15B;", "&#X15B;"},
    {"hex reference with leading zero", "&#x015B;", "&#x015B;"},
    {"decimal reference of s acute has no row", "&#347;", "&#347;"},
    {"decimal reference of a ogonek", "&#261;", "\xA5"},
    {"decimal reference with leading zero", "&#0261;", "&#0261;"},
    {"every occurrence", "&#x105;&#x105;", "\xA5\xA5"},
    {"en dash without references", "a\xE2\x80\x93" "b", "a-b"},
    {"decimal en dash stays", "&#8211;", "&#8211;"},
    {"apostrophe", "&#39;", "'"},
    {"hex apostrophe stays", "&#x27;", "&#x27;"},
    {"e with dot above through its reference", "ė", "e"},
    {"euro sign", "€", "\xD5"},
    {"euro reference", "&#8364;", "\xD5"},
    {"N caron", "Ň", "\xD5"},
    {"low quotation mark", "„", "\""},
    {"right quotation mark", "”", "\""},
    {"left quotation mark stays", "“", "\xE2\x80\x9C"},
    {"em dash stays", "—", "\xE2\x80\x94"},
    {"escaped ampersand keeps the reference", "&amp;#261;", "&amp;#261;"},
    {"y acute", "ý", "\xEC"},
    {"y acute reference", "&#253;", "\xEC"},
    {"i circumflex", "î", "\x8C"},
    {"i circumflex reference", "&#238;", "\x8C"},
    {"Y circumflex", "Ŷ", "\xED"},
    {"Eth reference", "&#208;", "\xD1"},
    {"eth in UTF-8 stays", "ð", "\xC3\xB0"},
    {"U macron", "Ū", "U"},
    {"registered sign", "®", "R"},
    {"one quarter", "&#188;", "1/4"},
    {"empty", "", ""},
    {"ASCII", "plain <text> & more;", "plain <text> & more;"},
    {"bytes of a later row made by three rows", "ÔÇô", "-"},
    {"a reference completed by a produced digit", "&#&#178;61;", "\xA5"},
    {"a lone lead byte completed by a combined letter", "\xC5s\xCC\x81", "\xFC"},
    {"a lone lead byte after sixteen plain bytes", "abcdefghijklmnop\xC3mnopqrstuvwxyz12",
     "abcdefghijklmnop\xC3mnopqrstuvwxyz12"},
    {"Polish letters across sixteen-byte blocks", "abcdefghijklmnoąęabcdefghijklmnopółabc",
     "abcdefghijklmno\xA5\xA9" "abcdefghijklmnop\xA2\x88" "abc"},
};

TEST(UtfToOem, ConvertsTheTableCases) {
    for (const Case& c : kCases) {
        EXPECT_EQ(utfToOem(c.in), c.out) << c.what;
        EXPECT_EQ(orderedUtfToOem(c.in), c.out) << c.what << " (ordered rows)";
    }
}

TEST(UtfToOem, ClassMethodAnswersBothSpellingsOnClassAndDocument) {
    const Value cls = ClassObject("XMLDocument");
    const Value doc = test::newDocument();
    const std::string in = "gęś";
    const std::string out = "g\xA9\x98";
    EXPECT_EQ(send(cls, "UTFtoOEM", in).asText(), out);
    EXPECT_EQ(send(cls, "UTFToOEM", in).asText(), out);
    EXPECT_EQ(send(doc, "UTFtoOEM", in).asText(), out);
}

TEST(UtfToOem, OnePassEqualsOrderedRowsOnRandomText) {
    // Pieces that start, end or complete rows: lone lead and continuation bytes,
    // combining marks, references and their parts, and characters whose code
    // page 852 byte is itself part of a UTF-8 sequence.
    const std::vector<std::string> pieces = {
        "a", "e", "z", "s", "L", "A", "C", "n", "x", "F", "B", "D", "1", "2", "3", "4", "5", "6", "7", "8",
        "0", ";", "&", "#", "&#", "&#x", " ", "\xCC\x81", "\xCC\xA8", "\xCC\x87", "\xC2", "\xC3", "\xC4",
        "\xC5", "\xE2", "\x80", "\x82", "\x93", "\x98", "\x9D", "\x9E", "\xA4", "\xAC", "\xA0", "Ô", "Ç",
        "ô", "Ł", "é", "Č", "Ą", "ś", "€", "Ė", "×", "Ū", "„", "&#178;", "&#179;", "&#188;", "&#212;",
        "&#199;", "&#244;", "&#x15B;", "&#261;", "&#39;", "\xC2\xA0", "\xC2\x85", "&#160;",
    };
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), length(0, 16);
    for (int n = 0; n < 15000; ++n) {
        std::string text;
        for (std::size_t k = length(rng); k > 0; --k) text += pieces[pick(rng)];
        ASSERT_EQ(utfToOem(text), orderedUtfToOem(text)) << testing::PrintToString(text);
    }
}

// The same over longer texts of long plain runs and Polish prose between the
// pieces, so that runs of plain bytes and letters end anywhere in a block of
// the fast scan.
TEST(UtfToOem, LongTextsEqualOrderedRows) {
    const std::vector<std::string> pieces = {
        "abcdefghijklmnopqrstuvwxyz0123", "Pchnąć w tę łódź jeża lub ośm skrzyń fig; ", "Zażółć gęślą jaźń ",
        "\r\n", "\t", "\"", "&amp;", "&", "#", "&#", "&#x", "&#261;", "&#x15B;", "\xC3", "\xC5", "\xE2", "\x80",
        "\x93", "\xCC\x81", "\xCC\xA8", "e", "z", "1", "6", ";", "„", "”", "\xE2\x80\x93", "\xC2\xA0", "Ł", "ó",
    };
    std::mt19937 rng(20261229);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), length(0, 40);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (std::size_t k = length(rng); k > 0; --k) text += pieces[pick(rng)];
        ASSERT_EQ(utfToOem(text), orderedUtfToOem(text)) << testing::PrintToString(text);
    }
}

}  // namespace
