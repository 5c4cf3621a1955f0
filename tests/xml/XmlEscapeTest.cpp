// SignToAmp and AmpToSign as callers reach them by name: the reserved
// characters, references passing through, byte 255, trimming and the round trip.
#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/Dispatch.h"
#include "xml/XmlOutput.h"
#include "XmlTestSupport.h"

using namespace kad;

namespace {

std::string signToAmp(const Value& doc, const std::string& text, const Value& quotes = {}) {
    return send(doc, "SignToAmp", text, quotes).asText();
}

std::string ampToSign(const std::string& text) { return send(ClassObject("XMLDocument"), "AmpToSign", text).asText(); }

TEST(XmlEscape, SignToAmpEscapesReservedCharactersAndKeepsReferences) {
    const Value doc = test::newDocument();
    struct Case {
        std::string in;
        Value quotes;
        std::string out;
    };
    const Case cases[] = {
        {"&&#1053;&#1102;", false, "&amp;&#1053;&#1102;"},
        {"a&\"<>\n\r", Value(), "a&amp;&quot;&lt;&gt;&#xA;&#xD;"},
        {"a&\"<>\n\r", false, "a&amp;\"&lt;&gt;&#xA;&#xD;"},
        {"a&b", true, "a&amp;b"},
        {"a&#b", true, "a&#b"},
        {"&amp;", true, "&amp;amp;"},
        {"it's", true, "it's"},
        {"a\xFF" "b", true, "a b"},
        {"  x  ", true, "  x  "},
    };
    for (const Case& c : cases) EXPECT_EQ(signToAmp(doc, c.in, c.quotes), c.out) << c.in;
    EXPECT_EQ(send(doc, "SignToAmp", 12.5).asText(), "12.5");
}

TEST(XmlEscape, SignToAmpTrimsWhenTheDocumentSaysSo) {
    const Value doc = test::newDocument();
    set(doc, "trim", true);
    EXPECT_EQ(signToAmp(doc, "  x & y  "), "x &amp; y");
}

TEST(XmlEscape, AmpToSignDecodesTheFixedListOnly) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"&#xA;&#xD;&apos;&quot;&lt;&gt;&amp;", "\n\r'\"<>&"},
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&#xa;&#10;&#x105;&nbsp;", "&#xa;&#10;&#x105;&nbsp;"},
        {"a & b &", "a & b &"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ampToSign(c.in), c.out) << c.in;
}

TEST(XmlEscape, RoundTripGivesTheTextBack) {
    const Value doc = test::newDocument();
    const std::string alphabet = "a&#;<>\"'\n\r lt gt amp quot apos xA xD \xA5";
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 20);
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        for (std::size_t k = length(rng); k > 0; --k) text += alphabet[pick(rng)];
        // The round trip holds for texts without an ampersand directly before "#".
        if (text.find("&#") != std::string::npos) continue;
        ASSERT_EQ(ampToSign(signToAmp(doc, text)), text) << text;
        ASSERT_EQ(ampToSign(signToAmp(doc, text, false)), text) << text;
    }
}

// Control bytes below 32 but TAB, LF and CR cannot stand in an XML 1.0 file,
// not even as references: every saved form drops them from texts and
// attribute values, while SignToAmp keeps its fixed table and leaves them.
TEST(XmlEscape, SaveDropsControlBytesXmlCannotCarryAndSignToAmpKeepsThem) {
    const Value doc = test::loadText("<a b=\"x\x01y\x0Bz\">p\x1Bq\tr\x1F\x7F</a>");
    const struct {
        Value encoding, refs;
    } forms[] = {{Value(), Value()}, {Value(), true}, {"Windows-1250", Value()}, {"ISO-8859-2", Value()}};
    for (const auto& f : forms) {
        const std::string saved = send(doc, "save", Value(), Value(), f.encoding, f.refs).asText();
        const auto body = saved.substr(saved.find("?>") + 2);
        EXPECT_EQ(body, "<a b=\"xyz\">pq r\x7F</a>") << testing::PrintToString(saved);  // the reader made the TAB a blank
    }
    // The writer itself keeps TAB, LF and CR (these two as references).
    std::string out;
    {
        XmlOutput o(out, XmlOutput::formsNamed("UTF-8", false));
        o.escaped("\t\x01\n\x02\r\x1F", true);
    }
    EXPECT_EQ(out, "\t&#xA;&#xD;");
    EXPECT_EQ(signToAmp(doc, "a\x01" "b\x1F"), "a\x01" "b\x1F");
}

}  // namespace
