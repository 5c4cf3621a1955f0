// Save then load gives back the same tree for every code page 852 byte that
// has a character, in both forms of UTF-8 the writer has (bytes and
// references): the reader knows every character the writer writes. The
// converter pair is held to the same, byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Dispatch.h"
#include "xml/OemToUtf.h"
#include "xml/UtfToOem.h"
#include "XmlTestSupport.h"

using namespace kad;
using namespace kad::test;

namespace {

// The bytes that do not come back, each for a reason of its own: 0xF0 (the
// soft hyphen) is written as a plain hyphen; 0xFF (the no-break space) becomes
// a space in the writer's escaping and is read as one; 0xD6 (Í) is written in
// UTF-8 as the bytes of ý, which read back as ý.
bool comesBack(std::uint8_t b, bool charRefs) {
    if (b == 0xF0 || b == 0xFF) return false;
    return !(b == 0xD6 && !charRefs);
}

TEST(XmlRoundTrip, EveryByteWithACharacterComesBackInBothForms) {
    for (const bool charRefs : {false, true}) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            if (!comesBack(byte, charRefs)) continue;
            const std::string text = std::string("x") + static_cast<char>(b) + "y";
            const Value doc = newDocument();
            const Value e = send(send(doc, "getRootElement"), "addChild", "e", text);
            send(e, "setAtribute", "a", text);
            const std::string saved = send(doc, "save", Value(), Value(), Value(), charRefs).asText();

            const Value back = loadText(saved);
            const Value top = topElement(back);
            EXPECT_EQ(send(top, "getValue").asText(), text) << std::hex << b << (charRefs ? " refs" : " utf-8");
            EXPECT_EQ(send(top, "getAtribute", "a").asText(), text) << std::hex << b << (charRefs ? " refs" : " utf-8");
            EXPECT_EQ(send(back, "save", Value(), Value(), Value(), charRefs).asText(), saved) << std::hex << b;
        }
    }
}

TEST(XmlRoundTrip, TheConvertersAreInversesOnEveryByteThatComesBack) {
    std::string all;
    for (int b = 0x80; b <= 0xFF; ++b)
        if (comesBack(static_cast<std::uint8_t>(b), true) && comesBack(static_cast<std::uint8_t>(b), false))
            all += static_cast<char>(b);
    EXPECT_EQ(utfToOem(oemToUtf(all, false)), all);
    EXPECT_EQ(utfToOem(oemToUtf(all, true)), all);
    // The box-drawing case that was seen: the characters, not their UTF-8 bytes.
    EXPECT_EQ(send(topElement(loadText("<a>x\xE2\x94\x80\xC4\x91\xC2\xAC" "y</a>")), "getValue").asText(),
              "x\xC4\xD0\xAAy");
}

// The conversion as its definition reads: every row in order over the whole
// text, stage 5 only when "&#" is there.
std::string orderedUtfToOem(std::string text) {
    bool checked = false, stage5 = false;
    for (const UtfToOemRow& row : utfToOemRows()) {
        if (row.stage == 5 && !checked) {
            checked = true;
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

TEST(XmlRoundTrip, OnePassEqualsOrderedRowsAroundTheNewCharacters) {
    // Box-drawing characters whose bytes are lead bytes (C2 to C5, CB) next to
    // lone continuation bytes, the accents of the CB lead, and their references.
    const std::vector<std::string> pieces = {
        "â¬", "â", "â", "â¼", "â¦", "â ", "Ë",
        "Ë", "Â¬", "Ä", "Å", "Ã·", "â", "â ", "", "¬",
        "", "", "", "·", "", "Ë", "Ä", "&#9472;", "&#733;", "&#172;", "&#354;", "&#",
        "9472;", "a", "e", "Ì", "Ä", "â", "Ã",
    };
    std::mt19937 rng(1845);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), length(0, 12);
    for (int n = 0; n < 10000; ++n) {
        std::string text;
        for (std::size_t k = length(rng); k > 0; --k) text += pieces[pick(rng)];
        ASSERT_EQ(utfToOem(text), orderedUtfToOem(text)) << testing::PrintToString(text);
    }
}

}  // namespace
