// SignToAmp and AmpToSign as callers reach them by name: the reserved
// characters, references passing through, byte 255, trimming and the round trip.
#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/Dispatch.h"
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

}  // namespace
